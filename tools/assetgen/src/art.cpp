/*
 * Paints the asset pack's icons, food, toys, vegetables and clothes as flat vector shapes on a
 * Canvas, mixing its helpers with direct calls on its cairo context. Coordinates grow upward, so a
 * larger y is higher in the picture, and nearly all sizes are fractions of the size passed in, so
 * a drawing scales as a whole. Later shapes cover earlier ones, so the order of the calls is part
 * of each picture. The drawings reuse one another: a bag carries a shop's icon, and some shop
 * icons are a vegetable or a burger. The canvas is the shared state; transforms and the operator
 * are put back after use, while cairo's source colour and line width are left as last set.
 */
#include "tools/assetgen/src/art.h"

#include <cmath>
#include <vector>

namespace tb::assetgen {

const Rgba kInk = hex("#3b2a33");
const Rgba kWhite = hex("#ffffff");
const Rgba kSkin = hex("#f6c9a0");

// The shop numbers are 1 to 6 and 8; 7 and every other value fall through to the entrance yellow.
// shopName and shopIcon switch on the same numbers with the same fallback, so a new shop needs a
// case in all three. shopIcon repeats several of these colours as its own literals, which do not
// follow a change made here.
Rgba shopColor(int shop) {
    switch (shop) {
    case 1: return hex("#ff5da2");
    case 2: return hex("#8e5cf7");
    case 3: return hex("#4cb944");
    case 4: return hex("#ff8c1a");
    case 5: return hex("#e63946");
    case 6: return hex("#14b8a6");
    case 8: return hex("#2f80ed");
    default: return hex("#f4c430");
    }
}

std::string shopName(int shop) {
    switch (shop) {
    case 1: return "CANDY";
    case 2: return "TOYS";
    case 3: return "VEGGIES";
    case 4: return "BURGER";
    case 5: return "PIZZA";
    case 6: return "CLOTHES";
    case 8: return "CHECKOUT";
    default: return "ENTRANCE";
    }
}

// Colours 1 to 6 are the candies and entry 0 is grey, which also serves every number outside the
// table: 3 gives "#ffd21f", while 9 and -1 both give "#b0b0b0".
Rgba candyColor(int n) {
    static const char* c[] = {"#b0b0b0", "#e8333a", "#ff8a1f", "#ffd21f", "#43c24a", "#2f7df0", "#9b4ee8"};
    return hex(c[(n >= 0 && n <= 6) ? n : 0]);
}

// Garments are numbered from 1 and the ten colours repeat, so 1 and 11 share the first entry.
Rgba garmentColor(int n) {
    static const char* c[] = {"#e8333a", "#ff8a1f", "#f2c81f", "#7bc043", "#2fa8c8",
                              "#8f5ee8", "#ff5da2", "#c0392b", "#f39c6b", "#b8860b"};
    // Adding 100 keeps the remainder from going negative for n down to -99, since C++ gives a
    // negative remainder for a negative left side. For n = 0 the sum is 99 and the index 9, the
    // last colour; for n = 11 it is 110 and the index 0.
    return hex(c[(n - 1 + 100) % 10]);
}

// Draws a white symbol centred on (cx, cy) in a box of about s by s. In most symbols col paints
// the details that should look cut out, such as a door or a hub, so it works best as the colour of
// the ground behind the icon; the tick is the exception and is stroked in col itself. A name that
// matches no branch draws nothing and reports nothing.
void icon(Canvas& c, const std::string& name, double cx, double cy, double s, Rgba col) {
    Rgba w = kWhite;
    // Strokes keep a floor of 3 so that small icons stay readable: s = 20 would give 1.8 and gets
    // 3, s = 100 gets 9.
    double lw = std::max(3.0, s * 0.09);
    if (name == "gear") {
        for (int i = 0; i < 8; ++i) {
            // Each tooth is drawn upright and turned about the centre, eight steps of 45 degrees
            // making the full circle. The save and restore pair keeps one tooth's shift and turn
            // from adding to the next one's.
            c.save();
            c.translate(cx, cy);
            c.rotate(i * 45);
            c.roundRect(-s * 0.09, s * 0.22, s * 0.18, s * 0.2, s * 0.03, w, false);
            c.restore();
        }
        // The teeth run from 0.22s to 0.42s from the centre, so this disc of radius 0.3s covers
        // their inner ends and leaves 0.12s showing.
        c.circle(cx, cy, s * 0.3, w, false);
        c.circle(cx, cy, s * 0.12, col, false);
    } else if (name == "exit") {
        c.roundRect(cx - s * 0.35, cy - s * 0.4, s * 0.4, s * 0.8, s * 0.05, w, false);
        c.circle(cx - s * 0.07, cy, s * 0.05, col, false);
        // The arrow's tail starts at cx + 0.05s, exactly where the door panel's right edge ends
        // (-0.35s plus its width of 0.4s), so the two white shapes join.
        c.polygon({{cx + 0.05 * s, cy + 0.1 * s},
                   {cx + 0.25 * s, cy + 0.1 * s},
                   {cx + 0.25 * s, cy + 0.22 * s},
                   {cx + 0.45 * s, cy},
                   {cx + 0.25 * s, cy - 0.22 * s},
                   {cx + 0.25 * s, cy - 0.1 * s},
                   {cx + 0.05 * s, cy - 0.1 * s}},
                  w, false);
    } else if (name == "home") {
        c.polygon({{cx - s * 0.42, cy}, {cx, cy + s * 0.4}, {cx + s * 0.42, cy}}, w, false);
        // The walls end at cy + 0.02s, a little above the roof's base at cy, so no seam shows
        // between the two.
        c.rect(cx - s * 0.3, cy - s * 0.38, s * 0.6, s * 0.4, w);
        c.rect(cx - s * 0.08, cy - s * 0.38, s * 0.16, s * 0.24, col);
    } else if (name == "close") {
        c.lineTo({cx - s * 0.28, cy - s * 0.28}, {cx + s * 0.28, cy + s * 0.28}, w, lw * 1.6);
        c.lineTo({cx - s * 0.28, cy + s * 0.28}, {cx + s * 0.28, cy - s * 0.28}, w, lw * 1.6);
    } else if (name == "tick") {
        // One cairo path holds both strokes, so the corner is drawn as a join; two separate lines
        // would meet with open ends. cairo_stroke clears the path afterwards, leaving none for the
        // next drawing.
        cairo_t* cr = c.cr();
        cairo_move_to(cr, cx - s * 0.32, cy);
        cairo_line_to(cr, cx - s * 0.08, cy - s * 0.25);
        cairo_line_to(cr, cx + s * 0.35, cy + s * 0.3);
        cairo_set_source_rgba(cr, col.r, col.g, col.b, col.a);
        cairo_set_line_width(cr, lw * 1.8);
        cairo_stroke(cr);
    } else if (name == "play") {
        c.polygon({{cx - s * 0.22, cy - s * 0.32}, {cx - s * 0.22, cy + s * 0.32}, {cx + s * 0.34, cy}}, w, false);
    } else if (name == "shield") {
        c.polygon({{cx - s * 0.32, cy + s * 0.3},
                   {cx, cy + s * 0.4},
                   {cx + s * 0.32, cy + s * 0.3},
                   {cx + s * 0.28, cy - s * 0.1},
                   {cx, cy - s * 0.42},
                   {cx - s * 0.28, cy - s * 0.1}},
                  w, false);
        c.roundRect(cx - s * 0.1, cy - s * 0.15, s * 0.2, s * 0.16, s * 0.02, col, false);
        // The ring's lower part falls on the lock body, which has the same colour, so just the
        // upper arc is seen as the shackle.
        c.ring(cx, cy + s * 0.04, s * 0.07, s * 0.04, col);
    } else if (name == "list") {
        c.roundRect(cx - s * 0.3, cy - s * 0.4, s * 0.6, s * 0.8, s * 0.06, w, false);
        for (int i = 0; i < 3; ++i) {
            double y = cy + s * 0.2 - i * s * 0.2;
            c.circle(cx - s * 0.16, y, s * 0.05, col, false);
            c.lineTo({cx - s * 0.04, y}, {cx + s * 0.2, y}, col, lw * 0.8);
        }
    } else if (name == "ticket") {
        c.roundRect(cx - s * 0.38, cy - s * 0.22, s * 0.76, s * 0.44, s * 0.06, w, false);
        // Discs in col centred on the left and right edges read as the ticket's punched notches
        // when the ground has the same colour.
        c.circle(cx - s * 0.38, cy, s * 0.08, col, false);
        c.circle(cx + s * 0.38, cy, s * 0.08, col, false);
        c.text("10", cx, cy, s * 0.22, col, w, 0);
    } else if (name == "arrow") {
        c.polygon({{cx - s * 0.3, cy + s * 0.1},
                   {cx, cy + s * 0.1},
                   {cx, cy + s * 0.3},
                   {cx + s * 0.35, cy},
                   {cx, cy - s * 0.3},
                   {cx, cy - s * 0.1},
                   {cx - s * 0.3, cy - s * 0.1}},
                  w, false);
    }
}

// Stacks the layers from the bottom up, each starting slightly below the top of the one before so
// that no gap opens: the lower bun ends at -0.23h and the patty starts at -0.25h, the patty ends
// at -0.09h and the cheese starts at -0.1h. With w = 100 the burger reaches from 36 below cy to
// about 48 above it, so it is not quite centred vertically.
void drawBurger(Canvas& c, double cx, double cy, double w) {
    double h = w * 0.8;
    Rgba bun = hex("#e8a23a");
    c.roundRect(cx - w * 0.45, cy - h * 0.45, w * 0.9, h * 0.22, w * 0.08, bun);
    c.roundRect(cx - w * 0.48, cy - h * 0.25, w * 0.96, h * 0.16, w * 0.06, hex("#7a4424"));
    c.polygon({{cx - w * 0.5, cy - h * 0.1},
               {cx + w * 0.5, cy - h * 0.1},
               {cx + w * 0.4, cy - h * 0.02},
               {cx - w * 0.4, cy - h * 0.02}},
              hex("#ffd21f"));
    c.roundRect(cx - w * 0.5, cy - h * 0.05, w, h * 0.08, w * 0.04, hex("#5cc04a"));
    cairo_t* cr = c.cr();
    // A new sub-path is needed because cairo_arc otherwise draws a line from the current point to
    // the start of the arc. From 0 to pi is the upper half here, as y grows upward.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + h * 0.02, w * 0.46, 0, M_PI);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, bun.r, bun.g, bun.b, 1);
    // fill_preserve keeps the path, so the stroke below outlines the same dome; a plain fill would
    // discard it and leave nothing to stroke.
    cairo_fill_preserve(cr);
    Rgba o = c.outlineFor(bun);
    cairo_set_source_rgba(cr, o.r, o.g, o.b, 1);
    cairo_set_line_width(cr, c.line());
    cairo_stroke(cr);
    // Five seeds from -0.24w to +0.24w, with i % 2 raising every second one by 0.08h to make two
    // staggered rows.
    for (int i = 0; i < 5; ++i)
        c.ellipse(cx - w * 0.24 + i * w * 0.12, cy + h * 0.25 + (i % 2) * h * 0.08, w * 0.025, w * 0.015,
                  hex("#fff3c4"), false);
}

// Builds the pizza from shrinking discs: crust, then sauce or raw dough, then cheese. baked swaps
// the colours of these discs but not those of the toppings. Without toppings the cheese is left
// out too.
void drawPizza(Canvas& c, double cx, double cy, double r, bool baked, bool toppings) {
    c.circle(cx, cy, r, baked ? hex("#d9903a") : hex("#f0cf8e"));
    c.circle(cx, cy, r * 0.84, baked ? hex("#e04a2a") : hex("#f2dca6"), false);
    if (!toppings) return;
    // The cheese is 0.8r against 0.84r for the disc below it, which leaves a thin rim of that disc
    // in sight.
    c.circle(cx, cy, r * 0.8, baked ? hex("#ffd95e") : hex("#ffe89a"), false);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3 + 0.3;
        c.circle(cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5, r * 0.14, hex("#c0392b"));
        // The six slices of salami stand 60 degrees apart, and 0.52 radians is about 30 degrees,
        // so each olive sits midway between two of them, nearer the centre.
        double b = a + 0.52;
        c.ring(cx + std::cos(b) * r * 0.3, cy + std::sin(b) * r * 0.3, r * 0.05, r * 0.04, hex("#2b2b2b"));
    }
}

