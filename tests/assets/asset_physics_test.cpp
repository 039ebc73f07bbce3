// The body-definition lists define every name the activities ask for, with convex polygons,
// and their shapes work with the pictures: a candy ball dropped over a glass lands in it and
// stays, the claw machine's ground holds every toy, and the truck drive's cars only reach the
// truck in their own lane while every delivery stop can be reached from some lane.
#include "tests/assets/pack_fixture.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <map>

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
        for (pugi::xml_node poly = plistValue(fx, "polygons").child("array"); poly; poly = poly.next_sibling("array")) {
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
        if (x.circle) {
          EXPECT_GT(x.radius, 0) << name;
        }
        for (const auto& poly : x.polys) {
          EXPECT_TRUE(poly.size() >= 3 && poly.size() <= 8) << name << ": polygon of " << poly.size() << " points";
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
      for (b2Vec2 p : poly) pts.push_back({static_cast<float>(p.x * toMetres), static_cast<float>(p.y * toMetres)});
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

TEST(AssetBodies, TheClawMachineGroundHoldsEveryToy) {
  BodyFile f = readBodies("Shapes.plist");
  ASSERT_TRUE(f.bodies.count("ground"));
  const double m = 1 / 32.0;   // simulate in metres; positions below are design points
  b2World world(b2Vec2(0, static_cast<float>(-150 * m)));
  b2BodyDef gd;
  gd.position.Set(static_cast<float>(568 * m), static_cast<float>(320 * m));
  addFixtures(world.CreateBody(&gd), f.bodies["ground"], m);
  std::vector<b2Body*> toys;
  for (int k = 1; k <= 10; ++k) {
    std::string name = "Toy" + std::to_string(k);
    ASSERT_TRUE(f.bodies.count(name));
    EXPECT_TRUE(f.bodies[name].dynamic) << name << " must fall";
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(static_cast<float>((400 + 5 * k) * m), static_cast<float>((700 + 20 * k) * m));
    b2Body* b = world.CreateBody(&bd);
    addFixtures(b, f.bodies[name], m);
    toys.push_back(b);
  }
  for (int i = 0; i < 60 * 10; ++i) world.Step(1.0f / 60, 8, 3);
  for (size_t k = 0; k < toys.size(); ++k) {
    b2Vec2 p = toys[k]->GetPosition();
    double x = p.x / m, y = p.y / m;
    EXPECT_TRUE(x > 150 && x < 884) << "Toy" << k + 1 << " left the machine at x " << x;
    EXPECT_TRUE(y > 150 && y < 600) << "Toy" << k + 1 << " is not resting in the pit (y " << y << ")";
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
        EXPECT_EQ(hits, car == truck) << name << " in lane " << car + 1 << " vs the truck in lane " << truck + 1;
      }
  }
  // Stops: tile-local x on tiles centred at 568, the stop area is the parked truck's size.
  const auto& tile = *manifest().find("TRV_BG_1.png");
  const auto& truckPic = *manifest().find("TRV_Truck.png");
  for (double stopX : {1032.0, 704.0, 596.0}) {
    double cx = 568 - tile.width / 2.0 + stopX;
    int reachable = 0;
    for (double t : truckLane)
      reachable += (t < cx + truckPic.width / 2.0 && t + 20 > cx - truckPic.width / 2.0);
    EXPECT_GE(reachable, 1) << "no lane reaches the stop at tile x " << stopX;
  }
}

} // namespace
