// Pictures of the checkout counter: room, belt, scanner, register, drawer, bill, notes, bags.
#include "tools/assetgen/src/art.h"
#include "tools/assetgen/src/painters.h"

#include <cmath>

namespace tb::assetgen {
namespace {

// Reads a recipe number as an int, cutting off any fraction. A missing key gives the fallback,
// which is 1 unless the caller passes another.
int num(const Recipe& r, const char* key, int fallback = 1) { return static_cast<int>(r.number(key, fallback)); }

// Shared by note and drawer so that a value has the same colour in both. The drawer's 50 takes the
// default colour.
Rgba noteColor(int value) {
    switch (value) {
    case 1: return hex("#43a047");
    case 5: return hex("#1e88e5");
    case 10: return hex("#fb8c00");
    default: return hex("#8e24aa");
    }
}

void checkoutBack(Canvas& c, const Recipe&) {
    c.fillAll(hex("#8fd3ff"));
    designSpace(c);
    c.rect(-140, -120, 1420, 420, hex("#cfcfcf"));
    // The six blocks run from x 150 to 660 with tops at 460, 500 and 540 in turn, which fills the
    // width of the doorway that checkout leaves open at x 200..640.
    for (int i = 0; i < 6; ++i) c.rect(150 + i * 90, 300, 60, 160 + (i % 3) * 40, hex(i % 2 ? "#ffb74d" : "#81c784"));
}

void checkout(Canvas& c, const Recipe&) {
    designSpace(c);
    c.setLine(8);
    cairo_t* cr = c.cr();
    // Both rectangles must be in one path. The second runs leftwards from 640 to 200, and the
    // even-odd rule leaves the area inside both unpainted, so the doorway stays see-through.
    cairo_rectangle(cr, -140, 150, 1420, 610);
    cairo_rectangle(cr, 640, 320, -440, 290); // the entrance doorway behind the sliding doors
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Rgba wall = hex("#d6e9ff");
    cairo_set_source_rgba(cr, wall.r, wall.g, wall.b, 1);
    cairo_fill(cr);
    // The fill rule stays set in the cairo context, so it is put back before anything else is
    // drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    c.rect(-140, 610, 1420, 40, hex("#2f80ed"));
    c.text("CHECKOUT", 900, 630, 34, kWhite, hex("#1a4c99"), 5);
    c.rect(-140, -120, 1420, 270, hex("#b0bec5"));
    for (int i = 0; i < 12; ++i) c.lineTo({-140 + i * 130.0, -120}, {-100 + i * 130.0, 150}, hex("#90a4ae"), 4);
    // The posts cover x 187..203 and 637..653, hiding the raw edges of the doorway at 200 and 640.
    for (double x : {195.0, 645.0}) c.rect(x - 8, 315, 16, 300, hex("#90a4ae"));
    // Price display on the wall behind the register (the label sits at (1026, 332)).
    c.roundRect(920, 290, 220, 90, 18, hex("#263238"));
    c.roundRect(934, 302, 192, 66, 10, hex("#0b3d3a"), false);
    c.lineTo({1030, 290}, {1030, 200}, hex("#607d8b"), 10);
}

// Two pictures that fit together: the table leaves y 170..222 empty between its body and its top
// strip, and the belt fills 170..224. Any part other than "table" draws the belt.
void beltTable(Canvas& c, const Recipe& r) {
    double w = c.width();
    c.setLine(6);
    if (r.get("part") == "table") {
        c.roundRect(10, 0, w - 20, 170, 16, hex("#78909c"));
        c.rect(10, 150, w - 20, 20, hex("#546e7a"));
        c.roundRect(0, 222, w, 18, 8, hex("#546e7a"));
        for (int i = 0; i < 4; ++i) c.roundRect(80 + i * 300, 30, 180, 90, 12, hex("#90a4ae"), false);
        return;
    }
    int f = num(r, "frame");
    c.rect(0, 170, w, 54, hex("#37474f"));
    for (int i = 0; i < 30; ++i) {
        // Slats are 44 apart and frame 2 moves them by 22, half a step, so swapping the two frames
        // reads as motion.
        double x = i * 44 + (f == 2 ? 22 : 0);
        c.rect(x, 176, 10, 42, hex("#546e7a"));
    }
}

// "back" is the far wall alone, so goods can be placed between it and the front. "whole" adds
// handles and goods, and any other part gives the plain front.
void shoppingBag(Canvas& c, const Recipe& r) {
    std::string part = r.get("part");
    double w = c.width(), h = c.height();
    Rgba paper = hex("#d7a86e");
    c.setLine(8);
    if (part == "back") {
        c.polygon({{w * 0.06, h * 0.1}, {w * 0.94, h * 0.1}, {w * 0.9, h * 0.9}, {w * 0.1, h * 0.9}},
                  paper.darker(0.75));
        return;
    }
    // Handles and goods are drawn before the front panel, which then covers their lower ends.
    if (part == "whole") {
        c.lineTo({w * 0.3, h * 0.8}, {w * 0.5, h * 0.98}, paper.darker(0.6), 10);
        c.lineTo({w * 0.7, h * 0.8}, {w * 0.5, h * 0.98}, paper.darker(0.6), 10);
        shopIcon(c, 3, w * 0.35, h * 0.82, w * 0.3);
        shopIcon(c, 4, w * 0.62, h * 0.84, w * 0.3);
    }
    c.polygon({{w * 0.04, 6}, {w * 0.96, 6}, {w * 0.9, h * 0.8}, {w * 0.1, h * 0.8}}, paper);
    c.rect(w * 0.1, h * 0.7, w * 0.8, h * 0.06, paper.darker(0.85));
    c.circle(w / 2, h * 0.38, w * 0.2, kWhite);
    shopIcon(c, 8, w / 2, h * 0.38, w * 0.28);
    c.fitText("TINDLEBAY", w / 2, h * 0.12, h * 0.08, w * 0.7, hex("#5d4037"));
}

void scanner(Canvas& c, const Recipe& r) {
    bool lit = r.number("lit") != 0;
    double w = c.width(), h = c.height();
    c.setLine(7);
    c.roundRect(w * 0.35, 10, w * 0.5, 60, 20, hex("#455a64"));
    c.roundRect(w * 0.5, 50, w * 0.2, h * 0.5, 14, hex("#546e7a"));
    // The head is drawn around its own origin, so it tilts about the point (0.5w, 0.72h). The
    // restore must come before the label, or the text would be tilted and shifted as well.
    c.save();
    c.translate(w * 0.5, h * 0.72);
    c.rotate(20);
    c.roundRect(-w * 0.42, -50, w * 0.7, 100, 40, hex("#37474f"));
    c.roundRect(-w * 0.42, -36, 50, 72, 14, lit ? hex("#ff1744") : hex("#5d0f1a"));
    c.restore();
    c.text("SCAN", w * 0.58, h * 0.72 + 24, 26, kWhite, kWhite, 0);
}

void scannerLight(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    Pt o{w * 0.9, h * 0.88};
    // Five thin triangles share the tip o. At the left edge they are 0.04h wide and start 0.08h
    // apart, the first at 0.10h..0.14h and the last at 0.42h..0.46h, so the gaps are as wide as
    // the rays.
    for (int i = 0; i < 5; ++i)
        c.polygon({o, {4, h * 0.1 + i * h * 0.08}, {4, h * 0.14 + i * h * 0.08}}, hex("#ff1744").alpha(0.55), false);
}

// Only the body follows the picture's width. The printer, keys and display sit at fixed points, so
// a different size needs new numbers here.
void registerBody(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(8);
    c.roundRect(60, 10, w - 70, 390, 26, hex("#607d8b"));
    c.roundRect(90, 380, 180, 170, 20, hex("#455a64")); // receipt printer
    c.roundRect(120, 520, 120, 14, 6, kInk, false);
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 4; ++k) c.roundRect(300 + k * 65, 120 + row * 70, 50, 50, 10, hex("#eceff1"));
    c.roundRect(300, 330, 250, 50, 10, hex("#263238"));
    (void)h;
}

void drawer(Canvas& c, const Recipe& r) {
    int frame = num(r, "frame", 2);
    double w = c.width();
    c.setLine(6);
    // Frames run from 2, closed, to 5, fully open: open becomes 0, 1/3, 2/3 and 1, and the tray's
    // top edge is at y 90, about 147, about 203 and 260.
    double open = (frame - 2) / 3.0;
    double top = 90 + open * 170;
    // The tray goes first because the drawer front, up to y 96, has to cover its lower edge at y
    // 80.
    if (frame > 2) {
        c.roundRect(40, 80, w - 80, top - 80, 14, hex("#cfd8dc"));
        if (frame == 5) {
            struct Slot {
                double x, y;
                int v;
            };
            // The first item names its type so that the type of the whole list can be deduced; the
            // rest may then be bare braces.
            for (Slot s : {Slot{158, 147, 5}, {308, 125, 1}, {250, 233, 10}, {395, 217, 50}}) {
                c.roundRect(s.x - 62, s.y - 36, 124, 72, 10, noteColor(s.v).lighter(0.6));
                c.text(std::to_string(s.v), s.x, s.y, 30, noteColor(s.v).darker(0.7));
            }
        }
    }
    c.roundRect(10, 0, w - 20, 96, 16, hex("#546e7a"));
    c.roundRect(w / 2 - 50, 34, 100, 24, 10, hex("#b0bec5"));
}

void keyButton(Canvas& c, const Recipe& r) {
    bool pressed = r.number("pressed") != 0;
    double w = c.width(), h = c.height();
    Rgba col = hex(r.get("color").c_str());
    if (pressed) col = col.darker(0.8);
    // The dark base stays at y 4 while the face sits at 14. Pressed, the face drops to 4 and
    // covers the base exactly, and the text follows because it is placed from the same lift.
    double lift = pressed ? 4 : 14;
    c.setLine(5);
    c.roundRect(6, 4, w - 12, h - 20, 20, col.darker(0.6), false);
    c.roundRect(6, lift, w - 12, h - 20, 20, col);
    c.fitText(r.get("text"), w / 2, lift + (h - 20) / 2, h * 0.34, w * 0.8, kWhite, col.darker(0.5), 5);
}

void receipt(Canvas& c, const Recipe& r) {
    int f = num(r, "frame");
    double w = c.width(), h = c.height();
    // The paper hangs from a fixed top edge and grows downwards over seven frames. With h = 300 it
    // is 40 long in frame 1 and 280 in frame 7.
    double len = (h - 20) * f / 7.0;
    c.setLine(4);
    std::vector<Pt> paper{{20, h - 10}, {w - 20, h - 10}};
    double y0 = h - 10 - len;
    // The torn edge is walked from right to left, following on from the top right corner, so the
    // outline does not cross itself.
    for (int i = 0; i <= 8; ++i) paper.push_back({w - 20 - i * (w - 40) / 8, y0 + ((i % 2) ? 0 : 8)});
    c.polygon(paper, kWhite);
    // Printed lines stop 30 above the torn edge. With h = 300, frame 1 has none and frame 2 has
    // one, at y 260.
    for (double y = h - 40; y > y0 + 30; y -= 34) c.lineTo({40, y}, {w - 40, y}, hex("#b0bec5"), 6);
    if (f == 7) c.text("TOTAL", w / 2, y0 + 34, 30, hex("#e63946"));
}

void note(Canvas& c, const Recipe& r) {
    int v = num(r, "value");
    double w = c.width(), h = c.height();
    Rgba col = noteColor(v);
    c.setLine(5);
    c.roundRect(4, 4, w - 8, h - 8, 12, col);
    c.roundRect(14, 14, w - 28, h - 28, 8, col.lighter(0.35), false);
    c.ellipse(w / 2, h / 2, h * 0.36, h * 0.3, col.lighter(0.7));
    c.text(std::to_string(v) + "$", w / 2, h / 2, h * 0.36, col.darker(0.6));
    c.text(std::to_string(v), 30, h - 28, 22, kWhite, kWhite, 0);
    c.text(std::to_string(v), w - 30, 28, 22, kWhite, kWhite, 0);
}

void goodsBag(Canvas& c, const Recipe& r) {
    int shop = num(r, "shop");
    double w = c.width(), h = c.height();
    c.setLine(7);
    // Goods peek out of the bag's mouth.
    for (int i = 0; i < 3; ++i) shopIcon(c, shop, w * (0.3 + i * 0.2), h * 0.78, w * 0.3);
    // The bag is drawn over the goods, so just their upper parts show above its mouth.
    drawBag(c, w / 2, 8, w * 0.9, h * 0.72, shopColor(shop), shop);
    c.fitText(shopName(shop), w / 2, 40, 40, w * 0.75, kWhite, shopColor(shop).darker(0.5), 5);
}

} // namespace

// The names are the first words of manifest recipes, so renaming one means changing the manifest
// lines that use it.
void registerCheckoutPainters(Painters& p) {
    p.add("scene:checkout_back", checkoutBack);
    p.add("scene:checkout", checkout);
    p.add("belt_table", beltTable);
    p.add("shopping_bag", shoppingBag);
    p.add("scanner", scanner);
    p.add("scanner_light", scannerLight);
    p.add("register", registerBody);
    p.add("drawer", drawer);
    p.add("key_button", keyButton);
    p.add("receipt", receipt);
    p.add("note", note);
    p.add("goods_bag", goodsBag);
}

} // namespace tb::assetgen
