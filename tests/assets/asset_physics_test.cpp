// The body-definition lists define every name the activities ask for, with convex polygons,
// and their shapes work with the pictures: a candy ball dropped over a glass lands in it and
// stays, the claw machine's ground holds every toy in its pit and lets a held toy into the
// chute (the toys drawn within their bodies), and the truck drive's cars only reach the truck
// in their own lane while every delivery stop can be reached from some lane.
#include "tests/assets/pack_fixture.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <map>
#include <random>

using tb::test::manifest;
using tb::test::packPath;
using tb::test::plistNumber;
using tb::test::plistValue;

namespace {

struct Fixture {
    bool circle = false;
    double radius = 0, cx = 0, cy = 0;
    std::vector<std::vector<b2Vec2>> polys;
    double density = 0, friction = 0, restitution = 0;
};

struct BodyDef {
    double ax = 0.5, ay = 0.5;
    bool dynamic = false;
    std::vector<Fixture> fixtures;
};

struct BodyFile {
    std::map<std::string, BodyDef> bodies;
    double ptm = 1;
    int format = 0;
    std::string error;
};

BodyFile readBodies(const std::string& name) {
    BodyFile f;
    tb::test::Plist p;
    if (!tb::test::loadPlist(packPath(name), p)) {
        f.error = p.error;
        return f;
    }
    pugi::xml_node meta = plistValue(p.root, "metadata");
    f.format = static_cast<int>(plistNumber(meta, "format"));
    f.ptm = plistNumber(meta, "ptm_ratio", 1);
    pugi::xml_node bodies = plistValue(p.root, "bodies");
    for (pugi::xml_node k = bodies.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling("dict");
        BodyDef b;
        if (!tb::test::parsePoint(plistValue(d, "anchorpoint").text().get(), b.ax, b.ay)) f.error = "bad anchorpoint";
        b.dynamic = plistNumber(d, "is_dynamic") != 0;
        for (pugi::xml_node fx = plistValue(d, "fixtures").child("dict"); fx; fx = fx.next_sibling("dict")) {
            Fixture x;
            x.density = plistNumber(fx, "density");
            x.friction = plistNumber(fx, "friction");
            x.restitution = plistNumber(fx, "restitution");
            std::string type = plistValue(fx, "fixture_type").text().get();
            if (type == "CIRCLE") {
                pugi::xml_node c = plistValue(fx, "circle");
                x.circle = true;
                x.radius = plistNumber(c, "radius");
                tb::test::parsePoint(plistValue(c, "position").text().get(), x.cx, x.cy);
            } else if (type == "POLYGON") {
                for (pugi::xml_node poly = plistValue(fx, "polygons").child("array"); poly;
                     poly = poly.next_sibling("array")) {
                    std::vector<b2Vec2> pts;
                    for (pugi::xml_node s = poly.child("string"); s; s = s.next_sibling("string")) {
                        double px = 0, py = 0;
                        tb::test::parsePoint(s.text().get(), px, py);
                        pts.push_back({static_cast<float>(px), static_cast<float>(py)});
                    }
                    x.polys.push_back(pts);
                }
            } else {
                f.error = k.text().get() + std::string(": fixture_type '") + type + "'";
            }
            b.fixtures.push_back(x);
        }
        f.bodies[k.text().get()] = b;
    }
    return f;
}

bool convex(const std::vector<b2Vec2>& p) {
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        b2Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (std::fabs(cross) < 1e-6f) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

TEST(AssetBodies, EveryListDefinesTheAskedNamesWithWellFormedShapes) {
    for (const auto* e : tb::test::entriesOfKind("bodies")) {
        BodyFile f = readBodies(e->name);
        ASSERT_TRUE(f.error.empty()) << e->name << ": " << f.error;
        if (e->recipe.get("format") == "engine") {
            EXPECT_EQ(f.format, 1) << e->name;
        } else {
            EXPECT_GT(f.ptm, 0) << e->name << " needs a ptm_ratio";
        }
        for (const auto& name : tb::assetgen::expandList(e->recipe.get("names"))) {
            ASSERT_TRUE(f.bodies.count(name)) << e->name << " lacks the body " << name;
            const BodyDef& b = f.bodies[name];
            EXPECT_FALSE(b.fixtures.empty()) << name;
            for (const Fixture& x : b.fixtures) {
                if (x.circle) { EXPECT_GT(x.radius, 0) << name; }
                for (const auto& poly : x.polys) {
                    EXPECT_TRUE(poly.size() >= 3 && poly.size() <= 8)
                        << name << ": polygon of " << poly.size() << " points";
                    EXPECT_TRUE(convex(poly)) << name << ": polygon is not convex";
                }
            }
        }
    }
}

// Adds a definition's fixtures to a body, scaling pixel lengths to metres.
void addFixtures(b2Body* body, const BodyDef& d, double toMetres) {
    for (const Fixture& x : d.fixtures) {
        b2FixtureDef fd;
        fd.density = static_cast<float>(std::max(0.1, x.density));
        fd.friction = static_cast<float>(x.friction);
        fd.restitution = static_cast<float>(x.restitution);
        if (x.circle) {
            b2CircleShape c;
            c.m_radius = static_cast<float>(x.radius * toMetres);
            c.m_p.Set(static_cast<float>(x.cx * toMetres), static_cast<float>(x.cy * toMetres));
            fd.shape = &c;
            body->CreateFixture(&fd);
        }
        for (const auto& poly : x.polys) {
            std::vector<b2Vec2> pts;
            for (b2Vec2 p : poly)
                pts.push_back({static_cast<float>(p.x * toMetres), static_cast<float>(p.y * toMetres)});
            b2PolygonShape ps;
            ps.Set(pts.data(), static_cast<int32>(pts.size()));
            fd.shape = &ps;
            body->CreateFixture(&fd);
        }
    }
}

TEST(AssetBodies, ACandyBallDroppedOverAGlassLandsInItAndStays) {
    BodyFile f = readBodies("CM_Body_Create.plist");
    ASSERT_TRUE(f.bodies.count("CM_Glass_Hide") && f.bodies.count("CM_Candy_Body"));
    const double ptm = f.ptm;
    const auto& glassPic = *manifest().find("CM_Glass_Hide.png");
    // As the candy machine sets it up: gravity -150, the glass at y 180, the ball from (572, 387),
    // one velocity and one position iteration per 1/60 s step.
    for (double offset : {0.0, -30.0, 30.0}) {
        b2World world(b2Vec2(0, -150));
        b2BodyDef gd;
        gd.position.Set(static_cast<float>((572 + offset) / ptm), static_cast<float>(180 / ptm));
        b2Body* glass = world.CreateBody(&gd);
        addFixtures(glass, f.bodies["CM_Glass_Hide"], 1 / ptm);
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(static_cast<float>(572 / ptm), static_cast<float>(387 / ptm));
        b2Body* ball = world.CreateBody(&bd);
        addFixtures(ball, f.bodies["CM_Candy_Body"], 1 / ptm);
        for (int i = 0; i < 240; ++i) world.Step(1.0f / 60, 1, 1);
        double x = ball->GetPosition().x * ptm - (572 + offset), y = ball->GetPosition().y * ptm - 180;
        EXPECT_LT(std::fabs(x), glassPic.width / 2.0) << "ball rolled out sideways (offset " << offset << ")";
        EXPECT_GT(y, -glassPic.height / 2.0) << "ball fell through the glass floor (offset " << offset << ")";
        EXPECT_LT(y, 0) << "ball did not sink into the glass (offset " << offset << ")";
    }
}

// The claw machine as the toy shop builds it: the ground at the design point (568, 320), gravity
// -150, simulated in metres.
class ClawMachine {
public:
    static constexpr double kMetres = 1 / 32.0;

    explicit ClawMachine(const BodyFile& f) : f_(f), world_(b2Vec2(0, static_cast<float>(-150 * kMetres))) {
        b2BodyDef gd;
        gd.position.Set(static_cast<float>(568 * kMetres), static_cast<float>(320 * kMetres));
        addFixtures(world_.CreateBody(&gd), f_.bodies.at("ground"), kMetres);
    }
    b2Body* drop(int k, double x, double y) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(static_cast<float>(x * kMetres), static_cast<float>(y * kMetres));
        b2Body* b = world_.CreateBody(&bd);
        addFixtures(b, f_.bodies.at("Toy" + std::to_string(k)), kMetres);
        return b;
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world_.Step(1.0f / 60, 8, 3);
    }
    static b2Vec2 design(const b2Body* b) {
        return {static_cast<float>(b->GetPosition().x / kMetres), static_cast<float>(b->GetPosition().y / kMetres)};
    }

private:
    const BodyFile& f_;
    b2World world_;
};

// The ten toys start at x 400..450, y 700..900 at random; with any start they must all end in
// the pit (x 170..700), none over the divider in the chute where the claw never reaches.
TEST(AssetBodies, TheClawMachineGroundHoldsEveryToyInThePit) {
    BodyFile f = readBodies("Shapes.plist");
    ASSERT_TRUE(f.bodies.count("ground"));
    for (int k = 1; k <= 10; ++k) {
        ASSERT_TRUE(f.bodies.count("Toy" + std::to_string(k)));
        EXPECT_TRUE(f.bodies["Toy" + std::to_string(k)].dynamic) << "Toy" << k << " must fall";
    }
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 12; ++round) {
        ClawMachine machine(f);
        std::vector<b2Body*> toys;
        for (int k = 1; k <= 10; ++k) {
            double x = 400 + 50 * unit(random);
            toys.push_back(machine.drop(k, x, 700 + 200 * unit(random)));
        }
        machine.run(10);
        for (size_t k = 0; k < toys.size(); ++k) {
            b2Vec2 p = ClawMachine::design(toys[k]);
            EXPECT_TRUE(p.x > 170 && p.x < 700) << "round " << round << ": Toy" << k + 1 << " ended at x " << p.x;
            EXPECT_TRUE(p.y > 195 && p.y < 600)
                << "round " << round << ": Toy" << k + 1 << " is not resting (y " << p.y << ")";
        }
    }
}

