/*
 * Reads named bodies from a property list into Box2D fixture definitions and puts them on bodies
 * on request. Both ways of loading lead to addShapes(), which checks the root and the ratio, has a
 * BodyFileReader stage the bodies, and moves them into the map once the whole read has succeeded.
 * The fixtures of a body form a linked list in file order, which addFixturesToBody() walks. A
 * fault refuses the file, while a shape that cannot be built is skipped with a warning. Load
 * before asking for a name.
 */
#include "game/physics/gb2_shape_cache.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/base/log.h"
#include "engine/io/asset_root.h"
#include "engine/io/geometry_string.h"
#include "engine/io/plist.h"
#include "engine/physics/convex_pieces.h"
#include "engine/physics/physics_units.h"

namespace {

using tb::PlistValue;
using Staged = std::vector<std::pair<std::string, std::unique_ptr<GB2ShapeCache::BodyDef>>>;

// Reads one file into definitions that are committed only when the whole file made sense, so a
// broken file never leaves half of itself in the cache.
class BodyFileReader {
public:
    BodyFileReader(std::string file, float pixelsPerMetre) : file_(std::move(file)), ptm_(pixelsPerMetre) {}

    // Empty with `error()` (where and why, without the file) set when the file is refused.
    std::optional<Staged> read(const PlistValue& bodies) {
        Staged staged;
        for (const auto& [name, body] : bodies.entries()) {
            body_ = name;
            auto def = readBody(body);
            if (!def) return std::nullopt;
            staged.emplace_back(name, std::move(def));
        }
        return staged;
    }

    const std::string& error() const { return error_; }

private:
    // Answers null with error_ set on a fault, which makes read() drop what it staged so far.
    std::unique_ptr<GB2ShapeCache::BodyDef> readBody(const PlistValue& body) {
        if (body.type() != PlistValue::Type::Dictionary) return refuse("is not a dictionary");
        auto def = std::make_unique<GB2ShapeCache::BodyDef>();
        if (body.contains("anchorpoint")) {
            auto anchor = readPoint(body["anchorpoint"]);
            if (!anchor) return refuse("has an \"anchorpoint\" that is not a point string");
            def->spriteAnchor = *anchor;
        }
        const PlistValue& fixtures = body["fixtures"];
        if (!fixtures.isNone() && fixtures.type() != PlistValue::Type::Array)
            return refuse("has \"fixtures\" that are not an array");
        // append() writes through tail_, so it has to point at this body's own list head before
        // the first fixture is read; otherwise the fixtures would go on the end of the previous
        // body's list.
        tail_ = &def->fixtureList;
        for (size_t i = 0; i < fixtures.size(); ++i) {
            // Counted from 1 for messages; 0 means that no fixture is being read, and where() then
            // leaves the number out. The reset after the loop keeps a fault in the next body's
            // anchor point from being blamed on a fixture.
            fixture_ = i + 1;
            if (!readFixture(fixtures[i])) return nullptr;
        }
        fixture_ = 0;
        return def;
    }

    bool readFixture(const PlistValue& fixture) {
        if (fixture.type() != PlistValue::Type::Dictionary) return fail("is not a dictionary");
        b2FixtureDef base;
        // Box2D's filter holds 16 bits; a wider number in the file is a fault, not a mask to cut.
        const int64_t category = fixture["filter_categoryBits"].asInt64(base.filter.categoryBits);
        const int64_t mask = fixture["filter_maskBits"].asInt64(base.filter.maskBits);
        const int64_t group = fixture["filter_groupIndex"].asInt64(base.filter.groupIndex);
        // The numbers are held in 64 bits until this check because a cast would wrap silently: a
        // category of 65536 would become 0 and the fixture would belong to no category.
        if (category < 0 || category > UINT16_MAX || mask < 0 || mask > UINT16_MAX)
            return fail("has filter bits beyond the 16 bits of 0 to 65535");
        if (group < INT16_MIN || group > INT16_MAX) return fail("has a filter group beyond -32768 to 32767");
        base.filter.categoryBits = uint16_t(category);
        base.filter.maskBits = uint16_t(mask);
        base.filter.groupIndex = int16_t(group);
        base.friction = fixture["friction"].asFloat(base.friction);
        base.density = fixture["density"].asFloat(base.density);
        base.restitution = fixture["restitution"].asFloat(base.restitution);
        base.isSensor = fixture["isSensor"].asInt(0) != 0;
        if (!std::isfinite(base.friction) || !std::isfinite(base.density) || !std::isfinite(base.restitution))
            return fail("has a material value that is not a finite number");

        std::string type = fixture["fixture_type"].asString();
        if (type == "CIRCLE") return readCircle(fixture["circle"], base);
        if (type == "POLYGON") return readPolygons(fixture["polygons"], base);
        // Returning true here tells readBody() to go on with the next fixture; false would refuse
        // the whole file.
        warn("has the unknown fixture_type \"" + type + "\" and is skipped");
        return true;
    }

