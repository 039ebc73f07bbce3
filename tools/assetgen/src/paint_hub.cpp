// Pictures of the store hub: street tiles, shop fronts and signs, entrance lockers, traffic,
// trolleys and the shopping list.
#include "tools/assetgen/src/art.h"
#include "tools/assetgen/src/painters.h"

#include <cmath>

namespace tb::assetgen {
namespace {

// Gives a recipe value as a whole number, cut towards zero, or the fallback when the key is
// missing.
int num(const Recipe& r, const char* key, int fallback = 1) { return static_cast<int>(r.number(key, fallback)); }

Rgba trolleyColor(int n) {
    static const char* c[] = {"#e63946", "#2f80ed", "#4cb944", "#f4c430", "#8e5cf7"};
    // Adding 5 before the remainder keeps the index from going negative for n down to -4. Colours
    // count from 1: n = 1 takes the first, 6 wraps to it again, and 0 takes the last.
    return hex(c[(n - 1 + 5) % 5]);
}

void cityFar(Canvas& c, const Recipe&) {
    double w = c.width();
    c.fillAll(hex("#bfe6ff"));
    static const double hts[] = {320, 420, 260, 500, 380, 300, 460, 340, 280, 400};
    // Ten buildings share the width equally with a gap of 8 at both sides of each. The loop count
    // must match the length of the height table.
    for (int i = 0; i < 10; ++i) {
        double x = i * w / 10;
        c.rect(x + 8, 0, w / 10 - 16, hts[i], hex(i % 2 ? "#9fb8d0" : "#8aa6c1"));
        for (int k = 0; k < 4; ++k) c.rect(x + 30, 40 + k * 70, 30, 36, hex("#e8f4ff"));
    }
}

// Tiles differ in where the clouds sit, and tile 1 also gets the mall entrance. The fixed
// positions assume a width of 1136: eight steps of 142, with pillars at 100 and 1036 mirrored
// about the middle.
void streetTile(Canvas& c, const Recipe& r) {
    int tile = num(r, "tile");
    double w = c.width();
    c.translate(0, 106); // draw in design y: the tile spans -106..746
    c.rect(0, 560, w, 190, hex("#8fd3ff"));
    c.ellipse(300 + tile * 60, 660, 90, 30, kWhite, false);
    c.ellipse(820 - tile * 40, 700, 70, 24, kWhite, false);
    c.rect(0, 130, w, 430, hex("#fff1d6"));
    c.rect(0, 535, w, 25, hex("#e8c99a"));
    for (double x : {100.0, 1036.0}) c.rect(x - 18, 130, 36, 405, hex("#f3ddb5"));
    c.rect(0, 0, w, 130, hex("#cfcfcf"));
    // The ninth line starts at 1136, the right edge, where the first line of a following tile
    // starts too, so the paving carries on across the join.
    for (int i = 0; i <= 8; ++i) c.lineTo({i * 142.0, 0}, {i * 142.0 + 30, 130}, hex("#b5b5b5"), 3);
    c.rect(0, -20, w, 20, hex("#9e9e9e"));
    c.rect(0, -110, w, 90, hex("#5f6368"));
    // Dashes are 80 long with gaps of 62. The last ends at 1104 and the next tile's first starts
    // 30 past the join, which again leaves 62.
    for (int i = 0; i < 8; ++i) c.rect(i * 142.0 + 30, -68, 80, 8, kWhite);
    if (tile == 1) {
        // The mall entrance: a lit doorway behind the two sliding doors.
        c.setLine(8);
        c.rect(95, 320, 440, 270, hex("#ffe9b8"));
        for (int i = 0; i < 4; ++i) c.rect(115 + i * 105, 330, 70, 100, hex(i % 2 ? "#ff5da2" : "#4cb944"));
        c.roundRect(90, 595, 450, 70, 20, hex("#f4c430"));
        c.text("MALL", 315, 630, 44, kWhite, hex("#a07800"), 6);
    }
}

void shopFront(Canvas& c, const Recipe& r) {
    int shop = num(r, "shop");
    int frame = num(r, "frame", 0);
    double w = c.width();
    Rgba col = shopColor(shop);
    c.setLine(8);
    c.roundRect(30, 0, w - 60, 700, 20, col.lighter(0.65));
    c.rect(30, 0, w - 60, 30, col.darker(0.8));
    // Awning with scallops.
    c.rect(30, 560, w - 60, 120, kWhite);
    int stripes = 10;
    double sw = (w - 60) / stripes;
    for (int i = 0; i < stripes; i += 2) c.rect(30 + i * sw, 560, sw, 120, col);
    // Scallops are half a stripe in radius and centred on the awning's lower edge, with the same
    // odd and even colours as the stripes above them.
    for (int i = 0; i < stripes; ++i) c.circle(30 + (i + 0.5) * sw, 560, sw / 2, i % 2 ? kWhite : col);
    bool iconLeft = shop == 6;
    // Roof band: the shop's big icon on the side the sign button does not cover.
    c.roundRect(60, 700, w - 120, 150, 40, col);
    // Shop 6 has its icon on the left and the others on the right.
    double ix = iconLeft ? 230 : w - 230;
    c.circle(ix, 775, 66, kWhite);
    shopIcon(c, shop, ix, 775, 100);
    if (shop == 8) {
        // Window cut out: the cashier cat stands behind it (child at z -1, its middle at (700, 455)
        // and its ears up to y 705), so the window rises through the awning into the roof band.
        cairo_t* cr = c.cr();
        // CLEAR erases what has been painted inside the shape, so wall, awning and roof band all
        // become transparent there and the white passed in has no effect. It must come after those
        // layers, and OVER must be set again or the following shapes would erase as well.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        c.roundRect(440, 220, 520, 530, 30, kWhite, false);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // The counter reaches up to y 240 and so covers the window's lower edge at 220.
        c.roundRect(420, 150, 560, 90, 16, hex("#8d6e63"));
        c.text("PAY HERE", 700, 195, 44, kWhite, hex("#4e342e"), 6);
        for (int i = 0; i < 2; ++i) {
            double x = i ? 1140 : 110;
            c.roundRect(x, 120, 160, 380, 12, hex("#bfe9ff"));
            shopIcon(c, 8, x + 80, 330, 110);
        }
        // Shop 8 is complete here; the goods window and door below would paint over the opening.
        return;
    }
    // Shop window with goods, and the door.
    c.roundRect(100, 110, 650, 420, 20, hex("#bfe9ff"));
    // Eight icons in two rows of four, centred at x 180 to 660 and y 220 and 410, inside the
    // window's 100..750 by 110..530.
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 4; ++k) shopIcon(c, shop, 180 + k * 160, 220 + row * 190, 120);
    c.lineTo({140, 500}, {260, 380}, kWhite.alpha(0.7), 16);
    c.roundRect(w - 420, 0, 300, 500, 20, col.darker(0.85));
    c.roundRect(w - 390, 220, 240, 250, 16, hex("#bfe9ff"));
    c.circle(w - 160, 180, 14, hex("#ffd21f"));
    // Without a frame in the recipe the value is 0 and the picture stays still.
    if (shop == 5 && frame > 0) {
        // Pizza frames: steam puffs climb from the oven and the sign bulbs blink in turn.
        for (int k = 0; k < 3; ++k) {
            // The remainder makes a loop of four frames. In frame 1 the puffs sit at y 570, 630
            // and 690; in frame 2 they are at 630, 690 and 510, the top one having started again
            // from below.
            double y = 600 + ((frame + k) % 4) * 60;
            c.circle(ix - 120 + k * 30, y - 90, 24 + k * 4, kWhite.alpha(0.75), false);
        }
        // One bulb in four is lit, and the lit ones step left with the frame: bulbs 3, 7 and 11 in
        // frame 1, then 2, 6 and 10 in frame 2.
        for (int b = 0; b < 12; ++b)
            c.circle(80 + b * ((w - 160) / 11), 860 - 8, 10, hex((b + frame) % 4 == 0 ? "#fff176" : "#b71c1c"), false);
    }
}

// The hub lays the MALL ENTRANCE sign (330x120 at scale 1) over this front's top-left corner:
// everything left of x 515 and above y 650 is hidden, so the ticket dispenser is a low box
// that ends under the sign's edge; its button and ticket are sprites of their own at (280, 639)
// and (413, 641).
void entrance(Canvas& c, const Recipe&) {
    double w = c.width();
    // The entrance uses number 0 in the shop colour table, which is also the default of shopSign.
    Rgba col = shopColor(0);
    c.setLine(8);
    c.roundRect(20, 100, w - 40, 700, 30, col.lighter(0.55));
    c.roundRect(110, 140, 700, 460, 16, hex("#9e9e9e"));
    // Spans y 584..648, so its top stays just below the 650 where the hub's sign begins.
    c.roundRect(180, 584, 330, 64, 20, hex("#e63946")); // ticket dispenser
    c.roundRect(350, 626, 126, 20, 10, kInk, false);    // ticket slot at (413, 640)
    c.roundRect(560, 640, 380, 110, 30, col);
    c.text("LOCKERS", 750, 695, 48, kWhite, col.darker(0.5), 6);
    c.roundRect(840, 150, 130, 440, 16, hex("#bfe9ff"));
}

void shopSign(Canvas& c, const Recipe& r) {
    int shop = num(r, "shop", 0);
    double w = c.width(), h = c.height();
    Rgba col = shopColor(shop);
    c.setLine(6);
    // The darker plate sits 6 lower than the face, so a strip of it shows along the bottom as
    // thickness.
    c.roundRect(6, 4, w - 12, h - 12, 30, col.darker(0.75), false);
    c.roundRect(6, 10, w - 12, h - 14, 30, col);
    c.circle(62, h / 2 + 3, 44, kWhite);
    shopIcon(c, shop, 62, h / 2 + 3, 70);
    // The name is centred in the space right of the icon. With w = 330 the centre is 206 and the
    // limit 180, so the text stays within 116..296, clear of the disc that ends at 106.
    c.fitText(shopName(shop), 62 + (w - 62) / 2 + 10, h / 2 + 3, 46, w - 150, kWhite, col.darker(0.45), 6);
}

void stopGate(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(5);
    c.roundRect(w * 0.3, 0, w * 0.4, h - 20, 12, kWhite);
    // Six stripes of 32, one every 65, reach from y 30 to 387 whatever the height, so a new
    // picture size needs new numbers.
    for (int i = 0; i < 6; ++i) c.rect(w * 0.3, 30 + i * 65, w * 0.4, 32, hex("#e63946"));
    c.circle(w / 2, h - 30, w * 0.3, hex("#e63946"));
    c.text("STOP", w / 2, h - 30, w * 0.16, kWhite, kWhite, 0);
}

// Leaves a dark spot without an outline where a wheel belongs. The wheel is a picture of its own,
// so moving a hole means moving the wheel placed on it too.
void wheelHole(Canvas& c, Pt p, double r) { c.circle(p.x, p.y, r, hex("#2b2b2b"), false); }

void streetCar(Canvas& c, const Recipe& r) {
    // Only n = 1 gives the car; any other number gives the bus. The wheel holes come last in both
    // because they must cover the body.
    int n = num(r, "n");
    double w = c.width(), h = c.height();
    c.setLine(7);
    if (n == 1) { // small car facing left
        Rgba col = hex("#ffd21f");
        c.roundRect(10, 50, w - 20, 100, 40, col);
        c.polygon({{110, 145}, {170, 215}, {360, 215}, {420, 145}}, col);
        c.polygon({{140, 150}, {185, 200}, {255, 200}, {255, 150}}, hex("#bfe9ff"));
        c.polygon({{275, 150}, {275, 200}, {350, 200}, {390, 150}}, hex("#bfe9ff"));
        c.circle(30, 105, 14, hex("#fff59d"));
        wheelHole(c, {94, 59}, 46);
        wheelHole(c, {386, 61}, 46);
    } else { // bus facing right
        Rgba col = hex("#2f80ed");
        c.roundRect(20, 55, w - 40, h - 70, 40, col);
        for (int i = 0; i < 6; ++i) c.roundRect(60 + i * 120, 170, 95, 100, 12, hex("#bfe9ff"));
        // The white band spans y 120..146, and the lettering below is centred on its middle, 133.
        c.rect(20, 120, w - 40, 26, kWhite);
        c.circle(w - 40, 100, 16, hex("#fff59d"));
        c.text("CITY BUS", w / 2, 133, 22, col.darker(0.6), kWhite, 0);
        wheelHole(c, {237, 60}, 56);
        wheelHole(c, {610, 66}, 56);
    }
    (void)h;
}

void wheel(Canvas& c, const Recipe&) {
    double s = c.width();
    c.circle(s / 2, s / 2, s * 0.46, hex("#333333"));
    c.circle(s / 2, s / 2, s * 0.26, hex("#cfd8dc"));
    for (int i = 0; i < 5; ++i) {
        // The five spokes are 72 degrees apart and end at 0.24 of the size, inside the pale disc
        // of 0.26. All parts share the picture's centre, so the wheel can turn about it without
        // wobbling.
        double a = i * 2 * M_PI / 5;
        c.lineTo({s / 2, s / 2}, {s / 2 + std::cos(a) * s * 0.24, s / 2 + std::sin(a) * s * 0.24}, hex("#78909c"),
                 s * 0.05);
    }
    // Drawn last to cover the point where the spokes meet.
    c.circle(s / 2, s / 2, s * 0.07, hex("#607d8b"));
}

void streetTruck(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(8);
    c.roundRect(10, 60, 520, 360, 20, hex("#fff8e7"));
    // The text is centred on x 270, the middle of the cargo box at 10..530, and held to 440 wide
    // so that it keeps clear of the sides.
    c.fitText("DELIVERY", 270, 280, 70, 440, hex("#2f80ed"), kWhite, 0);
    shopIcon(c, 8, 270, 170, 110);
    c.roundRect(530, 60, 240, 260, 40, hex("#e63946"));
    c.roundRect(580, 180, 150, 110, 20, hex("#bfe9ff"));
    c.circle(750, 110, 16, hex("#fff59d"));
    wheelHole(c, {164, 72}, 62);
    wheelHole(c, {588, 76}, 62);
    (void)w;
    (void)h;
}

void locker(Canvas& c, const Recipe& r) {
    int n = num(r, "n");
    bool open = r.number("open") != 0;
    double w = c.width(), h = c.height();
    c.setLine(5);
    // The open locker uses the same outer box as the closed one, so swapping the pictures does not
    // make it jump. Its door is seen nearly edge-on, as a strip 30 wide on the left.
    if (open) {
        c.roundRect(4, 4, w - 8, h - 8, 10, hex("#37474f"));
        c.rect(16, 20, w - 32, 10, hex("#263238"));
        c.polygon({{4, 4}, {34, 24}, {34, h - 24}, {4, h - 4}}, hex("#f4c430"));
        c.text(std::to_string(n), w / 2 + 10, h / 2, 40, hex("#90a4ae"), kWhite, 0);
        return;
    }
    c.roundRect(4, 4, w - 8, h - 8, 10, hex("#f4c430"));
    // Three vent slits go down from h - 50 in steps of 16.
    for (int i = 0; i < 3; ++i) c.roundRect(30, h - 50 - i * 16, w - 60, 7, 3, hex("#c79a00"), false);
    c.circle(w / 2, h * 0.42, 34, kWhite);
    c.text(std::to_string(n), w / 2, h * 0.42, 40, hex("#2f80ed"), kWhite, 0);
    c.roundRect(w - 30, h * 0.4, 12, 40, 6, hex("#616161"));
}

void ticket(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(4);
    std::vector<Pt> pts{{4, h - 4}, {w - 4, h - 4}};
    // The top corners come first, left then right, and the torn edge is then walked back from
    // right to left, which keeps the outline from crossing itself. Its points alternate between y
    // 14 and 4.
    for (int i = 0; i <= 10; ++i) pts.push_back({w - 4 - i * (w - 8) / 10, (i % 2) ? 4.0 : 14.0});
    c.polygon(pts, hex("#fff3b0"));
    c.rect(10, h - 26, w - 20, 10, hex("#e63946"));
}

void handBag(Canvas& c, const Recipe& r) {
    int n = num(r, "n");
    static const char* cols[] = {"#e63946", "#2f80ed", "#8e5cf7", "#14b8a6", "#ff8c1a"};
    // Expects n to start at 1; 6 wraps round to the first colour.
    Rgba col = hex(cols[(n - 1) % 5]);
    double w = c.width(), h = c.height();
    c.setLine(5);
    cairo_t* cr = c.cr();
    // Without a fresh path, cairo would draw a line from an earlier point to the start of the
    // handle's arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h * 0.62, w * 0.26, 0, M_PI);
    cairo_set_source_rgba(cr, col.darker().r, col.darker().g, col.darker().b, 1);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    c.roundRect(8, 6, w - 16, h * 0.6, 20, col);
    c.rect(8, h * 0.4, w - 16, 10, col.lighter(0.4));
    c.circle(w / 2, h * 0.44, 9, hex("#ffd21f"));
}

void reachHand(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(6);
    // The sleeve runs to w + 4, past the right edge, so its rounded end is cut off and the arm
    // seems to come from outside the picture. Cuff, hand, fingers and thumb follow in that order,
    // each over the one before.
    c.roundRect(200, h * 0.28, w - 196, h * 0.44, 30, hex("#2f80ed"));
    c.roundRect(190, h * 0.24, 40, h * 0.52, 14, kWhite);
    c.roundRect(40, h * 0.3, 170, h * 0.42, 50, kSkin);
    for (int i = 0; i < 4; ++i) c.roundRect(6, h * (0.32 + i * 0.1), 70, h * 0.085, 16, kSkin);
    c.roundRect(100, h * 0.66, 60, h * 0.22, 20, kSkin);
}

void sidePanel(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(8);
    c.roundRect(10, 10, w - 20, h - 20, 40, hex("#fff8e7"));
    // The title bar ends at h - 10 and has the same corner radius as the panel, so their top
    // corners line up.
    c.roundRect(10, h - 90, w - 20, 80, 40, hex("#f4c430"));
    c.text("MY LIST", w / 2, h - 50, 44, kWhite, hex("#a07800"), 6);
}

void sideTab(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(6);
    c.roundRect(6, 6, w - 12, h - 12, 40, hex("#f4c430"));
}

void arrow(Canvas& c, const Recipe&) {
    double s = c.width();
    c.circle(s / 2, s / 2, s * 0.44, hex("#2f80ed"));
    icon(c, "arrow", s / 2, s / 2, s * 0.7, hex("#2f80ed"));
}

void counterBox(Canvas& c, const Recipe&) {
    c.setLine(4);
    c.roundRect(4, 4, c.width() - 8, c.height() - 8, 14, kWhite);
}

void listRow(Canvas& c, const Recipe& r) {
    int shop = num(r, "shop");
    double w = c.width(), h = c.height();
    Rgba col = shopColor(shop);
    c.setLine(5);
    c.roundRect(4, 4, w - 8, h - 8, 26, col.lighter(0.7));
    c.circle(46, h / 2, 34, col);
    shopIcon(c, shop, 46, h / 2, 52);
    // Laid out like shopSign. With w = 400 the centre is 229 and the limit 290, so the name stays
    // within 84..374, to the right of the disc that ends at 80.
    c.fitText(shopName(shop), 46 + (w - 46) / 2 + 6, h / 2, 40, w - 110, col.darker(0.6));
}

void tickBox(Canvas& c, const Recipe&) {
    c.setLine(5);
    c.roundRect(6, 6, c.width() - 12, c.height() - 12, 10, kWhite);
}

void tick(Canvas& c, const Recipe&) {
    icon(c, "tick", c.width() / 2, c.height() / 2, c.width() * 0.95, hex("#2e9e3a"));
}

void trolleyTrack(Canvas& c, const Recipe& r) {
    int f = num(r, "frame");
    double w = c.width(), h = c.height();
    c.setLine(6);
    // Laid at y -10 with a vertical scale of 0.6, its top (y 206) meets the carousel trolleys' wheels.
    c.roundRect(4, 20, w - 8, h - 34, 30, hex("#546e7a"));
    c.rect(4, h - 50, w - 8, 22, hex("#90a4ae"));
    for (int i = 0; i < 24; ++i) {
        // Rollers are 60 apart and frame 2 moves them by 30, half a step, so two frames are enough
        // for an endless roll.
        double x = 30 + i * 60 + (f == 2 ? 30 : 0);
        // Leaves out rollers that would be centred less than 20 from the right edge or beyond it.
        if (x < w - 20) c.circle(x, 55, 16, hex("#cfd8dc"));
    }
}

// Both parts share one 520x440 frame. The basket's floor is at y 150, where the hub stands its
// bags; the wheels end at y 70, so the transparent strip below them keeps the trolley level with
// the mother's soles when it hangs on her skeleton.
void trolley(Canvas& c, const Recipe& r) {
    int n = num(r, "n");
    // Any part other than "up" draws the back half with wheels and handle. Goods belong between
    // the two pictures, so the front half has to stay mostly transparent.
    bool up = r.get("part") == "up";
    Rgba col = trolleyColor(n);
    Rgba steel = hex("#78909c");
    c.setLine(6);
    if (!up) {
        c.lineTo({150, 150}, {135, 96}, steel, 12);
        c.lineTo({440, 150}, {425, 96}, steel, 12);
        c.lineTo({110, 110}, {460, 110}, steel, 12);
        c.lineTo({90, 420}, {20, 440}, steel, 14);
        c.roundRect(4, 410, 50, 28, 12, col); // handle grip
        c.circle(135, 94, 24, hex("#333333"));
        c.circle(425, 94, 24, hex("#333333"));
        // The basket narrows from x 90..500 at the top to 140..450 at its floor. The wires of both
        // halves repeat these numbers, so a change here has to be made there too.
        c.polygon({{90, 420}, {500, 420}, {450, 150}, {140, 150}}, col.lighter(0.7));
        // The far side's wires, seen through the goods' gaps.
        for (int i = 1; i < 6; ++i) {
            // Runs over the five inner sixths, as the polygon already has its two sides. A wire
            // joins points at the same share of the top and the floor: t = 1/6 goes from about 158
            // down to 192, while t = 1/2 is upright at 295.
            double t = i / 6.0;
            c.lineTo({90 + t * 410, 420}, {140 + t * 310, 150}, col.lighter(0.45), 4);
        }
        return;
    }
    // Front grid: thin wires with wide transparent gaps, so the goods behind show.
    cairo_t* cr = c.cr();
    // Sets colour, width and cap again for each stroke, so a wire does not depend on what was
    // drawn before it.
    auto wire = [&](Pt a, Pt b, double width) {
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_set_source_rgba(cr, col.r, col.g, col.b, 1);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    };
    for (int i = 0; i <= 5; ++i) {
        // Steps in fifths with both ends included, so the first and last wires are the basket's
        // sides and are drawn thicker.
        double t = i / 5.0;
        wire({90 + t * 410, 420}, {140 + t * 310, 150}, i == 0 || i == 5 ? 8 : 5);
    }
    for (int k = 0; k <= 3; ++k) {
        // Crosswires widen with height to meet the slanted sides: y 150 spans 140..450, y 240
        // about 123..467, and y 420 spans 90..500. The floor wire is the thick one.
        double t = k / 3.0, y = 150 + t * 270;
        wire({140 - t * 50, y}, {450 + t * 50, y}, k == 0 ? 8 : 5);
    }
    // Drawn last so that it covers the wires' upper ends at y 420.
    c.roundRect(80, 404, 430, 22, 11, col.darker(0.85)); // rim
}

} // namespace

// A recipe's first word selects a painter through these names. Some painters read further keys
// such as shop, frame, n, part or open, and fall back to a default when one is missing.
void registerHubPainters(Painters& p) {
    p.add("scene:city_far", cityFar);
    p.add("street", streetTile);
    p.add("shop_front", shopFront);
    p.add("entrance", entrance);
    p.add("shop_sign", shopSign);
    p.add("stop_gate", stopGate);
    p.add("street_car", streetCar);
    p.add("wheel", wheel);
    p.add("street_truck", streetTruck);
    p.add("locker", locker);
    p.add("ticket", ticket);
    p.add("hand_bag", handBag);
    p.add("reach_hand", reachHand);
    p.add("side_panel", sidePanel);
    p.add("side_tab", sideTab);
    p.add("arrow", arrow);
    p.add("counter_box", counterBox);
    p.add("list_row", listRow);
    p.add("tick_box", tickBox);
    p.add("tick", tick);
    p.add("trolley_track", trolleyTrack);
    p.add("trolley", trolley);
}

} // namespace tb::assetgen
