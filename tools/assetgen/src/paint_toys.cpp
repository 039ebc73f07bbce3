// Pictures of the toy claw machine.
#include "tools/assetgen/src/art.h"
#include "tools/assetgen/src/painters.h"

#include <cmath>

namespace tb::assetgen {
namespace {

int num(const Recipe& r, const char* key, int fallback = 1) { return static_cast<int>(r.number(key, fallback)); }

void toyshop(Canvas& c, const Recipe&) {
    designSpace(c);
    c.setLine(8);
    c.rect(-140, -120, 1420, 880, hex("#d1c4f9"));
    for (int row = 0; row < 3; ++row) {
        double y = 180 + row * 190;
        c.rect(880, y, 400, 16, hex("#8e5cf7"));
        for (int k = 0; k < 3; ++k) drawToy(c, (row * 3 + k) % 10 + 1, 940 + k * 110, y + 60, 90);
    }
    c.rect(-140, -120, 1420, 160, hex("#9575cd"));
}

void clawBack(Canvas& c, const Recipe&) {
    designSpace(c);
    c.setLine(8);
    c.rect(160, 140, 720, 490, hex("#ede7f6"));
    for (int i = 0; i < 7; ++i) c.star(230 + i * 100, 520 + (i % 2) * 50, 18, 8, 5, hex("#b39ddb"), false);
    c.rect(170, 150, 530, 45, hex("#7e57c2")); // pit floor, top at y 195
    c.rect(700, 150, 12, 230, hex("#5e35b1")); // divider in front of the chute, up to y 380
    c.rect(712, 60, 150, 135, hex("#311b92")); // chute hole
}

void clawFront(Canvas& c, const Recipe&) {
    designSpace(c);
    c.setLine(10);
    Rgba body = hex("#8e5cf7");
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, -140, -120, 1420, 880);
    cairo_rectangle(cr, 870, 140, -700, 480); // the glass window
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    c.roundRect(110, -140, 840, 900, 40, body);
    cairo_reset_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    c.roundRect(300, 650, 440, 90, 30, hex("#ffd21f"));
    c.text("CLAW MACHINE", 520, 695, 44, hex("#7a2a10"), kWhite, 0);
    c.rect(170, 590, 700, 22, hex("#b0bec5")); // carriage rail
    c.roundRect(130, -20, 780, 150, 30, body.darker(0.8));
    c.roundRect(950, 120, 130, 150, 20, hex("#5e35b1")); // prize door where the toy comes out
    c.text("PRIZE", 1015, 285, 28, kWhite, hex("#311b92"), 4);
    c.lineTo({180, 600}, {240, 160}, kWhite.alpha(0.35), 18);
}

void claw(Canvas& c, const Recipe& r) {
    std::string part = r.get("part");
    double w = c.width(), h = c.height();
    Rgba metal = hex("#90a4ae"), dark = hex("#546e7a");
    c.setLine(6);
    double cx = w / 2; // grip point (163, 8)
    if (part == "carriage") {
        c.roundRect(cx - 70, h - 70, 140, 66, 16, hex("#e63946"));
        c.circle(cx - 40, h - 8, 10, dark, false);
        c.circle(cx + 40, h - 8, 10, dark, false);
    } else if (part == "cable") {
        c.lineTo({cx, h - 60}, {cx, 140}, dark, 8);
    } else if (part == "hub") {
        c.circle(cx, 130, 38, hex("#ffd21f"));
    } else {
        bool open = part == "open";
        for (int side = -1; side <= 1; side += 2) {
            double ex = cx + side * (open ? 110 : 26), ey = open ? 30 : 10;
            c.lineTo({cx + side * 20, 110}, {cx + side * (open ? 80 : 56), 70}, metal, 16);
            c.lineTo({cx + side * (open ? 80 : 56), 70}, {ex, ey}, metal, 16);
        }
        c.lineTo({cx, 100}, {cx, 14}, metal, 14);
    }
}

void joystick(Canvas& c, const Recipe& r) {
    std::string part = r.get("part");
    double w = c.width(), h = c.height();
    c.setLine(6);
    if (part == "back") {
        c.roundRect(10, 20, w - 20, h - 40, 40, hex("#37474f"));
        c.text("MOVE", w / 2, h - 45, 26, kWhite, kWhite, 0);
    } else if (part == "stick") {
        c.roundRect(w / 2 - 12, 4, 24, h - 70, 10, hex("#b0bec5"));
        c.circle(w / 2, h - 42, 38, hex("#e63946"));
    } else {
        c.ellipse(w / 2, 40, 70, 26, hex("#263238"));
        c.ellipse(w / 2, 44, 40, 14, hex("#455a64"), false);
        c.polygon({{30, 40}, {60, 60}, {60, 20}}, kWhite);
        c.polygon({{w - 30, 40}, {w - 60, 60}, {w - 60, 20}}, kWhite);
    }
}

// The chute is 140 px wide: at scale 0.6 around x 768 its box spans x 726..810, over the hole
// (x 712..850) and clear of a toy resting against the divider (its box, turned any way, ends
// before x 723), so only a toy that is over the chute meets it.
void chute(Canvas& c, const Recipe& r) {
    double w = c.width(), h = c.height();
    c.setLine(8);
    if (r.get("part") == "back") {
        c.roundRect(10, 10, w - 20, h - 20, 20, hex("#311b92"));
        return;
    }
    c.roundRect(6, h - 70, w - 12, 60, 20, hex("#ffd21f"));
    c.fitText("PRIZE", w / 2, h - 40, 34, w - 40, hex("#7a2a10"), kWhite, 0);
    c.polygon({{w / 2 - 30, h - 100}, {w / 2 + 30, h - 100}, {w / 2, h - 150}}, hex("#ffd21f"));
    c.rect(6, 10, 24, h - 80, hex("#5e35b1"));
    c.rect(w - 30, 10, 24, h - 80, hex("#5e35b1"));
}

void toy(Canvas& c, const Recipe& r) {
    double s = c.width();
    c.setLine(4);
    // Drawn across the whole 100 px picture, so the toy hardly reaches past 48 from the centre
    // (the radius of its body) and its box, turned any way, stays within 71 of its centre.
    drawToy(c, num(r, "n"), s / 2, s / 2, s);
}

} // namespace

void registerToyPainters(Painters& p) {
    p.add("scene:toyshop", toyshop);
    p.add("scene:claw_back", clawBack);
    p.add("scene:claw_front", clawFront);
    p.add("claw", claw);
    p.add("joystick", joystick);
    p.add("chute", chute);
    p.add("toy", toy);
}

} // namespace tb::assetgen