    bool readCircle(const PlistValue& circle, const b2FixtureDef& base) {
        if (!circle.isNone() && circle.type() != PlistValue::Type::Dictionary)
            return fail("has a \"circle\" that is not a dictionary");
        // File lengths are pixels: a radius of 64 at a ratio of 32 becomes 2 metres.
        float radius = circle["radius"].asFloat(0) / ptm_;
        // A missing position gives the default Vec2, so the test below fails just for a position
        // that is present but malformed.
        auto position = circle.contains("position") ? readPoint(circle["position"]) : tb::Vec2{};
        if (!position) return fail("has a circle \"position\" that is not a point string");
        // This has to come before the test for a positive radius: a NaN compares false with 0 and
        // would pass as a usable circle.
        if (!std::isfinite(radius)) return fail("has a circle radius that is not a finite number");
        const b2Vec2 centre = metres(*position);
        if (!tb::withinBodyLength(radius) || !tb::withinBodyLength(centre)) return beyondLength();
        if (radius <= 0) {
            warn("is a circle without a positive radius and is skipped");
            return true;
        }
        auto shape = std::make_unique<b2CircleShape>();
        shape->m_radius = radius;
        shape->m_p = centre;
        append(base, std::move(shape));
        return true;
    }

    // One fixture of the file can yield several Box2D fixtures: one for each convex piece of each
    // outline, with the same filter and material.
    bool readPolygons(const PlistValue& polygons, const b2FixtureDef& base) {
        if (!polygons.isNone() && polygons.type() != PlistValue::Type::Array)
            return fail("has \"polygons\" that are not an array");
        for (size_t p = 0; p < polygons.size(); ++p) {
            const PlistValue& outline = polygons[p];
            if (outline.type() != PlistValue::Type::Array) return fail("has a polygon that is not an array");
            // The corners are converted before the cutting, since b2_linearSlop, the welding
            // distance used below, is a length in metres.
            std::vector<tb::Vec2> outlineMetres;
            for (const PlistValue& text : outline.elements()) {
                auto point = readPoint(text);
                if (!point) return fail("has a polygon point that is not a point string");
                const b2Vec2 corner = metres(*point);
                if (!tb::withinBodyLength(corner)) return beyondLength();
                outlineMetres.push_back({corner.x, corner.y});
            }
            // Box2D aborts on slivers and takes at most 8 corners: weld, wrap and cut the
            // outline the way the engine's own polygon shapes are.
            auto pieces = tb::convexPieces(outlineMetres, b2_linearSlop, 100 * b2_epsilon);
            if (pieces.empty())
                warn("has polygon " + std::to_string(p + 1) +
                     " without three corners around a non-zero area; it is skipped");
            for (const auto& piece : pieces) {
                std::vector<b2Vec2> corners;
                for (tb::Vec2 c : piece) corners.push_back({c.x, c.y});
                auto shape = std::make_unique<b2PolygonShape>();
                // Set() copies the corners into the shape, so the local vector may go away
                // afterwards.
                shape->Set(corners.data(), int32(corners.size()));
                append(base, std::move(shape));
            }
        }
        return true;
    }

    // Links one shape into the current body's list. The raw pointer in boxFixture is taken before
    // the shape is moved; it stays valid because moving a unique_ptr does not move the object it
    // owns, and both live in the same FixtureDef.
    void append(const b2FixtureDef& base, std::unique_ptr<b2Shape> shape) {
        auto fixture = std::make_unique<GB2ShapeCache::FixtureDef>();
        fixture->boxFixture = base;
        fixture->boxFixture.shape = shape.get();
        fixture->shape = std::move(shape);
        *tail_ = std::move(fixture);
        // Steps on to the empty link inside the fixture just stored. The next append fills that
        // one, which keeps file order without walking the list.
        tail_ = &(*tail_)->nextFixture;
    }

    static std::optional<tb::Vec2> readPoint(const PlistValue& value) {
        if (value.type() != PlistValue::Type::String) return std::nullopt;
        return tb::parsePoint(value.asString());
    }
    b2Vec2 metres(tb::Vec2 pixels) const { return {pixels.x / ptm_, pixels.y / ptm_}; }
    bool beyondLength() {
        return fail("has a length beyond " + std::to_string(int(tb::kMaxBodyLengthMetres)) +
                    " m once divided by the ptm_ratio");
    }