// A held toy is let go at the claw's grip, y 439 (the carriage at y 547, the grip 180 below it at
// scale 0.6); from the carriage's right-hand stops it must drop into the chute, far enough
// down for its 100 px picture to meet the chute's front picture (y 74..236 at x 726..810).
TEST(AssetBodies, AToyLetGoOverTheChuteFallsIntoIt) {
    BodyFile f = readBodies("Shapes.plist");
    ASSERT_TRUE(f.bodies.count("ground"));
    for (int k = 1; k <= 10; ++k)
        for (double x : {739.0, 749.0, 759.0}) {
            ClawMachine machine(f);
            b2Body* toy = machine.drop(k, x, 439);
            machine.run(3);
            b2Vec2 p = ClawMachine::design(toy);
            EXPECT_TRUE(p.x > 712 && p.x < 862 && p.y < 236 + 50)
                << "Toy" << k << " let go at x " << x << " ended at (" << p.x << ", " << p.y << ")";
        }
}

// A toy drawn past its body sinks into its neighbours in the pile and floats over the floor.
TEST(AssetBodies, ToysAreDrawnWithinTheirBodies) {
    BodyFile f = readBodies("Shapes.plist");
    const double outline = 4; // half a drawn outline may stick out
    for (int n = 1; n <= 10; ++n) {
        std::string name = "Toy" + std::to_string(n);
        ASSERT_TRUE(f.bodies.count(name));
        const BodyDef& body = f.bodies[name];
        tb::test::Picture toy(name + ".png");
        ASSERT_TRUE(toy.ok()) << name;
        const double ox = body.ax * toy.width(), oy = body.ay * toy.height();
        auto inside = [&](double x, double y) {
            for (const Fixture& fx : body.fixtures) {
                if (fx.circle && std::hypot(x - fx.cx, y - fx.cy) <= fx.radius + outline) return true;
                for (const auto& poly : fx.polys) {
                    float x0 = poly[0].x, x1 = x0, y0 = poly[0].y, y1 = y0;
                    for (b2Vec2 p : poly) {
                        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
                    }
                    if (x >= x0 - outline && x <= x1 + outline && y >= y0 - outline && y <= y1 + outline) return true;
                }
            }
            return false;
        };
        int drawn = 0, outside = 0;
        for (int y = 0; y < toy.height(); ++y)
            for (int x = 0; x < toy.width(); ++x) {
                if (!toy.opaque(x, y)) continue;
                ++drawn;
                outside += !inside(x + 0.5 - ox, y + 0.5 - oy);
            }
        ASSERT_GT(drawn, 0) << name;
        EXPECT_LE(outside, drawn / 50) << name << ": " << outside << " of " << drawn << " pixels lie outside its body";
    }
}

