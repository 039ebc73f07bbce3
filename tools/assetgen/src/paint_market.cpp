// Pictures of the vegetable market and the food packing hall.
#include "tools/assetgen/src/art.h"
#include "tools/assetgen/src/painters.h"

#include <cmath>

namespace tb::assetgen {
namespace {

// Draws the market and packing hall pictures, using the same scheme as the kitchens: a Recipe
// selects the variant, the Canvas receives it, and nothing is remembered between calls.
// Vegetables, foods and icons come from shared drawing functions, while the code here adds the
// surroundings, names and wrapping. The hall is split into a back, a moving belt and a front piece
// that share one set of design coordinates, so their positions must be changed together. Heights
// grow upwards.
int num(const Recipe& r, const char* key, int fallback = 1) { return static_cast<int>(r.number(key, fallback)); }

std::string vegName(int n) {
    static const char* names[] = {"CARROT", "TOMATO",   "BROCCOLI", "EGGPLANT", "CORN",    "POTATO",
                                  "ONION",  "CABBAGE",  "PEPPER",   "CUCUMBER", "PUMPKIN", "RADISH",
                                  "PEAS",   "MUSHROOM", "GARLIC",   "LETTUCE"};
    // n starts at 1; 0 would index before the array. 17 wraps round to CARROT.
    return names[(n - 1) % 16];
}

void market(Canvas& c, const Recipe&) {
    designSpace(c);
    c.setLine(8);
    c.rect(-140, -120, 1420, 880, hex("#dcedc8"));
    for (int x = -140; x < 1280; x += 160) c.rect(x, 560, 80, 200, hex("#c5e1a5"));
    c.rect(-140, 600, 1420, 60, hex("#4cb944"));
    // Scallops of radius 50 set 100 apart just touch. Their centres lie on the band's lower edge,
    // so half of each hangs below it.
    for (int i = 0; i < 15; ++i) c.circle(-120 + i * 100, 600, 50, i % 2 ? kWhite : hex("#4cb944"));
    // Each y is the surface of a shelf: the board fills the 26 below it and a darker lip the next
    // 10.
    for (double y : {430.0, 275.0, 120.0}) {
        c.rect(-140, y - 26, 1420, 26, hex("#a1662f"));
        c.rect(-140, y - 36, 1420, 10, hex("#7b4a20"));
    }
    c.rect(-140, -120, 1420, 50, hex("#8d6e63"));
}

void vegetable(Canvas& c, const Recipe& r) {
    int n = num(r, "n");
    // Affects both the drawing and the colour of the name, brown when dirty and green when clean.
    bool dirty = r.number("dirty") != 0;
    double w = c.width(), h = c.height();
    c.setLine(6);
    drawVegetable(c, n, w / 2, 38, h * 0.82, dirty);
    c.fitText(vegName(n), w / 2, 18, 26, w * 0.8, dirty ? hex("#6b4423") : hex("#2e7d32"), kWhite, 5);
}

void thoughtBubble(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(6);
    c.circle(w * 0.9, 14, 12, kWhite);
    c.circle(w * 0.8, 44, 20, kWhite);
    // The cloud takes two passes. These circles bring their outlines, including the parts that cut
    // through their neighbours.
    for (auto [x, y, r] : {std::tuple{110.0, 150.0, 80.0},
                           {200.0, 150.0, 80.0},
                           {100.0, 230.0, 75.0},
                           {210.0, 230.0, 80.0},
                           {155.0, 250.0, 70.0}})
        c.circle(x, y, r, kWhite);
    // The same circles again, 3 smaller, which is half the line width of 6. They wipe out the
    // outlines inside the cloud and leave the outer edge. Change a circle in one list and it must
    // change in the other.
    for (auto [x, y, r] : {std::tuple{110.0, 150.0, 77.0},
                           {200.0, 150.0, 77.0},
                           {100.0, 230.0, 72.0},
                           {210.0, 230.0, 77.0},
                           {155.0, 250.0, 67.0}})
        c.circle(x, y, r, kWhite, false);
    // Fills what is left in the middle, between the circles.
    c.circle(155, 190, 90, kWhite, false);
    (void)h;
}

void packing(Canvas& c, const Recipe&) {
    designSpace(c);
    c.setLine(8);
    c.rect(-140, -120, 1420, 880, hex("#d7ccc8"));
    for (int x = -140; x < 1280; x += 100)
        c.lineTo({static_cast<double>(x), -120}, {static_cast<double>(x), 760}, hex("#c8b9b3"), 6);
    // Each pair is a point above a ledge, not the ledge itself: (132, 330) gives a bar from x 2 to
    // 262 and y 200 to 230.
    for (auto [x, y] : {std::pair{132.0, 330.0}, {1008.0, 327.0}, {105.0, 109.0}, {1015.0, 109.0}})
        c.roundRect(x - 130, y - 130, 260, 30, 10, hex("#8d6e63"));
    c.roundRect(827, 430, 180, 110, 20, hex("#4e342e"));
    // The display is left blank; just its caption is part of the picture.
    c.roundRect(842, 445, 150, 80, 12, hex("#1b1b1b"), false);
    c.text("PACKS LEFT", 917, 560, 26, hex("#4e342e"), kWhite, 4);
    for (int i = 0; i < 3; ++i) c.roundRect(-100 + i * 90, 470, 80, 80, 8, hex("#bcaaa4"));
}

void packingFront(Canvas& c, const Recipe&) {
    designSpace(c);
    c.setLine(8);
    // The narrow end spans x 445 to 705, exactly the width of the belt in beltVertical.
    c.polygon({{395, 760}, {755, 760}, {705, 640}, {445, 640}}, hex("#ff8c1a"));
    c.text("FOOD", 575, 700, 40, kWhite, hex("#a0500a"), 5);
    // Spans x 420 to 730, wider than the belt with its rails (435 to 715), so it covers the belt's
    // lower end when laid over it.
    c.roundRect(420, -120, 310, 110, 20, hex("#8d6e63"));
}

void beltVertical(Canvas& c, const Recipe& r) {
    int f = num(r, "frame");
    designSpace(c);
    c.setLine(6);
    c.rect(445, -120, 260, 880, hex("#455a64"));
    // Frame 2 moves the slats by 24, half their pitch of 48, so two alternating frames look like
    // steady motion. Any other frame number draws the first position. The last slats lie past y
    // 760, so the shift leaves no gap at the upper end.
    for (int i = 0; i < 20; ++i) c.rect(455, -120 + i * 48 + (f == 2 ? 24 : 0), 240, 8, hex("#607d8b"));
    c.rect(435, -120, 14, 880, hex("#90a4ae"));
    c.rect(701, -120, 14, 880, hex("#90a4ae"));
}

void packedFood(Canvas& c, const Recipe& r) {
    double s = c.width();
    c.setLine(6);
    drawFood(c, num(r, "n"), s / 2, s / 2, s * 0.9);
}

void packet(Canvas& c, const Recipe& r) {
    int n = num(r, "n");
    bool full = r.number("full") != 0;
    double w = c.width(), h = c.height();
    static const char* cols[] = {"#ffb74d", "#fff176", "#4fc3f7", "#a1887f", "#ffe082", "#f48fb1", "#90caf9"};
    // Seven colours by food number, starting again at 8; n must be 1 or more.
    Rgba col = hex(cols[(n - 1) % 7]);
    c.setLine(8);
    // A full packet has a closed flap and a tick. Otherwise two corner flaps stand up, drawn
    // before the body.
    if (full) {
        c.roundRect(20, 10, w - 40, h - 60, 20, col);
        c.polygon({{20, h - 70}, {w - 20, h - 70}, {w / 2, h - 10}}, col.darker(0.85));
        c.circle(w - 70, 90, 34, hex("#4cb944"));
        icon(c, "tick", w - 70, 90, 60, kWhite);
    } else {
        c.polygon({{20, h - 90}, {70, h - 10}, {120, h - 90}}, col.darker(0.85));
        c.polygon({{w - 20, h - 90}, {w - 70, h - 10}, {w - 120, h - 90}}, col.darker(0.85));
        c.roundRect(20, 10, w - 40, h - 100, 20, col);
    }
    // Common to both states and painted last, so the food badge lies over the packet.
    c.circle(w / 2, h * 0.5, 110, kWhite);
    drawFood(c, n, w / 2, h * 0.5, 190);
}

void labelStrip(Canvas& c, const Recipe& r) {
    double w = c.width(), h = c.height();
    Rgba col = hex(r.get("color", "#ff5da2").c_str());
    c.setLine(5);
    // The radius is half the strip's inner height, which makes the ends half circles.
    c.roundRect(4, 4, w - 8, h - 8, h / 2 - 4, col);
    c.fitText(r.get("text"), w / 2, h / 2, h * 0.5, w * 0.8, kWhite, col.darker(0.5), 5);
}

} // namespace

// belt_vertical also draws in design space, although its name lacks the "scene:" prefix.
void registerMarketPainters(Painters& p) {
    p.add("scene:market", market);
    p.add("vegetable", vegetable);
    p.add("thought_bubble", thoughtBubble);
    p.add("scene:packing", packing);
    p.add("scene:packing_front", packingFront);
    p.add("belt_vertical", beltVertical);
    p.add("packed_food", packedFood);
    p.add("packet", packet);
    p.add("label_strip", labelStrip);
}

} // namespace tb::assetgen
