#pragma once
// One shape of a physics body: a circle or a convex polygon in points, placed relative to the
// body's origin (the node's anchor point), with its material, collision filter and tag.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/physics/collision_filter.h"

class b2Body;
class b2Fixture;

namespace tb {

class PhysicsBody;

struct PhysicsMaterial {
    // Kilograms per square metre of Box2D's world (see physics_units.h).
    float density = 1;
    float restitution = 0;
    float friction = 0.5f;
};

class PhysicsShape {
public:
    enum class Type { Circle, Polygon };

    static std::unique_ptr<PhysicsShape> circle(float radius, const PhysicsMaterial& material = {}, Vec2 offset = {});
    // The points' convex hull is used; outlines longer than Box2D takes are split internally.
    static std::unique_ptr<PhysicsShape> polygon(std::vector<Vec2> points, const PhysicsMaterial& material = {},
                                                 Vec2 offset = {});
    // A rectangle of `size` centred on the offset.
    static std::unique_ptr<PhysicsShape> box(Size size, const PhysicsMaterial& material = {}, Vec2 offset = {});

    ~PhysicsShape();
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;

    Type getType() const { return type_; }
    float getRadius() const { return radius_; }
    const std::vector<Vec2>& getPoints() const { return points_; }
    Vec2 getOffset() const { return offset_; }
    const PhysicsMaterial& getMaterial() const { return material_; }
    PhysicsBody* getBody() const { return body_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Filter changes reach a shape already in the world at the next step.
    int getGroup() const { return filter_.group; }
    void setGroup(int group);
    uint32_t getCategoryBitmask() const { return filter_.category; }
    void setCategoryBitmask(uint32_t mask);
    uint32_t getCollisionBitmask() const { return filter_.collision; }
    void setCollisionBitmask(uint32_t mask);
    uint32_t getContactTestBitmask() const { return filter_.contactTest; }
    void setContactTestBitmask(uint32_t mask);
    const CollisionFilter& getFilter() const { return filter_; }

    // Identifies this shape for as long as it exists; contact events carry it so that a shape
    // removed by an earlier callback is never handed out.
    uint64_t serial() const { return serial_; }

private:
    friend class PhysicsBody;
    PhysicsShape(Type type, float radius, std::vector<Vec2> points, const PhysicsMaterial& material, Vec2 offset);
    // Box2D fixtures for `body`, with lengths multiplied by the node's world `scale`.
    void buildFixtures(b2Body& body, Vec2 scale);
    void destroyFixtures();
    // The world went away and took the fixtures with it.
    void forgetFixtures();
    void setFilter(const CollisionFilter& filter);

    Type type_;
    float radius_;
    std::vector<Vec2> points_;
    PhysicsMaterial material_;
    Vec2 offset_;
    CollisionFilter filter_;
    int tag_ = 0;
    uint64_t serial_;
    PhysicsBody* body_ = nullptr;
    b2Body* b2body_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
};

} // namespace tb
