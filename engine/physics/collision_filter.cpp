/*
 * Settles both questions with bit tests that read the same with a and b swapped, so the order of a
 * fixture pair never matters.
 */
#include "engine/physics/collision_filter.h"

namespace tb {

bool shapesCollide(const CollisionFilter& a, const CollisionFilter& b) {
    if (a.group != 0 && a.group == b.group) return a.group > 0;
    return (a.category & b.collision) != 0 && (b.category & a.collision) != 0;
}

bool contactIsReported(const CollisionFilter& a, const CollisionFilter& b) {
    return (a.category & b.contactTest) != 0 || (b.category & a.contactTest) != 0;
}

} // namespace tb
