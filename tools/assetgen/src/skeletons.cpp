// Spine 3.8 skeleton exports (JSON + atlas + one page PNG) for the five characters. Each
// character is a handful of region attachments on bones; the outfit slots of the front views
// and the cat hold one garment each, shown or hidden by the game through the slot's alpha.
#include "tools/assetgen/src/art.h"
#include "tools/assetgen/src/producers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace tb::assetgen {
namespace {

using RegionPaint = std::function<void(Canvas&)>;

struct Region {
  std::string name;
  int w, h;   // pixels on the page
  RegionPaint paint;
  int x = 0, y = 0;   // packed position, top-left, y down
};

struct Attachment {
  std::string slot, bone, region;
  double x, y, w, h, rotation = 0;
  bool visible = true;   // setup attachment set (every slot has one; hiding is the game's job)
};

struct Skeleton {
  std::string name;
  double texScale = 0.25;   // page pixels per skeleton unit
  ordered_json bones = ordered_json::array();
  std::vector<Attachment> slots;   // in draw order
  std::map<std::string, Region> regions;
  ordered_json animations = ordered_json::object();

  void bone(const std::string& n, const std::string& parent, double x, double y, double length = 0) {
    ordered_json b{{"name", n}};
    if (!parent.empty()) b["parent"] = parent;
    if (length) b["length"] = length;
    if (x) b["x"] = x;
    if (y) b["y"] = y;
    bones.push_back(b);
  }
  // A slot with one region attachment; the region is painted once even when shared.
  void part(const std::string& slot, const std::string& boneName, const std::string& region, double x, double y,
            double w, double h, RegionPaint paint) {
    slots.push_back({slot, boneName, region, x, y, w, h});
    if (!regions.count(region)) {
      int pw = std::max(4, static_cast<int>(std::lround(w * texScale)));
      int ph = std::max(4, static_cast<int>(std::lround(h * texScale)));
      regions[region] = Region{region, pw, ph, std::move(paint)};
    }
  }
};

ordered_json keys(const std::string& field, const std::vector<std::pair<double, double>>& kv) {
  ordered_json a = ordered_json::array();
  for (auto [t, v] : kv) {
    ordered_json k;
    if (t) k["time"] = t;
    k[field] = v;
    a.push_back(k);
  }
  return a;
}

ordered_json moveKeys(const std::vector<std::tuple<double, double, double>>& kv) {
  ordered_json a = ordered_json::array();
  for (auto [t, x, y] : kv) {
    ordered_json k;
    if (t) k["time"] = t;
    k["x"] = x;
    k["y"] = y;
    a.push_back(k);
  }
  return a;
}

void rotate(Skeleton& s, const std::string& anim, const std::string& bone, std::vector<std::pair<double, double>> kv) {
  s.animations[anim]["bones"][bone]["rotate"] = keys("angle", kv);
}
void translate(Skeleton& s, const std::string& anim, const std::string& bone, std::vector<std::tuple<double, double, double>> kv) {
  s.animations[anim]["bones"][bone]["translate"] = moveKeys(kv);
}
void scale(Skeleton& s, const std::string& anim, const std::string& bone, std::vector<std::tuple<double, double, double>> kv) {
  s.animations[anim]["bones"][bone]["scale"] = moveKeys(kv);
}

// ---- region painters: each fills its own small canvas (y up) --------------------------------

RegionPaint limb(Rgba skin, Rgba end, double endShare) {
  return [=](Canvas& c) {
    double w = c.width(), h = c.height();
    c.setLine(std::max(2.0, w / 12));
    c.roundRect(w * 0.15, h * endShare * 0.6, w * 0.7, h * (1 - endShare * 0.6) - 2, w * 0.35, skin);
    c.roundRect(2, 2, w - 4, h * endShare, w * 0.3, end);
  };
}

RegionPaint head(bool side, Rgba hair, bool longHair, bool cat = false) {
  return [=](Canvas& c) {
    double w = c.width(), h = c.height();
    c.setLine(std::max(2.0, w / 40));
    if (cat) {
      Rgba fur = hex("#ffb74d");
      c.polygon({{w * 0.12, h * 0.6}, {w * 0.2, h * 0.98}, {w * 0.42, h * 0.75}}, fur);
      c.polygon({{w * 0.88, h * 0.6}, {w * 0.8, h * 0.98}, {w * 0.58, h * 0.75}}, fur);
      c.ellipse(w / 2, h * 0.45, w * 0.44, h * 0.38, fur);
      c.circle(w * 0.35, h * 0.5, w * 0.06, kInk, false);
      c.circle(w * 0.65, h * 0.5, w * 0.06, kInk, false);
      c.polygon({{w * 0.45, h * 0.38}, {w * 0.55, h * 0.38}, {w / 2, h * 0.32}}, hex("#e91e63"));
      for (int s = -1; s <= 1; s += 2)
        for (int k = 0; k < 2; ++k) c.lineTo({w / 2 + s * w * 0.12, h * (0.33 - k * 0.05)}, {w / 2 + s * w * 0.4, h * (0.36 - k * 0.09)}, kInk, 2);
      return;
    }
    if (longHair) c.roundRect(side ? w * 0.02 : w * 0.06, h * 0.05, side ? w * 0.6 : w * 0.88, h * 0.7, w * 0.2, hair);
    c.circle(w / 2, h * 0.5, w * 0.4, kSkin);
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h * 0.52, w * 0.42, 0.15, M_PI - 0.15);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, hair.r, hair.g, hair.b, 1);
    cairo_fill(cr);
    double ex = side ? w * 0.7 : w * 0.38;
    c.circle(ex, h * 0.48, w * 0.045, kInk, false);
    if (!side) c.circle(w * 0.62, h * 0.48, w * 0.045, kInk, false);
    c.circle(side ? w * 0.74 : w * 0.3, h * 0.38, w * 0.05, hex("#ff8a80").alpha(0.7), false);
    if (!side) c.circle(w * 0.7, h * 0.38, w * 0.05, hex("#ff8a80").alpha(0.7), false);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, side ? w * 0.72 : w / 2, h * 0.36, w * 0.09, -0.3, M_PI + 0.3);
    cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 1);
    cairo_set_line_width(cr, std::max(2.0, w / 50));
    cairo_stroke(cr);
  };
}

