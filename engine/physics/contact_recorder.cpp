/*
 * Answers Box2D's filter calls from the shapes' masks and turns its fixture contacts into begin
 * and end events per shape pair. A fixture leads back to its shape through the user data pointer,
 * so a shape must outlive its fixtures. Events pile up until take() empties the list.
 */
#include "engine/physics/contact_recorder.h"

#include <box2d/b2_contact.h>

#include <algorithm>
#include <box2d/b2_fixture.h>

#include "engine/physics/physics_shape.h"

namespace tb {

namespace {
const PhysicsShape& shapeOf(b2Fixture* fixture) {
    return *reinterpret_cast<const PhysicsShape*>(fixture->GetUserData().pointer);
}
} // namespace

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const CollisionFilter& a = shapeOf(fixtureA).getFilter();
    const CollisionFilter& b = shapeOf(fixtureB).getFilter();
    return shapesCollide(a, b) || contactIsReported(a, b);
}

void ContactRecorder::PreSolve(b2Contact* contact, const b2Manifold*) {
    if (!shapesCollide(shapeOf(contact->GetFixtureA()).getFilter(), shapeOf(contact->GetFixtureB()).getFilter()))
        contact->SetEnabled(false);
}

void ContactRecorder::BeginContact(b2Contact* contact) { record(contact, true); }
void ContactRecorder::EndContact(b2Contact* contact) { record(contact, false); }

void ContactRecorder::record(b2Contact* contact, bool begin) {
    const PhysicsShape& a = shapeOf(contact->GetFixtureA());
    const PhysicsShape& b = shapeOf(contact->GetFixtureB());
    // Ordered by serial, so begin and end reach one counter whichever fixture comes first. With
    // two fixture pairs the count runs 0, 1, 2, 1, 0, and only the first and last change can give
    // an event.
    std::pair<uint64_t, uint64_t> key{std::min(a.serial(), b.serial()), std::max(a.serial(), b.serial())};
    int& touching = touchingFixturePairs_[key];
    touching += begin ? 1 : -1;
    bool pairChanged = begin ? touching == 1 : touching == 0;
    if (touching <= 0) touchingFixturePairs_.erase(key);
    if (pairChanged && contactIsReported(a.getFilter(), b.getFilter()))
        events_.push_back({begin, a.serial(), b.serial()});
}

std::vector<ContactEvent> ContactRecorder::take() {
    std::vector<ContactEvent> taken;
    taken.swap(events_);
    return taken;
}

} // namespace tb
