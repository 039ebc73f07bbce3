// Body-definition property lists. CM_Body_Create.plist uses the Box2D layout (lengths in
// pixels, divided by ptm_ratio when read); Shapes.plist and TruckShape.plist use the
// engine-physics layout (format 1, lengths in points). Every polygon is convex with 3..8
// points and given relative to the sprite's anchor point, matching the pictures' drawings.
#include "tools/assetgen/src/producers.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace tb::assetgen {
namespace {

struct P2 {
    double x, y;
};
using Poly = std::vector<P2>;

class Plist {
public:
    void open(const char* tag) {
        line("<" + std::string(tag) + ">");
        ++depth_;
    }
    void close(const char* tag) {
        --depth_;
        line("</" + std::string(tag) + ">");
    }
    void key(const std::string& k) { line("<key>" + k + "</key>"); }
    void str(const std::string& v) { line("<string>" + v + "</string>"); }
    void real(double v) {
        char b[64];
        std::snprintf(b, sizeof b, "<real>%g</real>", v);
        line(b);
    }
    void integer(long v) { line("<integer>" + std::to_string(v) + "</integer>"); }
    void boolean(bool v) { line(v ? "<true/>" : "<false/>"); }
    void point(P2 p) {
        char b[64];
        std::snprintf(b, sizeof b, "{%g,%g}", p.x, p.y);
        str(b);
    }
    std::string text() const {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + out_.str() + "</plist>\n";
    }

private:
    void line(const std::string& s) { out_ << std::string(static_cast<size_t>(depth_), '\t') << s << "\n"; }
    std::ostringstream out_;
    int depth_ = 0;
};

Poly box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

void polygons(Plist& p, const std::vector<Poly>& polys) {
    p.key("polygons");
    p.open("array");
    for (const Poly& poly : polys) {
        p.open("array");
        for (P2 pt : poly) p.point(pt);
        p.close("array");
    }
    p.close("array");
}

// ---- Box2D layout -----------------------------------------------------------------------------

struct B2Fixture {
    double density, friction, restitution;
    bool circle;
    double radius;
    std::vector<Poly> polys;
};

void b2Body(Plist& p, const std::string& name, P2 anchor, const B2Fixture& f) {
    p.key(name);
    p.open("dict");
    p.key("anchorpoint");
    p.point(anchor);
    p.key("fixtures");
    p.open("array");
    p.open("dict");
    p.key("density");
    p.real(f.density);
    p.key("friction");
    p.real(f.friction);
    p.key("restitution");
    p.real(f.restitution);
    p.key("filter_categoryBits");
    p.integer(1);
    p.key("filter_groupIndex");
    p.integer(0);
    p.key("filter_maskBits");
    p.integer(65535);
    p.key("isSensor");
    p.integer(0);
    p.key("userdataCbValue");
    p.str("");
    p.key("fixture_type");
    p.str(f.circle ? "CIRCLE" : "POLYGON");
    if (f.circle) {
        p.key("circle");
        p.open("dict");
        p.key("radius");
        p.real(f.radius);
        p.key("position");
        p.point({0, 0});
        p.close("dict");
    } else {
        polygons(p, f.polys);
    }
    p.close("dict");
    p.close("array");
    p.close("dict");
}

std::string candyBodies() {
    Plist p;
    p.open("dict");
    p.key("bodies");
    p.open("dict");
    // The glass picture is 170x180 with its anchor in the middle: outer rim x 10..160 at the top,
    // 22..148 at the bottom, walls 11 px and floor 14 px thick (see the glass painter).
    std::vector<Poly> glass{
        {{-75, 86}, {-64, 86}, {-52, -72}, {-63, -86}},
        {{64, 86}, {75, 86}, {63, -86}, {52, -72}},
        {{-63, -86}, {63, -86}, {52, -72}, {-52, -72}},
    };
    b2Body(p, "CM_Candy_Body", {0.5, 0.5}, {1.0, 0.4, 0.3, true, 20, {}});
    b2Body(p, "CM_Glass_Hide", {0.5, 0.5}, {2.0, 0.5, 0.1, false, 0, glass});
    p.close("dict");
    p.key("metadata");
    p.open("dict");
    p.key("format");
    p.integer(1);
    p.key("ptm_ratio");
    p.real(32);
    p.close("dict");
    p.close("dict");
    return p.text();
}

// ---- engine-physics layout ------------------------------------------------------------------

struct EngineFixture {
    bool circle = false;
    double radius = 0;
    std::vector<Poly> polys;
    double density = 1, restitution = 0.1, friction = 0.6;
    long category = 1, collision = 1;
};

struct EngineBody {
    std::string name;
    P2 anchor{0.5, 0.5};
    bool dynamic = false, gravity = false, rotation = false;
    double angularDamping = 0;
    std::vector<EngineFixture> fixtures;
};

void engineBody(Plist& p, const EngineBody& b) {
    p.key(b.name);
    p.open("dict");
    p.key("anchorpoint");
    p.point(b.anchor);
    p.key("is_dynamic");
    p.boolean(b.dynamic);
    p.key("affected_by_gravity");
    p.boolean(b.gravity);
    p.key("allows_rotation");
    p.boolean(b.rotation);
    p.key("linear_damping");
    p.real(0);
    p.key("angular_damping");
    p.real(b.angularDamping);
    // Large limits: a zero limit would hold the toys still.
    p.key("velocity_limit");
    p.real(100000);
    p.key("angular_velocity_limit");
    p.real(100000);
    p.key("fixtures");
    p.open("array");
    for (const EngineFixture& f : b.fixtures) {
        p.open("dict");
        p.key("density");
        p.real(f.density);
        p.key("restitution");
        p.real(f.restitution);
        p.key("friction");
        p.real(f.friction);
        p.key("tag");
        p.integer(0);
        p.key("group");
        p.integer(0);
        p.key("category_mask");
        p.integer(f.category);
        p.key("collision_mask");
        p.integer(f.collision);
        p.key("contact_test_mask");
        p.integer(0);
        p.key("fixture_type");
        p.str(f.circle ? "CIRCLE" : "POLYGON");
        if (f.circle) {
            p.key("circle");
            p.open("dict");
            p.key("radius");
            p.real(f.radius);
            p.key("position");
            p.point({0, 0});
            p.close("dict");
        } else {
            polygons(p, f.polys);
        }
        p.close("dict");
    }
    p.close("array");
    p.close("dict");
}

std::string enginePlist(const std::vector<EngineBody>& bodies) {
    Plist p;
    p.open("dict");
    p.key("bodies");
    p.open("dict");
    for (const auto& b : bodies) engineBody(p, b);
    p.close("dict");
    p.key("metadata");
    p.open("dict");
    p.key("format");
    p.integer(1);
    p.close("dict");
    p.close("dict");
    return p.text();
}

std::string clawBodies() {
    // The ground rides on TCV_Back_Bg (1400x860, anchor in the middle, so the origin is the design
    // point (568, 320)): pit floor top at y 195 from x 170 to 700, walls at both sides, a divider
    // at x 700..712 and the chute floor below it (x 712..862 at y 60). The divider ends at y 380:
    // above the two rows the ten toys settle in, so none rolls over into the chute while they
    // fall in, and below a held toy (its lowest point is near y 390 when the claw lets go).
    auto rel = [](double x0, double y0, double x1, double y1) { return box(x0 - 568, y0 - 320, x1 - 568, y1 - 320); };
    EngineBody ground;
    ground.name = "ground";
    ground.fixtures.push_back({false,
                               0,
                               {rel(170, 150, 700, 195), rel(150, 150, 172, 760), rel(700, 150, 712, 380),
                                rel(712, 40, 862, 60), rel(862, 40, 884, 760)},
                               1,
                               0.1,
                               0.8});
    EngineBody claw;
    claw.name = "other";
    claw.fixtures.push_back({false, 0, {box(-60, -195, 60, -60)}, 1, 0, 0.5, 2, 0});
    std::vector<EngineBody> bodies{ground, claw};
    for (int n = 1; n <= 10; ++n) {
        EngineBody toy;
        toy.name = "Toy" + std::to_string(n);
        toy.dynamic = toy.gravity = toy.rotation = true;
        toy.angularDamping = 0.5;
        EngineFixture f;
        // Boxes around the drawings (toys are drawn about 48 around the picture's centre).
        if (n == 4) f.polys = {box(-28, -40, 28, 46)};
        else if (n == 5) f.polys = {box(-44, -28, 44, 28)};
        else if (n == 9) f.polys = {box(-42, -42, 42, 42)};
        else {
            f.circle = true;
            f.radius = 48;
        }
        toy.fixtures.push_back(f);
        bodies.push_back(toy);
    }
    return enginePlist(bodies);
}

std::string truckBodies() {
    std::vector<EngineBody> bodies;
    // Road tiles are 1400x640 with the anchor in the middle: kerbs along both road edges.
    for (int n = 1; n <= 13; ++n) {
        EngineBody tile;
        tile.name = "TRV_BG_" + std::to_string(n);
        tile.fixtures.push_back({false, 0, {box(-290, -320, -278, 320), box(327, -320, 335, 320)}, 1, 0, 0.5, 1, 0});
        bodies.push_back(tile);
    }
    EngineBody truck;
    truck.name = "TRV_Truck";
    truck.fixtures.push_back({false, 0, {box(-70, -135, 70, 135)}, 1, 0, 0.5, 1, 0});
    bodies.push_back(truck);
    // Cars are 150x260; the anchor at a third of the width keeps each car's box inside its own
    // lane's reach of the truck (lanes of cars and truck are offset on the road). The car is drawn
    // in the right-hand part of its picture (x 62..148, y 20..240), where its lane lies.
    for (int n = 1; n <= 4; ++n) {
        EngineBody car;
        car.name = "TRV_Car_" + std::to_string(n);
        car.anchor = {1.0 / 3.0, 0.5};
        car.fixtures.push_back({false, 0, {box(12, -110, 98, 110)}, 1, 0, 0.5, 1, 0});
        bodies.push_back(car);
    }
    return enginePlist(bodies);
}

} // namespace

std::string writeBodies(const ManifestEntry& e, const std::string& outDir) {
    std::string id = e.recipe.get("id");
    std::string text = id == "candy" ? candyBodies() : id == "claw" ? clawBodies() : id == "truck" ? truckBodies() : "";
    if (text.empty()) return "unknown body set '" + id + "'";
    std::ofstream out(fs::path(outDir) / e.name);
    out << text;
    return out ? "" : "cannot write " + e.name;
}

} // namespace tb::assetgen
