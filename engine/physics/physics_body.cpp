/*
 * Keeps a Box2D body and a scene node in step. The settings live in fields here and outlast the
 * Box2D body, which exists only from enterWorld until leaveWorld or forgetWorld; setters write the
 * field and pass the value on while there is a body. Around a step, followNode carries the game's
 * changes to Box2D and moveNode carries the result back, with syncedPose_ telling the two apart.
 * Changes to the shapes, type or fixed rotation of a living body end in ensureMass.
 */
#include "engine/physics/physics_body.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/physics_world.h"

namespace tb {

namespace {

// Nodes turn clockwise in degrees, Box2D counter-clockwise in radians, so a node at 90 becomes
// -pi/2.
float toBox2DAngle(float clockwiseDegrees) { return -degToRad(clockwiseDegrees); }
float toClockwiseDegrees(float box2dAngle) { return -radToDeg(box2dAngle); }

bool isUsable(const NodePose& pose) { return isFinite(pose.position) && std::isfinite(pose.rotation); }

std::unique_ptr<PhysicsBody> withShape(std::unique_ptr<PhysicsShape> shape) {
    auto body = std::make_unique<PhysicsBody>();
    body->addShape(std::move(shape));
    return body;
}

} // namespace

// Fixtures must go while the Box2D body still exists; leaveWorld sees to that before shapes_ is
// destroyed.
PhysicsBody::~PhysicsBody() { leaveWorld(); }

std::unique_ptr<PhysicsBody> PhysicsBody::circle(float radius, const PhysicsMaterial& material, Vec2 offset) {
    return withShape(PhysicsShape::circle(radius, material, offset));
}

std::unique_ptr<PhysicsBody> PhysicsBody::polygon(std::vector<Vec2> points, const PhysicsMaterial& material,
                                                  Vec2 offset) {
    return withShape(PhysicsShape::polygon(std::move(points), material, offset));
}

std::unique_ptr<PhysicsBody> PhysicsBody::box(Size size, const PhysicsMaterial& material, Vec2 offset) {
    return withShape(PhysicsShape::box(size, material, offset));
}

// ---------------------------------------------------------------- on nodes

PhysicsBody* PhysicsBody::of(const Node& node) { return node.getComponent<PhysicsBody>(); }

// A null body leaves the present one in place. The node owns the body afterwards, and the returned
// pointer only borrows it.
PhysicsBody* PhysicsBody::attach(Node& node, std::unique_ptr<PhysicsBody> body) {
    if (!body) return nullptr;
    detach(node);
    body->node_ = &node;
    return static_cast<PhysicsBody*>(node.addComponent(std::move(body)));
}

void PhysicsBody::detach(Node& node) {
    if (PhysicsBody* old = of(node)) node.removeComponent(old);
}

void PhysicsBody::onNodeEnter(Node& node) {
    node_ = &node;
    if (PhysicsWorld* world = PhysicsWorld::of(node)) enterWorld(*world);
}

void PhysicsBody::onNodeExit(Node&) { leaveWorld(); }

// ---------------------------------------------------------------- in the world

void PhysicsBody::enterWorld(PhysicsWorld& world) {
    if (b2body_) return;
    NodePose pose = poseOf(*node_);
    if (!isUsable(pose)) {
        logWarning("physics: node '" + node_->getName() +
                   "' stands at a non-finite place; its body starts at the origin");
        pose.position = {};
        pose.rotation = 0;
    }
    b2BodyDef def;
    def.type = dynamic_ ? b2_dynamicBody : b2_staticBody;
    def.position = toMetres(pose.position);
    def.angle = toBox2DAngle(pose.rotation);
    def.linearVelocity = toMetres(velocity_);
    def.angularVelocity = angularVelocity_;
    def.linearDamping = linearDamping_;
    def.angularDamping = angularDamping_;
    def.fixedRotation = !rotationEnabled_;
    def.gravityScale = gravityEnabled_ ? 1.0f : 0.0f;
    def.enabled = enabled_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // buildShape reads world_, b2body_ and the scale in syncedPose_, so all three are set before
    // the shapes are built.
    world_ = &world;
    b2body_ = world.box2d().CreateBody(&def);
    syncedPose_ = pose;
    for (auto& shape : shapes_) buildShape(*shape);
    ensureMass();
    world.addBody(this);
}

void PhysicsBody::leaveWorld() {
    if (!b2body_) return;
    // The getters read the Box2D body while there is one, so both speeds are saved before it is
    // destroyed. The next enterWorld puts them into the new body's definition.
    velocity_ = getVelocity();
    angularVelocity_ = getAngularVelocity();
    // Shapes let go of their fixtures first, since DestroyBody would free them and leave the
    // shapes with dangling pointers.
    for (auto& shape : shapes_) clearShape(*shape);
    world_->box2d().DestroyBody(b2body_);
    world_->removeBody(this);
    b2body_ = nullptr;
    world_ = nullptr;
}

// Makes no Box2D call and only drops pointers, so a later leaveWorld, such as the destructor's,
// returns at once.
void PhysicsBody::forgetWorld() {
    for (auto& shape : shapes_) shape->forgetFixtures();
    b2body_ = nullptr;
    world_ = nullptr;
}

void PhysicsBody::buildShape(PhysicsShape& shape) {
    shape.buildFixtures(*b2body_, syncedPose_.scale);
    world_->trackShape(&shape);
}

void PhysicsBody::clearShape(PhysicsShape& shape) {
    world_->untrackShape(&shape);
    shape.destroyFixtures();
}

void PhysicsBody::teleport(const NodePose& pose) {
    if (!isUsable(pose)) return;
    b2body_->SetTransform(toMetres(pose.position), toBox2DAngle(pose.rotation));
}

void PhysicsBody::followNode() {
    if (!isSimulated()) return;
    applySpeedLimits();
    NodePose pose = poseOf(*node_);
    if (pose == syncedPose_) return;
    bool rescaled = pose.scale != syncedPose_.scale;
    syncedPose_ = pose;
    teleport(pose);
    if (!rescaled) return;
    // Fixtures hold geometry at the old scale, so every shape is rebuilt from its unscaled
    // measures. syncedPose_ already holds the new scale, which buildShape reads.
    for (auto& shape : shapes_) {
        clearShape(*shape);
        buildShape(*shape);
    }
    ensureMass();
}

void PhysicsBody::moveNode() {
    if (!isSimulated() || !dynamic_) return;
    Vec2 position = toPoints(b2body_->GetPosition());
    if (rotationEnabled_) placeNode(*node_, position, toClockwiseDegrees(b2body_->GetAngle()));
    else placeNode(*node_, position);
    // Read back from the node rather than taken from Box2D: converting rounds, and the exact
    // comparison in followNode would take the difference for a move by the game.
    syncedPose_ = poseOf(*node_);
}

void PhysicsBody::ensureMass() {
    // Box2D works the mass out anew from the fixtures when one is destroyed or the type or fixed
    // rotation changes, which wipes the mass given below; hence the call after each of those.
    if (!b2body_ || !dynamic_ || b2body_->GetMass() > 0) return;
    b2MassData mass;
    mass.mass = 1;
    mass.center = b2Vec2_zero;
    mass.I = rotationEnabled_ ? 0.5f : 0.0f; // a disc of one metre
    b2body_->SetMassData(&mass);
}

void PhysicsBody::applySpeedLimits() {
    if (!isSimulated() || !dynamic_) return;
    float speed = b2body_->GetLinearVelocity().Length() * kPointsPerMetre;
    // With zero as the first argument, std::max gives 0 for NaN as well as for negative limits. At
    // 600 points per second and a limit of 300 the velocity is scaled by 0.5 and keeps its
    // direction. The division never meets zero, as speed is then above a limit of at least 0.
    float limit = std::max(0.0f, velocityLimit_);
    if (speed > limit) b2body_->SetLinearVelocity((limit / speed) * b2body_->GetLinearVelocity());
    float turning = b2body_->GetAngularVelocity();
    float turnLimit = std::max(0.0f, angularVelocityLimit_);
    b2body_->SetAngularVelocity(std::clamp(turning, -turnLimit, turnLimit));
}

// ---------------------------------------------------------------- shapes

PhysicsShape* PhysicsBody::addShape(std::unique_ptr<PhysicsShape> shape) {
    if (!shape) return nullptr;
    PhysicsShape* raw = shape.get();
    raw->body_ = this;
    shapes_.push_back(std::move(shape));
    // Outside a world the shape just waits in shapes_; enterWorld builds its fixtures.
    if (b2body_) {
        buildShape(*raw);
        ensureMass();
    }
    return raw;
}

void PhysicsBody::removeShape(PhysicsShape* shape) {
    auto it = std::find_if(shapes_.begin(), shapes_.end(), [&](auto& s) { return s.get() == shape; });
    if (it == shapes_.end()) return;
    if (b2body_) clearShape(**it);
    shapes_.erase(it);
    ensureMass();
}

// Tags need not be unique; the shape added first wins.
PhysicsShape* PhysicsBody::getShapeByTag(int tag) const {
    for (auto& shape : shapes_)
        if (shape->getTag() == tag) return shape.get();
    return nullptr;
}

// ---------------------------------------------------------------- properties

void PhysicsBody::setDynamic(bool dynamic) {
    dynamic_ = dynamic;
    if (b2body_) b2body_->SetType(dynamic ? b2_dynamicBody : b2_staticBody);
    ensureMass();
}

void PhysicsBody::setGravityEnable(bool enabled) {
    gravityEnabled_ = enabled;
    if (b2body_) b2body_->SetGravityScale(enabled ? 1.0f : 0.0f);
}

void PhysicsBody::setRotationEnable(bool enabled) {
    rotationEnabled_ = enabled;
    if (b2body_) b2body_->SetFixedRotation(!enabled);
    ensureMass();
}

void PhysicsBody::setLinearDamping(float damping) {
    linearDamping_ = std::isfinite(damping) ? std::max(0.0f, damping) : 0.0f;
    if (b2body_) b2body_->SetLinearDamping(linearDamping_);
}

void PhysicsBody::setAngularDamping(float damping) {
    angularDamping_ = std::isfinite(damping) ? std::max(0.0f, damping) : 0.0f;
    if (b2body_) b2body_->SetAngularDamping(angularDamping_);
}

void PhysicsBody::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!b2body_) return;
    if (enabled) {
        // Placed before it is switched on, so Box2D looks for contacts where the node stands now,
        // not where the body was left.
        syncedPose_ = poseOf(*node_);
        teleport(syncedPose_);
    }
    b2body_->SetEnabled(enabled);
}

