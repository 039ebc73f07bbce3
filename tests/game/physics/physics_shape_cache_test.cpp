/*
 * Checks PhysicsShapeCache from plist text to engine bodies: helpers build the text, the cache
 * loads it, and the tests look first at the stored definitions, then at the bodies and shapes
 * built from them. Names and per-file lists are tracked separately: a name keeps its first
 * definition across ordinary loads, while a file's list follows its latest load, and much of the
 * code below tells the two apart. A fault inside a body keeps what was read before it, unlike a
 * fault in the file's frame, which changes nothing. The last test runs a scene to show the masks
 * at work.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/event/event_dispatcher.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_shape.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/physics/physics_shape_cache.h"
#include "tests/game/physics/body_file_fixture.h"

namespace {

using bodies_test::plistDocument;
using Cache = PhysicsShapeCache;

// The cache refuses a file whose format is missing or is 2, so test files that should load need
// this block. It holds no scale; that comes in as an argument of the load.
const std::string kFormat1 = "<key>metadata</key><dict><key>format</key><integer>1</integer></dict>";

std::string bodies(const std::string& entries) { return "<key>bodies</key><dict>" + entries + "</dict>"; }
std::string body(const std::string& name, const std::string& fields) {
    return "<key>" + name + "</key><dict>" + fields + "</dict>";
}
std::string fixtures(const std::string& dicts) { return "<key>fixtures</key><array>" + dicts + "</array>"; }
// `extra` is raw key/value XML placed in the fixture's dictionary. Radius and position stay
// strings so that unreadable or huge values reach the file unchanged.
std::string circleFixture(const std::string& radius, const std::string& position, const std::string& extra = "") {
    return "<dict>" + extra +
           "<key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict><key>radius</key><real>" + radius +
           "</real><key>position</key><string>" + position + "</string></dict></dict>";
}
// Several outlines in one call make one fixture entry with several polygons, which share whatever
// keys `extra` carries.
std::string polygonFixture(const std::vector<std::vector<std::string>>& outlines, const std::string& extra = "") {
    std::string xml = "<dict>" + extra + "<key>fixture_type</key><string>POLYGON</string><key>polygons</key><array>";
    for (const auto& outline : outlines) {
        xml += "<array>";
        for (const auto& point : outline) xml += "<string>" + point + "</string>";
        xml += "</array>";
    }
    return xml + "</array></dict>";
}
std::string square(float half) {
    // std::to_string writes six decimals, so square(5) has corners such as
    // "{-5.000000,-5.000000}". They run counter-clockwise from the lower left.
    std::string h = std::to_string(half), m = std::to_string(-half);
    return polygonFixture(
        {{"{" + m + "," + m + "}", "{" + h + "," + m + "}", "{" + h + "," + h + "}", "{" + m + "," + h + "}"}});
}
// A body of one circle of `radius`, so that which definition was found can be told apart.
std::string ballBody(const std::string& name, const std::string& radius = "10") {
    return body(name, fixtures(circleFixture(radius, "{0,0}")));
}
// Adds the accepted metadata to the entries. Tests of a bad format or a bad root go to
// plistDocument or to raw text instead.
std::string file(const std::string& bodyEntries) { return plistDocument(kFormat1 + bodies(bodyEntries)); }

// Shared by the test that reads definitions and the one that builds bodies, so both follow the
// same values through their own stage.
const std::string kEveryBodyKey =
    "<key>anchorpoint</key><string>{0.25,0.75}</string><key>is_dynamic</key><false/>"
    "<key>affected_by_gravity</key><false/><key>allows_rotation</key><false/>"
    "<key>linear_damping</key><real>0.3</real><key>angular_damping</key><real>0.6</real>"
    "<key>velocity_limit</key><real>400</real><key>angular_velocity_limit</key><real>7</real>";
// The collision mask 4294967295 has all 32 bits set. It appears as -1 in the definition's signed
// field and as 0xFFFFFFFF on the finished shape.
const std::string kEveryFixtureKey =
    "<key>density</key><real>2</real><key>restitution</key><real>0.4</real><key>friction</key><real>0.8</real>"
    "<key>tag</key><integer>7</integer><key>group</key><integer>-2</integer>"
    "<key>category_mask</key><integer>4</integer><key>collision_mask</key><integer>4294967295</integer>"
    "<key>contact_test_mask</key><integer>12</integer>";

class PhysicsShapeCacheTest : public bodies_test::BodyFileTest {
protected:
    // Returns -1 both for an unknown name and for a body without fixtures, and looks at the first
    // fixture only. A polygon fixture gives 0, so -1 can't be mistaken for a stored radius.
    float radiusOf(const std::string& name) {
        const Cache::BodyDef* def = cache.getBodyDef(name);
        return def && !def->fixtures.empty() ? def->fixtures[0]->radius : -1;
    }
    Cache cache;
};

TEST_F(PhysicsShapeCacheTest, EveryFieldIsReadAndLengthsAreDividedByTheScaleFactor) {
    write("all.plist",
          file(body("all",
                    kEveryBodyKey + fixtures(circleFixture("30", "{10,20}", kEveryFixtureKey) +
                                             polygonFixture({{"{100,50}", "{0,50}", "{0,0}"},
                                                             {"{-20,-20}", "{20,-20}", "{20,20}", "{-20,20}"}})))));
    // The scale factor 2 halves lengths: radius 30 becomes 15, the centre (10,20) becomes (5,10),
    // and the corner (100,50) becomes (50,25).
    ASSERT_TRUE(cache.addShapesWithFile("all.plist", 2));
    const Cache::BodyDef* def = cache.getBodyDef("all");
    ASSERT_NE(def, nullptr);
    EXPECT_FLOAT_EQ(def->anchorPoint.x, 0.25f); // never scaled
    EXPECT_FLOAT_EQ(def->anchorPoint.y, 0.75f);
    EXPECT_FALSE(def->isDynamic);
    EXPECT_FALSE(def->affectedByGravity);
    EXPECT_FALSE(def->allowsRotation);
    EXPECT_FLOAT_EQ(def->linearDamping, 0.3f);
    EXPECT_FLOAT_EQ(def->angularDamping, 0.6f);
    // The velocity limit is still 400 although the scale factor is 2: only fixture geometry is
    // divided.
    EXPECT_FLOAT_EQ(def->velocityLimit, 400);
    EXPECT_FLOAT_EQ(def->angularVelocityLimit, 7);
    ASSERT_EQ(def->fixtures.size(), 2u);

    const Cache::FixtureData& circle = *def->fixtures[0];
    EXPECT_EQ(circle.fixtureType, Cache::FixtureCircle);
    EXPECT_FLOAT_EQ(circle.radius, 15);
    EXPECT_FLOAT_EQ(circle.center.x, 5);
    EXPECT_FLOAT_EQ(circle.center.y, 10);
    EXPECT_FLOAT_EQ(circle.density, 2);
    EXPECT_FLOAT_EQ(circle.restitution, 0.4f);
    EXPECT_FLOAT_EQ(circle.friction, 0.8f);
    EXPECT_EQ(circle.tag, 7);
    EXPECT_EQ(circle.group, -2);
    EXPECT_EQ(circle.categoryMask, 4);
    // 4294967295 does not fit a signed int as a number; its 32 bits are kept and read as -1.
    EXPECT_EQ(circle.collisionMask, -1);
    EXPECT_EQ(circle.contactTestMask, 12);
    EXPECT_TRUE(circle.polygons.empty());

    const Cache::FixtureData& polygons = *def->fixtures[1];
    EXPECT_EQ(polygons.fixtureType, Cache::FixturePolygon);
    // A polygon fixture has no radius of its own and keeps 0, just as the circle above has an
    // empty polygon list.
    EXPECT_FLOAT_EQ(polygons.radius, 0);
    ASSERT_EQ(polygons.polygons.size(), 2u);
    ASSERT_EQ(polygons.polygons[0]->numVertices, 3);
    // Corners are stored in file order, so they can be compared by index.
    EXPECT_FLOAT_EQ(polygons.polygons[0]->vertices[0].x, 50);
    EXPECT_FLOAT_EQ(polygons.polygons[0]->vertices[0].y, 25);
    EXPECT_FLOAT_EQ(polygons.polygons[0]->vertices[1].x, 0);
    EXPECT_FLOAT_EQ(polygons.polygons[0]->vertices[1].y, 25);
    ASSERT_EQ(polygons.polygons[1]->numVertices, 4);
    EXPECT_FLOAT_EQ(polygons.polygons[1]->vertices[2].x, 10);
    EXPECT_FLOAT_EQ(polygons.polygons[1]->vertices[2].y, 10);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(PhysicsShapeCacheTest, ABuiltBodyCarriesTheDefinitionsPropertiesMaterialsAndMasks) {
    write("all.plist",
          file(body("all", kEveryBodyKey +
                               fixtures(circleFixture("30", "{10,20}", kEveryFixtureKey) +
                                        polygonFixture({{"{30,0}", "{0,30}", "{0,0}"}, {"{-5,-5}", "{5,-5}", "{0,5}"}},
                                                       "<key>tag</key><integer>3</integer>"
                                                       "<key>category_mask</key><integer>2</integer>")))));
    // Without a second argument the lengths arrive as they stand in the file, which is why the
    // radius below is 30 and not 15.
    ASSERT_TRUE(cache.addShapesWithFile("all.plist"));
    // From here on the local `body` hides the helper function of that name, so file text has to be
    // built before this line.
    auto body = cache.createBodyWithName("all");
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isDynamic());
    EXPECT_FALSE(body->isGravityEnabled());
    EXPECT_FALSE(body->isRotationEnabled());
    EXPECT_FLOAT_EQ(body->getLinearDamping(), 0.3f);
    EXPECT_FLOAT_EQ(body->getAngularDamping(), 0.6f);
    EXPECT_FLOAT_EQ(body->getVelocityLimit(), 400);
    EXPECT_FLOAT_EQ(body->getAngularVelocityLimit(), 7);

    const auto& shapes = body->getShapes();
    // The two triangles come from one fixture entry but become two shapes, which follow the circle
    // in file order.
    ASSERT_EQ(shapes.size(), 3u); // the circle, then one shape per polygon
    const tb::PhysicsShape& circle = *shapes[0];
    EXPECT_EQ(circle.getType(), tb::PhysicsShape::Type::Circle);
    EXPECT_FLOAT_EQ(circle.getRadius(), 30);
    EXPECT_FLOAT_EQ(circle.getOffset().x, 10);
    EXPECT_FLOAT_EQ(circle.getOffset().y, 20);
    EXPECT_FLOAT_EQ(circle.getMaterial().density, 2);
    EXPECT_FLOAT_EQ(circle.getMaterial().restitution, 0.4f);
    EXPECT_FLOAT_EQ(circle.getMaterial().friction, 0.8f);
    EXPECT_EQ(circle.getTag(), 7);
    EXPECT_EQ(circle.getGroup(), -2);
    EXPECT_EQ(circle.getCategoryBitmask(), 4u);
    EXPECT_EQ(circle.getCollisionBitmask(), 0xFFFFFFFFu);
    EXPECT_EQ(circle.getContactTestBitmask(), 12u);

    // Index 0 is the circle. Both polygon shapes must carry the tag and category of the entry they
    // came from.
    for (size_t i : {1u, 2u}) {
        SCOPED_TRACE("polygon shape " + std::to_string(i));
        const tb::PhysicsShape& polygon = *shapes[i];
        EXPECT_EQ(polygon.getType(), tb::PhysicsShape::Type::Polygon);
        EXPECT_EQ(polygon.getPoints().size(), 3u);
        // A polygon's place lies in its points, so its offset stays zero, while the circle carries
        // its centre as an offset.
        EXPECT_FLOAT_EQ(polygon.getOffset().x, 0);
        EXPECT_FLOAT_EQ(polygon.getOffset().y, 0);
        EXPECT_EQ(polygon.getTag(), 3);
        EXPECT_EQ(polygon.getCategoryBitmask(), 2u);
    }
    EXPECT_FLOAT_EQ(shapes[1]->getPoints()[0].x, 30);
    EXPECT_FLOAT_EQ(shapes[2]->getPoints()[2].y, 5);
}

TEST_F(PhysicsShapeCacheTest, MissingKeysKeepTheEngineDefaultsAndTheCentreAnchor) {
    // The circle has a radius but no position, which must put its centre at (0,0), and "empty" has
    // no fixtures key at all.
    write("bare.plist", file(body("bare", fixtures("<dict><key>fixture_type</key><string>CIRCLE</string>"
                                                   "<key>circle</key><dict><key>radius</key><real>8</real></dict>"
                                                   "</dict>")) +
                             body("empty", "")));
    ASSERT_TRUE(cache.addShapesWithFile("bare.plist"));
    auto body = cache.createBodyWithName("bare");
    ASSERT_NE(body, nullptr);
    // Default-built engine objects supply the expected values here and below, so a change of an
    // engine default doesn't break the test.
    const tb::PhysicsBody engineBody;
    EXPECT_EQ(body->isDynamic(), engineBody.isDynamic());
    EXPECT_EQ(body->isGravityEnabled(), engineBody.isGravityEnabled());
    EXPECT_EQ(body->isRotationEnabled(), engineBody.isRotationEnabled());
    EXPECT_EQ(body->getLinearDamping(), engineBody.getLinearDamping());
    EXPECT_EQ(body->getVelocityLimit(), engineBody.getVelocityLimit());
    EXPECT_EQ(body->getAngularVelocityLimit(), engineBody.getAngularVelocityLimit());
    ASSERT_EQ(body->getShapes().size(), 1u);
    const tb::PhysicsShape& shape = *body->getShapes()[0];
    const tb::PhysicsMaterial engineMaterial;
    const tb::CollisionFilter engineFilter;
    EXPECT_FLOAT_EQ(shape.getRadius(), 8);
    EXPECT_FLOAT_EQ(shape.getOffset().x, 0);
    EXPECT_FLOAT_EQ(shape.getMaterial().density, engineMaterial.density);
    EXPECT_FLOAT_EQ(shape.getMaterial().restitution, engineMaterial.restitution);
    EXPECT_FLOAT_EQ(shape.getMaterial().friction, engineMaterial.friction);
    EXPECT_EQ(shape.getCategoryBitmask(), engineFilter.category);
    EXPECT_EQ(shape.getCollisionBitmask(), engineFilter.collision);
    EXPECT_EQ(shape.getContactTestBitmask(), engineFilter.contactTest);
    EXPECT_EQ(shape.getGroup(), engineFilter.group);
    EXPECT_EQ(shape.getTag(), 0);
    EXPECT_FLOAT_EQ(cache.getBodyDef("bare")->anchorPoint.x, 0.5f);
    EXPECT_FLOAT_EQ(cache.getBodyDef("bare")->anchorPoint.y, 0.5f);

    auto empty = cache.createBodyWithName("empty");
    // A known body without fixtures still gives a body, only one without shapes. An unknown name
    // gives null instead.
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getShapes().empty());
}

TEST_F(PhysicsShapeCacheTest, ANameIsFoundAsItIsOrCutBeforeItsLastDot) {
    write("names.plist", file(ballBody("TRV_Truck", "1") + ballBody("a.b", "2") + ballBody("x.png", "3") +
                              ballBody("x", "4") + ballBody("solo", "5")));
    ASSERT_TRUE(cache.addShapesWithFile("names.plist"));
    // Each body has a radius of its own, so the number tells which one was found. "a.b.c" is cut
    // to "a.b" and gives 2, and "x.jpg" is cut to "x" and gives 4. "solo.a.b" is cut once, to
    // "solo.a", and finds nothing: the cut is not repeated down to "solo". ".png" leaves an empty
    // name, which matches nothing.
    struct Case {
        const char* asked;
        float radius; // -1: nothing found
    } cases[] = {
        {"TRV_Truck", 1}, {"TRV_Truck.png", 1}, {"a.b.c", 2},    {"a.b", 2}, {"x.png", 3}, // the exact name wins
        {"x.jpg", 4},     {"solo.a.b", -1},     {"nothing", -1}, {"", -1},   {".png", -1},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(radiusOf(c.asked), c.radius) << '"' << c.asked << '"';
    EXPECT_EQ(cache.createBodyWithName("nothing"), nullptr);
}

TEST_F(PhysicsShapeCacheTest, FilesThatAreNotBodyFilesAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        // An empty text makes the loop skip the write, so the load meets a file that does not
        // exist.
        std::string text; // empty: no file at all
        const char* message;
    } cases[] = {
        {"missing file", "", "bad.plist"},
        {"broken XML", "<plist><dict><key>bodies", "bad.plist"},
        {"format 2",
         plistDocument("<key>metadata</key><dict><key>format</key><integer>2</integer></dict>" +
                       bodies(ballBody("fresh"))),
         "format"},
        {"no metadata", plistDocument(bodies(ballBody("fresh"))), "format"},
        {"bodies is an array", plistDocument(kFormat1 + "<key>bodies</key><array/>"), "\"bodies\""},
        {"root is an array", "<?xml version=\"1.0\"?><plist><array/></plist>", "root"},
    };
    write("good.plist", file(ballBody("ball", "10")));
    // "ball" is loaded once, before the loop, and must come through all the refusals with its
    // radius of 10.
    ASSERT_TRUE(cache.addShapesWithFile("good.plist"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearWarnings();
        tb::AssetRoot::get().clearMissing();
        // Removing the last case's file first keeps the missing-file case true wherever it stands
        // in the table.
        bodies_test::fs::remove(dir / "bad.plist");
        if (!c.text.empty()) write("bad.plist", c.text);
        EXPECT_FALSE(cache.addShapesWithFile("bad.plist"));
        EXPECT_TRUE(warned("bad.plist"));
        EXPECT_TRUE(warned(c.message)) << "no warning says " << c.message;
        // Two of the cases hold a valid "fresh" body and fail only on their format, so it must not
        // be registered even though it could be read.
        EXPECT_EQ(cache.getBodyDef("fresh"), nullptr);
        // A refused file has no list at all, which differs from the empty list that a valid file
        // without bodies gets.
        EXPECT_EQ(cache.bodiesOfFile("bad.plist"), nullptr);
        EXPECT_FLOAT_EQ(radiusOf("ball"), 10);
    }
    // The file itself is good, so only the scale factor, zero or negative, can be the cause of the
    // refusal.
    EXPECT_FALSE(cache.addShapesWithFile("good.plist", 0));
    EXPECT_FALSE(cache.addShapesWithFile("good.plist", -2));
}

TEST_F(PhysicsShapeCacheTest, AFaultInsideTheBodiesStopsTheReadingAndKeepsWhatCameBefore) {
    // This goes in front of the faulty fixture in every case, so the fault is always in fixture 2
    // and there is always something read before it.
    const std::string goodFixture = circleFixture("6", "{0,0}");
    // The integer cases lie one step outside their range: 4294967296 is 2^32, and -2147483649 is
    // one below the smallest signed 32-bit number. The lengths lie far beyond the 32000 points
    // that the message names.
    struct Case {
        const char* what;
        std::string badFixture;
        const char* message;
    } cases[] = {
        {"unknown fixture type", "<dict><key>fixture_type</key><string>EDGE</string></dict>", "\"EDGE\""},
        {"missing fixture type", "<dict><key>density</key><real>1</real></dict>", "fixture_type"},
        {"fixture is a string", "<string>x</string>", "not a dictionary"},
        {"point is a number",
         "<dict><key>fixture_type</key><string>POLYGON</string><key>polygons</key><array><array>"
         "<real>1</real></array></array></dict>",
         "point"},
        {"polygons is a dictionary",
         "<dict><key>fixture_type</key><string>POLYGON</string><key>polygons</key><dict/></dict>", "\"polygons\""},
        {"circle is an array", "<dict><key>fixture_type</key><string>CIRCLE</string><key>circle</key><array/></dict>",
         "\"circle\""},
        {"density is infinite", circleFixture("4", "{0,0}", "<key>density</key><real>inf</real>"), "finite"},
        // Once silently (0,0), although a point that is not a point string stops the reading.
        {"point of letters", polygonFixture({{"{0,0}", "{abc}", "{0,9}"}}), "point"},
        {"point without braces", polygonFixture({{"{0,0}", "1,2", "{0,9}"}}), "point"},
        {"point of nan", polygonFixture({{"{0,0}", "{nan,1}", "{0,9}"}}), "point"},
        {"circle centre of letters", circleFixture("4", "{abc}"), "point"},
        // Once a Box2D assertion (radius, centre) or NaN positions (corners).
        {"radius of 1e30", circleFixture("1e30", "{0,0}"), "length beyond 32000 points"},
        {"centre of 1e30", circleFixture("4", "{1e30,0}"), "length beyond 32000 points"},
        {"corners of 1e15", polygonFixture({{"{0,0}", "{1e15,0}", "{0,1e15}"}}), "length beyond 32000 points"},
        {"mask beyond 32 bits", circleFixture("4", "{0,0}", "<key>collision_mask</key><integer>4294967296</integer>"),
         "32 bits"},
        {"group beyond 32 bits", circleFixture("4", "{0,0}", "<key>group</key><integer>-2147483649</integer>"),
         "32 bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed in each pass: an ordinary load leaves a taken name with its first definition, so
        // "before" and "faulty" from the previous case would otherwise hide the new ones.
        cache.removeAllShapes();
        clearWarnings();
        tb::AssetRoot::get().clearMissing();
        // Bodies are read in file order: "before", then "faulty", then "after".
        write("part.plist",
              file(ballBody("before") + body("faulty", fixtures(goodFixture + c.badFixture)) + ballBody("after")));
        EXPECT_FALSE(cache.addShapesWithFile("part.plist"));
        // The message must name the file, the body and the fixture, counted from 1, so that the
        // author of a body file can find the fault.
        EXPECT_TRUE(warned("asset \"part.plist\": PhysicsShapeCache: body \"faulty\" fixture 2"));
        EXPECT_TRUE(warned(c.message)) << "no warning says " << c.message;
        // Bodies read before the fault stay registered, those after it are never reached, and no
        // list is recorded for the file. A false result therefore does not mean that the cache is
        // unchanged.
        EXPECT_NE(cache.getBodyDef("before"), nullptr);
        EXPECT_EQ(cache.getBodyDef("after"), nullptr);
        EXPECT_EQ(cache.bodiesOfFile("part.plist"), nullptr);
        const Cache::BodyDef* faulty = cache.getBodyDef("faulty");
        ASSERT_NE(faulty, nullptr);
        // The faulty body is registered too, with the fixture that was read before the fault.
        EXPECT_FLOAT_EQ(faulty->fixtures[0]->radius, 6);
        // Whatever was read of the bad fixture gives no shape.
        auto body = cache.createBodyWithName("faulty");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getShapes().size(), 1u);
    }
}

TEST_F(PhysicsShapeCacheTest, FallbackBodiesTakeTheNamesAFaultyFileLeftHalfRead) {
    // "kept" is read whole, then "faulty" stops the reading at a centre that is not a point.
    write("part.plist", file(ballBody("kept", "4") + body("faulty", fixtures(circleFixture("6", "{abc}")))));
    ASSERT_FALSE(cache.addShapesWithFile("part.plist"));
    // The name has to be taken already, or the fallback would only be filling a gap and the
    // replacement below would prove nothing.
    ASSERT_NE(cache.getBodyDef("faulty"), nullptr);
    const std::string builtIn = file(ballBody("faulty", "8") + ballBody("missing", "9"));
    ASSERT_TRUE(cache.addFallbackShapes(builtIn, "built-in bodies"));
    // The fallback's radius 8 replaces the half-read definition, although an ordinary load leaves
    // a taken name alone. "missing" is added, and "kept", which the fallback doesn't mention,
    // keeps its 4.
    EXPECT_FLOAT_EQ(radiusOf("faulty"), 8);
    EXPECT_FLOAT_EQ(radiusOf("missing"), 9);
    EXPECT_FLOAT_EQ(radiusOf("kept"), 4);
    // The label takes the place of a file name, so the fallback's bodies can be looked up as a
    // list under it.
    ASSERT_NE(cache.bodiesOfFile("built-in bodies"), nullptr);
    EXPECT_EQ(cache.bodiesOfFile("built-in bodies")->size(), 2u);
    // Text that is no body file says so; the cache keeps what it had.
    clearWarnings();
    EXPECT_FALSE(cache.addFallbackShapes("<plist><dict>", "broken built-in bodies"));
    EXPECT_TRUE(warned("broken built-in bodies"));
    EXPECT_FLOAT_EQ(radiusOf("faulty"), 8);
}

TEST_F(PhysicsShapeCacheTest, TheFirstDefinitionOfANameStaysWhileTheFileListFollowsTheLastLoad) {
    write("a.plist", file(ballBody("shared", "1") + ballBody("only_a", "2")));
    write("b.plist", file(ballBody("shared", "3")));
    ASSERT_TRUE(cache.addShapesWithFile("a.plist"));
    // The pointer is kept so that later checks can tell the same object from an equal one read
    // again.
    const Cache::BodyDef* first = cache.getBodyDef("shared");
    ASSERT_TRUE(cache.addShapesWithFile("b.plist"));
    ASSERT_TRUE(cache.addShapesWithFile("a.plist")); // the activities load their file on every visit
    EXPECT_EQ(cache.getBodyDef("shared"), first);
    EXPECT_FLOAT_EQ(radiusOf("shared"), 1);

    // The reloaded list holds the new reading, whose "shared" found its name taken.
    const auto* listA = cache.bodiesOfFile("a.plist");
    ASSERT_NE(listA, nullptr);
    ASSERT_EQ(listA->size(), 2u);
    // The second reading made its own "shared", which is in the file's list but can't be found by
    // name; the name still leads to the object of the first load.
    EXPECT_NE((*listA)[0], first);
    EXPECT_FLOAT_EQ((*listA)[1]->fixtures[0]->radius, 2);

    // Removing b's definitions leaves the names a registered.
    cache.removeShapesWithFile("b.plist");
    EXPECT_EQ(cache.getBodyDef("shared"), first);
    EXPECT_EQ(cache.bodiesOfFile("b.plist"), nullptr);
    // Removing a file that was never loaded does nothing.
    cache.removeShapesWithFile("never_loaded.plist");

    // Clears the names and the per-file lists together.
    cache.removeAllShapes();
    EXPECT_EQ(cache.getBodyDef("shared"), nullptr);
    EXPECT_EQ(cache.bodiesOfFile("a.plist"), nullptr);
}

TEST_F(PhysicsShapeCacheTest, RemovingAFileForgetsTheNamesItsLoadRegistered) {
    write("a.plist", file(ballBody("one") + ballBody("two")));
    write("b.plist", file(ballBody("three")));
    ASSERT_TRUE(cache.addShapesWithFile("a.plist"));
    ASSERT_TRUE(cache.addShapesWithFile("b.plist"));
    // The file's list decides which names go, so "three" from b.plist stays.
    cache.removeShapesWithFile("a.plist");
    EXPECT_EQ(cache.getBodyDef("one"), nullptr);
    EXPECT_EQ(cache.getBodyDef("two"), nullptr);
    EXPECT_NE(cache.getBodyDef("three"), nullptr);

    // Deleting one definition takes it out of both places, the names and its file's list. The list
    // itself remains, now empty, so the file still counts as loaded.
    cache.safeDeleteBodyDef(cache.getBodyDef("three"));
    EXPECT_EQ(cache.getBodyDef("three"), nullptr);
    ASSERT_NE(cache.bodiesOfFile("b.plist"), nullptr);
    EXPECT_TRUE(cache.bodiesOfFile("b.plist")->empty());
}

TEST_F(PhysicsShapeCacheTest, AnEmptyBodiesDictionaryLoadsAndRecordsAnEmptyList) {
    // A bodies dictionary with nothing in it is valid. The load succeeds and records an empty
    // list, where a refused file would give null.
    write("none.plist", file(""));
    EXPECT_TRUE(cache.addShapesWithFile("none.plist"));
    ASSERT_NE(cache.bodiesOfFile("none.plist"), nullptr);
    EXPECT_TRUE(cache.bodiesOfFile("none.plist")->empty());
}

TEST_F(PhysicsShapeCacheTest, SetBodyOnSpriteReplacesTheBodyAndSetsTheAnchor) {
    write("toys.plist", file(body("Toy1", "<key>anchorpoint</key><string>{0.2,0.3}</string>" +
                                              fixtures(circleFixture("9", "{0,0}"))) +
                             body("Toy2", fixtures(square(5) + square(6)))));
    ASSERT_TRUE(cache.addShapesWithFile("toys.plist"));
    tb::Sprite* sprite = tb::Sprite::create();
    // This reference keeps the sprite alive through the test and is given back by the release at
    // the end.
    sprite->retain();
    // "Toy2" goes first because it has two shapes: the single shape found after "Toy1" shows that
    // the body was replaced and not added to.
    EXPECT_TRUE(cache.setBodyOnSprite("Toy2", sprite));
    ASSERT_NE(tb::PhysicsBody::of(*sprite), nullptr);
    EXPECT_EQ(tb::PhysicsBody::of(*sprite)->getShapes().size(), 2u);

    // The name is cut before its last dot here as well, so an image name finds its body.
    EXPECT_TRUE(cache.setBodyOnSprite("Toy1.png", sprite));
    const tb::PhysicsBody* body = tb::PhysicsBody::of(*sprite);
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->getShapes().size(), 1u);
    EXPECT_FLOAT_EQ(body->getShapes()[0]->getRadius(), 9);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.2f);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().y, 0.3f);

    // An unknown name leaves body and anchor as they were.
    EXPECT_FALSE(cache.setBodyOnSprite("Toy99", sprite));
    // Comparing pointers shows that the old body was left in place and not rebuilt.
    EXPECT_EQ(tb::PhysicsBody::of(*sprite), body);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.2f);
    EXPECT_FALSE(cache.setBodyOnSprite("Toy1", nullptr));
    sprite->release();
}

// The masks and kinds from a body file decide what falls through what in a running scene.
class PhysicsShapeCacheWorldTest : public PhysicsShapeCacheTest {
protected:
    void SetUp() override {
        // The base comes first because it prepares the files. Director and dispatcher are reached
        // through get() and outlive a test, so both are reset before the new scene. The scene
        // receives its world before it starts running.
        PhysicsShapeCacheTest::SetUp();
        tb::Director::get().reset();
        tb::EventDispatcher::get().reset();
        scene = tb::Scene::create();
        scene->setWorld(std::make_unique<tb::PhysicsWorld>(tb::Vec2{0, -150}));
        tb::Director::get().runWithScene(scene);
    }
    void TearDown() override {
        // The running scene is dropped before the base cleans up, the reverse of the order in
        // SetUp.
        tb::Director::get().reset();
        PhysicsShapeCacheTest::TearDown();
    }
    tb::Node* place(const std::string& name, tb::Vec2 at) {
        tb::Node* node = tb::Node::create();
        node->setContentSize({40, 40});
        node->setPosition(at);
        scene->addChild(node);
        // An EXPECT is used because the ASSERT macros return without a value and so can't stand in
        // a function that returns a node.
        EXPECT_TRUE(cache.setBodyOnSprite(name, node));
        return node;
    }
    void seconds(float s) {
        // Counts 60 ticks to the second, so seconds(3) makes 180. Rounding keeps a product that
        // falls just short of a whole number from losing a tick.
        for (int i = 0, n = int(std::lround(s * 60)); i < n; ++i) tb::Director::get().tick(tb::Director::kFixedStep);
    }
    tb::Scene* scene = nullptr;
};

TEST_F(PhysicsShapeCacheWorldTest, ABoxFallsOntoTheGroundItsMaskMeetsAndThroughTheOneItDoesNot) {
    const std::string groundKeys = "<key>is_dynamic</key><false/><key>affected_by_gravity</key><false/>";
    // The slab is in category 1 and its own mask accepts everything, so the masks of the falling
    // bodies decide the outcome.
    const std::string slab =
        "<key>category_mask</key><integer>1</integer><key>collision_mask</key><integer>4294967295</integer>";
    // "box" has mask 1, and 1 & 1 meets the ground's category. "ghost" has the same outline and
    // category but mask 4, and 4 & 1 is 0. The ground would accept it, yet a miss on one side is
    // enough to let it through.
    write("world.plist",
          file(body("ground", groundKeys + fixtures(polygonFixture(
                                               {{"{-500,-20}", "{500,-20}", "{500,20}", "{-500,20}"}}, slab))) +
               body("box", "<key>anchorpoint</key><string>{0.5,0.5}</string>" +
                               fixtures(polygonFixture({{"{-20,-20}", "{20,-20}", "{20,20}", "{-20,20}"}},
                                                       "<key>category_mask</key><integer>2</integer>"
                                                       "<key>collision_mask</key><integer>1</integer>"))) +
               body("ghost", fixtures(polygonFixture({{"{-20,-20}", "{20,-20}", "{20,20}", "{-20,20}"}},
                                                     "<key>category_mask</key><integer>2</integer>"
                                                     "<key>collision_mask</key><integer>4</integer>")))));
    ASSERT_TRUE(cache.addShapesWithFile("world.plist"));
    // The slab reaches from x = 68 to 1068 with its top at y = 120, so both bodies start above it
    // and the ghost can't simply fall past its end. They are 300 points apart and don't touch.
    tb::Node* ground = place("ground", {568, 100});
    tb::Node* box = place("box", {400, 400});
    tb::Node* ghost = place("ghost", {700, 400});
    // Long enough for both outcomes: under a gravity of 150 a free fall covers 150 * 3 * 3 / 2 =
    // 675 points, well past the ghost's height of 400, while the box needs about 1.9 s for its 260
    // points and then has time to settle.
    seconds(3);
    EXPECT_NEAR(ground->getPositionY(), 100, 0.01);       // static: stays where it was put
    EXPECT_NEAR(box->getPositionY(), 100 + 20 + 20, 1.5); // resting on the slab's top
    EXPECT_LT(ghost->getPositionY(), 0);                  // its mask misses the ground
}

} // namespace