RegionPaint torso(Rgba dress, bool skirt) {
  return [=](Canvas& c) {
    double w = c.width(), h = c.height();
    c.setLine(std::max(2.0, w / 30));
    if (skirt) c.polygon({{w * 0.25, h - 2}, {w * 0.75, h - 2}, {w - 2, 2}, {2, 2}}, dress);
    else c.roundRect(2, 2, w - 4, h - 4, w * 0.3, dress);
    c.rect(w * 0.25, h * 0.55, w * 0.5, h * 0.06, dress.lighter(0.5));
  };
}

RegionPaint garmentRegion(const std::string& kind, int n) {
  return [=](Canvas& c) {
    c.setLine(std::max(1.5, std::min(c.width(), c.height()) / 24.0));
    drawGarment(c, kind, n, c.width() / 2.0, c.height() / 2.0, c.width() * 0.96, c.height() * 0.94);
  };
}

// ---- the characters --------------------------------------------------------------------------

void sideFigure(Skeleton& s, bool mom) {
  // The origin sits above the soles, not on them: the mother carries her trolley as a child at
  // (1300, 200) scaled 4, whose wheels end 70 px above the picture's bottom, so her soles must be
  // 400 below the origin to stand level with them; at the title's end position (y 71, scale
  // 0.15) that still keeps her feet on the pavement. The baby's soles at 200 below put both on
  // one floor line wherever they stand side by side. Facing right (+x).
  double k = mom ? 1.0 : 0.62;
  double legLen = mom ? 540 : 420, soleDepth = mom ? 400 : 200;
  double hipY = legLen + 60 - soleDepth;   // a leg's picture ends 60 below its bone's length
  Rgba dress = mom ? hex("#e63946") : hex("#ffd21f");
  Rgba hair = mom ? hex("#6d4c41") : hex("#ffb74d");
  s.bone("root", "", 0, 0);
  s.bone("hip", "root", 0, hipY);
  s.bone("torso", "hip", 0, 0, 900 * k);
  s.bone("head", "torso", 30 * k, (mom ? 1150 : 620));
  s.bone("leg_b", "hip", -50 * k, 0, legLen);
  s.bone("leg_f", "hip", 50 * k, 0, legLen);
  s.bone("arm_b", "torso", -10 * k, (mom ? 1080 : 560), 520 * k);
  s.bone("arm_f", "torso", 30 * k, (mom ? 1080 : 560), 520 * k);
  Rgba shoe = mom ? hex("#3b2a33") : hex("#e91e63");
  s.part("arm_b", "arm_b", "arm_b", 0, -250 * k, 130 * k, 540 * k, limb(kSkin.darker(0.9), kSkin.darker(0.9), 0.2));
  s.part("leg_b", "leg_b", "leg_b", 20 * k, -legLen / 2 - 30, 170 * k, legLen + 60, limb(kSkin.darker(0.9), shoe, 0.15));
  s.part("torso", "torso", "torso", 0, (mom ? 620 : 320), (mom ? 560 : 480), (mom ? 1240 : 700), torso(dress, mom));
  s.part("leg_f", "leg_f", "leg_f", 20 * k, -legLen / 2 - 30, 170 * k, legLen + 60, limb(kSkin, shoe, 0.15));
  s.part("head", "head", "head", 20 * k, (mom ? 560 : 260), (mom ? 760 : 600), (mom ? 800 : 620), head(true, hair, mom));
  s.part("arm_f", "arm_f", "arm_f", 0, -250 * k, 130 * k, 540 * k, limb(kSkin, kSkin, 0.2));

  // Walking: legs and arms swing in opposition, the body bobs.
  double c = mom ? 0.8 : 0.6;
  rotate(s, "Walking", "leg_f", {{0, 28}, {c / 2, -28}, {c, 28}});
  rotate(s, "Walking", "leg_b", {{0, -28}, {c / 2, 28}, {c, -28}});
  rotate(s, "Walking", "arm_f", {{0, -25}, {c / 2, 25}, {c, -25}});
  rotate(s, "Walking", "arm_b", {{0, 25}, {c / 2, -25}, {c, 25}});
  translate(s, "Walking", "hip", {{0, 0, 0}, {c / 4, 0, 40 * k}, {c / 2, 0, 0}, {3 * c / 4, 0, 40 * k}, {c, 0, 0}});
  rotate(s, "Idle", "head", {{0, 0}, {1.0, 4}, {2.0, 0}});
  scale(s, "Idle", "torso", {{0, 1, 1}, {1.0, 1.02, 1.03}, {2.0, 1, 1}});
  rotate(s, "Idle", "arm_f", {{0, 2}, {1.0, -3}, {2.0, 2}});
  rotate(s, "Happy", "arm_f", {{0, 0}, {0.25, 160}, {0.5, 140}, {0.75, 160}, {1.0, 0}});
  rotate(s, "Happy", "arm_b", {{0, 0}, {0.25, 150}, {0.5, 130}, {0.75, 150}, {1.0, 0}});
  translate(s, "Happy", "hip", {{0, 0, 0}, {0.25, 0, 120 * k}, {0.5, 0, 0}, {0.75, 0, 120 * k}, {1.0, 0, 0}});
  rotate(s, "Happy", "head", {{0, 0}, {0.5, 10}, {1.0, 0}});
  if (mom) {
    // Pushing the trolley: both arms reach forward to its handle.
    rotate(s, "Walking_2", "leg_f", {{0, 28}, {c / 2, -28}, {c, 28}});
    rotate(s, "Walking_2", "leg_b", {{0, -28}, {c / 2, 28}, {c, -28}});
    rotate(s, "Walking_2", "arm_f", {{0, 55}, {c / 2, 50}, {c, 55}});
    rotate(s, "Walking_2", "arm_b", {{0, 50}, {c / 2, 55}, {c, 50}});
    translate(s, "Walking_2", "hip", {{0, 0, 0}, {c / 4, 0, 40}, {c / 2, 0, 0}, {3 * c / 4, 0, 40}, {c, 0, 0}});
    rotate(s, "Trolley_Idle", "arm_f", {{0, 55}, {1.0, 52}, {2.0, 55}});
    rotate(s, "Trolley_Idle", "arm_b", {{0, 50}, {1.0, 53}, {2.0, 50}});
    rotate(s, "Trolley_Idle", "head", {{0, 0}, {1.0, 5}, {2.0, 0}});
    scale(s, "Trolley_Idle", "torso", {{0, 1, 1}, {1.0, 1.02, 1.03}, {2.0, 1, 1}});
  }
}

