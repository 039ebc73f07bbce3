// Pictures of the shell: panel buttons, popups, bars, hints, loading and title screens.
#include "tools/assetgen/src/art.h"
#include "tools/assetgen/src/painters.h"

#include <cmath>

namespace tb::assetgen {
namespace {

void roundButton(Canvas& c, const Recipe& r) {
    double s = c.width();
    Rgba col = hex(r.get("color", "#2f80ed").c_str());
    c.circle(s / 2, s / 2 - s * 0.03, s * 0.45, col.darker(0.7), false);
    c.circle(s / 2, s / 2 + s * 0.02, s * 0.44, col);
    c.circle(s / 2, s / 2 + s * 0.02, s * 0.36, col.lighter(0.15), false);
    icon(c, r.get("icon"), s / 2, s / 2 + s * 0.02, s * 0.62, col);
}

void pill(Canvas& c, const Recipe& r) {
    double w = c.width(), h = c.height();
    Rgba col = hex(r.get("color").c_str());
    c.roundRect(4, 2, w - 8, h - 10, h / 2, col.darker(0.7), false);
    c.roundRect(4, 8, w - 8, h - 12, h / 2, col);
    c.fitText(r.get("text"), w / 2, h / 2 + 2, h * 0.42, w * 0.75, kWhite, col.darker(0.5), 6);
}

void toggle(Canvas& c, const Recipe& r) {
    double w = c.width(), h = c.height();
    bool on = r.number("on") != 0;
    Rgba col = on ? hex("#4cb944") : hex("#9e9e9e");
    c.roundRect(4, 4, w - 8, h - 8, h / 2 - 4, col);
    double kx = on ? w - h / 2 : h / 2;
    c.circle(kx, h / 2, h / 2 - 12, kWhite);
    c.text(on ? "ON" : "OFF", on ? w * 0.36 : w * 0.64, h / 2, h * 0.34, kWhite, col.darker(0.5), 4);
}

void popup(Canvas& c, const Recipe& r) {
    double w = c.width(), h = c.height();
    std::string kind = r.get("kind");
    Rgba col = kind == "exit"   ? hex("#e63946")
               : kind == "list" ? hex("#f4c430")
               : kind == "gate" ? hex("#8e5cf7")
                                : hex("#2f80ed");
    c.setLine(10);
    c.roundRect(20, 20, w - 40, h - 40, 60, hex("#fff8e7"));
    // The list's top row is centred 160 below the top edge, so its title band is kept slimmer.
    bool list = kind == "list";
    double band = list ? 84 : 150;
    c.roundRect(20, h - 20 - band, w - 40, band, list ? 42 : 60, col);
    c.rect(20, h - 20 - band, w - 40, list ? 26 : 40, col);
    std::string title = kind == "exit"   ? "LEAVE?"
                        : list           ? "SHOPPING LIST"
                        : kind == "gate" ? "ASK A GROWN-UP"
                                         : "SETTINGS";
    c.fitText(title, w / 2, h - 20 - band / 2, list ? 58 : 80, w * 0.7, kWhite, col.darker(0.5), list ? 8 : 10);
    if (kind == "settings") {
        c.text("SOUND", 480, 360, 60, kInk);
        c.text("MUSIC", 480, 250, 60, kInk);
        c.circle(250, 360, 40, col);
        c.circle(250, 250, 40, hex("#8e5cf7"));
        c.text("S", 250, 360, 40, kWhite, kWhite, 0);
        c.text("M", 250, 250, 40, kWhite, kWhite, 0);
    } else if (kind == "exit") {
        c.fitText("Do you want to leave the mall?", w / 2, 380, 56, w * 0.8, kInk);
    } else if (kind == "gate") {
        // A pale well behind the pad of keys the game lays out.
        c.roundRect(200, 40, w - 400, 390, 40, hex("#efe6ff"), false);
    } else {
        // Column panels behind the rows the hub lays at x 300 / 740 and y 600..360 (90 high, with
        // their tick boxes to the right), ending below the title band.
        for (int i = 0; i < 2; ++i) c.roundRect(120 + i * 440, 296, 420, 356, 30, hex("#fff1c1"), false);
        c.fitText("Visit every shop on your list!", w / 2, 180, 46, w * 0.75, col.darker(0.6));
        for (int i = 0; i < 5; ++i) c.circle(w / 2 - 240 + i * 120, 95, 14, col, false);
    }
}

void bar(Canvas& c, const Recipe& r) {
    double w = c.width(), h = c.height();
    Rgba col = hex(r.get("color").c_str());
    bool vertical = r.number("vertical") != 0;
    double rad = (vertical ? w : h) / 2;
    if (r.get("part") == "back") {
        c.roundRect(3, 3, w - 6, h - 6, rad - 3, col);
        double in = std::min(w, h) * 0.22;
        c.roundRect(in, in, w - 2 * in, h - 2 * in, rad - in, hex("#fff8e7"), false);
    } else {
        // A fill placed at half its own size in its frame (as the game places it) is as large as
        // the frame, with a clear margin of `inset` pixels round the coloured part.
        double in = r.number("inset");
        double fw = w - 2 * in, fh = h - 2 * in, frad = (vertical ? fw : fh) / 2;
        c.roundRect(in + 2, in + 2, fw - 4, fh - 4, frad - 2, col);
        if (vertical) c.roundRect(in + fw * 0.25, in + 8, fw * 0.18, fh - 16, fw * 0.09, col.lighter(0.5), false);
        else c.roundRect(in + 8, in + fh * 0.55, fw - 16, fh * 0.18, fh * 0.09, col.lighter(0.5), false);
    }
}

void hand(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(5);
    Rgba glove = kWhite;
    c.roundRect(w * 0.38, h * 0.45, w * 0.22, h * 0.52, w * 0.11, glove); // index finger up
    c.roundRect(w * 0.2, h * 0.08, w * 0.62, h * 0.48, w * 0.2, glove);   // fist
    for (int i = 0; i < 3; ++i)
        c.lineTo({w * (0.56 + i * 0.08), h * 0.5}, {w * (0.56 + i * 0.08), h * 0.32}, hex("#b0b0b0"), 3);
    c.roundRect(w * 0.06, h * 0.2, w * 0.24, h * 0.16, w * 0.08, glove); // thumb
    c.roundRect(w * 0.22, 2, w * 0.58, h * 0.1, 6, hex("#2f80ed"));      // cuff
}

void ringHint(Canvas& c, const Recipe&) {
    double s = c.width();
    c.ring(s / 2, s / 2, s * 0.42, s * 0.08, hex("#ffd21f"));
    c.ring(s / 2, s / 2, s * 0.42, s * 0.025, hex("#ff8c1a"));
}

void solid(Canvas& c, const Recipe& r) { c.fillAll(hex(r.get("color", "#000000").c_str())); }

void softDot(Canvas& c, const Recipe&) {
    double s = c.width();
    cairo_pattern_t* p = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr(), p);
    cairo_paint(c.cr());
    cairo_pattern_destroy(p);
}

void dot(Canvas& c, const Recipe& r) {
    double s = c.width();
    c.circle(s / 2, s / 2, s * 0.42, hex(r.get("color").c_str()));
}

void rays(Canvas& c, const Recipe&) {
    double s = c.width();
    for (int i = 0; i < 16; ++i) {
        double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        Rgba col = hex(i % 2 ? "#ffe066" : "#ffd21f").alpha(0.85);
        c.polygon({{s / 2 + std::cos(a0) * s * 0.12, s / 2 + std::sin(a0) * s * 0.12},
                   {s / 2 + std::cos(a0) * s * 0.5, s / 2 + std::sin(a0) * s * 0.5},
                   {s / 2 + std::cos(a1) * s * 0.5, s / 2 + std::sin(a1) * s * 0.5},
                   {s / 2 + std::cos(a1) * s * 0.12, s / 2 + std::sin(a1) * s * 0.12}},
                  col, false);
    }
}

void priceTag(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(3);
    c.polygon({{4, 4}, {w - 4, 4}, {w - 4, h - 22}, {w / 2, h - 4}, {4, h - 22}}, hex("#fff3b0"));
    c.circle(w / 2, h - 22, 5, hex("#c8a000"), false);
}

// Particle textures are white so the emitters can tint them.
void pStar(Canvas& c, const Recipe&) { c.star(32, 32, 30, 12, 5, kWhite, false); }
void pSpark(Canvas& c, const Recipe& r) { softDot(c, r); }
void pLeaf(Canvas& c, const Recipe&) {
    c.save();
    c.translate(32, 32);
    c.rotate(35);
    c.ellipse(0, 0, 28, 13, hex("#5cbf4a"));
    c.lineTo({-26, 0}, {26, 0}, hex("#2e7d32"), 3);
    c.restore();
}
void pSmoke(Canvas& c, const Recipe&) {
    for (auto [x, y, rr] : {std::tuple{24.0, 28.0, 18.0}, {40.0, 30.0, 16.0}, {32.0, 40.0, 17.0}})
        c.circle(x, y, rr, kWhite.alpha(0.55), false);
}
void pConfetti(Canvas& c, const Recipe&) { c.rect(8, 14, 32, 20, kWhite); }
void pHeart(Canvas& c, const Recipe&) {
    c.circle(22, 38, 14, kWhite, false);
    c.circle(42, 38, 14, kWhite, false);
    c.polygon({{9, 34}, {55, 34}, {32, 8}}, kWhite, false);
}

void loadingScene(Canvas& c, const Recipe&) {
    double w = c.width();
    c.fillAll(hex("#8fd3ff"));
    c.circle(1150, 720, 90, hex("#ffe066"), false);
    for (auto [x, y] : {std::pair{250.0, 700.0}, {700.0, 760.0}, {1000.0, 620.0}}) {
        c.ellipse(x, y, 110, 40, kWhite, false);
        c.ellipse(x + 50, y + 20, 70, 40, kWhite, false);
    }
    c.rect(0, 0, w, 260, hex("#ffe9b8"));
    for (int i = 0; i < 7; ++i) c.rect(i * 210, 200, 120, 60, hex(i % 2 ? "#ff5da2" : "#2f80ed"));
    c.text("TINDLEBAY MALL", w / 2, 140, 80, hex("#ff8c1a"), kWhite, 14);
}

void basket(Canvas& c, const Recipe& r) {
    int f = static_cast<int>(r.number("frame", 1));
    double w = c.width();
    // One more fruit hops in per frame; the newest one hangs in the air above the basket.
    static const int kinds[] = {2, 1, 9, 4, 5, 11, 2, 8, 1, 6};
    for (int i = 0; i < f; ++i) {
        double x = w * 0.3 + (i % 5) * w * 0.1;
        double y = (i == f - 1) ? 210 + (f % 2) * 30 : 130 + (i / 5) * 40;
        drawVegetable(c, kinds[i], x, y, 70, false);
    }
    c.setLine(6);
    c.polygon({{w * 0.12, 170}, {w * 0.88, 170}, {w * 0.78, 20}, {w * 0.22, 20}}, hex("#ff8c1a"));
    for (int i = 1; i < 6; ++i)
        c.lineTo({w * (0.12 + i * 0.126), 165}, {w * (0.22 + i * 0.093), 25}, hex("#c46a10"), 4);
    c.roundRect(w * 0.08, 160, w * 0.84, 26, 13, hex("#ffb347"));
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, 180, w * 0.36, 0.1, M_PI - 0.1);
    cairo_set_source_rgba(cr, 0.77, 0.42, 0.06, 1);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
}

