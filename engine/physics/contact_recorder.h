#pragma once
// Box2D's side of the collision rules. Box2D may not be changed while it steps, so contacts are
// only written down here and handed to the game after the step (PhysicsWorld does that).
// Pairs that only report their contact still meet in Box2D, so that the contact can begin, but
// their contact is switched off before the solver sees it: they pass through each other.

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace tb {

struct ContactEvent {
    bool begin = true;               // false: the shapes separated
    uint64_t shapeA = 0, shapeB = 0; // PhysicsShape serials
};

class ContactRecorder : public b2ContactFilter, public b2ContactListener {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // The events since the last call, oldest first.
    std::vector<ContactEvent> take();

private:
    void record(b2Contact* contact, bool begin);
    std::vector<ContactEvent> events_;
    // A polygon split into several fixtures touches with each; the game hears of the shape pair
    // once, when its first fixture pair starts touching and when its last one stops.
    std::map<std::pair<uint64_t, uint64_t>, int> touchingFixturePairs_;
};

} // namespace tb
