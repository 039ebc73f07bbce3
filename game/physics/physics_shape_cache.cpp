/*
 * Reads body definitions from property lists and builds physics bodies from them by name.
 * addShapes() registers each definition under its name and then has a BodyReader fill it;
 * createBodyWithName() and setBodyOnSprite() later look it up through getBodyDef(). ownedBodies
 * alone owns the definitions, while bodiesByName and bodiesByFile hold plain pointers to them. A
 * definition must therefore leave both maps before it is freed, and releaseUnreferenced() does
 * that freeing after loads and file removals. Load a file before asking for its names; an unknown
 * name gives null or false.
 */
#include "game/physics/physics_shape_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <utility>

#include "engine/base/log.h"
#include "engine/io/asset_root.h"
#include "engine/io/geometry_string.h"
#include "engine/io/plist.h"
#include "engine/physics/physics_shape.h"
#include "engine/physics/physics_units.h"
#include "engine/scene/node.h"

namespace {

using tb::PlistValue;
using BodyDef = PhysicsShapeCache::BodyDef;
using FixtureData = PhysicsShapeCache::FixtureData;

bool allFinite(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

bool isDictionary(const PlistValue& v) { return v.type() == PlistValue::Type::Dictionary; }
bool isArray(const PlistValue& v) { return v.type() == PlistValue::Type::Array; }

std::optional<tb::Vec2> readPoint(const PlistValue& value) {
    if (value.type() != PlistValue::Type::String) return std::nullopt;
    return tb::parsePoint(value.asString());
}

// A NaN compares false here and so counts as beyond the limit, as infinity does.
bool withinBodyLength(float points) { return std::fabs(points) <= tb::kMaxBodyLengthPoints; }
bool withinBodyLength(tb::Vec2 points) { return withinBodyLength(points.x) && withinBodyLength(points.y); }

// A 32-bit field as the file writes it: signed, or a mask written unsigned; nullopt beyond.
std::optional<int> read32Bits(const PlistValue& value, int fallback) {
    const int64_t n = value.asInt64(fallback);
    if (n < INT32_MIN || n > int64_t(UINT32_MAX)) return std::nullopt;
    // Keeps the bit pattern: a mask written as 4294967295 is stored as -1, the same as one written
    // as -1. setShapeProperties() casts the masks back to uint32_t and gets 0xFFFFFFFF either way.
    return int(uint32_t(n));
}

// Fills definitions in place, so that what was read before a fault stays read. Each step
// answers an empty text when it went well, else what is wrong.
class BodyReader {
public:
    explicit BodyReader(float scaleFactor) : scale_(scaleFactor) {}

    // The definition's present values serve as fallbacks, so a missing key leaves its default
    // alone. The order matters on a fault: a bad anchor point stops the read before the damping,
    // limits and fixtures, which then stay at their defaults.
    std::string read(const PlistValue& body, BodyDef& def) const {
        if (body.contains("anchorpoint")) {
            auto anchor = readPoint(body["anchorpoint"]);
            if (!anchor) return "has an \"anchorpoint\" that is not a point string";
            def.anchorPoint = *anchor;
        }
        def.isDynamic = body["is_dynamic"].asBool(def.isDynamic);
        def.affectedByGravity = body["affected_by_gravity"].asBool(def.affectedByGravity);
        def.allowsRotation = body["allows_rotation"].asBool(def.allowsRotation);
        def.linearDamping = body["linear_damping"].asFloat(def.linearDamping);
        def.angularDamping = body["angular_damping"].asFloat(def.angularDamping);
        def.velocityLimit = body["velocity_limit"].asFloat(def.velocityLimit);
        def.angularVelocityLimit = body["angular_velocity_limit"].asFloat(def.angularVelocityLimit);
        // Missing limits are infinite on purpose; what the file writes must be a number.
        if (!allFinite({def.linearDamping, def.angularDamping}) || std::isnan(def.velocityLimit) ||
            std::isnan(def.angularVelocityLimit))
            return "has a damping or speed limit that is not a number";

        const PlistValue& fixtures = body["fixtures"];
        if (!fixtures.isNone() && !isArray(fixtures)) return "has \"fixtures\" that are not an array";
        for (size_t i = 0; i < fixtures.size(); ++i) {
            // The entry is added before it is read, so a fault keeps its place in the list: if the
            // third fixture is bad, the body ends with two full fixtures and one empty one, and
            // the message says fixture 3.
            def.fixtures.push_back(std::make_unique<FixtureData>());
            std::string fault = readFixture(fixtures[i], *def.fixtures.back());
            if (fault.empty()) continue;
            // Half a fixture would build a wrong shape; it stays as an empty one instead.
            *def.fixtures.back() = FixtureData{};
            return "fixture " + std::to_string(i + 1) + " " + fault;
        }
        return {};
    }

private:
    std::string readFixture(const PlistValue& fixture, FixtureData& fd) const {
        if (!isDictionary(fixture)) return "is not a dictionary";
        fd.density = fixture["density"].asFloat(fd.density);
        fd.restitution = fixture["restitution"].asFloat(fd.restitution);
        fd.friction = fixture["friction"].asFloat(fd.friction);
        if (!allFinite({fd.density, fd.restitution, fd.friction}))
            return "has a material value that is not a finite number";
        // The five fields are read into locals and stored after the joint check, so a number out
        // of range does not leave some of them set.
        auto tag = read32Bits(fixture["tag"], fd.tag);
        auto group = read32Bits(fixture["group"], fd.group);
        auto category = read32Bits(fixture["category_mask"], fd.categoryMask);
        auto collision = read32Bits(fixture["collision_mask"], fd.collisionMask);
        auto contactTest = read32Bits(fixture["contact_test_mask"], fd.contactTestMask);
        if (!tag || !group || !category || !collision || !contactTest) return "has a tag, group or mask beyond 32 bits";
        fd.tag = *tag;
        fd.group = *group;
        fd.categoryMask = *category;
        fd.collisionMask = *collision;
        fd.contactTestMask = *contactTest;

        std::string type = fixture["fixture_type"].asString();
        if (type == "CIRCLE") {
            // createBodyWithName() goes by this type to choose between the radius and the
            // polygons, so it must be set along with the geometry.
            fd.fixtureType = PhysicsShapeCache::FixtureCircle;
            return readCircle(fixture["circle"], fd);
        }
        if (type == "POLYGON") {
            fd.fixtureType = PhysicsShapeCache::FixturePolygon;
            return readPolygons(fixture["polygons"], fd);
        }
        // An unknown type is a fault, not a skip: it ends the reading of this body and of the
        // file.
        return "has the unknown fixture_type \"" + type + "\"";
    }

    std::string readCircle(const PlistValue& circle, FixtureData& fd) const {
        if (!circle.isNone() && !isDictionary(circle)) return "has a \"circle\" that is not a dictionary";
        // Lengths are divided by the scale factor: a radius of 30 at a factor of 2 becomes 15
        // points. A circle without a position keeps the centre that FixtureData starts with.
        fd.radius = circle["radius"].asFloat(0) / scale_;
        if (!std::isfinite(fd.radius)) return "has a circle radius that is not a finite number";
        if (circle.contains("position")) {
            auto position = readPoint(circle["position"]);
            if (!position) return "has a circle \"position\" that is not a point string";
            fd.center = {position->x / scale_, position->y / scale_};
        }
        if (!withinBodyLength(fd.radius) || !withinBodyLength(fd.center)) return beyondLength();
        return {};
    }

    std::string readPolygons(const PlistValue& polygons, FixtureData& fd) const {
        if (!polygons.isNone() && !isArray(polygons)) return "has \"polygons\" that are not an array";
        for (const PlistValue& outline : polygons.elements()) {
            if (!isArray(outline)) return "has a polygon that is not an array";
            auto polygon = std::make_unique<PhysicsShapeCache::Polygon>();
            // The corners live in a bare array that does not know its size, so this count has to
            // match it; createBodyWithName() uses it to find the end.
            polygon->numVertices = int(outline.size());
            polygon->vertices = std::make_unique<tb::Vec2[]>(outline.size());
            for (size_t k = 0; k < outline.size(); ++k) {
                auto point = readPoint(outline[k]);
                if (!point) return "has a polygon point that is not a point string";
                polygon->vertices[k] = {point->x / scale_, point->y / scale_};
                if (!withinBodyLength(polygon->vertices[k])) return beyondLength();
            }
            // Reached once the outline's corners have all passed, so a polygon with a bad point is
            // not added. Corners are kept as the file gives them, with no welding or cutting at
            // this stage.
            fd.polygons.push_back(std::move(polygon));
        }
        return {};
    }

    static std::string beyondLength() {
        return "has a length beyond " + std::to_string(int(tb::kMaxBodyLengthPoints)) +
               " points once divided by the scale factor";
    }

    float scale_;
};

} // namespace

PhysicsShapeCache* PhysicsShapeCache::getInstance() {
    static PhysicsShapeCache cache;
    return &cache;
}

bool PhysicsShapeCache::addShapesWithFile(const std::string& plist, float scaleFactor) {
    // Tested before the file is opened, as the lengths are divided by this factor; zero would make
    // them infinite or NaN.
    if (!std::isfinite(scaleFactor) || scaleFactor <= 0) {
        tb::logWarning("PhysicsShapeCache: " + plist +
                       ": the scale factor is not a positive number; nothing of it "
                       "was loaded");
        return false;
    }
    // A missing or unreadable file has been reported by the asset root already.
    auto root = tb::loadPlist(plist);
    return root && addShapes(*root, plist, scaleFactor, false);
}

// Passes takeNames as true, so these bodies replace definitions already held under the same names,
// such as those left by a file that broke off halfway. addShapesWithFile() passes false and leaves
// existing names alone.
bool PhysicsShapeCache::addFallbackShapes(std::string_view xml, const std::string& name, float scaleFactor) {
    auto root = tb::parsePlist(xml, name);
    if (root && addShapes(*root, name, scaleFactor, true)) return true;
    tb::logError("PhysicsShapeCache: the built-in bodies \"" + name + "\" do not load");
    return false;
}

// Faults have two grades. A wrong root, format or "bodies" refuses the file before anything is
// registered; a fault inside a body stops the loop, and the bodies registered up to then can stay
// in use.
bool PhysicsShapeCache::addShapes(const PlistValue& root, const std::string& plist, float scaleFactor, bool takeNames) {
    auto refuse = [&](const std::string& why) {
        tb::AssetRoot::get().reportMissing(plist, "PhysicsShapeCache: " + why + "; nothing of it was loaded");
        return false;
    };
    if (!isDictionary(root)) return refuse("the root is not a dictionary");
    // A missing format reads as 0 and is refused as well.
    if (root["metadata"]["format"].asInt(0) != 1) return refuse("metadata \"format\" is not 1");
    const PlistValue& bodies = root["bodies"];
    if (!isDictionary(bodies)) return refuse("there is no \"bodies\" dictionary");

    BodyReader reader(scaleFactor);
    // Gathers this file's definitions and is stored under the file once the loop has finished
    // without a fault.
    std::vector<BodyDef*> list;
    for (const auto& [name, body] : bodies.entries()) {
        std::string fault = "is not a dictionary";
        if (isDictionary(body)) {
            // Owned and named before it is read, so a body whose reading breaks off can still be
            // found by name with the part that was read.
            ownedBodies.push_back(std::make_unique<BodyDef>());
            BodyDef* def = ownedBodies.back().get();
            list.push_back(def);
            // With emplace the first file to use a name keeps it: if two files both define
            // "candy", the name goes on giving the first one's body, and the second one's is
            // reached through bodiesOfFile().
            if (takeNames) bodiesByName[name] = def;
            else bodiesByName.emplace(name, def);
            fault = reader.read(body, *def);
        }
        if (!fault.empty()) {
            tb::AssetRoot::get().reportMissing(plist, "PhysicsShapeCache: body \"" + name + "\" " + fault +
                                                          "; reading stopped there");
            // The list has not been stored, so definitions that did not get their name are
            // referenced nowhere and are freed here. Those that did get it stay, the faulty one
            // included.
            releaseUnreferenced();
            return false;
        }
    }
    bodiesByFile[plist] = std::move(list);
    // Must follow the assignment above. When the same fallback is loaded twice, the new
    // definitions take over both the names and the file's list, and this frees the old ones;
    // pointers to them from getBodyDef() or bodiesOfFile() then dangle.
    releaseUnreferenced();
    return true;
}

// Tries the name as given, then without its last extension: "candy.png" falls back to "candy", and
// "candy.red.png" to "candy.red" but not to "candy". The cache keeps ownership of the result.
PhysicsShapeCache::BodyDef* PhysicsShapeCache::getBodyDef(const std::string& name) const {
    auto found = bodiesByName.find(name);
    if (found != bodiesByName.end()) return found->second;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return nullptr;
    found = bodiesByName.find(name.substr(0, dot));
    return found != bodiesByName.end() ? found->second : nullptr;
}

// Builds a new body on each call and hands it to the caller; null for an unknown name. A circle
// fixture gives one shape and a polygon fixture one for each of its polygons, so a fixture without
// polygons adds none.
std::unique_ptr<tb::PhysicsBody> PhysicsShapeCache::createBodyWithName(const std::string& name) const {
    const BodyDef* bd = getBodyDef(name);
    if (!bd) return nullptr;
    auto body = std::make_unique<tb::PhysicsBody>();
    setBodyProperties(body.get(), bd);
    for (const auto& fd : bd->fixtures) {
        tb::PhysicsMaterial material{fd->density, fd->restitution, fd->friction};
        std::vector<std::unique_ptr<tb::PhysicsShape>> shapes;
        if (fd->fixtureType == FixtureCircle)
            shapes.push_back(tb::PhysicsShape::circle(fd->radius, material, fd->center));
        else if (fd->fixtureType == FixturePolygon)
            for (const auto& polygon : fd->polygons)
                shapes.push_back(tb::PhysicsShape::polygon(
                    {polygon->vertices.get(), polygon->vertices.get() + polygon->numVertices}, material, fd->center));
        for (auto& shape : shapes) {
            // Done before addShape(), since the shape is moved away there and the local pointer is
            // empty afterwards.
            setShapeProperties(shape.get(), fd.get());
            body->addShape(std::move(shape));
        }
    }
    return body;
}

bool PhysicsShapeCache::setBodyOnSprite(const std::string& name, tb::Node* sprite) const {
    if (!sprite) return false;
    const BodyDef* bd = getBodyDef(name);
    // This does the same lookup as the line above, so a body that is not null means that bd is not
    // null either. Testing it before the sprite is touched leaves the sprite unchanged for an
    // unknown name.
    auto body = createBodyWithName(name);
    if (!body) return false;
    // The anchor first: a sprite already in a running scene puts its new body at its anchor.
    sprite->setAnchorPoint(bd->anchorPoint);
    tb::PhysicsBody::attach(*sprite, std::move(body));
    return true;
}

void PhysicsShapeCache::setBodyProperties(tb::PhysicsBody* body, const BodyDef* bd) const {
    if (!body || !bd) return;
    body->setGravityEnable(bd->affectedByGravity);
    body->setDynamic(bd->isDynamic);
    body->setRotationEnable(bd->allowsRotation);
    body->setLinearDamping(bd->linearDamping);
    body->setAngularDamping(bd->angularDamping);
    body->setVelocityLimit(bd->velocityLimit);
    body->setAngularVelocityLimit(bd->angularVelocityLimit);
}

void PhysicsShapeCache::setShapeProperties(tb::PhysicsShape* shape, const FixtureData* fd) const {
    if (!shape || !fd) return;
    shape->setGroup(fd->group);
    shape->setCategoryBitmask(uint32_t(fd->categoryMask));
    shape->setCollisionBitmask(uint32_t(fd->collisionMask));
    shape->setContactTestBitmask(uint32_t(fd->contactTestMask));
    shape->setTag(fd->tag);
}

void PhysicsShapeCache::removeShapesWithFile(const std::string& plist) {
    auto file = bodiesByFile.find(plist);
    if (file == bodiesByFile.end()) return;
    // Matches by definition and not by name: where another file owns a name that this file also
    // uses, that entry points to a different definition and stays.
    std::set<const BodyDef*> doomed(file->second.begin(), file->second.end());
    std::erase_if(bodiesByName, [&](const auto& entry) { return doomed.count(entry.second) > 0; });
    bodiesByFile.erase(file);
    // Comes last, because a definition counts as unreferenced once both its name and its file's
    // list are gone. Pointers handed out for this file's bodies dangle from here on.
    releaseUnreferenced();
}

void PhysicsShapeCache::removeAllShapes() {
    bodiesByName.clear();
    bodiesByFile.clear();
    ownedBodies.clear();
}

// Takes the definition out of both maps before the owner frees it, so no lookup can reach freed
// memory. The caller's pointer is dead afterwards. A pointer that the cache does not hold matches
// nothing and changes nothing.
void PhysicsShapeCache::safeDeleteBodyDef(BodyDef* bodyDef) {
    std::erase_if(bodiesByName, [&](const auto& entry) { return entry.second == bodyDef; });
    for (auto& [file, list] : bodiesByFile) std::erase(list, bodyDef);
    std::erase_if(ownedBodies, [&](const auto& owned) { return owned.get() == bodyDef; });
}

// Null when no list is stored for the file, which is also the case after a load that broke off.
// The list belongs to the cache: removing the file destroys it, and loading the file again changes
// its contents.
const std::vector<PhysicsShapeCache::BodyDef*>* PhysicsShapeCache::bodiesOfFile(const std::string& plist) const {
    auto file = bodiesByFile.find(plist);
    return file != bodiesByFile.end() ? &file->second : nullptr;
}

// Collects the pointers still held by either map, then frees the owned definitions outside that
// set. A name or a file's list is enough to keep one alive, so callers must update both maps
// first.
void PhysicsShapeCache::releaseUnreferenced() {
    std::set<const BodyDef*> referenced;
    for (const auto& [name, def] : bodiesByName) referenced.insert(def);
    for (const auto& [file, list] : bodiesByFile) referenced.insert(list.begin(), list.end());
    std::erase_if(ownedBodies, [&](const auto& owned) { return referenced.count(owned.get()) == 0; });
}