void marker(Canvas& c, const Recipe&) {
    c.circle(50, 50, 46, hex("#2f80ed"));
    shopIcon(c, 8, 50, 50, 60);
    c.circle(50, 50, 46, kWhite.alpha(0), false);
}

void loadingText(Canvas& c, const Recipe& r) {
    int dots = static_cast<int>(r.number("dots"));
    c.text("Loading", 130, 40, 44, hex("#ff8c1a"), kWhite, 8);
    for (int i = 0; i < dots; ++i) c.circle(240 + i * 26, 22, 8, hex("#ff8c1a"));
}

void titleBack(Canvas& c, const Recipe&) {
    c.fillAll(hex("#8fd3ff"));
    designSpace(c);
    for (auto [x, y] : {std::pair{80.0, 650.0}, {430.0, 590.0}, {1020.0, 660.0}}) {
        c.ellipse(x, y, 120, 42, kWhite, false);
        c.ellipse(x + 60, y + 24, 80, 44, kWhite, false);
    }
    // The lit hall seen through the doorway when the sliding doors open.
    c.rect(740, 205, 350, 340, hex("#ffe9b8"));
    for (int i = 0; i < 4; ++i) c.rect(755 + i * 85, 215, 60, 110, hex(i % 2 ? "#ff5da2" : "#4cb944"));
}

