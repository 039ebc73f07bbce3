/*
 * Runs one Box2D world and keeps it in step with the scene's nodes. Each step takes node moves
 * into the bodies, advances Box2D, writes the results back and then hands recorded contacts to the
 * listeners. Contacts travel as shape serials rather than pointers, and a map turns them back into
 * shapes at delivery, so a shape untracked in between yields null.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_units.h"

namespace tb {

namespace {
// Box2D's recommended iteration counts; more buys nothing visible at the game's sizes.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
} // namespace

PhysicsWorld::PhysicsWorld(Vec2 gravity) : box2d_(std::make_unique<b2World>(toMetres(gravity))) {
    box2d_->SetContactFilter(&recorder_);
    box2d_->SetContactListener(&recorder_);
    // A sleeping body would not notice a static body the game moves away from under it.
    box2d_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Bodies may outlive the world. box2d_ still exists here, since members are destroyed only
    // after the destructor's body.
    for (PhysicsBody* body : bodies_) body->forgetWorld();
}

PhysicsWorld* PhysicsWorld::of(const Node& node) {
    Scene* scene = node.getScene();
    return scene ? dynamic_cast<PhysicsWorld*>(scene->getWorld()) : nullptr;
}

Vec2 PhysicsWorld::getGravity() const { return toPoints(box2d_->GetGravity()); }

void PhysicsWorld::setGravity(Vec2 gravity) {
    if (isFinite(gravity)) box2d_->SetGravity(toMetres(gravity));
}

void PhysicsWorld::step(float dt) {
    // Written as !(dt > 0) so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    for (PhysicsBody* body : bodies_) body->followNode();
    box2d_->Step(dt, kVelocityIterations, kPositionIterations);
    for (PhysicsBody* body : bodies_) {
        body->applySpeedLimits();
        body->moveNode();
    }
    // Contacts wait until the loops over bodies_ are done, because a callback may remove a body
    // and so erase from that vector.
    dispatchContacts();
}

void PhysicsWorld::dispatchContacts() {
    for (const ContactEvent& event : recorder_.take()) {
        // The copy keeps the loop valid when a callback adds or removes listeners. One removed
        // meanwhile is skipped by hasListener; one added meanwhile first hears the next event.
        auto listeners = listeners_;
        for (const Listener& listener : listeners) {
            if (!hasListener(listener.id)) continue;
            // Looked up again for each listener, as the previous callback may have removed a
            // shape.
            PhysicsContact contact{liveShape(event.shapeA), liveShape(event.shapeB)};
            if (!contact.shapeA || !contact.shapeB) break;
            const ContactCallback& callback = event.begin ? listener.onBegin : listener.onSeparate;
            if (callback) callback(contact);
        }
    }
}

int PhysicsWorld::addContactListener(ContactCallback onBegin, ContactCallback onSeparate) {
    listeners_.push_back({++nextListenerId_, std::move(onBegin), std::move(onSeparate)});
    return nextListenerId_;
}

void PhysicsWorld::removeContactListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

bool PhysicsWorld::hasListener(int id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
}

void PhysicsWorld::removeBody(PhysicsBody* body) { std::erase(bodies_, body); }

void PhysicsWorld::trackShape(PhysicsShape* shape) { shapesBySerial_[shape->serial()] = shape; }

void PhysicsWorld::untrackShape(PhysicsShape* shape) { shapesBySerial_.erase(shape->serial()); }

PhysicsShape* PhysicsWorld::liveShape(uint64_t serial) const {
    auto it = shapesBySerial_.find(serial);
    return it == shapesBySerial_.end() ? nullptr : it->second;
}

} // namespace tb
