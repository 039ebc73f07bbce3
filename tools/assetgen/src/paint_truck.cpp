// Pictures of the truck drive: road tiles with delivery bays, vehicles seen from above.
#include "tools/assetgen/src/art.h"
#include "tools/assetgen/src/painters.h"

#include <cmath>

namespace tb::assetgen {
namespace {

// Paints the truck drive's pictures. Each painter reads what it needs from its recipe and draws
// from back to front, so that later shapes cover earlier ones. The registry keeps each painter
// under the id that a recipe names. Coordinates grow upwards from the lower-left corner, and the
// truck and cars face the top of their pictures. The road tile also looks up the table of stops,
// including those of the neighbouring tiles, because a bay can cross a tile edge.
int num(const Recipe& r, const char* key, int fallback = 1) { return static_cast<int>(r.number(key, fallback)); }

// Delivery stops in tile-local coordinates (the tile's lower-left corner is its origin).
struct Stop {
    int tile;
    double x, y;
};
// y is the bay's centre and may lie below its tile: the stop of tile 6 at y -100 has its centre on
// tile 5, and just the top 48 px of its bay show on tile 6.
const Stop kStops[] = {{1, 1032, 414}, {6, 1032, -100}, {7, 704, 106}, {11, 1032, -50}, {13, 596, 296}};

void house(Canvas& c, double x, double y, Rgba col) {
    c.rect(x - 70, y - 60, 140, 120, col);
    c.polygon({{x - 85, y + 50}, {x + 85, y + 50}, {x, y + 110}}, hex("#8d3b2a"));
    c.rect(x - 20, y - 60, 40, 60, hex("#6d4c41"));
}

void tree(Canvas& c, double x, double y) {
    c.circle(x, y, 46, hex("#43a047"));
    c.circle(x - 14, y + 12, 18, hex("#66bb6a"), false);
}

void roadTile(Canvas& c, const Recipe& r) {
    int tile = num(r, "tile");
    double h = c.height();
    c.setLine(6);
    c.fillAll(hex("#8bc34a"));
    // Picture x is layer x plus 132 (290 becomes 422), so the lanes and dividers have to move
    // together.
    c.rect(422, 0, 605, h, hex("#616161")); // four lanes, layer x 290..895
    c.rect(1027, 0, 80, h, hex("#757575")); // bay strip on the right
    c.rect(410, 0, 12, h, kWhite);
    c.rect(1027, 0, 8, h, kWhite);
    // Dividers halfway between the truck's lanes (layer x 433, 580, 740), so a car drawn in a
    // lane keeps clear of them.
    for (double x : {565.0, 712.0, 872.0})
        for (int k = 0; k < 8; ++k) c.rect(x - 5, k * 80 + 20, 10, 40, kWhite);
    // The remainders vary the scenery from tile to tile and also index cols, so tile must not be
    // negative. The second house is two colours further on and so never matches the first.
    static const char* cols[] = {"#ffcc80", "#90caf9", "#f48fb1", "#fff59d", "#b39ddb"};
    house(c, 200, 180 + (tile % 3) * 120, hex(cols[tile % 5]));
    tree(c, 90, 520 - (tile % 2) * 300);
    tree(c, 330, 80 + (tile % 4) * 90);
    tree(c, 1200, 150 + (tile % 3) * 150);
    house(c, 1290, 420 - (tile % 2) * 200, hex(cols[(tile + 2) % 5]));
    // Yellow delivery bays wherever a stop's parked truck lies on this tile.
    for (const Stop& s : kStops) {
        // Moves the stop into this tile's coordinates. The stop of tile 7 (y 106) becomes y 746 on
        // tile 6, so on a 640 px tile the lower 42 px of its bay show at the top.
        double y = s.y;
        if (s.tile == tile + 1) y += 640;
        else if (s.tile == tile - 1) y -= 640;
        else if (s.tile != tile) continue;
        // 150 covers the bay's half height of 148. Tile 8 sees the stop of tile 7 at y -534 and
        // skips it.
        if (y + 150 < 0 || y - 150 > h) continue;
        // The road-coloured inner box is 16 px smaller on each side, which leaves a yellow frame.
        // Bays come after the lanes because some lie across a divider and must cover it.
        c.roundRect(s.x - 82, y - 148, 164, 296, 16, hex("#ffd21f").alpha(0.85));
        c.roundRect(s.x - 66, y - 132, 132, 264, 12, hex("#616161"), false);
        c.text("STOP", s.x, y + 60, 34, hex("#ffd21f"), kInk, 0);
        shopIcon(c, 8, s.x, y - 30, 70);
    }
}

void truckTop(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(6);
    // Wheels go first: the body starts at x 16 and hides their inner 4 px.
    for (double y : {50.0, 200.0}) {
        c.rect(4, y - 20, 16, 40, hex("#212121"));
        c.rect(w - 20, y - 20, 16, 40, hex("#212121"));
    }
    c.roundRect(16, 6, w - 32, h * 0.66, 12, hex("#fff8e7"));
    c.fitText("FOOD", w / 2, h * 0.33, 40, w * 0.7, hex("#2f80ed"));
    // The cab is drawn over the top 6 px of the load box, so no gap shows between them.
    c.roundRect(20, h * 0.66, w - 40, h * 0.32, 24, hex("#e63946"));
    c.roundRect(34, h * 0.8, w - 68, h * 0.12, 10, hex("#bfe9ff"));
}

// A car's picture is 150 wide with its anchor at x 50, and cars start 44..70 left of the truck's
// lanes: drawn 86 wide around x 105 it sits in the truck's lane, between that lane's dividers.
void carTop(Canvas& c, const Recipe& r) {
    static const char* cols[] = {"#e53935", "#1e88e5", "#43a047", "#fdd835"};
    // n counts from 1 and the colours repeat: n 5 gives index 0 again. An n of 0 would give index
    // -1.
    Rgba col = hex(cols[(num(r, "n") - 1) % 4]);
    double h = c.height(), cx = 105, half = 43, x0 = cx - half, x1 = cx + half;
    c.setLine(5);
    for (double y : {60.0, h - 70}) {
        c.rect(x0, y - 20, 12, 40, hex("#212121"));
        c.rect(x1 - 12, y - 20, 12, 40, hex("#212121"));
    }
    c.roundRect(x0 + 6, 20, 2 * half - 12, h - 40, 30, col);
    c.roundRect(x0 + 16, h * 0.56, 2 * half - 32, h * 0.18, 12, hex("#bfe9ff"));
    c.roundRect(x0 + 18, h * 0.22, 2 * half - 36, h * 0.12, 10, hex("#bfe9ff"));
    c.circle(x0 + 18, h - 30, 8, hex("#fff59d"), false);
    c.circle(x1 - 18, h - 30, 8, hex("#fff59d"), false);
}

void deliveryMan(Canvas& c, const Recipe& r) {
    int f = num(r, "frame");
    double w = c.width();
    c.setLine(5);
    // Frames 1 and 2 are mirrored steps. In other frames both legs meet at w / 2 and the second
    // hides the first; frame 3 also swaps the swinging arm for a parcel.
    double swing = f == 1 ? 22 : f == 2 ? -22 : 0;
    c.lineTo({w / 2, 100}, {w / 2 - swing, 10}, hex("#1a237e"), 22);
    c.lineTo({w / 2, 100}, {w / 2 + swing, 10}, hex("#283593"), 22);
    c.roundRect(w / 2 - 34, 90, 68, 90, 20, hex("#2f80ed"));
    c.circle(w / 2, 205, 30, kSkin);
    c.roundRect(w / 2 - 34, 218, 68, 20, 8, hex("#e63946"));
    if (f == 3) {
        c.roundRect(w / 2 + 10, 110, 74, 60, 6, hex("#d7a86e"));
        c.lineTo({w / 2 + 10, 140}, {w / 2 + 84, 140}, hex("#8d6e63"), 5);
    } else {
        c.lineTo({w / 2, 160}, {w / 2 + swing, 100}, kSkin, 14);
    }
}

void bridge(Canvas& c, const Recipe&) {
    double w = c.width();
    c.setLine(8);
    c.rect(0, 60, w, 20, hex("#000000").alpha(0.25));
    c.rect(0, 90, w, 280, hex("#9e9e9e"));
    c.rect(0, 100, w, 260, hex("#616161"));
    // The count is fixed, not taken from w: the last dash ends at x 1410, so a wider picture needs
    // more of them.
    for (int k = 0; k < 18; ++k) c.rect(k * 80 + 10, 226, 40, 8, kWhite);
    for (double y : {90.0, 360.0}) {
        c.rect(0, y - 6, w, 12, hex("#ff8c1a"));
        for (int k = 0; k < 28; ++k) c.rect(k * 50, y - 14, 10, 28, hex("#ff8c1a"));
    }
}

void railTrack(Canvas& c, const Recipe&) {
    double w = c.width();
    c.setLine(6);
    c.rect(0, 90, w, 180, hex("#a1887f"));
    for (int k = 0; k < 60; ++k) c.rect(k * 24, 100, 12, 160, hex("#6d4c41"));
    for (double y : {140.0, 165.0, 195.0, 220.0}) c.rect(0, y - 3, w, 6, hex("#cfd8dc"));
}

void train(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(8);
    for (int k = 0; k < 5; ++k) {
        double x0 = 20 + k * 390;
        c.roundRect(x0, 10, 360, h - 20, 30, k == 4 ? hex("#2e7d32") : hex("#43a047"));
        if (k < 4) c.rect(x0 + 360, h / 2 - 8, 30, 16, hex("#37474f"));
        for (int win = 0; win < 4; ++win) c.roundRect(x0 + 30 + win * 80, h / 2 - 20, 50, 40, 8, hex("#fff59d"), false);
    }
    // Placed from the right edge, while the carriages are placed from the left. It stays on the
    // last carriage (x 1580..1940) for widths from 1710 to 1970.
    c.roundRect(w - 130, 30, 100, h - 60, 40, hex("#ffd21f"));
}

void helicopter(Canvas& c, const Recipe&) {
    double w = c.width();
    c.setLine(12);
    c.rect(w / 2 - 30, 80, 60, 340, hex("#ef6c00"));
    c.rect(w / 2 - 120, 80, 240, 40, hex("#ef6c00"));
    // The body is centred on a fixed x 533 and the tail on w / 2, so they line up at a width of
    // 1066.
    c.ellipse(533, 520, 190, 260, hex("#ff8c1a"));
    c.ellipse(533, 640, 120, 100, hex("#bfe9ff"));
    c.circle(533, 554, 40, hex("#455a64"));
}

void rotor(Canvas& c, const Recipe&) {
    double s = c.width();
    c.setLine(8);
    for (int k = 0; k < 2; ++k) {
        // Each bar runs through the centre and makes two blades. Without save and restore the
        // second pass would add its shift and turn to the first. Both centres come from the width,
        // so the picture must be square.
        c.save();
        c.translate(s / 2, s / 2);
        c.rotate(k * 90 + 20);
        c.roundRect(-s * 0.48, -22, s * 0.96, 44, 22, hex("#37474f").alpha(0.9));
        c.restore();
    }
    c.circle(s / 2, s / 2, 40, hex("#263238"));
}

} // namespace

// The registry is shared with the other painter groups and a repeated id replaces the earlier
// painter, so ids must be unique across all of them.
void registerTruckPainters(Painters& p) {
    p.add("road", roadTile);
    p.add("truck_top", truckTop);
    p.add("car_top", carTop);
    p.add("delivery_man", deliveryMan);
    p.add("bridge", bridge);
    p.add("rail_track", railTrack);
    p.add("train", train);
    p.add("helicopter", helicopter);
    p.add("rotor", rotor);
}

} // namespace tb::assetgen