void drawCandyBall(Canvas& c, double cx, double cy, double r, Rgba col) {
    c.circle(cx, cy, r, col);
    c.ellipse(cx - r * 0.35, cy + r * 0.35, r * 0.28, r * 0.18, kWhite.alpha(0.8), false);
}

// y0 is the bottom edge of the bag, not its centre, and h leaves out the handle. The handle adds
// 0.22w plus half its stroke: a bag with w = 100 and h = 120 reaches 144.5 above y0, so the canvas
// must have that room.
void drawBag(Canvas& c, double cx, double y0, double w, double h, Rgba col, int shop) {
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, y0 + h, w * 0.22, 0, M_PI);
    cairo_set_source_rgba(cr, col.darker().r, col.darker().g, col.darker().b, 1);
    cairo_set_line_width(cr, w * 0.05);
    cairo_stroke(cr);
    // Painted after the handle, so the bag's top edge covers the handle's ends. The sides narrow
    // from w at the bottom to 0.88w at the top.
    c.polygon({{cx - w * 0.5, y0}, {cx + w * 0.5, y0}, {cx + w * 0.44, y0 + h}, {cx - w * 0.44, y0 + h}}, col);
    c.rect(cx - w * 0.44, y0 + h * 0.86, w * 0.88, h * 0.06, col.darker(0.85));
    // A negative shop leaves the bag plain. Zero does not: it reaches shopIcon's default and
    // prints the entrance key.
    if (shop >= 0) {
        c.circle(cx, y0 + h * 0.5, w * 0.3, kWhite);
        shopIcon(c, shop, cx, y0 + h * 0.5, w * 0.44);
    }
}