// Truck drive: truck lanes at x 365/501/660/820 (y 143), car lanes start at 321/446/612/750.
// The crash probe is the 20x20 square whose lower-left corner is the truck's centre.
TEST(AssetBodies, CarsReachTheTruckOnlyInTheirOwnLaneAndEveryStopIsReachable) {
    BodyFile f = readBodies("TruckShape.plist");
    const double truckLane[] = {365, 501, 660, 820}, carLane[] = {321, 446, 612, 750};
    for (int n = 1; n <= 4; ++n) {
        std::string name = "TRV_Car_" + std::to_string(n);
        ASSERT_TRUE(f.bodies.count(name));
        double w = manifest().find(name + ".png")->width, ax = f.bodies[name].ax;
        for (int car = 0; car < 4; ++car)
            for (int truck = 0; truck < 4; ++truck) {
                double left = carLane[car] - ax * w, right = carLane[car] + (1 - ax) * w;
                bool hits = left < truckLane[truck] + 20 && right > truckLane[truck];
                EXPECT_EQ(hits, car == truck)
                    << name << " in lane " << car + 1 << " vs the truck in lane " << truck + 1;
            }
    }
    // Stops: tile-local x on tiles centred at 568, the stop area is the parked truck's size.
    const auto& tile = *manifest().find("TRV_BG_1.png");
    const auto& truckPic = *manifest().find("TRV_Truck.png");
    for (double stopX : {1032.0, 704.0, 596.0}) {
        double cx = 568 - tile.width / 2.0 + stopX;
        int reachable = 0;
        for (double t : truckLane) reachable += (t < cx + truckPic.width / 2.0 && t + 20 > cx - truckPic.width / 2.0);
        EXPECT_GE(reachable, 1) << "no lane reaches the stop at tile x " << stopX;
    }
}

} // namespace