struct FrontBody {
  double f;          // size factor
  Rgba vest, hair;
  bool longHair;
  std::vector<int> sleeveItems;   // items that have sleeve slots
};

void frontFigure(Skeleton& s, const FrontBody& b) {
  double f = b.f;
  s.bone("root", "", 0, 0);
  s.bone("hip", "root", 0, 450 * f);
  s.bone("body", "hip", 0, 0, 480 * f);
  s.bone("head", "body", 0, 480 * f);
  s.bone("arm_l", "body", -300 * f, 430 * f, 430 * f);
  s.bone("arm_r", "body", 300 * f, 430 * f, 430 * f);
  s.bone("leg_l", "hip", -170 * f, 0, 450 * f);
  s.bone("leg_r", "hip", 170 * f, 0, 450 * f);
  auto garmentSlots = [&](const std::string& prefix, const std::string& kind, const std::string& bone, double x,
                          double y, double w, double h, const std::vector<int>& items) {
    for (int n : items)
      s.part(prefix + std::to_string(n), bone, kind + "_" + std::to_string(n), x, y, w, h, garmentRegion(kind, n));
  };
  std::vector<int> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  s.part("leg_l", "leg_l", "leg", 0, -230 * f, 200 * f, 460 * f, limb(kSkin, kWhite, 0.2));
  s.part("leg_r", "leg_r", "leg", 0, -230 * f, 200 * f, 460 * f, limb(kSkin, kWhite, 0.2));
  garmentSlots("Shoes_L_", "shoe", "leg_l", -10 * f, -360 * f, 240 * f, 170 * f, ten);
  garmentSlots("Shoes_R_", "shoe", "leg_r", 10 * f, -360 * f, 240 * f, 170 * f, ten);
  s.part("body", "body", "body", 0, 230 * f, 620 * f, 560 * f, torso(b.vest, false));
  garmentSlots("Bottom_", "bottom", "hip", 0, -40 * f, 640 * f, 420 * f, ten);
  s.part("arm_l", "arm_l", "arm", 0, -200 * f, 150 * f, 430 * f, limb(kSkin, kSkin, 0.2));
  s.part("arm_r", "arm_r", "arm", 0, -200 * f, 150 * f, 430 * f, limb(kSkin, kSkin, 0.2));
  garmentSlots("Top_", "top", "body", 0, 250 * f, 660 * f, 560 * f, ten);
  garmentSlots("Top_L_", "sleeve", "arm_l", 0, -90 * f, 190 * f, 240 * f, b.sleeveItems);
  garmentSlots("Top_R_", "sleeve", "arm_r", 0, -90 * f, 190 * f, 240 * f, b.sleeveItems);
  garmentSlots("Necklace_", "necklace", "body", 0, 430 * f, 320 * f, 200 * f, ten);
  s.part("head", "head", "head", 0, 320 * f, 800 * f, 800 * f, head(false, b.hair, b.longHair));
  garmentSlots("Specs_", "goggles", "head", 0, 260 * f, 560 * f, 200 * f, ten);
  garmentSlots("Cap_", "cap", "head", -20 * f, 660 * f, 700 * f, 420 * f, ten);
}

