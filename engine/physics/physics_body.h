#pragma once
// A physics body on a node. Attach it with PhysicsBody::attach (or node->addComponent); it
// lives in the PhysicsWorld of the node's scene from the moment the node enters the running
// scene until it leaves, starting at the node's anchor point with the node's rotation. Each step
// the node follows its body, and a node the game moves or turns between steps takes its body
// along. All lengths are design points in world space; angles follow Box2D (radians,
// counter-clockwise) except rotations, which count like nodes (degrees, clockwise).

#include <limits>
#include <memory>
#include <vector>

#include "engine/physics/node_pose.h"
#include "engine/physics/physics_shape.h"
#include "engine/scene/node.h"

class b2Body;

namespace tb {

class PhysicsWorld;

class PhysicsBody : public NodeComponent {
public:
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

    PhysicsBody() = default;
    ~PhysicsBody() override;
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    // A dynamic body with one shape.
    static std::unique_ptr<PhysicsBody> circle(float radius, const PhysicsMaterial& material = {}, Vec2 offset = {});
    static std::unique_ptr<PhysicsBody> polygon(std::vector<Vec2> points, const PhysicsMaterial& material = {},
                                                Vec2 offset = {});
    static std::unique_ptr<PhysicsBody> box(Size size, const PhysicsMaterial& material = {}, Vec2 offset = {});

    // The body on `node`, or null.
    static PhysicsBody* of(const Node& node);
    // Gives `node` this body, replacing the one it had.
    static PhysicsBody* attach(Node& node, std::unique_ptr<PhysicsBody> body);
    // Takes the body off `node` (it leaves the world and is destroyed); nothing if it has none.
    static void detach(Node& node);

    // --- shapes (mass and inertia follow from them) ---
    PhysicsShape* addShape(std::unique_ptr<PhysicsShape> shape);
    void removeShape(PhysicsShape* shape);
    const std::vector<std::unique_ptr<PhysicsShape>>& getShapes() const { return shapes_; }
    PhysicsShape* getShapeByTag(int tag) const;

    // --- kind and behaviour ---
    // A body that is not dynamic is static: forces leave it alone, the game may still move it.
    bool isDynamic() const { return dynamic_; }
    void setDynamic(bool dynamic);
    bool isGravityEnabled() const { return gravityEnabled_; }
    void setGravityEnable(bool enabled);
    bool isRotationEnabled() const { return rotationEnabled_; }
    void setRotationEnable(bool enabled);
    // Per second, as Box2D damps; negative values count as 0.
    float getLinearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);
    float getAngularDamping() const { return angularDamping_; }
    void setAngularDamping(float damping);
    // Caps on speed (points per second) and turning speed (radians per second), applied
    // around every step.
    float getVelocityLimit() const { return velocityLimit_; }
    void setVelocityLimit(float limit) { velocityLimit_ = limit; }
    float getAngularVelocityLimit() const { return angularVelocityLimit_; }
    void setAngularVelocityLimit(float limit) { angularVelocityLimit_ = limit; }
    // A switched-off body stays with its node but takes no part in the world; switched on again
    // it starts from where its node stands.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // --- motion ---
    // Points per second in world space.
    Vec2 getVelocity() const;
    void setVelocity(Vec2 velocity);
    // Radians per second, counter-clockwise.
    float getAngularVelocity() const;
    void setAngularVelocity(float radiansPerSecond);
    // Mass times points per second, at `offset` from the body's origin (world points).
    void applyImpulse(Vec2 impulse, Vec2 offset = {});
    // Mass times points per second squared, acting during the next step only.
    void applyForce(Vec2 force, Vec2 offset = {});
    // Box2D kilograms; 0 while the body is not in a world.
    float getMass() const;

    // --- where it is ---
    Node* getNode() const { return node_; }
    PhysicsWorld* getWorld() const { return world_; }
    bool isInWorld() const { return b2body_ != nullptr; }
    // The body's origin in world points and its rotation in clockwise degrees; while the body is
    // not in a world, those of its node.
    Vec2 getPosition() const;
    float getRotation() const;

    void onNodeEnter(Node& node) override;
    void onNodeExit(Node& node) override;

private:
    friend class PhysicsWorld;
    void enterWorld(PhysicsWorld& world);
    void leaveWorld();
    // The world is being destroyed and takes every Box2D object with it.
    void forgetWorld();
    void buildShape(PhysicsShape& shape);
    void clearShape(PhysicsShape& shape);
    void teleport(const NodePose& pose);
    // Before the step: the game's moves, turns and rescales of the node reach the body.
    void followNode();
    // After the step: the node takes the body's place.
    void moveNode();
    void applySpeedLimits();
    // Box2D leaves a dynamic body without mass (no shapes, or only density 0) floating; ours
    // weighs a kilogram instead, so every dynamic body falls.
    void ensureMass();
    bool isSimulated() const { return b2body_ && enabled_; }

    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    b2Body* b2body_ = nullptr;
    std::vector<std::unique_ptr<PhysicsShape>> shapes_;
    // The node's pose when body and node last agreed; any other pose was set by the game.
    NodePose syncedPose_;

    bool dynamic_ = true, gravityEnabled_ = true, rotationEnabled_ = true, enabled_ = true;
    float linearDamping_ = 0, angularDamping_ = 0;
    float velocityLimit_ = kNoLimit, angularVelocityLimit_ = kNoLimit;
    // Kept while the body is out of the world, so a covered scene resumes its motion.
    Vec2 velocity_;
    float angularVelocity_ = 0;
};

} // namespace tb