// Draws the emblem of a shop centred on (cx, cy), about s across. drawBag and drawToy use it as
// well, so a change to an emblem shows up on the bags, and a change to the bear also in the toy
// bear.
void shopIcon(Canvas& c, int shop, double cx, double cy, double s) {
    switch (shop) {
    case 1: { // swirl lollipop
        // The stick goes first, so the candy disc hides its upper end.
        c.rect(cx - s * 0.04, cy - s * 0.48, s * 0.08, s * 0.5, hex("#f5f5f5"));
        c.circle(cx, cy + s * 0.12, s * 0.32, hex("#ff5da2"));
        c.ring(cx, cy + s * 0.12, s * 0.2, s * 0.07, kWhite);
        c.circle(cx, cy + s * 0.12, s * 0.07, kWhite, false);
        break;
    }
    case 2: { // teddy bear head
        Rgba b = hex("#b07845");
        // Ears before head, so that the head covers their inner halves.
        c.circle(cx - s * 0.28, cy + s * 0.26, s * 0.14, b);
        c.circle(cx + s * 0.28, cy + s * 0.26, s * 0.14, b);
        c.circle(cx, cy, s * 0.36, b);
        c.ellipse(cx, cy - s * 0.1, s * 0.15, s * 0.11, hex("#e9c79a"), false);
        c.circle(cx - s * 0.13, cy + s * 0.08, s * 0.05, kInk, false);
        c.circle(cx + s * 0.13, cy + s * 0.08, s * 0.05, kInk, false);
        c.circle(cx, cy - s * 0.06, s * 0.05, kInk, false);
        break;
    }
    // drawVegetable measures from the bottom edge, so half the drawn size is taken off cy to
    // centre the carrot. Its tallest leaf ends exactly at y0 plus the size, here cy + 0.45s.
    case 3: drawVegetable(c, 1, cx, cy - s * 0.45, s * 0.9, false); break;
    case 4: drawBurger(c, cx, cy, s * 0.8); break;
    case 5: { // pizza slice
        c.polygon({{cx - s * 0.38, cy + s * 0.3}, {cx + s * 0.38, cy + s * 0.3}, {cx, cy - s * 0.45}}, hex("#ffd95e"));
        c.roundRect(cx - s * 0.42, cy + s * 0.24, s * 0.84, s * 0.14, s * 0.07, hex("#d9903a"));
        c.circle(cx - s * 0.1, cy + s * 0.08, s * 0.08, hex("#c0392b"));
        c.circle(cx + s * 0.12, cy + s * 0.1, s * 0.07, hex("#c0392b"));
        c.circle(cx, cy - s * 0.16, s * 0.07, hex("#c0392b"));
        break;
    }
    case 6: { // dress with puffed sleeves
        Rgba d = hex("#14b8a6");
        // The sleeves are drawn before the dress, whose shoulders then cover their inner parts and
        // leave puffs at the sides.
        c.circle(cx - s * 0.2, cy + s * 0.3, s * 0.1, d);
        c.circle(cx + s * 0.2, cy + s * 0.3, s * 0.1, d);
        c.polygon({{cx - s * 0.18, cy + s * 0.4},
                   {cx - s * 0.06, cy + s * 0.34},
                   {cx + s * 0.06, cy + s * 0.34},
                   {cx + s * 0.18, cy + s * 0.4},
                   {cx + s * 0.15, cy + s * 0.05},
                   {cx + s * 0.4, cy - s * 0.42},
                   {cx - s * 0.4, cy - s * 0.42},
                   {cx - s * 0.15, cy + s * 0.05}},
                  d);
        c.rect(cx - s * 0.16, cy + s * 0.02, s * 0.32, s * 0.07, hex("#ffd21f"));
        break;
    }
    case 8: { // shopping cart
        Rgba m = hex("#2f80ed");
        c.polygon({{cx - s * 0.4, cy + s * 0.25},
                   {cx + s * 0.4, cy + s * 0.25},
                   {cx + s * 0.3, cy - s * 0.15},
                   {cx - s * 0.3, cy - s * 0.15}},
                  m);
        c.lineTo({cx - s * 0.4, cy + s * 0.25}, {cx - s * 0.5, cy + s * 0.4}, m.darker(), s * 0.06);
        c.circle(cx - s * 0.2, cy - s * 0.3, s * 0.08, kInk, false);
        c.circle(cx + s * 0.2, cy - s * 0.3, s * 0.08, kInk, false);
        break;
    }
    default: { // entrance: a key
        Rgba k = hex("#f4c430");
        // The key's ring has its centre at -0.18s and a radius of 0.16s, so its edge is at -0.02s,
        // where the shaft starts. Move or resize one and the other has to follow.
        c.ring(cx - s * 0.18, cy, s * 0.16, s * 0.08, k.darker());
        c.rect(cx - s * 0.02, cy - s * 0.04, s * 0.46, s * 0.08, k.darker());
        c.rect(cx + s * 0.3, cy - s * 0.16, s * 0.07, s * 0.14, k.darker());
        break;
    }
    }
}