void frontAnimations(Skeleton& s, bool baby) {
  rotate(s, "Front_Walking", "leg_l", {{0, 6}, {0.35, -6}, {0.7, 6}});
  rotate(s, "Front_Walking", "leg_r", {{0, -6}, {0.35, 6}, {0.7, -6}});
  translate(s, "Front_Walking", "hip", {{0, 0, 0}, {0.175, 0, 30}, {0.35, 0, 0}, {0.525, 0, 30}, {0.7, 0, 0}});
  rotate(s, "Front_Walking", "arm_l", {{0, -10}, {0.35, 10}, {0.7, -10}});
  rotate(s, "Front_Walking", "arm_r", {{0, -10}, {0.35, 10}, {0.7, -10}});
  if (!baby) return;
  rotate(s, "Idle", "head", {{0, -3}, {1.0, 3}, {2.0, -3}});
  scale(s, "Idle", "body", {{0, 1, 1}, {1.0, 1.03, 1.02}, {2.0, 1, 1}});
  rotate(s, "Idle", "arm_l", {{0, -4}, {1.0, 2}, {2.0, -4}});
  rotate(s, "Idle", "arm_r", {{0, 4}, {1.0, -2}, {2.0, 4}});
  rotate(s, "Happy", "arm_l", {{0, 0}, {0.2, -140}, {0.4, -120}, {0.6, -140}, {0.8, -120}, {1.0, 0}});
  rotate(s, "Happy", "arm_r", {{0, 0}, {0.2, 140}, {0.4, 120}, {0.6, 140}, {0.8, 120}, {1.0, 0}});
  translate(s, "Happy", "hip", {{0, 0, 0}, {0.25, 0, 90}, {0.5, 0, 0}, {0.75, 0, 90}, {1.0, 0, 0}});
  rotate(s, "Funny", "head", {{0, 0}, {0.2, 15}, {0.4, -15}, {0.6, 15}, {0.8, -15}, {1.0, 0}});
  rotate(s, "Funny", "body", {{0, 0}, {0.25, 8}, {0.5, -8}, {0.75, 8}, {1.0, 0}});
  rotate(s, "Funny", "arm_l", {{0, 0}, {0.25, -70}, {0.5, 0}, {0.75, -70}, {1.0, 0}});
  rotate(s, "Funny", "arm_r", {{0, 0}, {0.25, 70}, {0.5, 0}, {0.75, 70}, {1.0, 0}});
}