    std::string where() const {
        std::string at = "body \"" + body_ + "\"";
        if (fixture_) at += " fixture " + std::to_string(fixture_);
        return at;
    }
    // The nullptr_t result turns into an empty unique_ptr, so readBody() can record the fault and
    // return in one statement.
    std::nullptr_t refuse(const std::string& why) {
        fail(why);
        return nullptr;
    }
    bool fail(const std::string& why) {
        error_ = where() + " " + why;
        return false;
    }
    void warn(const std::string& why) const { tb::logWarning("GB2ShapeCache: " + file_ + ": " + where() + " " + why); }

    std::string file_;
    float ptm_;
    std::string body_;
    size_t fixture_ = 0;
    // Points at the link that the next fixture goes into: first the body's fixtureList, then the
    // nextFixture of the last one stored. It does not own anything.
    std::unique_ptr<GB2ShapeCache::FixtureDef>* tail_ = nullptr;
    std::string error_;
};

} // namespace

GB2ShapeCache* GB2ShapeCache::sharedGB2ShapeCache() {
    static GB2ShapeCache cache;
    return &cache;
}

bool GB2ShapeCache::addShapesWithFile(const std::string& plist) {
    // A missing or unreadable file has been reported by the asset root already.
    auto root = tb::loadPlist(plist);
    return root && addShapes(*root, plist);
}

// A failure here is logged as an error of its own, on top of whatever the parser or addShapes()
// reported, because no further source is tried.
bool GB2ShapeCache::addFallbackShapes(std::string_view xml, const std::string& name) {
    auto root = tb::parsePlist(xml, name);
    if (root && addShapes(*root, name)) return true;
    tb::logError("GB2ShapeCache: the built-in bodies \"" + name + "\" do not load");
    return false;
}

// The cache is left untouched until the last steps: each refusal returns before pixelsPerMetre or
// the map is written, so a refused file changes neither the bodies nor the ratio that
// getPtmRatio() answers.
bool GB2ShapeCache::addShapes(const PlistValue& root, const std::string& source) {
    auto refuse = [&](const std::string& why) {
        tb::AssetRoot::get().reportMissing(source, "GB2ShapeCache: " + why + "; nothing of it was loaded");
        return false;
    };
    if (root.type() != PlistValue::Type::Dictionary) return refuse("the root is not a dictionary");
    const PlistValue& bodies = root["bodies"];
    if (bodies.type() != PlistValue::Type::Dictionary) return refuse("there is no \"bodies\" dictionary");

    float ptm = root["metadata"]["ptm_ratio"].asFloat(tb::kPointsPerMetre);
    // Lengths are divided by this ratio, so zero would make them infinite or NaN and a negative
    // one would mirror the shapes.
    if (!std::isfinite(ptm) || ptm <= 0) return refuse("the ptm_ratio is not a positive number");

    BodyFileReader reader(source, ptm);
    auto staged = reader.read(bodies);
    if (!staged) return refuse(reader.error());
    pixelsPerMetre = ptm;
    // Assigning over a name frees its earlier definition. Bodies already dressed from it keep
    // their fixtures, because Box2D clones the shape in CreateFixture().
    for (auto& [name, def] : *staged) bodiesByName[name] = std::move(def);
    return true;
}

// Needs a live body outside a world step. The three refusals log a warning and leave the body as
// it was, so the caller gets no other sign of failure. Nothing is cleared first: a second call on
// the same body adds the fixtures again.
void GB2ShapeCache::addFixturesToBody(b2Body* body, const std::string& shape) {
    auto found = bodiesByName.find(shape);
    if (found == bodiesByName.end()) {
        tb::logWarning("GB2ShapeCache: no body named \"" + shape + "\" is loaded; the body stays without fixtures");
        return;
    }
    if (!body) return tb::logWarning("GB2ShapeCache: fixtures of \"" + shape + "\" asked for a null body");
    // Box2D aborts when fixtures are made while it steps (from a contact callback).
    if (body->GetWorld()->IsLocked())
        return tb::logWarning("GB2ShapeCache: fixtures of \"" + shape + "\" cannot be added during a world step");
    // The definition is just read here and stays in the cache, so it can dress many bodies.
    for (const FixtureDef* fixture = found->second->fixtureList.get(); fixture; fixture = fixture->nextFixture.get())
        body->CreateFixture(&fixture->boxFixture);
}

tb::Vec2 GB2ShapeCache::anchorPointForShape(const std::string& shape) const {
    auto found = bodiesByName.find(shape);
    if (found != bodiesByName.end()) return found->second->spriteAnchor;
    tb::logWarning("GB2ShapeCache: no body named \"" + shape + "\" is loaded; its sprite keeps the centre anchor");
    return {0.5f, 0.5f};
}

// Drops the definitions but not pixelsPerMetre, so getPtmRatio() goes on answering the last ratio
// read.
void GB2ShapeCache::reset() { bodiesByName.clear(); }