void titleFront(Canvas& c, const Recipe&) {
    designSpace(c);
    c.setLine(8);
    c.rect(-140, -120, 1420, 250, hex("#cfcfcf"));
    c.rect(-140, -120, 1420, 130, hex("#9e9e9e"));
    // Facade with the doorway cut out, so the hall of MS_Back_BG shows when the doors slide.
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, -140, 130, 1420, 420);
    cairo_rectangle(cr, 1090, 205, -350, 340);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(cr, 1, 0.94, 0.8, 1);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    c.rect(-140, 545, 1420, 80, hex("#ff8c1a"));
    for (int i = 0; i < 15; ++i) c.rect(-140 + i * 100, 505, 50, 40, hex(i % 2 ? "#ffffff" : "#e63946"));
    // The sign band shows what the mall sells; the logo above it carries the name. The row ends
    // at x 996, left of where the settings button comes down to the band on 4:3 screens.
    for (int i = 0; i < 7; ++i) {
        static const int shops[] = {1, 2, 3, 4, 5, 6, 8};
        c.circle(660 + i * 52, 585, 24, kWhite);
        shopIcon(c, shops[i], 660 + i * 52, 585, 36);
    }
    for (int i = 0; i < 3; ++i) c.roundRect(60 + i * 220, 250, 170, 220, 16, hex("#bfe9ff"));
}