void kitty(Skeleton& s) {
  Rgba fur = hex("#ffb74d");
  s.bone("root", "", 0, 0);
  s.bone("body", "root", 0, 0, 300);
  s.bone("head", "body", 0, 300);
  s.bone("arm_l", "body", -220, 220, 300);
  s.bone("arm_r", "body", 220, 220, 300);
  s.bone("leg_l", "root", -120, -250, 400);
  s.bone("leg_r", "root", 120, -250, 400);
  s.bone("tail", "root", 200, -200, 400);
  auto slots = [&](const std::string& prefix, const std::string& kind, const std::string& bone, double x, double y,
                   double w, double h) {
    for (int n = 1; n <= 10; ++n)
      s.part(prefix + std::to_string(n), bone, kind + "_" + std::to_string(n), x, y, w, h, garmentRegion(kind, n));
  };
  s.part("tail", "tail", "tail", 150, 100, 120, 420, [fur](Canvas& c) {
    c.setLine(3);
    c.roundRect(c.width() * 0.2, 2, c.width() * 0.6, c.height() - 4, c.width() * 0.3, fur);
  });
  s.part("leg_l", "leg_l", "leg", 0, -200, 180, 420, limb(fur, hex("#fff3e0"), 0.22));
  s.part("leg_r", "leg_r", "leg", 0, -200, 180, 420, limb(fur, hex("#fff3e0"), 0.22));
  slots("Shoes_", "shoes", "root", 0, -600, 520, 200);
  s.part("body", "body", "body", 0, 80, 520, 640, torso(fur, false));
  slots("Bottom_", "bottom", "body", 0, -120, 560, 380);
  s.part("arm_l", "arm_l", "arm", 0, -130, 140, 320, limb(fur, hex("#fff3e0"), 0.25));
  s.part("arm_r", "arm_r", "arm", 0, -130, 140, 320, limb(fur, hex("#fff3e0"), 0.25));
  slots("Top_", "top", "body", 0, 130, 600, 500);
  slots("L_Dress_Hand_", "sleeve", "arm_l", 0, -60, 170, 200);
  slots("R_Dress_Hand_", "sleeve", "arm_r", 0, -60, 170, 200);
  slots("Necklace_", "necklace", "body", 0, 320, 300, 180);
  s.part("head", "head", "head", 0, 330, 760, 700, head(false, fur, false, true));
  slots("Goggals_", "goggles", "head", 0, 330, 480, 170);
  slots("Hat_", "cap", "head", 0, 680, 600, 360);
  rotate(s, "idle_Happy", "head", {{0, -5}, {0.8, 5}, {1.6, -5}});
  rotate(s, "idle_Happy", "tail", {{0, -15}, {0.4, 15}, {0.8, -15}, {1.2, 15}, {1.6, -15}});
  rotate(s, "idle_Happy", "arm_r", {{0, 0}, {0.4, 120}, {0.8, 90}, {1.2, 120}, {1.6, 0}});
  scale(s, "idle_Happy", "body", {{0, 1, 1}, {0.8, 1.03, 1.03}, {1.6, 1, 1}});
}

