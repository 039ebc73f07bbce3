#pragma once
// Which pairs of shapes touch physically and which pairs the game hears about. The two questions
// are independent: shapes may pass through each other and still report their contact.

#include <cstdint>

namespace tb {

struct CollisionFilter {
    // Shapes of one non-zero group decide alone: a positive group always collides, a negative
    // one never does, whatever the masks say.
    int group = 0;
    uint32_t category = 0xFFFFFFFFu;
    uint32_t collision = 0xFFFFFFFFu;
    uint32_t contactTest = 0;
};

// A collides with B when each one's category is in the other's collision mask.
bool shapesCollide(const CollisionFilter& a, const CollisionFilter& b);
// A contact is reported when either one's category is in the other's contact-test mask.
bool contactIsReported(const CollisionFilter& a, const CollisionFilter& b);

} // namespace tb