// ---------------------------------------------------------------- motion

Vec2 PhysicsBody::getVelocity() const { return b2body_ ? toPoints(b2body_->GetLinearVelocity()) : velocity_; }

void PhysicsBody::setVelocity(Vec2 velocity) {
    // A NaN or infinity would spread through the solver, so such a call leaves the old velocity.
    if (!isFinite(velocity)) return;
    velocity_ = velocity;
    if (b2body_) b2body_->SetLinearVelocity(toMetres(velocity));
}

float PhysicsBody::getAngularVelocity() const { return b2body_ ? b2body_->GetAngularVelocity() : angularVelocity_; }

void PhysicsBody::setAngularVelocity(float radiansPerSecond) {
    if (!std::isfinite(radiansPerSecond)) return;
    angularVelocity_ = radiansPerSecond;
    if (b2body_) b2body_->SetAngularVelocity(radiansPerSecond);
}

void PhysicsBody::applyImpulse(Vec2 impulse, Vec2 offset) {
    // Outside a world the push is lost, not kept for later.
    if (!b2body_ || !isFinite(impulse) || !isFinite(offset)) return;
    // The offset counts from the body's origin, not its centre of mass, so even a zero offset can
    // turn a body whose shapes sit off-centre. The final true wakes a sleeping body.
    b2body_->ApplyLinearImpulse(toMetres(impulse), b2body_->GetPosition() + toMetres(offset), true);
}

void PhysicsBody::applyForce(Vec2 force, Vec2 offset) {
    if (!b2body_ || !isFinite(force) || !isFinite(offset)) return;
    b2body_->ApplyForce(toMetres(force), b2body_->GetPosition() + toMetres(offset), true);
}

float PhysicsBody::getMass() const { return b2body_ ? b2body_->GetMass() : 0.0f; }

Vec2 PhysicsBody::getPosition() const {
    if (b2body_) return toPoints(b2body_->GetPosition());
    return node_ ? poseOf(*node_).position : Vec2{};
}

float PhysicsBody::getRotation() const {
    if (b2body_) return toClockwiseDegrees(b2body_->GetAngle());
    return node_ ? poseOf(*node_).rotation : 0.0f;
}

} // namespace tb