bool build(const std::string& id, Skeleton& s) {
  if (id == "side_mom") sideFigure(s, true);
  else if (id == "side_baby") sideFigure(s, false);
  else if (id == "front_mom") {
    s.texScale = 0.2;
    frontFigure(s, {1.35, hex("#e63946"), hex("#6d4c41"), true, {1, 2, 3, 4, 5, 6, 7, 8}});
    frontAnimations(s, false);
  } else if (id == "front_baby") {
    frontFigure(s, {1.0, kWhite, hex("#ffb74d"), false, {1, 2, 3, 4, 5, 6, 7, 10}});
    frontAnimations(s, true);
  } else if (id == "kitty") kitty(s);
  else return false;
  return true;
}

// Shelf packing into a page 1024 wide, 2 px apart.
int pack(std::map<std::string, Region>& regions) {
  std::vector<Region*> order;
  for (auto& [n, r] : regions) order.push_back(&r);
  std::stable_sort(order.begin(), order.end(), [](Region* a, Region* b) { return a->h > b->h; });
  int x = 2, y = 2, shelf = 0;
  for (Region* r : order) {
    if (x + r->w + 2 > 1024) {
      x = 2;
      y += shelf + 2;
      shelf = 0;
    }
    r->x = x;
    r->y = y;
    x += r->w + 2;
    shelf = std::max(shelf, r->h);
  }
  return ((y + shelf + 2) + 3) / 4 * 4;
}

} // namespace

std::string writeSkeleton(const ManifestEntry& e, const std::string& outDir) {
  Skeleton s;
  s.name = e.name;
  if (!build(e.recipe.get("id"), s)) return "unknown skeleton '" + e.recipe.get("id") + "'";
  int pageH = pack(s.regions);
  std::string pageName = e.name + ".png";

  // Page picture.
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, pageH);
  cairo_t* cr = cairo_create(page);
  for (auto& [n, r] : s.regions) {
    Canvas c(r.w, r.h);
    r.paint(c);
    cairo_surface_flush(c.surface());
    cairo_set_source_surface(cr, c.surface(), r.x, r.y);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(page, (fs::path(outDir) / pageName).string().c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(page);
  if (!ok) return "cannot write " + pageName;

  // Atlas in the 3.x text form.
  std::ofstream atlas(fs::path(outDir) / (e.name + ".atlas"));
  atlas << "\n" << pageName << "\nsize: 1024," << pageH << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
  for (auto& [n, r] : s.regions)
    atlas << n << "\n  rotate: false\n  xy: " << r.x << ", " << r.y << "\n  size: " << r.w << ", " << r.h
          << "\n  orig: " << r.w << ", " << r.h << "\n  offset: 0, 0\n  index: -1\n";
  if (!atlas) return "cannot write " + e.name + ".atlas";

  // Skeleton JSON, 3.8 layout.
  ordered_json j;
  j["skeleton"] = {{"hash", "tb-" + e.name}, {"spine", "3.8.99"}, {"x", -600}, {"y", -700}, {"width", 1200},
                   {"height", 2800}, {"images", "./"}, {"audio", ""}};
  j["bones"] = s.bones;
  ordered_json slots = ordered_json::array(), attachments = ordered_json::object();
  for (const Attachment& a : s.slots) {
    slots.push_back({{"name", a.slot}, {"bone", a.bone}, {"attachment", a.slot}});
    attachments[a.slot][a.slot] = {{"path", a.region}, {"x", a.x}, {"y", a.y}, {"width", a.w}, {"height", a.h}};
  }
  j["slots"] = slots;
  j["skins"] = ordered_json::array({{{"name", "default"}, {"attachments", attachments}}});
  j["animations"] = s.animations;
  std::ofstream json(fs::path(outDir) / (e.name + ".json"));
  json << j.dump(1);
  return json ? "" : "cannot write " + e.name + ".json";
}

} // namespace tb::assetgen