// The sixteen vegetables: shape and colour picked so each kind reads at a glance.
void drawVegetable(Canvas& c, int kind, double cx, double y0, double s, bool dirty) {
    Rgba leaf = hex("#3f9e3a");
    // Three leaves growing up from (x, y). len is the height of the middle one; those at the sides
    // reach 0.8 of it. The middle leaf is drawn last and stands in front.
    auto leaves = [&](double x, double y, double len) {
        c.ellipse(x - len * 0.25, y + len * 0.4, len * 0.12, len * 0.4, leaf);
        c.ellipse(x + len * 0.25, y + len * 0.4, len * 0.12, len * 0.4, leaf);
        c.ellipse(x, y + len * 0.5, len * 0.12, len * 0.5, leaf);
    };
    // y0 is the bottom of the picture and cy the middle of the vegetable's body. Kinds that stand
    // on the ground measure from y0, round ones mostly from cy.
    double cy = y0 + s * 0.42;
    switch (kind) {
    case 1: // carrot
        leaves(cx, y0 + s * 0.7, s * 0.3);
        c.polygon({{cx - s * 0.16, y0 + s * 0.72},
                   {cx + s * 0.16, y0 + s * 0.72},
                   {cx + s * 0.02, y0 + s * 0.05},
                   {cx - s * 0.02, y0 + s * 0.05}},
                  hex("#ff7f11"));
        break;
    case 2: // tomato
        c.circle(cx, cy, s * 0.36, hex("#e8333a"));
        c.star(cx, cy + s * 0.33, s * 0.14, s * 0.06, 5, leaf);
        break;
    case 3: // broccoli
        c.rect(cx - s * 0.08, y0 + s * 0.05, s * 0.16, s * 0.4, hex("#8bc34a"));
        // The crown comes after the stem and overlaps its top: the lowest balls reach down to
        // 0.39s and the stem ends at 0.45s.
        for (int i = 0; i < 5; ++i)
            c.circle(cx - s * 0.24 + i * s * 0.12, y0 + s * 0.55 + (i % 2) * s * 0.12, s * 0.16, hex("#2e8b3a"));
        break;
    case 4: // eggplant
        c.ellipse(cx, cy - s * 0.05, s * 0.22, s * 0.36, hex("#6a2c91"));
        c.star(cx, cy + s * 0.3, s * 0.13, s * 0.06, 5, leaf);
        break;
    case 5: // corn
        c.ellipse(cx, cy, s * 0.17, s * 0.38, hex("#ffd21f"));
        for (int i = 0; i < 4; ++i)
            c.lineTo({cx - s * 0.12, cy - s * 0.2 + i * s * 0.13}, {cx + s * 0.12, cy - s * 0.2 + i * s * 0.13},
                     hex("#e0a800"), s * 0.02);
        // The two husk leaves mirror each other about cx and are drawn last, over the foot of the
        // cob and its kernel lines.
        c.polygon({{cx - s * 0.1, y0 + s * 0.05}, {cx - s * 0.3, cy + s * 0.15}, {cx - s * 0.05, cy - s * 0.1}}, leaf);
        c.polygon({{cx + s * 0.1, y0 + s * 0.05}, {cx + s * 0.3, cy + s * 0.15}, {cx + s * 0.05, cy - s * 0.1}}, leaf);
        break;
    case 6: // potato
        c.ellipse(cx, cy - s * 0.08, s * 0.36, s * 0.26, hex("#c9a06a"));
        c.circle(cx - s * 0.12, cy, s * 0.025, hex("#8a6a40"), false);
        c.circle(cx + s * 0.1, cy - s * 0.12, s * 0.025, hex("#8a6a40"), false);
        break;
    case 7: // onion
        c.circle(cx, cy - s * 0.05, s * 0.32, hex("#d9a05b"));
        // The tip's base lies at 0.25s, just inside the bulb's top at 0.27s, so bulb and tip read
        // as one shape. The garlic is built the same way.
        c.polygon({{cx - s * 0.06, cy + s * 0.25}, {cx + s * 0.06, cy + s * 0.25}, {cx, cy + s * 0.5}}, hex("#d9a05b"));
        c.lineTo({cx, cy - s * 0.35}, {cx, cy + s * 0.2}, hex("#b07830"), s * 0.02);
        break;
    case 8: // cabbage
        c.circle(cx, cy, s * 0.38, hex("#9ccc65"));
        c.circle(cx, cy, s * 0.25, hex("#c5e1a5"));
        c.circle(cx, cy, s * 0.12, hex("#9ccc65"));
        break;
    case 9: // bell pepper
        c.roundRect(cx - s * 0.3, y0 + s * 0.08, s * 0.6, s * 0.6, s * 0.22, hex("#ff3b30"));
        c.rect(cx - s * 0.04, y0 + s * 0.66, s * 0.08, s * 0.14, leaf);
        break;
    case 10: // cucumber
        c.roundRect(cx - s * 0.12, y0 + s * 0.05, s * 0.24, s * 0.78, s * 0.12, hex("#2e7d32"));
        for (int i = 0; i < 4; ++i)
            c.circle(cx + ((i % 2) ? 0.05 : -0.05) * s, y0 + s * (0.2 + i * 0.16), s * 0.02, hex("#a5d6a7"), false);
        break;
    case 11: // pumpkin
        c.ellipse(cx - s * 0.18, cy - s * 0.05, s * 0.2, s * 0.3, hex("#ff8c1a"));
        c.ellipse(cx + s * 0.18, cy - s * 0.05, s * 0.2, s * 0.3, hex("#ff8c1a"));
        // The lighter middle lobe comes last and overlaps both side lobes, which gives the pumpkin
        // its ribs.
        c.ellipse(cx, cy - s * 0.05, s * 0.2, s * 0.32, hex("#ffa040"));
        c.rect(cx - s * 0.04, cy + s * 0.24, s * 0.08, s * 0.14, hex("#6d8a2a"));
        break;
    case 12: // radish
        leaves(cx, cy + s * 0.15, s * 0.3);
        c.circle(cx, cy - s * 0.05, s * 0.26, hex("#e91e63"));
        c.polygon({{cx - s * 0.04, cy - s * 0.28}, {cx + s * 0.04, cy - s * 0.28}, {cx, y0 + s * 0.02}}, kWhite);
        break;
    case 13: // peas in a pod
        c.ellipse(cx, cy, s * 0.42, s * 0.16, hex("#66bb6a"));
        // The peas have radius 0.08s and stand 0.16s apart, so neighbours just touch; a change to
        // one number needs the other changed to match.
        for (int i = 0; i < 4; ++i) c.circle(cx - s * 0.24 + i * s * 0.16, cy, s * 0.08, hex("#a5d66a"));
        break;
    case 14: // mushroom
        c.roundRect(cx - s * 0.1, y0 + s * 0.05, s * 0.2, s * 0.35, s * 0.06, hex("#f3e5c8"));
        c.ellipse(cx, cy + s * 0.08, s * 0.36, s * 0.22, hex("#a0522d"));
        c.circle(cx - s * 0.12, cy + s * 0.12, s * 0.04, hex("#f3e5c8"), false);
        c.circle(cx + s * 0.1, cy + s * 0.16, s * 0.04, hex("#f3e5c8"), false);
        break;
    case 15: // garlic
        c.circle(cx, cy - s * 0.08, s * 0.28, hex("#f5f0e6"));
        c.polygon({{cx - s * 0.06, cy + s * 0.15}, {cx + s * 0.06, cy + s * 0.15}, {cx, cy + s * 0.42}},
                  hex("#f5f0e6"));
        c.lineTo({cx - s * 0.1, cy - s * 0.3}, {cx - s * 0.06, cy + s * 0.1}, hex("#c8bfa8"), s * 0.02);
        c.lineTo({cx + s * 0.1, cy - s * 0.3}, {cx + s * 0.06, cy + s * 0.1}, hex("#c8bfa8"), s * 0.02);
        break;
    // Number 16 lands here, and so does every number outside 1 to 15, so an unknown kind is drawn
    // as a lettuce.
    default: // lettuce
        for (int i = 0; i < 5; ++i)
            c.circle(cx - s * 0.24 + i * s * 0.12, cy + ((i % 2) ? 0.1 : -0.02) * s, s * 0.22,
                     hex(i % 2 ? "#7cb342" : "#aed581"));
        break;
    }
    // Mud goes on last, over the finished vegetable, at the same offsets from cy for every kind.
    // An alpha of 0.9 lets a little of the colour below show through.
    if (dirty) {
        Rgba mud = hex("#6b4423").alpha(0.9);
        c.ellipse(cx - s * 0.12, cy - s * 0.1, s * 0.1, s * 0.06, mud, false);
        c.ellipse(cx + s * 0.14, cy + s * 0.06, s * 0.08, s * 0.05, mud, false);
        c.ellipse(cx + s * 0.02, cy - s * 0.26, s * 0.12, s * 0.05, mud, false);
        c.circle(cx - s * 0.2, cy + s * 0.15, s * 0.03, mud, false);
    }
}

