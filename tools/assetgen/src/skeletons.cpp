// The five characters' skeleton exports, built as an editor's exports of real characters are:
// bodies are meshes weighted between the hip and the chest, the side walkers' legs are meshes
// bending at the knee under two-bone IK that plants their feet, idles breathe through deform
// keys, steps fire events, the cat's tail swings in front of its legs through a draw-order key
// and its eyelids blink inside clipping masks. The outfit slots of the front views and the cat
// hold one garment each, shown or hidden by the game through the slot's alpha. The baby seen
// from the side is written in the 3.8 layout, the others in the 4.x one.
#include "tools/assetgen/src/art.h"
#include "tools/assetgen/src/producers.h"
#include "tools/assetgen/src/skeleton_rig.h"

#include <algorithm>
#include <cmath>

namespace tb::assetgen {
namespace {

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
                for (int k = 0; k < 2; ++k)
                    c.lineTo({w / 2 + s * w * 0.12, h * (0.33 - k * 0.05)},
                             {w / 2 + s * w * 0.4, h * (0.36 - k * 0.09)}, kInk, 2);
            return;
        }
        if (longHair)
            c.roundRect(side ? w * 0.02 : w * 0.06, h * 0.05, side ? w * 0.6 : w * 0.88, h * 0.7, w * 0.2, hair);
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

// ---- weights -------------------------------------------------------------------------------

// Follows `low` below `from` and `high` above `to` (skeleton y), blending in between.
Binding blendUp(const std::string& low, const std::string& high, double from, double to) {
    return [=](RigPoint p) -> std::vector<std::pair<std::string, double>> {
        double t = std::clamp((p.y - from) / (to - from), 0.0, 1.0);
        if (t <= 0) return {{low, 1}};
        if (t >= 1) return {{high, 1}};
        return {{low, 1 - t}, {high, t}};
    };
}

// A body breathes: the middle rows swell sideways and come back.
void breathe(Rig& s, const std::string& anim, const std::string& slot, double period, double amount) {
    auto swell = [amount](int col, int row) {
        double side = col == 0 ? -1 : col == 2 ? 1 : 0;
        double share = row == 2 ? 1 : row == 1 || row == 3 ? 0.5 : 0;
        return RigPoint{side * share * amount, 0};
    };
    auto still = [](int, int) { return RigPoint{}; };
    s.deform(anim, slot, {{0, still}, {period / 2, swell}, {period, still}});
}

// ---- the characters --------------------------------------------------------------------------

// Each foot steps forward while the other pushes back along the floor, lifting on the way
// forward; the IK legs bend to keep the soles on their targets.
void walkCycle(Rig& s, const std::string& anim, double c, double legLen) {
    // Feet a stride apart lie farther than the legs reach from a hip at its setup height; the hip
    // dips at those moments so the soles stay on the floor.
    double stride = 0.2 * legLen, lift = 0.12 * legLen, low = -0.025 * legLen, high = 0;
    s.translate(anim, "foot_f", {{0, stride, 0}, {c / 2, -stride, 0}, {3 * c / 4, 0, lift}, {c, stride, 0}});
    s.translate(anim, "foot_b", {{0, -stride, 0}, {c / 4, 0, lift}, {c / 2, stride, 0}, {c, -stride, 0}});
    s.translate(anim, "hip", {{0, 0, low}, {c / 4, 0, high}, {c / 2, 0, low}, {3 * c / 4, 0, high}, {c, 0, low}});
    s.eventKeys(anim, "step", {0, c / 2});
}

void sideFigure(Rig& s, bool mom) {
    // The origin sits above the soles, not on them: the mother carries her trolley as a child at
    // (1300, 200) scaled 4, whose wheels end 70 px above the picture's bottom, so her soles must be
    // 400 below the origin to stand level with them; at the title's end position (y 71, scale
    // 0.15) that still keeps her feet on the pavement. The baby's soles at 200 below put both on
    // one floor line wherever they stand side by side. Facing right (+x).
    double k = mom ? 1.0 : 0.62;
    double legLen = mom ? 540 : 420, soleDepth = mom ? 400 : 200;
    double hipY = legLen + 60 - soleDepth; // a leg's picture ends 60 below the sole's target
    // Thigh and shin exactly reach the target of the setup pose, so the figure stands as drawn.
    double half = legLen / 2;
    Rgba dress = mom ? hex("#e63946") : hex("#ffd21f");
    Rgba hair = mom ? hex("#6d4c41") : hex("#ffb74d");
    s.bone("root", "", 0, 0);
    s.bone("hip", "root", 0, hipY);
    s.bone("torso", "hip", 0, 0, 900 * k);
    s.bone("head", "torso", 30 * k, (mom ? 1150 : 620));
    for (const char* side : {"b", "f"}) {
        double x = (side[0] == 'b' ? -50 : 50) * k;
        std::string thigh = std::string("thigh_") + side, shin = std::string("shin_") + side,
                    foot = std::string("foot_") + side;
        s.bone(thigh, "hip", x, 0, half, -90);
        s.bone(shin, thigh, half, 0, half);
        s.bone(foot, "root", x, hipY - legLen);
        // Knees bend forward: the shin turns clockwise from the thigh.
        s.ik(std::string("knee_") + side, thigh, shin, foot, false);
    }
    s.bone("arm_b", "torso", -10 * k, (mom ? 1080 : 560), 520 * k);
    s.bone("arm_f", "torso", 30 * k, (mom ? 1080 : 560), 520 * k);
    s.event("step");
    Rgba shoe = mom ? hex("#3b2a33") : hex("#e91e63");
    // The leg pictures hang from the hip; their upper part follows the thigh, the lower the shin,
    // blending across the knee.
    auto leg = [&](const char* side, Rgba skin) {
        double x = (side[0] == 'b' ? -50 : 50) * k;
        std::string name = std::string("leg_") + side;
        Binding knee = blendUp(std::string("shin_") + side, std::string("thigh_") + side, hipY - legLen * 0.58,
                               hipY - legLen * 0.42);
        s.meshPart(name, "hip", name, x + 20 * k, -legLen / 2 - 30, 170 * k, legLen + 60, limb(skin, shoe, 0.15), 2, 6,
                   knee);
    };
    double torsoY = mom ? 620 : 320, torsoH = mom ? 1240 : 700;
    s.part("arm_b", "arm_b", "arm_b", 0, -250 * k, 130 * k, 540 * k, limb(kSkin.darker(0.9), kSkin.darker(0.9), 0.2));
    leg("b", kSkin.darker(0.9));
    s.meshPart("torso", "torso", "torso", 0, torsoY, (mom ? 560 : 480), torsoH, torso(dress, mom), 2, 4,
               blendUp("hip", "torso", hipY + torsoY - torsoH * 0.25, hipY + torsoY + torsoH * 0.1));
    leg("f", kSkin);
    s.part("head", "head", "head", 20 * k, (mom ? 560 : 260), (mom ? 760 : 600), (mom ? 800 : 620),
           head(true, hair, mom));
    s.part("arm_f", "arm_f", "arm_f", 0, -250 * k, 130 * k, 540 * k, limb(kSkin, kSkin, 0.2));

    // Walking: feet step under IK, arms swing in opposition, the body bobs.
    double c = mom ? 0.8 : 0.6;
    walkCycle(s, "Walking", c, legLen);
    s.rotate("Walking", "arm_f", {{0, -25}, {c / 2, 25}, {c, -25}});
    s.rotate("Walking", "arm_b", {{0, 25}, {c / 2, -25}, {c, 25}});
    s.rotate("Idle", "head", {{0, 0}, {1.0, 4}, {2.0, 0}});
    s.scale("Idle", "torso", {{0, 1, 1}, {1.0, 1.02, 1.03}, {2.0, 1, 1}});
    s.rotate("Idle", "arm_f", {{0, 2}, {1.0, -3}, {2.0, 2}});
    breathe(s, "Idle", "torso", 2.0, 14 * k);
    // Happy: a double hop with both arms up; the feet leave the floor with the hip.
    std::vector<std::tuple<double, double, double>> hop = {
        {0, 0, 0}, {0.25, 0, 120 * k}, {0.5, 0, 0}, {0.75, 0, 120 * k}, {1.0, 0, 0}};
    s.rotate("Happy", "arm_f", {{0, 0}, {0.25, 160}, {0.5, 140}, {0.75, 160}, {1.0, 0}});
    s.rotate("Happy", "arm_b", {{0, 0}, {0.25, 150}, {0.5, 130}, {0.75, 150}, {1.0, 0}});
    s.translate("Happy", "hip", hop);
    s.translate("Happy", "foot_f", hop);
    s.translate("Happy", "foot_b", hop);
    s.rotate("Happy", "head", {{0, 0}, {0.5, 10}, {1.0, 0}});
    if (mom) {
        // Pushing the trolley: both arms reach forward to its handle.
        walkCycle(s, "Walking_2", c, legLen);
        s.rotate("Walking_2", "arm_f", {{0, 55}, {c / 2, 50}, {c, 55}});
        s.rotate("Walking_2", "arm_b", {{0, 50}, {c / 2, 55}, {c, 50}});
        s.rotate("Trolley_Idle", "arm_f", {{0, 55}, {1.0, 52}, {2.0, 55}});
        s.rotate("Trolley_Idle", "arm_b", {{0, 50}, {1.0, 53}, {2.0, 50}});
        s.rotate("Trolley_Idle", "head", {{0, 0}, {1.0, 5}, {2.0, 0}});
        s.scale("Trolley_Idle", "torso", {{0, 1, 1}, {1.0, 1.02, 1.03}, {2.0, 1, 1}});
        breathe(s, "Trolley_Idle", "torso", 2.0, 14);
    }
}

struct FrontBody {
    double f; // size factor
    Rgba vest, hair;
    bool longHair;
    std::vector<int> sleeveItems; // items that have sleeve slots
};

void frontFigure(Rig& s, const FrontBody& b) {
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
            s.part(prefix + std::to_string(n), bone, kind + "_" + std::to_string(n), x, y, w, h,
                   garmentRegion(kind, n));
    };
    std::vector<int> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    s.part("leg_l", "leg_l", "leg", 0, -230 * f, 200 * f, 460 * f, limb(kSkin, kWhite, 0.2));
    s.part("leg_r", "leg_r", "leg", 0, -230 * f, 200 * f, 460 * f, limb(kSkin, kWhite, 0.2));
    garmentSlots("Shoes_L_", "shoe", "leg_l", -10 * f, -360 * f, 240 * f, 170 * f, ten);
    garmentSlots("Shoes_R_", "shoe", "leg_r", 10 * f, -360 * f, 240 * f, 170 * f, ten);
    // The body follows the hip at its waist and the chest above.
    double hipY = 450 * f;
    s.meshPart("body", "body", "body", 0, 230 * f, 620 * f, 560 * f, torso(b.vest, false), 2, 4,
               blendUp("hip", "body", hipY + 40 * f, hipY + 300 * f));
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

void frontAnimations(Rig& s, bool baby) {
    s.rotate("Front_Walking", "leg_l", {{0, 6}, {0.35, -6}, {0.7, 6}});
    s.rotate("Front_Walking", "leg_r", {{0, -6}, {0.35, 6}, {0.7, -6}});
    s.translate("Front_Walking", "hip", {{0, 0, 0}, {0.175, 0, 30}, {0.35, 0, 0}, {0.525, 0, 30}, {0.7, 0, 0}});
    s.rotate("Front_Walking", "arm_l", {{0, -10}, {0.35, 10}, {0.7, -10}});
    s.rotate("Front_Walking", "arm_r", {{0, -10}, {0.35, 10}, {0.7, -10}});
    if (!baby) return;
    s.rotate("Idle", "head", {{0, -3}, {1.0, 3}, {2.0, -3}});
    s.scale("Idle", "body", {{0, 1, 1}, {1.0, 1.03, 1.02}, {2.0, 1, 1}});
    s.rotate("Idle", "arm_l", {{0, -4}, {1.0, 2}, {2.0, -4}});
    s.rotate("Idle", "arm_r", {{0, 4}, {1.0, -2}, {2.0, 4}});
    breathe(s, "Idle", "body", 2.0, 12);
    s.rotate("Happy", "arm_l", {{0, 0}, {0.2, -140}, {0.4, -120}, {0.6, -140}, {0.8, -120}, {1.0, 0}});
    s.rotate("Happy", "arm_r", {{0, 0}, {0.2, 140}, {0.4, 120}, {0.6, 140}, {0.8, 120}, {1.0, 0}});
    s.translate("Happy", "hip", {{0, 0, 0}, {0.25, 0, 90}, {0.5, 0, 0}, {0.75, 0, 90}, {1.0, 0, 0}});
    s.rotate("Funny", "head", {{0, 0}, {0.2, 15}, {0.4, -15}, {0.6, 15}, {0.8, -15}, {1.0, 0}});
    s.rotate("Funny", "body", {{0, 0}, {0.25, 8}, {0.5, -8}, {0.75, 8}, {1.0, 0}});
    s.rotate("Funny", "arm_l", {{0, 0}, {0.25, -70}, {0.5, 0}, {0.75, -70}, {1.0, 0}});
    s.rotate("Funny", "arm_r", {{0, 0}, {0.25, 70}, {0.5, 0}, {0.75, 70}, {1.0, 0}});
}

// An eye's outline as a polygon around (cx, cy): the mask its lid blinks inside.
std::vector<RigPoint> eyeMask(double cx, double cy, double r) {
    std::vector<RigPoint> ring;
    for (int i = 0; i < 12; ++i) {
        double a = 2 * M_PI * i / 12;
        ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return ring;
}

void kitty(Rig& s) {
    Rgba fur = hex("#ffb74d");
    s.bone("root", "", 0, 0);
    s.bone("body", "root", 0, 0, 300);
    s.bone("head", "body", 0, 300);
    s.bone("arm_l", "body", -220, 220, 300);
    s.bone("arm_r", "body", 220, 220, 300);
    s.bone("leg_l", "root", -120, -250, 400);
    s.bone("leg_r", "root", 120, -250, 400);
    s.bone("tail", "root", 200, -200, 400);
    // The head picture (760 x 700 around (0, 330) of the head) has its eyes at 35% and 65% of its
    // width, half way up, 6% of its width across: (-114, 330) and (114, 330), radius 46.
    const double eyeX = 114, eyeY = 330, eyeR = 46;
    s.bone("lid_l", "head", -eyeX, eyeY);
    s.bone("lid_r", "head", eyeX, eyeY);
    auto slots = [&](const std::string& prefix, const std::string& kind, const std::string& bone, double x, double y,
                     double w, double h) {
        for (int n = 1; n <= 10; ++n)
            s.part(prefix + std::to_string(n), bone, kind + "_" + std::to_string(n), x, y, w, h,
                   garmentRegion(kind, n));
    };
    s.part("tail", "tail", "tail", 150, 100, 120, 420, [fur](Canvas& c) {
        c.setLine(3);
        c.roundRect(c.width() * 0.2, 2, c.width() * 0.6, c.height() - 4, c.width() * 0.3, fur);
    });
    s.part("leg_l", "leg_l", "leg", 0, -200, 180, 420, limb(fur, hex("#fff3e0"), 0.22));
    s.part("leg_r", "leg_r", "leg", 0, -200, 180, 420, limb(fur, hex("#fff3e0"), 0.22));
    slots("Shoes_", "shoes", "root", 0, -600, 520, 200);
    s.meshPart("body", "body", "body", 0, 80, 520, 640, torso(fur, false), 2, 4, blendUp("root", "body", -160, 160));
    slots("Bottom_", "bottom", "body", 0, -120, 560, 380);
    s.part("arm_l", "arm_l", "arm", 0, -130, 140, 320, limb(fur, hex("#fff3e0"), 0.25));
    s.part("arm_r", "arm_r", "arm", 0, -130, 140, 320, limb(fur, hex("#fff3e0"), 0.25));
    slots("Top_", "top", "body", 0, 130, 600, 500);
    slots("L_Dress_Hand_", "sleeve", "arm_l", 0, -60, 170, 200);
    slots("R_Dress_Hand_", "sleeve", "arm_r", 0, -60, 170, 200);
    slots("Necklace_", "necklace", "body", 0, 320, 300, 180);
    s.part("head", "head", "head", 0, 330, 760, 700, head(false, fur, false, true));
    // Lids of fur wait above the eyes, outside their masks, and drop over them to blink.
    RegionPaint lid = [fur](Canvas& c) { c.rect(0, 0, c.width(), c.height(), fur); };
    for (const char* side : {"l", "r"}) {
        double x = side[0] == 'l' ? -eyeX : eyeX;
        std::string mask = std::string("eye_mask_") + side, lidSlot = std::string("lid_") + side;
        s.clip(mask, "head", eyeMask(x, eyeY, eyeR), lidSlot);
        s.part(lidSlot, lidSlot, "lid", 0, 2 * eyeR, 2 * eyeR + 8, 2 * eyeR, lid);
        s.translate("idle_Happy", lidSlot, {{0, 0, 0}, {1.0, 0, 0}, {1.08, 0, -2 * eyeR}, {1.16, 0, 0}});
    }
    slots("Goggals_", "goggles", "head", 0, 330, 480, 170);
    slots("Hat_", "cap", "head", 0, 680, 600, 360);
    s.event("blink");
    s.eventKeys("idle_Happy", "blink", {1.0});
    s.rotate("idle_Happy", "head", {{0, -5}, {0.8, 5}, {1.6, -5}});
    s.rotate("idle_Happy", "tail", {{0, -15}, {0.4, 15}, {0.8, -15}, {1.2, 15}, {1.6, -15}});
    // The tail swings round in front of the legs and back behind them.
    s.drawOrder("idle_Happy", {{0.3, "tail", 2}, {0.5, "", 0}, {1.1, "tail", 2}, {1.3, "", 0}});
    s.rotate("idle_Happy", "arm_r", {{0, 0}, {0.4, 120}, {0.8, 90}, {1.2, 120}, {1.6, 0}});
    s.scale("idle_Happy", "body", {{0, 1, 1}, {0.8, 1.03, 1.03}, {1.6, 1, 1}});
    breathe(s, "idle_Happy", "body", 1.6, 12);
}

bool build(const std::string& id, Rig& s) {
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

} // namespace

std::string writeSkeleton(const ManifestEntry& e, const std::string& outDir, int density) {
    Rig rig;
    std::string id = e.recipe.get("id");
    if (!build(id, rig)) return "unknown skeleton '" + id + "'";
    if (density > 1) return rig.writePage(e.name, outDir, density);
    // One export in the older layout, as packs mixing editor versions have.
    return rig.write(e.name, outDir, id == "side_baby" ? ExportForm::V38 : ExportForm::V41);
}

} // namespace tb::assetgen