void glassDoor(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(std::max(4.0, w / 30));
    c.roundRect(4, 4, w - 8, h - 8, 8, hex("#9e9e9e"));
    c.roundRect(w * 0.1, h * 0.06, w * 0.8, h * 0.88, 6, hex("#bfe9ff").alpha(0.9));
    c.lineTo({w * 0.25, h * 0.7}, {w * 0.55, h * 0.9}, kWhite.alpha(0.8), w * 0.06);
    c.roundRect(w * 0.78, h * 0.42, w * 0.08, h * 0.16, 4, hex("#616161"));
}

// A low bush in its pot fills the lowest 130 px of the picture, transparent above. The title
// stands it on its foot; the street hangs it by its middle at y 301, which brings it down to
// y 193..271, below the chin of the mother standing in front of it instead of framing her head.
// The picture is no taller than that needs: on the title the corner pot's box (which the plant
// taps test) stays below the privacy button.
void pot(Canvas& c, const Recipe&) {
    double w = c.width();
    for (int i = 0; i < 5; ++i) {
        c.save();
        c.translate(w / 2, 64);
        c.rotate(-56 + i * 28);
        c.ellipse(0, 32, 20, 32, hex(i % 2 ? "#4cb944" : "#2e8b3a"));
        c.restore();
    }
    c.polygon({{w * 0.22, 64}, {w * 0.78, 64}, {w * 0.68, 4}, {w * 0.32, 4}}, hex("#d2691e"));
    c.roundRect(w * 0.16, 56, w * 0.68, 18, 8, hex("#e07b39"));
}

// The logo lands with its middle at (377, 463) at scale 0.6 and wobbles 6 degrees about it,
// while the mother comes to stand at x 600 with her head at x 550..655 below y 400: the ribbon
// under the name stays within x 240..760 of the picture (x 221..533 on screen), so neither it
// nor the basket hanging from it (at x 648) ever comes in front of her face.
void titleLogo(Canvas& c, const Recipe&) {
    double w = c.width();
    c.setLine(10);
    c.polygon({{240, 60}, {760, 60}, {720, 150}, {760, 240}, {240, 240}, {280, 150}}, hex("#e63946"));
    c.fitText("TINDLEBAY", w / 2, 320, 150, w * 0.9, hex("#ffd21f"), hex("#7a2a10"), 22);
    c.fitText("MALL", w / 2, 150, 100, 380, kWhite, hex("#7a2a10"), 16);
}

void titleBasket(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.lineTo({w / 2, h - 4}, {w * 0.25, h * 0.55}, hex("#7a4a10"), 6);
    c.lineTo({w / 2, h - 4}, {w * 0.75, h * 0.55}, hex("#7a4a10"), 6);
    drawVegetable(c, 2, w * 0.4, h * 0.45, w * 0.27, false);
    drawVegetable(c, 1, w * 0.62, h * 0.42, w * 0.32, false);
    c.polygon({{w * 0.1, h * 0.55}, {w * 0.9, h * 0.55}, {w * 0.78, 8}, {w * 0.22, 8}}, hex("#ff8c1a"));
}

} // namespace

void registerShellPainters(Painters& p) {
    p.add("solid", solid);
    p.add("hand", hand);
    p.add("ring_hint", ringHint);
    p.add("round_button", roundButton);
    p.add("pill", pill);
    p.add("toggle", toggle);
    p.add("popup", popup);
    p.add("bar", bar);
    p.add("soft_dot", softDot);
    p.add("dot", dot);
    p.add("rays", rays);
    p.add("price_tag", priceTag);
    p.add("p_star", pStar);
    p.add("p_spark", pSpark);
    p.add("p_leaf", pLeaf);
    p.add("p_smoke", pSmoke);
    p.add("p_confetti", pConfetti);
    p.add("p_heart", pHeart);
    p.add("scene:loading", loadingScene);
    p.add("basket", basket);
    p.add("marker", marker);
    p.add("loading_text", loadingText);
    p.add("scene:title_back", titleBack);
    p.add("scene:title_front", titleFront);
    p.add("glass_door", glassDoor);
    p.add("pot", pot);
    p.add("title_logo", titleLogo);
    p.add("title_basket", titleBasket);
}

} // namespace tb::assetgen