// Toys 1 to 9 have their own case and every other number draws the drum. The picture is centred on
// (cx, cy) and sized by s.
void drawToy(Canvas& c, int kind, double cx, double cy, double s) {
    switch (kind) {
    case 1:
        // The head is the toy shop's emblem at three quarters of the size, moved up to leave room
        // for the belly, which then overlaps its chin.
        shopIcon(c, 2, cx, cy + s * 0.1, s * 0.75);
        c.ellipse(cx, cy - s * 0.3, s * 0.26, s * 0.16, hex("#b07845"));
        break;
    case 2:
        c.circle(cx, cy, s * 0.42, hex("#2f7df0"));
        c.ellipse(cx, cy, s * 0.42, s * 0.14, hex("#ffd21f"), false);
        // The yellow band is as wide as the ball and paints over its outline at both sides, so the
        // rim is drawn again on top.
        c.ring(cx, cy, s * 0.42, c.line(), hex("#1a4c99"));
        break;
    case 3:
        c.ellipse(cx, cy - s * 0.15, s * 0.38, s * 0.22, hex("#ffd21f"));
        c.circle(cx + s * 0.12, cy + s * 0.16, s * 0.2, hex("#ffd21f"));
        c.polygon({{cx + s * 0.3, cy + s * 0.16}, {cx + s * 0.46, cy + s * 0.1}, {cx + s * 0.3, cy + s * 0.06}},
                  hex("#ff8a1f"));
        c.circle(cx + s * 0.18, cy + s * 0.22, s * 0.035, kInk, false);
        break;
    case 4:
        c.roundRect(cx - s * 0.28, cy - s * 0.4, s * 0.56, s * 0.45, s * 0.06, hex("#9e9e9e"));
        c.roundRect(cx - s * 0.22, cy + s * 0.08, s * 0.44, s * 0.3, s * 0.06, hex("#bdbdbd"));
        c.circle(cx - s * 0.09, cy + s * 0.23, s * 0.05, hex("#2f7df0"), false);
        c.circle(cx + s * 0.09, cy + s * 0.23, s * 0.05, hex("#2f7df0"), false);
        c.lineTo({cx, cy + s * 0.38}, {cx, cy + s * 0.46}, kInk, s * 0.03);
        c.circle(cx, cy + s * 0.47, s * 0.04, hex("#e8333a"), false);
        break;
    case 5:
        c.roundRect(cx - s * 0.44, cy - s * 0.15, s * 0.88, s * 0.28, s * 0.1, hex("#e8333a"));
        c.roundRect(cx - s * 0.2, cy + s * 0.08, s * 0.4, s * 0.2, s * 0.08, hex("#ff6b6b"));
        c.circle(cx - s * 0.25, cy - s * 0.18, s * 0.1, kInk);
        c.circle(cx + s * 0.25, cy - s * 0.18, s * 0.1, kInk);
        break;
    case 6:
        c.polygon({{cx - s * 0.3, cy - s * 0.42},
                   {cx + s * 0.3, cy - s * 0.42},
                   {cx + s * 0.12, cy + s * 0.05},
                   {cx - s * 0.12, cy + s * 0.05}},
                  hex("#ff5da2"));
        c.circle(cx, cy + s * 0.22, s * 0.18, kSkin);
        // The hair lies across the top of the head, so it must come after it.
        c.ellipse(cx, cy + s * 0.34, s * 0.2, s * 0.1, hex("#ffcc33"), false);
        break;
    case 7:
        c.ellipse(cx, cy, s * 0.16, s * 0.4, hex("#eeeeee"));
        c.polygon({{cx - s * 0.16, cy - s * 0.2}, {cx - s * 0.32, cy - s * 0.42}, {cx - s * 0.1, cy - s * 0.32}},
                  hex("#e8333a"));
        c.polygon({{cx + s * 0.16, cy - s * 0.2}, {cx + s * 0.32, cy - s * 0.42}, {cx + s * 0.1, cy - s * 0.32}},
                  hex("#e8333a"));
        c.circle(cx, cy + s * 0.08, s * 0.07, hex("#2f7df0"));
        break;
    case 8:
        c.ellipse(cx - s * 0.05, cy - s * 0.12, s * 0.32, s * 0.22, hex("#43c24a"));
        c.ellipse(cx + s * 0.26, cy + s * 0.16, s * 0.14, s * 0.12, hex("#43c24a"));
        c.polygon({{cx - s * 0.3, cy - s * 0.1}, {cx - s * 0.48, cy - s * 0.3}, {cx - s * 0.25, cy - s * 0.25}},
                  hex("#43c24a"));
        c.circle(cx + s * 0.3, cy + s * 0.2, s * 0.03, kInk, false);
        break;
    case 9:
        c.roundRect(cx - s * 0.42, cy - s * 0.42, s * 0.4, s * 0.4, s * 0.05, hex("#e8333a"));
        c.roundRect(cx + s * 0.02, cy - s * 0.42, s * 0.4, s * 0.4, s * 0.05, hex("#2f7df0"));
        c.roundRect(cx - s * 0.2, cy, s * 0.4, s * 0.4, s * 0.05, hex("#ffd21f"));
        // Each letter is placed at the centre of its block: the left one spans -0.42s to -0.02s
        // both ways, so its centre is -0.22s. The yellow block takes a dark letter, as white would
        // hardly show on it.
        c.text("A", cx - s * 0.22, cy - s * 0.22, s * 0.22, kWhite, kWhite, 0);
        c.text("B", cx + s * 0.22, cy - s * 0.22, s * 0.22, kWhite, kWhite, 0);
        c.text("C", cx, cy + s * 0.2, s * 0.22, kInk, kWhite, 0);
        break;
    default:
        c.ellipse(cx, cy - s * 0.1, s * 0.4, s * 0.3, hex("#e8333a"));
        c.ellipse(cx, cy + s * 0.12, s * 0.4, s * 0.12, hex("#f5f0e6"));
        c.lineTo({cx - s * 0.1, cy + s * 0.2}, {cx - s * 0.35, cy + s * 0.45}, hex("#8d6e63"), s * 0.05);
        break;
    }
}

