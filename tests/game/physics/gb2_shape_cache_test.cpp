/*
 * Drives GB2ShapeCache against a real Box2D world. The string helpers nest to build plist text,
 * the test base writes it to disk, the cache loads it by file name, and dress() puts a named
 * body's fixtures on a fresh b2Body so the results can be read back from Box2D itself. Cache and
 * world live as long as one test, so loads within a test build on each other, and several tests
 * depend on that order. Refusals are checked twice over: by the warning text and by what the cache
 * still holds afterwards.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "game/physics/gb2_shape_cache.h"
#include "tests/game/physics/body_file_fixture.h"

namespace {

using bodies_test::plistDocument;

// An empty ratio leaves the ptm_ratio key out altogether instead of writing an empty number, which
// is how a test asks for the cache's default scale.
std::string metadata(const std::string& ptmRatio) {
    return "<key>metadata</key><dict><key>format</key><integer>1</integer>" +
           (ptmRatio.empty() ? "" : "<key>ptm_ratio</key><real>" + ptmRatio + "</real>") + "</dict>";
}
// The helpers nest from the outside in: plistDocument(metadata(...) + bodies(body(name,
// fixtures(circleFixture(...))))). Entries are joined as plain text, so several bodies or fixtures
// are added with +.
std::string bodies(const std::string& entries) { return "<key>bodies</key><dict>" + entries + "</dict>"; }
std::string body(const std::string& name, const std::string& fields) {
    return "<key>" + name + "</key><dict>" + fields + "</dict>";
}
std::string fixtures(const std::string& dicts) { return "<key>fixtures</key><array>" + dicts + "</array>"; }
// Radius and position are strings so that a test can put text such as "1e30" or "{abc}" in the
// file exactly as written. `extra` is raw key/value XML that lands inside the fixture's
// dictionary, ahead of its type.
std::string circleFixture(const std::string& radius, const std::string& position, const std::string& extra = "") {
    return "<dict>" + extra +
           "<key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict><key>radius</key><real>" + radius +
           "</real><key>position</key><string>" + position + "</string></dict></dict>";
}
// One fixture entry may hold several outlines, each becoming an inner array of point strings.
// Neither the number of points nor their form is checked here, so faulty outlines can be written
// too.
std::string polygonFixture(const std::vector<std::vector<std::string>>& outlines, const std::string& extra = "") {
    std::string xml = "<dict>" + extra + "<key>fixture_type</key><string>POLYGON</string><key>polygons</key><array>";
    for (const auto& outline : outlines) {
        xml += "<array>";
        for (const auto& point : outline) xml += "<string>" + point + "</string>";
        xml += "</array>";
    }
    return xml + "</array></dict>";
}
// A one-circle body named `name`, radius 32 pixels.
std::string ballBody(const std::string& name) { return body(name, fixtures(circleFixture("32", "{0,0}"))); }

// `world` is declared after `cache` and is therefore destroyed first. The fixtures that dress()
// returns belong to the world, so their pointers stay good until the test ends.
class GB2ShapeCacheTest : public bodies_test::BodyFileTest {
protected:
    // The fixtures the cache put on a fresh body, in the order they were made.
    std::vector<b2Fixture*> dress(const std::string& name) {
        // Every call makes another body in the same world, so calls with one name don't disturb
        // each other. An empty result means either that the name is unknown or that the body has
        // no fixtures; the tests use it for both.
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2Body* b = world.CreateBody(&def);
        cache.addFixturesToBody(b, name);
        std::vector<b2Fixture*> made;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) made.push_back(f);
        std::reverse(made.begin(), made.end()); // Box2D lists the newest fixture first
        return made;
    }
    // The cast is unchecked, here and in polygonOf, so the caller must already know which kind of
    // shape the fixture has. The reference points into the fixture.
    static const b2CircleShape& circleOf(const b2Fixture* f) {
        return *static_cast<const b2CircleShape*>(f->GetShape());
    }
    static const b2PolygonShape& polygonOf(const b2Fixture* f) {
        return *static_cast<const b2PolygonShape*>(f->GetShape());
    }
    // Lower-left and upper-right corners of a polygon's vertices.
    static std::pair<b2Vec2, b2Vec2> bounds(const b2PolygonShape& p) {
        // b2Min and b2Max work on x and y separately, so the corners need not be vertices
        // themselves. Box2D may store a polygon's points in another order than they were given,
        // and the bounds don't depend on that order. At least one vertex is needed as the starting
        // value.
        b2Vec2 lo = p.m_vertices[0], hi = p.m_vertices[0];
        for (int i = 1; i < p.m_count; ++i) {
            lo = b2Min(lo, p.m_vertices[i]);
            hi = b2Max(hi, p.m_vertices[i]);
        }
        return {lo, hi};
    }

    GB2ShapeCache cache;
    b2World world{{0, -150}};
};

TEST_F(GB2ShapeCacheTest, EveryFieldOfTheLayoutReachesTheBox2DFixtures) {
    // The two materials differ in every key they share, so a value taken from the wrong fixture
    // entry shows up as a mismatch.
    const std::string circleMaterial =
        "<key>filter_categoryBits</key><integer>2</integer><key>filter_maskBits</key><integer>5</integer>"
        "<key>filter_groupIndex</key><integer>-3</integer><key>friction</key><real>0.7</real>"
        "<key>density</key><real>2.5</real><key>restitution</key><real>0.4</real>"
        "<key>isSensor</key><integer>1</integer><key>userdataCbValue</key><string>cb</string>";
    const std::string polygonMaterial =
        "<key>filter_categoryBits</key><integer>4</integer><key>filter_maskBits</key><integer>65535</integer>"
        "<key>filter_groupIndex</key><integer>1</integer><key>friction</key><real>0.1</real>"
        "<key>density</key><real>3</real><key>restitution</key><real>0.9</real>"
        "<key>isSensor</key><integer>0</integer>";
    // At 32 pixels per metre the circle's radius 64 becomes 2 and its centre (32,-16) becomes
    // (1,-0.5). The anchor is a fraction of the size and is not divided.
    write("cup.plist",
          plistDocument(
              metadata("32") +
              bodies(body("cup", "<key>anchorpoint</key><string>{0.25,0.75}</string>" +
                                     fixtures(circleFixture("64", "{32,-16}", circleMaterial) +
                                              polygonFixture({{"{0,0}", "{64,0}", "{0,32}"},
                                                              {"{-32,-32}", "{32,-32}", "{32,32}", "{-32,32}"},
                                                              {"{0,0}", "{96,0}", "{128,64}", "{64,128}", "{0,64}"}},
                                                             polygonMaterial))))));
    cache.addShapesWithFile("cup.plist");
    EXPECT_FLOAT_EQ(cache.getPtmRatio(), 32);
    EXPECT_FLOAT_EQ(cache.anchorPointForShape("cup").x, 0.25f);
    EXPECT_FLOAT_EQ(cache.anchorPointForShape("cup").y, 0.75f);

    auto made = dress("cup");
    // The size is asserted, not merely expected, because the checks below index made[0] to
    // made[3].
    ASSERT_EQ(made.size(), 4u); // the circle, then one fixture per polygon
    EXPECT_EQ(made[0]->GetType(), b2Shape::e_circle);
    EXPECT_FLOAT_EQ(circleOf(made[0]).m_radius, 2);
    EXPECT_FLOAT_EQ(circleOf(made[0]).m_p.x, 1);
    EXPECT_FLOAT_EQ(circleOf(made[0]).m_p.y, -0.5f);
    EXPECT_FLOAT_EQ(made[0]->GetFriction(), 0.7f);
    EXPECT_FLOAT_EQ(made[0]->GetDensity(), 2.5f);
    EXPECT_FLOAT_EQ(made[0]->GetRestitution(), 0.4f);
    EXPECT_TRUE(made[0]->IsSensor());
    EXPECT_EQ(made[0]->GetFilterData().categoryBits, 2);
    EXPECT_EQ(made[0]->GetFilterData().maskBits, 5);
    EXPECT_EQ(made[0]->GetFilterData().groupIndex, -3);
    // The file gives this fixture a userdataCbValue, yet the Box2D user data stays zero: the key
    // is accepted without being passed on.
    EXPECT_EQ(made[0]->GetUserData().pointer, 0u);

    const int corners[] = {3, 4, 5};
    // These are the outlines' extents divided by 32: the triangle of 64 by 32 pixels gives (2,1),
    // and the pentagon reaching 128 both ways gives (4,4).
    const std::pair<b2Vec2, b2Vec2> expectedBounds[] = {{{0, 0}, {2, 1}}, {{-1, -1}, {1, 1}}, {{0, 0}, {4, 4}}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("polygon " + std::to_string(i + 1));
        // The circle holds index 0, so polygon i sits at i + 1.
        const b2Fixture* f = made[size_t(i) + 1];
        ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
        EXPECT_EQ(polygonOf(f).m_count, corners[i]);
        auto [lo, hi] = bounds(polygonOf(f));
        EXPECT_FLOAT_EQ(lo.x, expectedBounds[i].first.x);
        EXPECT_FLOAT_EQ(lo.y, expectedBounds[i].first.y);
        EXPECT_FLOAT_EQ(hi.x, expectedBounds[i].second.x);
        EXPECT_FLOAT_EQ(hi.y, expectedBounds[i].second.y);
        // Every polygon of one fixture entry shares its material and filter.
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.1f);
        EXPECT_FLOAT_EQ(f->GetDensity(), 3);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.9f);
        EXPECT_FALSE(f->IsSensor());
        EXPECT_EQ(f->GetFilterData().categoryBits, 4);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
        EXPECT_EQ(f->GetFilterData().groupIndex, 1);
    }
    // Both materials together must load without a single warning, including the key that has no
    // effect on the fixture.
    EXPECT_TRUE(bodies_test::BodyFileTest::warnings().empty());
}

TEST_F(GB2ShapeCacheTest, LengthsAreDividedByTheFilesPixelsPerMetre) {
    struct Case {
        const char* ratio; // empty: the file names none
        // The file always says radius 64 and centre x 16, so a ratio of 64 gives 1 and 0.25, and a
        // ratio of 16 gives 4 and 1. The case without a ratio comes after 16 on purpose to the
        // result: it must fall back to 32 and not keep the ratio of the previous load.
        float radius, centreX;
    } cases[] = {{"32", 2, 0.5f}, {"64", 1, 0.25f}, {"16", 4, 1}, {"", 2, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("ptm_ratio '") + c.ratio + "'");
        // The same file and body name are written again in each pass, so the test also relies on a
        // later load replacing the earlier definition.
        write("ball.plist",
              plistDocument(metadata(c.ratio) + bodies(body("ball", fixtures(circleFixture("64", "{16,0}"))))));
        cache.addShapesWithFile("ball.plist");
        auto made = dress("ball");
        ASSERT_EQ(made.size(), 1u);
        EXPECT_FLOAT_EQ(circleOf(made[0]).m_radius, c.radius);
        EXPECT_FLOAT_EQ(circleOf(made[0]).m_p.x, c.centreX);
        // An empty ratio is caught before std::stof, which throws on a string without a number.
        EXPECT_FLOAT_EQ(cache.getPtmRatio(), *c.ratio ? std::stof(c.ratio) : 32.f);
    }
}

TEST_F(GB2ShapeCacheTest, MissingKeysTakeBox2DsFixtureDefaults) {
    // There is no metadata here at all, and "empty" has no fixtures key. Both are legal and must
    // load.
    write("bare.plist",
          plistDocument(bodies(body("bare", fixtures(circleFixture("32", "{0,0}"))) + body("empty", ""))));
    cache.addShapesWithFile("bare.plist");
    auto made = dress("bare");
    ASSERT_EQ(made.size(), 1u);
    // A default-built b2FixtureDef supplies the expected values, so the test follows the library
    // instead of repeating its numbers.
    const b2FixtureDef defaults;
    EXPECT_FLOAT_EQ(made[0]->GetFriction(), defaults.friction);
    EXPECT_FLOAT_EQ(made[0]->GetDensity(), defaults.density);
    EXPECT_FLOAT_EQ(made[0]->GetRestitution(), defaults.restitution);
    EXPECT_FALSE(made[0]->IsSensor());
    EXPECT_EQ(made[0]->GetFilterData().categoryBits, defaults.filter.categoryBits);
    EXPECT_EQ(made[0]->GetFilterData().maskBits, defaults.filter.maskBits);
    EXPECT_EQ(made[0]->GetFilterData().groupIndex, defaults.filter.groupIndex);
    EXPECT_FLOAT_EQ(circleOf(made[0]).m_radius, 1); // no ratio: 32 pixels per metre
    EXPECT_FLOAT_EQ(cache.anchorPointForShape("bare").x, 0.5f);
    EXPECT_FLOAT_EQ(cache.anchorPointForShape("bare").y, 0.5f);
    EXPECT_TRUE(dress("empty").empty());
}

TEST_F(GB2ShapeCacheTest, FixturesBox2DCannotTakeAreSkippedWhileTheRestOfTheBodyLoads) {
    // Two of the fixtures' parts survive: the circle of radius 32 and the square. The unknown
    // type, the zero radius, the three points on one line and the outline of two points are
    // dropped one by one, so a bad outline does not take the good square in the same entry with
    // it.
    write("odd.plist",
          plistDocument(
              metadata("32") +
              bodies(body("odd", fixtures("<dict><key>fixture_type</key><string>EDGE</string></dict>" +
                                          circleFixture("32", "{0,0}") + circleFixture("0", "{0,0}") +
                                          polygonFixture({{"{0,0}", "{32,0}", "{64,0}"},
                                                          {"{0,0}", "{32,0}"},
                                                          {"{-32,-32}", "{32,-32}", "{32,32}", "{-32,32}"}}))))));
    cache.addShapesWithFile("odd.plist");
    auto made = dress("odd");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->GetType(), b2Shape::e_circle);
    EXPECT_EQ(made[1]->GetType(), b2Shape::e_polygon);
    EXPECT_EQ(polygonOf(made[1]).m_count, 4);
    EXPECT_TRUE(warned("\"EDGE\""));
    // Outlines are numbered from 1 within their fixture entry. The space at the end keeps "polygon
    // 1 " from matching a longer number such as 10.
    EXPECT_TRUE(warned("polygon 1 "));
    EXPECT_TRUE(warned("polygon 2 "));
    EXPECT_TRUE(warned("positive radius"));
}

TEST_F(GB2ShapeCacheTest, AnOutlineLongerThanBox2DTakesBecomesSeveralConvexFixturesOfTheSameArea) {
    // A regular 12-gon of radius 64 pixels (2 m): area 3 r^2 = 12 m^2.
    std::vector<std::string> outline;
    // Twelve corners at steps of 30 degrees, counter-clockwise. Each of the twelve triangles from
    // the centre has area 2 * 2 * sin(30°) / 2 = 1 m^2, which gives the 12 expected below.
    for (int k = 0; k < 12; ++k) {
        double a = k * 3.14159265358979 / 6;
        outline.push_back("{" + std::to_string(64 * std::cos(a)) + "," + std::to_string(64 * std::sin(a)) + "}");
    }
    // The density must be given: Box2D's default is 0, which would make every mass, and so the
    // summed area, zero.
    write(
        "round.plist",
        plistDocument(metadata("32") +
                      bodies(body("round", fixtures(polygonFixture({outline}, "<key>density</key><real>1</real>"))))));
    cache.addShapesWithFile("round.plist");
    auto made = dress("round");
    // How the outline is cut is left open. Only the vertex limit of each piece and the total area
    // are fixed.
    ASSERT_GE(made.size(), 2u);
    float area = 0;
    for (const b2Fixture* f : made) {
        EXPECT_LE(polygonOf(f).m_count, b2_maxPolygonVertices);
        b2MassData mass;
        f->GetMassData(&mass);
        // With density 1 a piece's mass equals its area, so a gap between pieces lowers the sum
        // and an overlap raises it.
        area += mass.mass; // density 1
    }
    EXPECT_NEAR(area, 12, 0.01);
}

TEST_F(GB2ShapeCacheTest, AMalformedFileIsRefusedWithAMessageAndTheCacheKeepsWhatItHad) {
    // The numeric cases sit at or far past a limit: 65536 is the first value needing 17 bits,
    // 32768 is one above the largest signed 16-bit number, and a ratio of 1e-30 turns 32 pixels
    // into 3.2e31 m. Where a valid "fresh" body comes with the fault, its absence afterwards shows
    // that a file is taken whole or not at all.
    struct Case {
        const char* what;
        std::string text;
        const char* message; // part of the warning
    } cases[] = {
        {"broken XML", "<plist><dict><key>bodies</key>", "bad.plist"},
        {"root is an array", "<?xml version=\"1.0\"?><plist><array><string>x</string></array></plist>", "root"},
        {"no bodies", plistDocument(metadata("32")), "\"bodies\""},
        {"bodies is an array", plistDocument(metadata("32") + "<key>bodies</key><array/>"), "\"bodies\""},
        {"body is a string", plistDocument(bodies(ballBody("fresh") + "<key>ball</key><string>x</string>")),
         "body \"ball\""},
        {"fixtures is a dictionary",
         plistDocument(bodies(ballBody("fresh") + body("ball", "<key>fixtures</key><dict/>"))), "\"fixtures\""},
        {"fixture is an integer",
         plistDocument(bodies(ballBody("fresh") + body("ball", fixtures("<integer>3</integer>")))), "fixture 1"},
        {"point is a number",
         plistDocument(
             bodies(ballBody("fresh") + body("ball", fixtures("<dict><key>fixture_type</key><string>POLYGON</string>"
                                                              "<key>polygons</key><array><array><integer>1</integer>"
                                                              "</array></array></dict>")))),
         "point"},
        {"polygons is a string",
         plistDocument(
             bodies(ballBody("fresh") + body("ball", fixtures("<dict><key>fixture_type</key><string>POLYGON</string>"
                                                              "<key>polygons</key><string>x</string></dict>")))),
         "\"polygons\""},
        {"anchor is a number", plistDocument(bodies(body("ball", "<key>anchorpoint</key><real>1</real>"))),
         "anchorpoint"},
        {"ratio of 0", plistDocument(metadata("0") + bodies(ballBody("fresh"))), "ptm_ratio"},
        {"infinite friction",
         plistDocument(
             bodies(body("ball", fixtures(circleFixture("32", "{0,0}", "<key>friction</key><real>inf</real>"))))),
         "finite"},
        // Once silently (0,0), although a point that is not a point string refuses the file.
        {"point of letters", plistDocument(bodies(body("ball", fixtures(circleFixture("32", "{abc}"))))), "point"},
        {"point without braces",
         plistDocument(bodies(body("ball", fixtures(polygonFixture({{"{0,0}", "1,2", "{0,32}"}}))))), "point"},
        {"point of nan", plistDocument(bodies(body("ball", fixtures(circleFixture("32", "{nan,1}"))))), "point"},
        // Once a Box2D assertion (radius, centre, ratio) or NaN positions (corners).
        {"radius of 1e30", plistDocument(bodies(body("ball", fixtures(circleFixture("1e30", "{0,0}"))))),
         "beyond 1000 m"},
        {"centre of 1e30", plistDocument(bodies(body("ball", fixtures(circleFixture("32", "{1e30,0}"))))),
         "beyond 1000 m"},
        {"ratio of 1e-30", plistDocument(metadata("1e-30") + bodies(ballBody("fresh"))), "beyond 1000 m"},
        {"corners of 1e15",
         plistDocument(bodies(body("ball", fixtures(polygonFixture({{"{0,0}", "{1e15,0}", "{0,1e15}"}}))))),
         "beyond 1000 m"},
        // Once cut to 16 bits without a word.
        {"mask of 17 bits",
         plistDocument(bodies(body("ball", fixtures(circleFixture("32", "{0,0}",
                                                                  "<key>filter_maskBits</key>"
                                                                  "<integer>65536</integer>"))))),
         "16 bits"},
        {"negative category",
         plistDocument(bodies(body("ball", fixtures(circleFixture("32", "{0,0}",
                                                                  "<key>filter_categoryBits</key>"
                                                                  "<integer>-1</integer>"))))),
         "16 bits"},
        {"group beyond 16 bits",
         plistDocument(bodies(body("ball", fixtures(circleFixture("32", "{0,0}",
                                                                  "<key>filter_groupIndex</key>"
                                                                  "<integer>32768</integer>"))))),
         "group"},
    };
    write("good.plist", plistDocument(metadata("32") + bodies(ballBody("ball"))));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: reset drops what the last case left, the good file supplies the
        // "ball" that must survive, and only then are the warnings cleared, so those checked below
        // come from the bad file.
        cache.reset();
        cache.addShapesWithFile("good.plist");
        clearWarnings();
        write("bad.plist", c.text);
        cache.addShapesWithFile("bad.plist");
        EXPECT_TRUE(warned("bad.plist")) << "no warning names the file";
        EXPECT_TRUE(warned(c.message)) << "no warning says " << c.message;
        // This has most force for the cases with a ratio of their own, 0 and 1e-30: a refused file
        // must not leave its ratio behind.
        EXPECT_FLOAT_EQ(cache.getPtmRatio(), 32);
        // The earlier "ball" is untouched and nothing of the bad file arrived.
        auto made = dress("ball");
        ASSERT_EQ(made.size(), 1u);
        EXPECT_FLOAT_EQ(circleOf(made[0]).m_radius, 1);
        EXPECT_TRUE(dress("fresh").empty());
        // AssetRoot is reached through get() and outlives the pass, so its record of missing files
        // is emptied before the next case.
        tb::AssetRoot::get().clearMissing();
    }
}

TEST_F(GB2ShapeCacheTest, ANameReadAgainTakesTheLaterDefinitionAndResetForgetsAll) {
    // Both files define "ball" with 32 pixels but at different ratios, so the radius tells which
    // definition won: 1 m from a.plist, 2 m from b.plist.
    write("a.plist", plistDocument(metadata("32") + bodies(ballBody("ball") + ballBody("only_a"))));
    write("b.plist", plistDocument(metadata("16") + bodies(ballBody("ball"))));
    cache.addShapesWithFile("a.plist");
    cache.addShapesWithFile("b.plist");
    ASSERT_EQ(dress("ball").size(), 1u);
    // The vector is a temporary, but the fixture it points to belongs to the world and can still
    // be read.
    EXPECT_FLOAT_EQ(circleOf(dress("ball")[0]).m_radius, 2); // 32 pixels at 16 per metre
    // Loading b.plist replaced only the name it defines; the other bodies of a.plist stay.
    EXPECT_EQ(dress("only_a").size(), 1u);

    cache.reset();
    EXPECT_TRUE(dress("ball").empty());
    EXPECT_TRUE(dress("only_a").empty());
}

TEST_F(GB2ShapeCacheTest, FallbackBodiesStandInForARefusedFile) {
    // The centre "1,2" lacks its braces, which is enough to have the whole file refused and "ball"
    // left undefined.
    write("bad.plist", plistDocument(bodies(body("ball", fixtures(circleFixture("32", "1,2"))))));
    EXPECT_FALSE(cache.addShapesWithFile("bad.plist"));
    EXPECT_TRUE(dress("ball").empty());
    // The first argument is the document text itself, not a file name; the second is the label
    // that warnings use. The fallback brings its own ratio, so 32 pixels at 16 per metre give
    // radius 2.
    ASSERT_TRUE(cache.addFallbackShapes(plistDocument(metadata("16") + bodies(ballBody("ball"))), "built-in bodies"));
    auto made = dress("ball");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FLOAT_EQ(circleOf(made[0]).m_radius, 2);
    EXPECT_FLOAT_EQ(cache.getPtmRatio(), 16);
    clearWarnings();
    // A broken fallback is refused like a broken file, and the bodies loaded before it remain.
    EXPECT_FALSE(cache.addFallbackShapes("<plist><dict>", "broken built-in bodies"));
    EXPECT_TRUE(warned("broken built-in bodies"));
    EXPECT_EQ(dress("ball").size(), 1u);
}

TEST_F(GB2ShapeCacheTest, AnUnknownNameAddsNothingAndIsReported) {
    write("a.plist", plistDocument(metadata("32") + bodies(ballBody("ball"))));
    cache.addShapesWithFile("a.plist");
    clearWarnings();
    EXPECT_TRUE(dress("CM_Nothing").empty());
    EXPECT_TRUE(warned("\"CM_Nothing\""));
    // An unknown name gets the centre anchor, the same answer as a known body without an
    // anchorpoint key, so the anchor alone can't tell the two apart.
    tb::Vec2 anchor = cache.anchorPointForShape("CM_Nothing");
    EXPECT_FLOAT_EQ(anchor.x, 0.5f);
    EXPECT_FLOAT_EQ(anchor.y, 0.5f);
    cache.addFixturesToBody(nullptr, "ball"); // reported, no crash
    EXPECT_TRUE(warned("null body"));
}

TEST_F(GB2ShapeCacheTest, AMissingFileLoadsNothingAndIsReportedOnceAsAMissingAsset) {
    // Nothing is written first, so the load fails on an absent file, and the name must appear in
    // AssetRoot's list of missing assets.
    cache.addShapesWithFile("CM_Body_Create.plist");
    EXPECT_TRUE(dress("CM_Candy_Body").empty());
    auto missing = tb::AssetRoot::get().missingAssets();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "CM_Body_Create.plist"), missing.end());
}

TEST_F(GB2ShapeCacheTest, ABallFromTheCacheFallsIntoAGlassFromTheCacheAndStaysThere) {
    // A U-shaped glass 128 pixels wide (three wall pieces) and a ball of radius 16 above it.
    write(
        "machine.plist",
        plistDocument(metadata("32") +
                      bodies(body("glass", fixtures(polygonFixture({{"{-64,-64}", "{64,-64}", "{64,-56}", "{-64,-56}"},
                                                                    {"{-64,-64}", "{-56,-64}", "{-56,64}", "{-64,64}"},
                                                                    {"{56,-64}", "{64,-64}", "{64,64}", "{56,64}"}}))) +
                             body("ball", fixtures(circleFixture("16", "{0,0}",
                                                                 "<key>density</key><real>1</real>"
                                                                 "<key>restitution</key><real>0.2</real>"))))));
    cache.addShapesWithFile("machine.plist");
    // A b2BodyDef is static unless told otherwise, so the glass stays in place. Its origin at
    // (10,5) puts the rim at y = 5 + 64/32 = 7.
    b2BodyDef glassDef;
    glassDef.position = {10, 5};
    b2Body* glass = world.CreateBody(&glassDef);
    cache.addFixturesToBody(glass, "glass");
    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    // The ball starts above the middle of the opening, 5 m over the rim.
    ballDef.position = {10, 12};
    b2Body* ball = world.CreateBody(&ballDef);
    cache.addFixturesToBody(ball, "ball");
    // That is 4 seconds in steps of 1/60 s. The fall of about 8 m takes roughly a third of a
    // second at this gravity, and the rest lets the bouncing die down.
    for (int i = 0; i < 240; ++i) world.Step(1 / 60.f, 8, 3);
    // Resting on the glass floor: floor top at 5 - 56/32 m, ball radius 0.5 m.
    EXPECT_NEAR(ball->GetPosition().y, 5 - 56 / 32.f + 0.5f, 0.05);
    // The inner walls would let the centre move 56/32 - 0.5 = 1.25 m to either side, so 0.5 also
    // shows that the ball hardly drifted.
    EXPECT_NEAR(ball->GetPosition().x, 10, 0.5);
}

} // namespace
