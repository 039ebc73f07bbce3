#pragma once
// The physics world of one scene: scene->setWorld(std::make_unique<PhysicsWorld>(gravity)) before
// the scene runs. The director steps it once per fixed step before the scene's own callbacks; a
// step takes the game's moves of the nodes, advances Box2D, moves the nodes after their bodies
// and then tells the contact listeners what began and ended touching.

#include <box2d/b2_world.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/physics/contact_recorder.h"
#include "engine/physics/physics_contact.h"
#include "engine/scene/scene.h"

namespace tb {

class PhysicsBody;
class PhysicsShape;

class PhysicsWorld : public SceneWorld {
public:
    // Points per second squared.
    static constexpr Vec2 kDefaultGravity{0, -98};

    explicit PhysicsWorld(Vec2 gravity = kDefaultGravity);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the scene `node` is in, or null.
    static PhysicsWorld* of(const Node& node);

    Vec2 getGravity() const;
    void setGravity(Vec2 pointsPerSecondSquared);

    void step(float dt) override;

    // Listeners hear contacts between shapes whose contact-test masks ask for it (see
    // collision_filter.h), after the step that found them. A callback may remove nodes, bodies,
    // shapes and listeners; events about what it removed are dropped.
    int addContactListener(ContactCallback onBegin, ContactCallback onSeparate = nullptr);
    void removeContactListener(int id);

    size_t getBodyCount() const { return bodies_.size(); }

private:
    friend class PhysicsBody;
    struct Listener {
        int id;
        ContactCallback onBegin, onSeparate;
    };

    b2World& box2d() { return *box2d_; }
    void addBody(PhysicsBody* body) { bodies_.push_back(body); }
    void removeBody(PhysicsBody* body);
    void trackShape(PhysicsShape* shape);
    void untrackShape(PhysicsShape* shape);
    PhysicsShape* liveShape(uint64_t serial) const;
    bool hasListener(int id) const;
    void dispatchContacts();

    std::vector<PhysicsBody*> bodies_;
    std::unordered_map<uint64_t, PhysicsShape*> shapesBySerial_;
    std::vector<Listener> listeners_;
    int nextListenerId_ = 0;
    // Box2D keeps pointers to the recorder, so the recorder outlives the Box2D world.
    ContactRecorder recorder_;
    std::unique_ptr<b2World> box2d_;
};

} // namespace tb