// Foods 1 to 6 have their own case and every other number draws the milk carton, centred on (cx,
// cy).
void drawFood(Canvas& c, int kind, double cx, double cy, double s) {
    switch (kind) {
    case 1: // bread loaf
        c.roundRect(cx - s * 0.42, cy - s * 0.28, s * 0.84, s * 0.5, s * 0.2, hex("#d9903a"));
        for (int i = 0; i < 3; ++i)
            c.lineTo({cx - s * 0.2 + i * s * 0.2, cy + s * 0.12}, {cx - s * 0.1 + i * s * 0.2, cy - s * 0.05},
                     hex("#f3c98b"), s * 0.04);
        break;
    case 2: // cheese wedge
        c.polygon({{cx - s * 0.42, cy - s * 0.25},
                   {cx + s * 0.42, cy - s * 0.25},
                   {cx + s * 0.42, cy + s * 0.1},
                   {cx - s * 0.42, cy + s * 0.3}},
                  hex("#ffd21f"));
        c.circle(cx - s * 0.1, cy, s * 0.07, hex("#e0a800"), false);
        c.circle(cx + s * 0.2, cy - s * 0.1, s * 0.05, hex("#e0a800"), false);
        break;
    case 3: // fish
        c.ellipse(cx - s * 0.05, cy, s * 0.32, s * 0.2, hex("#4fc3f7"));
        c.polygon({{cx + s * 0.22, cy}, {cx + s * 0.46, cy + s * 0.2}, {cx + s * 0.46, cy - s * 0.2}}, hex("#4fc3f7"));
        c.circle(cx - s * 0.22, cy + s * 0.05, s * 0.04, kInk, false);
        break;
    case 4: // cookie
        c.circle(cx, cy, s * 0.4, hex("#c98b4a"));
        for (int i = 0; i < 6; ++i)
            c.circle(cx + std::cos(i * 1.1) * s * 0.22, cy + std::sin(i * 1.1) * s * 0.22, s * 0.05, hex("#4e2c1a"),
                     false);
        break;
    case 5: // banana
        // The banana is drawn about the origin of a moved and turned frame, so its stem tilts with
        // the fruit. Without the restore, whatever is drawn next would be shifted and tilted too.
        c.save();
        c.translate(cx, cy);
        c.rotate(-25);
        c.ellipse(0, 0, s * 0.45, s * 0.14, hex("#ffe135"));
        c.rect(-s * 0.48, -s * 0.03, s * 0.08, s * 0.06, hex("#6d4c41"));
        c.restore();
        break;
    case 6: // donut
        c.circle(cx, cy, s * 0.4, hex("#e0a060"));
        c.circle(cx, cy, s * 0.33, hex("#ff5da2"), false);
        for (int i = 0; i < 8; ++i)
            c.rect(cx + std::cos(i * 0.8) * s * 0.24, cy + std::sin(i * 0.8) * s * 0.24, s * 0.05, s * 0.02,
                   hex(i % 2 ? "#ffffff" : "#2f7df0"));
        // The clear operator erases to transparent, so the hole is real and the white passed to
        // the circle has no effect. It also erases anything painted there before the donut, so a
        // background has to be added afterwards or on another surface. The operator must go back
        // to OVER at once, or the ring and all later shapes would erase as well.
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_CLEAR);
        c.circle(cx, cy, s * 0.12, kWhite, false);
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
        c.ring(cx, cy, s * 0.12, c.line(), hex("#a0703a"));
        break;
    default: // milk carton
        c.rect(cx - s * 0.24, cy - s * 0.42, s * 0.48, s * 0.6, kWhite);
        c.polygon({{cx - s * 0.24, cy + s * 0.18}, {cx + s * 0.24, cy + s * 0.18}, {cx, cy + s * 0.42}},
                  hex("#2f7df0"));
        c.roundRect(cx - s * 0.24, cy - s * 0.42, s * 0.48, s * 0.6, 2, kWhite);
        // A milk drop, not a word: the right-hand packets show this picture mirrored.
        c.circle(cx, cy - s * 0.2, s * 0.1, hex("#2f7df0"), false);
        // The drop's point. Its base corners, 0.087s to the side and 0.05s above the circle's
        // centre, lie on the circle of radius 0.1s, so the sides leave the round part without a
        // step.
        c.polygon({{cx - s * 0.087, cy - s * 0.15}, {cx + s * 0.087, cy - s * 0.15}, {cx, cy + s * 0.04}},
                  hex("#2f7df0"), false);
        break;
    }
}

