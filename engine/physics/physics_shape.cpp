/*
 * Turns a shape given in design points into Box2D fixtures and takes them away again.
 * buildFixtures applies the node's scale, converts to metres, refuses sizes out of range and makes
 * one fixture per circle or convex piece. A refused shape stays with its body without fixtures, so
 * it touches nothing until a later build succeeds.
 */
#include "engine/physics/physics_shape.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <string>

#include "engine/base/log.h"
#include "engine/physics/convex_pieces.h"
#include "engine/physics/physics_units.h"

namespace tb {

namespace {

uint64_t nextSerial = 0;

Vec2 scaled(Vec2 p, Vec2 scale) { return {p.x * scale.x, p.y * scale.y}; }

b2FixtureDef fixtureDef(const PhysicsMaterial& material, PhysicsShape* owner) {
    b2FixtureDef def;
    // Box2D rejects negative densities by aborting.
    def.density = std::max(0.0f, material.density);
    def.restitution = material.restitution;
    def.friction = material.friction;
    // The way back from a fixture: the contact recorder casts this to the shape, which therefore
    // must not move or die while the fixture lives.
    def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    return def;
}

} // namespace

PhysicsShape::PhysicsShape(Type type, float radius, std::vector<Vec2> points, const PhysicsMaterial& material,
                           Vec2 offset)
    : type_(type), radius_(radius), points_(std::move(points)), material_(material), offset_(offset),
      serial_(++nextSerial) {}

PhysicsShape::~PhysicsShape() { destroyFixtures(); }

std::unique_ptr<PhysicsShape> PhysicsShape::circle(float radius, const PhysicsMaterial& material, Vec2 offset) {
    return std::unique_ptr<PhysicsShape>(new PhysicsShape(Type::Circle, radius, {}, material, offset));
}

std::unique_ptr<PhysicsShape> PhysicsShape::polygon(std::vector<Vec2> points, const PhysicsMaterial& material,
                                                    Vec2 offset) {
    return std::unique_ptr<PhysicsShape>(new PhysicsShape(Type::Polygon, 0, std::move(points), material, offset));
}

std::unique_ptr<PhysicsShape> PhysicsShape::box(Size size, const PhysicsMaterial& material, Vec2 offset) {
    float w = size.width / 2, h = size.height / 2;
    return polygon({{-w, -h}, {w, -h}, {w, h}, {-w, h}}, material, offset);
}

void PhysicsShape::buildFixtures(b2Body& body, Vec2 scale) {
    // Must come first: it needs the old b2body_ and clears the field afterwards.
    destroyFixtures();
    b2body_ = &body;
    // A node shrunk to nothing (the start of a pop-in, say) has no extent to collide with.
    if (scale.x == 0 || scale.y == 0) return;
    b2FixtureDef def = fixtureDef(material_, this);
    if (type_ == Type::Circle) {
        // A circle cannot follow an uneven scale; it takes the mean of the two.
        float radius = radius_ * (std::abs(scale.x) + std::abs(scale.y)) / 2;
        // The offset follows the sign of the scale while the radius ignores it: at scale (2, -1) a
        // radius of 10 becomes 15 and an offset of (4, 6) becomes (8, -6).
        const b2Vec2 centre = toMetres(scaled(offset_, scale));
        // Written as not greater than zero so that a NaN radius fails too.
        if (!(radius > 0) || !withinBodyLength(radius / kPointsPerMetre) || !withinBodyLength(centre)) {
            logWarning("physics: circle shape of radius " + std::to_string(radius) +
                       " skipped; it needs a positive radius and a radius and centre within " +
                       std::to_string(int(kMaxBodyLengthPoints)) + " points");
            return;
        }
        b2CircleShape circle;
        circle.m_radius = radius / kPointsPerMetre;
        circle.m_p = centre;
        def.shape = &circle;
        // CreateFixture copies the shape, so the local circle may go out of scope.
        fixtures_.push_back(body.CreateFixture(&def));
        return;
    }
    std::vector<Vec2> metres;
    for (Vec2 p : points_) {
        b2Vec2 m = toMetres(scaled(p + offset_, scale));
        if (!withinBodyLength(m)) {
            logWarning("physics: polygon shape skipped; a corner lies beyond " +
                       std::to_string(int(kMaxBodyLengthPoints)) + " points");
            return;
        }
        metres.push_back({m.x, m.y});
    }
    // The points are in metres by now, as are Box2D's tolerances. The hull fills any notches of a
    // concave outline and comes out counter-clockwise even when a negative scale mirrored the
    // points.
    auto pieces = convexPieces(metres, b2_linearSlop, 100 * b2_epsilon);
    if (pieces.empty()) {
        logWarning("physics: polygon shape of " + std::to_string(points_.size()) +
                   " points skipped; it needs three corners around a non-zero area");
        return;
    }
    // A hull of 12 corners gives two fixtures, one of 8 vertices from corners 0 to 7 and one of 6
    // from corner 0 and corners 7 to 11.
    for (const auto& piece : pieces) {
        b2Vec2 vertices[kMaxPieceVertices];
        for (size_t i = 0; i < piece.size(); ++i) vertices[i] = {piece[i].x, piece[i].y};
        b2PolygonShape polygon;
        polygon.Set(vertices, int32(piece.size()));
        def.shape = &polygon;
        fixtures_.push_back(body.CreateFixture(&def));
    }
}

void PhysicsShape::destroyFixtures() {
    // Box2D ends the fixture's contacts here and tells its contact listener, which reads this
    // shape, so the shape must still be whole.
    for (b2Fixture* fixture : fixtures_) b2body_->DestroyFixture(fixture);
    forgetFixtures();
}

void PhysicsShape::forgetFixtures() {
    fixtures_.clear();
    b2body_ = nullptr;
}

void PhysicsShape::setFilter(const CollisionFilter& filter) {
    filter_ = filter;
    // The rules are read from the shape itself, not from Box2D's own filter data; Refilter only
    // makes Box2D ask again about existing contacts.
    for (b2Fixture* fixture : fixtures_) fixture->Refilter();
}

void PhysicsShape::setGroup(int group) {
    CollisionFilter f = filter_;
    f.group = group;
    setFilter(f);
}

void PhysicsShape::setCategoryBitmask(uint32_t mask) {
    CollisionFilter f = filter_;
    f.category = mask;
    setFilter(f);
}

void PhysicsShape::setCollisionBitmask(uint32_t mask) {
    CollisionFilter f = filter_;
    f.collision = mask;
    setFilter(f);
}

void PhysicsShape::setContactTestBitmask(uint32_t mask) {
    CollisionFilter f = filter_;
    f.contactTest = mask;
    setFilter(f);
}

} // namespace tb
