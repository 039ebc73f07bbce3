// Pictures of the candy machine: shop, conveyor, gumball machine, buttons, glasses, balls.
#include "tools/assetgen/src/art.h"
#include "tools/assetgen/src/painters.h"

#include <cmath>

namespace tb::assetgen {
namespace {

int num(const Recipe& r, const char* key, int fallback = 1) { return static_cast<int>(r.number(key, fallback)); }

void candyScene(Canvas& c, const Recipe&) {
    designSpace(c);
    c.setLine(8);
    for (int x = -140; x < 1280; x += 70) c.rect(x, -120, 35, 880, hex("#ffd1e6"));
    for (int x = -105; x < 1280; x += 70) c.rect(x, -120, 35, 880, hex("#ffe6f1"));
    c.rect(-140, -120, 1420, 216, hex("#f8bbd0"));
    // The number board around the counter at (209, 426), its caption below it: on a 16:9
    // screen the panel's corner buttons reach down to y 451 over x 1..199.
    c.roundRect(110, 372, 200, 78, 20, hex("#4e342e"));
    c.roundRect(122, 382, 176, 58, 12, hex("#1b1b1b"), false);
    c.text("LEFT", 209, 348, 26, hex("#ad1457"), kWhite, 4);
    c.roundRect(830, 320, 300, 210, 30, hex("#ff5da2"));
    c.text("CANDY", 980, 560, 40, hex("#ad1457"), kWhite, 6);
    for (int i = 0; i < 4; ++i) drawCandyBall(c, -40 + i * 60, 600 + (i % 2) * 40, 24, candyColor(i + 1));
}

void conveyor(Canvas& c, const Recipe& r) {
    int f = num(r, "frame");
    designSpace(c);
    c.setLine(6);
    c.rect(-140, 30, 1420, 66, hex("#455a64"));
    c.rect(-140, 88, 1420, 10, hex("#90a4ae"));
    for (int i = 0; i < 30; ++i) c.circle(-130 + i * 50 + (f == 2 ? 25 : 0), 60, 16, hex("#b0bec5"));
    c.rect(-140, -120, 1420, 150, hex("#37474f"));
}

// The globe picture is centred on the base picture and drawn behind it, so the two share one
// circle of glass: centre 50 above the globe picture's middle (140 up the base), radius 135.
constexpr double kGlobeRise = 50, kGlobeRadius = 135;

void gumball(Canvas& c, const Recipe& r) {
    std::string part = r.get("part");
    double w = c.width(), h = c.height();
    c.setLine(8);
    Rgba red = hex("#e53935");
    if (part == "bottom") {
        // A red body cupping the globe, with a window cut where the glass and its balls show.
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, w / 2, h / 2 + kGlobeRise, kGlobeRadius - 10, 2 * M_PI, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        c.polygon({{30, 4}, {w - 30, 4}, {w - 40, h - 4}, {40, h - 4}}, red);
        cairo_reset_clip(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        c.ring(w / 2, h / 2 + kGlobeRise, kGlobeRadius - 10, 8, red.darker(0.75));
        c.roundRect(w / 2 - 40, 4, 80, 44, 14, hex("#263238")); // chute where balls come out
        c.circle(w / 2 + 120, 34, 22, hex("#ffd21f"));
        c.text("1c", w / 2 + 120, 34, 18, hex("#8d6e00"), kWhite, 0);
    } else if (part == "globe") {
        double cx = w / 2, cy = h / 2 + kGlobeRise;
        c.circle(cx, cy, kGlobeRadius, hex("#e3f2fd").alpha(0.95));
        for (int i = 0; i < 26; ++i) {
            double a = i * 2.4, d = (i % 5 + 1) * kGlobeRadius * 0.15;
            drawCandyBall(c, cx + std::cos(a) * d, cy - kGlobeRadius * 0.15 + std::sin(a) * d * 0.8, w * 0.055,
                          candyColor(i % 6 + 1));
        }
        c.ellipse(cx - kGlobeRadius * 0.5, cy + kGlobeRadius * 0.45, w * 0.06, h * 0.09, kWhite.alpha(0.8), false);
    } else {
        c.roundRect(20, 10, w - 40, h * 0.55, 20, red);
        c.circle(w / 2, h * 0.7, h * 0.22, red);
    }
}

void candyButton(Canvas& c, const Recipe& r) {
    int n = num(r, "n");
    bool pressed = r.number("pressed") != 0;
    double s = c.width();
    Rgba col = candyColor(n);
    c.circle(s / 2, s / 2 - 6, s * 0.45, col.darker(0.6), false);
    c.circle(s / 2, s / 2 + (pressed ? -2 : 6), s * (pressed ? 0.4 : 0.44), pressed ? col.darker(0.85) : col);
    drawCandyBall(c, s / 2, s / 2 + (pressed ? -2 : 6), s * 0.16, kWhite);
    if (pressed) c.ring(s / 2, s / 2, s * 0.47, 6, kWhite.alpha(0.8));
}

// Glass walls, shared with the body plist: outer rim x 10..160, wall 11 px, floor 14 px.
std::vector<Pt> glassOutline(double w, double h) { return {{10, h - 4}, {w - 10, h - 4}, {w - 22, 4}, {22, 4}}; }

void glass(Canvas& c, const Recipe& r) {
    std::string part = r.get("part");
    double w = c.width(), h = c.height();
    c.setLine(5);
    auto outline = glassOutline(w, h);
    if (part == "back") {
        c.polygon(outline, hex("#b3e5fc").alpha(0.7));
    } else if (part == "front") {
        Rgba col = candyColor(num(r, "n"));
        c.polygon(outline, hex("#e1f5fe").alpha(0.25));
        c.rect(18, 40, w - 36, 26, col);
        drawCandyBall(c, w / 2, 53, 18, col);
        c.lineTo({30, h - 20}, {40, 80}, kWhite.alpha(0.8), 6);
    } else {
        c.polygon(outline, hex("#ff00ff").alpha(0.0));
        c.lineTo(outline[0], outline[3], hex("#ff00ff"), 10);
        c.lineTo(outline[1], outline[2], hex("#ff00ff"), 10);
        c.lineTo(outline[2], outline[3], hex("#ff00ff"), 12);
    }
}

void catchArea(Canvas& c, const Recipe&) {
    c.roundRect(3, 3, c.width() - 6, c.height() - 6, 8, hex("#ff00ff").alpha(0.4));
}

void candyBall(Canvas& c, const Recipe& r) {
    int n = num(r, "n", 0);
    double s = c.width();
    c.setLine(2.5);
    if (n == 0) c.circle(s / 2, s / 2, s * 0.45, hex("#ff00ff"));
    else drawCandyBall(c, s / 2, s / 2, s * 0.45, candyColor(n));
}

} // namespace

void registerCandyPainters(Painters& p) {
    p.add("scene:candy", candyScene);
    p.add("conveyor", conveyor);
    p.add("gumball", gumball);
    p.add("candy_button", candyButton);
    p.add("glass", glass);
    p.add("catch_area", catchArea);
    p.add("candy_ball", candyBall);
}

} // namespace tb::assetgen