// n sets the colour and, through its remainders by 2 and 3, the trim and the variant, so the looks
// repeat after 30 numbers rather than 10. For example a top with n = 6 is purple with white
// stripes, and with n = 5 blue with a star in a lighter blue. The picture is stretched to w by h
// around (cx, cy), and an unknown kind draws nothing.
void drawGarment(Canvas& c, const std::string& kind, int n, double cx, double cy, double w, double h) {
    Rgba col = garmentColor(n);
    Rgba trim = (n % 3 == 0) ? hex("#ffffff") : col.lighter(0.5);
    if (kind == "top") {
        c.polygon({{cx - w * 0.3, cy + h * 0.4},
                   {cx - w * 0.1, cy + h * 0.45},
                   {cx, cy + h * 0.35},
                   {cx + w * 0.1, cy + h * 0.45},
                   {cx + w * 0.3, cy + h * 0.4},
                   {cx + w * 0.5, cy + h * 0.1},
                   {cx + w * 0.36, cy},
                   {cx + w * 0.28, cy + h * 0.12},
                   {cx + w * 0.28, cy - h * 0.45},
                   {cx - w * 0.28, cy - h * 0.45},
                   {cx - w * 0.28, cy + h * 0.12},
                   {cx - w * 0.36, cy},
                   {cx - w * 0.5, cy + h * 0.1}},
                  col);
        // Even numbers get three stripes, as wide as the straight part of the body (0.56w) so that
        // they end at its sides; odd ones get a star.
        if (n % 2 == 0)
            for (int i = 0; i < 3; ++i) c.rect(cx - w * 0.28, cy - h * 0.3 + i * h * 0.2, w * 0.56, h * 0.07, trim);
        else c.star(cx, cy - h * 0.05, w * 0.15, w * 0.07, 5, trim);
    } else if (kind == "bottom") {
        if (n % 2 == 1) { // trousers
            c.polygon({{cx - w * 0.36, cy + h * 0.45},
                       {cx + w * 0.36, cy + h * 0.45},
                       {cx + w * 0.42, cy - h * 0.45},
                       {cx + w * 0.06, cy - h * 0.45},
                       {cx, cy + h * 0.05},
                       {cx - w * 0.06, cy - h * 0.45},
                       {cx - w * 0.42, cy - h * 0.45}},
                      col);
        } else { // skirt
            c.polygon({{cx - w * 0.28, cy + h * 0.45},
                       {cx + w * 0.28, cy + h * 0.45},
                       {cx + w * 0.48, cy - h * 0.3},
                       {cx - w * 0.48, cy - h * 0.3}},
                      col);
        }
        // Trousers and skirt share this waistband. It is 0.72w wide, the same as the top of the
        // trousers, while the skirt's top is 0.56w.
        c.rect(cx - w * 0.36, cy + h * 0.34, w * 0.72, h * 0.1, trim);
    } else if (kind == "cap") {
        cairo_t* cr = c.cr();
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx - w * 0.08, cy - h * 0.15, w * 0.36, 0, M_PI);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, col.r, col.g, col.b, 1);
        cairo_fill_preserve(cr);
        Rgba o = c.outlineFor(col);
        cairo_set_source_rgba(cr, o.r, o.g, o.b, 1);
        cairo_set_line_width(cr, c.line());
        cairo_stroke(cr);
        c.roundRect(cx - w * 0.08, cy - h * 0.25, w * 0.56, h * 0.16, h * 0.08, col.darker(0.8));
        // The dome's radius follows w alone, but this button's height follows h, so it sits right
        // on the crown when h is about 0.77w.
        c.circle(cx - w * 0.08, cy + h * 0.32, w * 0.05, trim);
    } else if (kind == "goggles") {
        // The smaller limit wins, so the lenses stay inside a flat box: w = 100 and h = 40 give
        // 16, not 20. The bridge reaches 0.1w to each side and meets the lenses as long as r is at
        // least 0.16w, that is, h at least 0.4w.
        double r = std::min(w * 0.2, h * 0.4);
        c.lineTo({cx - w * 0.1, cy}, {cx + w * 0.1, cy}, col.darker(), h * 0.08);
        c.circle(cx - w * 0.26, cy, r, col);
        c.circle(cx + w * 0.26, cy, r, col);
        c.circle(cx - w * 0.26, cy, r * 0.68, hex("#bfe9ff"), false);
        c.circle(cx + w * 0.26, cy, r * 0.68, hex("#bfe9ff"), false);
    } else if (kind == "shoe" || kind == "shoes") {
        // One shoe centred on (x, y): the upper first, then the white sole over its lower edge.
        // The single shoe and the pair both use it, and the pair's two shoes leave a gap of 0.04w
        // between them.
        auto shoe = [&](double x, double y, double sw, double sh) {
            c.roundRect(x - sw * 0.5, y - sh * 0.5, sw, sh * 0.75, sh * 0.3, col);
            c.roundRect(x - sw * 0.5, y - sh * 0.5, sw, sh * 0.22, sh * 0.1, kWhite);
            c.circle(x - sw * 0.05, y + sh * 0.05, sh * 0.08, trim, false);
        };
        if (kind == "shoe") shoe(cx, cy, w * 0.9, h * 0.8);
        else {
            shoe(cx - w * 0.24, cy, w * 0.44, h * 0.8);
            shoe(cx + w * 0.24, cy, w * 0.44, h * 0.8);
        }
    } else if (kind == "necklace") {
        cairo_t* cr = c.cr();
        cairo_new_sub_path(cr);
        // Running the arc backwards takes it from the right end down through the lowest point to
        // the left end, so the chain hangs. cairo_arc with the same angles would draw the short
        // way over the top.
        cairo_arc_negative(cr, cx, cy + h * 0.3, w * 0.38, M_PI * 0.05, M_PI * 0.95);
        Rgba chain = (n % 2) ? hex("#d4a017") : hex("#c0c0c0");
        cairo_set_source_rgba(cr, chain.r, chain.g, chain.b, 1);
        cairo_set_line_width(cr, std::max(2.0, h * 0.06));
        cairo_stroke(cr);
        for (int i = 0; i < 5; ++i) {
            // The beads run from 1.2 pi to 1.8 pi along the lower part of the chain's circle, with
            // the middle one (1.5 pi) at its lowest point.
            double a = M_PI * (1.2 + 0.15 * i);
            c.circle(cx + std::cos(a) * w * 0.38, cy + h * 0.3 + std::sin(a) * w * 0.38, h * 0.06, chain, false);
        }
        // The pendant's height follows h and the chain's drop follows w. With both at 100 the
        // chain's lowest point is 8 below cy, and the round pendant, centred 15 below with radius
        // 16, covers it.
        if (n % 3 == 0) c.star(cx, cy - h * 0.18, h * 0.2, h * 0.09, 5, col);
        else c.circle(cx, cy - h * 0.15, h * 0.16, col);
    } else if (kind == "sleeve") {
        c.roundRect(cx - w * 0.4, cy - h * 0.45, w * 0.8, h * 0.9, w * 0.3, col);
        // The cuff is a plain rectangle over the sleeve's rounded lower end, which gives it a
        // straight edge.
        c.rect(cx - w * 0.4, cy - h * 0.45, w * 0.8, h * 0.15, trim);
    }
}

} // namespace tb::assetgen
