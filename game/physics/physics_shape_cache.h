#pragma once
// Engine-physics body definitions by body name, read from body files in the engine layout, and
// turned on demand into a tb::PhysicsBody on a sprite. The truck drive and the claw machine name
// their sprites after their bodies and call setBodyOnSprite with that name.
//
// Layout of a body file (property list, root dictionary; lengths in points from the sprite's
// anchor point, divided by the scale factor when read):
//   "metadata" { "format" 1 }
//   "bodies"   { name: body }
//   body       { "anchorpoint" "{x,y}", "is_dynamic", "affected_by_gravity", "allows_rotation"
//                booleans, "linear_damping", "angular_damping", "velocity_limit",
//                "angular_velocity_limit" reals, "fixtures" [ fixture, ... ] }
//   fixture    { "density", "restitution", "friction" reals, "tag", "group", "category_mask",
//                "collision_mask", "contact_test_mask" integers,
//                "fixture_type" "POLYGON" | "CIRCLE",
//                "polygons" [ [ "{x,y}", ... ], ... ]             (polygons)
//                "circle" { "radius" real, "position" "{x,y}" }   (circles) }
//
// A key that is missing keeps what a new engine body or shape has (dynamic, with gravity and
// rotation, no damping, no speed limits, density 1, restitution 0, friction 0.5, every category
// and collision bit, no contact tests) and the sprite's own centre anchor. Without format 1, or
// without a "bodies" dictionary, the file is refused and the cache is unchanged. Anything else
// that does not fit the layout (an unknown fixture type, a fixture that is not a dictionary, a
// point that is not a point string such as "{abc}", a number that is not finite, a length beyond
// kMaxBodyLengthPoints, a mask beyond 32 bits...) stops the reading there:
// the load answers false, the bodies read before the fault stay registered (the faulty one with
// the fixtures read before it), and the file is not recorded. Every refusal is reported as an
// unusable asset naming the file.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/physics/physics_body.h"

namespace tb {
class Node;
class PhysicsShape;
class PlistValue;
} // namespace tb

class PhysicsShapeCache {
public:
    // Design points are the engine's only length unit, so the default scale factor is 1.
    static constexpr float kContentScaleFactor = 1;

    enum FixtureType { FixturePolygon = 0, FixtureCircle = 1 };

    struct Polygon {
        std::unique_ptr<tb::Vec2[]> vertices;
        int numVertices = 0;
    };

    struct FixtureData {
        FixtureType fixtureType = FixturePolygon;
        float density = 1;
        float restitution = 0;
        float friction = 0.5f;
        int tag = 0;
        int group = 0;
        // 32-bit masks as the file writes them; -1 is every bit.
        int categoryMask = -1;
        int collisionMask = -1;
        int contactTestMask = 0;
        tb::Vec2 center;
        float radius = 0;
        std::vector<std::unique_ptr<Polygon>> polygons;
    };

    struct BodyDef {
        tb::Vec2 anchorPoint{0.5f, 0.5f};
        std::vector<std::unique_ptr<FixtureData>> fixtures;
        bool isDynamic = true;
        bool affectedByGravity = true;
        bool allowsRotation = true;
        float linearDamping = 0;
        float angularDamping = 0;
        float velocityLimit = tb::PhysicsBody::kNoLimit;
        float angularVelocityLimit = tb::PhysicsBody::kNoLimit;
    };

    // The one cache of the game; emptied at program exit.
    static PhysicsShapeCache* getInstance();

    PhysicsShapeCache() = default;
    ~PhysicsShapeCache() { removeAllShapes(); }
    PhysicsShapeCache(const PhysicsShapeCache&) = delete;
    PhysicsShapeCache& operator=(const PhysicsShapeCache&) = delete;

    // Registers the file's bodies; true when the whole file was read. A name already registered
    // keeps its first definition; the file's list of definitions is replaced.
    bool addShapesWithFile(const std::string& plist, float scaleFactor = kContentScaleFactor);
    // Registers bodies from property-list text the game carries for a file it could not use,
    // read the same way and listed under `name`. Its names take the new definitions, so what a
    // faulty file left half read gives way.
    bool addFallbackShapes(std::string_view xml, const std::string& name, float scaleFactor = kContentScaleFactor);

    // The definition of `name`, else of `name` cut before its last "." ("TRV_Truck.png" finds
    // "TRV_Truck"), else null.
    BodyDef* getBodyDef(const std::string& name) const;
    // A new body built from the definition, or null for an unknown name.
    std::unique_ptr<tb::PhysicsBody> createBodyWithName(const std::string& name) const;
    // Replaces the sprite's body by a new one of `name` and gives the sprite the definition's
    // anchor point; false (and the sprite untouched) for an unknown name or a null sprite.
    bool setBodyOnSprite(const std::string& name, tb::Node* sprite) const;
    void setBodyProperties(tb::PhysicsBody* body, const BodyDef* bd) const;
    void setShapeProperties(tb::PhysicsShape* shape, const FixtureData* fd) const;

    // Forgets the definitions the file's last load recorded.
    void removeShapesWithFile(const std::string& plist);
    void removeAllShapes();
    // Forgets one definition wherever it is registered and frees it.
    void safeDeleteBodyDef(BodyDef* bodyDef);

    // The definitions the file's last successful load read, in reading order (some of them may
    // have found their names taken).
    const std::vector<BodyDef*>* bodiesOfFile(const std::string& plist) const;

private:
    bool addShapes(const tb::PlistValue& root, const std::string& plist, float scaleFactor, bool takeNames);
    // Frees every definition that neither index refers to any more.
    void releaseUnreferenced();

    std::map<std::string, BodyDef*> bodiesByName;
    std::map<std::string, std::vector<BodyDef*>> bodiesByFile;
    std::vector<std::unique_ptr<BodyDef>> ownedBodies;
};
