#pragma once
// Box2D fixture definitions by body name, read from body files in the Box2D layout (lengths in
// pixels, divided by the file's "ptm_ratio"). The candy machine keeps its own b2World and asks
// this cache to dress each new b2Body with the fixtures of a named body.
//
// Layout of a body file (property list, root dictionary):
//   "metadata" { "format" (ignored), "ptm_ratio" real }
//   "bodies"   { name: { "anchorpoint" "{x,y}", "fixtures": [ fixture, ... ] } }
//   fixture    { "filter_categoryBits", "filter_maskBits", "filter_groupIndex" integers,
//                "friction", "density", "restitution" reals, "isSensor" integer,
//                "fixture_type" "CIRCLE" | "POLYGON",
//                "circle" { "radius" real, "position" "{x,y}" }   (circles)
//                "polygons" [ [ "{x,y}", ... ], ... ]             (polygons, one fixture each) }
//
// A key that is missing takes Box2D's own fixture default (friction 0.2, density 0, category 1,
// mask 0xFFFF, group 0, no sensor), an anchor point of (0.5, 0.5), and a ratio of 32 pixels per
// metre, the candy machine's. A file that does not have this shape at all (broken XML, "bodies"
// not a dictionary, a fixture that is not a dictionary, a point that is not a point string such as
// "{abc}", a length beyond kMaxBodyLengthMetres once divided by the ratio, filter bits beyond 16
// bits...) is refused as a whole, reported as an unusable asset naming the file, and the cache
// keeps what it had. Fixtures of an unknown type, circles without a positive radius and polygons
// Box2D cannot take (fewer than three corners around some area) are skipped with a warning; the
// rest of their body still loads. An outline of more corners than Box2D's 8 becomes several
// convex fixtures.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

#include "engine/base/geometry.h"

class b2Body;
namespace tb {
class PlistValue;
}

class GB2ShapeCache {
public:
    struct FixtureDef {
        std::unique_ptr<FixtureDef> nextFixture;
        // Its shape is `shape` below; user data stays empty.
        b2FixtureDef boxFixture;
        int callbackValue = 0;
        std::unique_ptr<b2Shape> shape;
    };

    struct BodyDef {
        std::unique_ptr<FixtureDef> fixtureList;
        tb::Vec2 spriteAnchor{0.5f, 0.5f};
    };

    static GB2ShapeCache* sharedGB2ShapeCache();

    // Adds the bodies of the file; a body name read again replaces the earlier definition. A
    // missing or refused file adds nothing and is reported as an unusable asset; false then.
    bool addShapesWithFile(const std::string& plist);
    // Adds bodies from property-list text the game carries for a file it could not use, read
    // the same way; `name` names them in messages.
    bool addFallbackShapes(std::string_view xml, const std::string& name);
    // Creates the named body's fixtures on `body`, in file order. An unknown name adds nothing
    // and is reported.
    void addFixturesToBody(b2Body* body, const std::string& shape);
    // The anchor point the named body's sprite must take; (0.5, 0.5), reported, for an unknown
    // name.
    tb::Vec2 anchorPointForShape(const std::string& shape) const;
    void reset();

    // The ratio of the last file read.
    float getPtmRatio() const { return pixelsPerMetre; }

private:
    bool addShapes(const tb::PlistValue& root, const std::string& source);

    std::map<std::string, std::unique_ptr<BodyDef>> bodiesByName;
    float pixelsPerMetre = 0;
};
