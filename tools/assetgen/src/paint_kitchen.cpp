// Pictures of the pizza and burger kitchens.
#include "tools/assetgen/src/art.h"
#include "tools/assetgen/src/painters.h"

#include <cmath>

namespace tb::assetgen {
namespace {

// Draws the kitchen pictures with cairo, each painter taking a blank Canvas and a Recipe whose
// numbers and strings pick the variant. The painters hold no state between calls, so a picture
// depends on its recipe and canvas size. Small shape helpers are shared: the same topping, burger
// layer or bottle is drawn large for play and small for a thumbnail card. Heights grow upwards in
// all the coordinates here. The painters are private to this file and are reached through the
// names given to them in the registration function at the end.
int num(const Recipe& r, const char* key, int fallback = 1) { return static_cast<int>(r.number(key, fallback)); }

// Covers x -140 to 1298 and y -120 to 758, the area the scenes paint. Squares of 78 on a pitch of
// 80 leave a gap of 2 for grout, which shows whatever lies beneath.
void tiles(Canvas& c, Rgba a, Rgba b) {
    for (int y = -120; y < 760; y += 80)
        for (int x = -140; x < 1280; x += 80) c.rect(x, y, 78, 78, ((x + y) / 80) % 2 ? a : b);
}

// top is the height of the work surface. The base starts at y -120, so its height is top + 120,
// and the darker edge takes the uppermost 24 of it.
void counter(Canvas& c, double top, Rgba col) {
    c.rect(-140, -120, 1420, top + 120, col);
    c.rect(-140, top - 24, 1420, 24, col.darker(0.8));
    for (int i = 0; i < 6; ++i) c.roundRect(-100 + i * 240, -80, 200, top - 160, 14, col.lighter(0.2));
}

// Cord from the upper edge at y 760 down to 640, then a shade that widens to 120 at y 560. Callers
// choose just the x.
void lamp(Canvas& c, double x) {
    c.lineTo({x, 760}, {x, 640}, hex("#455a64"), 6);
    c.polygon({{x - 60, 560}, {x + 60, 560}, {x + 25, 640}, {x - 25, 640}}, hex("#ffd21f"));
}

void ovenBack(Canvas& c, const Recipe&) {
    c.fillAll(hex("#3e2723"));
    designSpace(c);
    // Dividing y by the row height of 40 gives the row number: 300 gives 7, which is odd, so that
    // row moves 40 right, half a brick. The rows end at y 576, a little above the top of the oven
    // mouth in kitchenPizza at 565.
    for (int y = 300; y < 560; y += 40)
        for (int x = 100; x < 400; x += 80) c.rect(x + (y / 40 % 2) * 40, y, 76, 36, hex("#5d4037"));
}

void ovenNet(Canvas& c, const Recipe&) {
    designSpace(c);
    Rgba wire = hex("#9e9e9e");
    // Nine upright wires run from x 135 to 359 and the three cross wires from 130 to 360, matching
    // the mouth cut out in kitchenPizza. Move one and the other must follow.
    for (int i = 0; i <= 8; ++i) c.lineTo({135.0 + i * 28, 335}, {135.0 + i * 28, 395}, wire, 4);
    for (int k = 0; k < 3; ++k) c.lineTo({130, 335.0 + k * 30}, {360, 335.0 + k * 30}, wire, 5);
}

void kitchenPizza(Canvas& c, const Recipe&) {
    designSpace(c);
    c.setLine(8);
    cairo_t* cr = c.cr();
    // A cairo clip can only be narrowed, so this saved state is the way back to an unclipped
    // canvas.
    cairo_save(cr);
    // Everything but the oven mouth, so the fire, grill and baking pizza show through it.
    cairo_rectangle(cr, -140, -120, 1420, 880);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 130, 320);
    cairo_line_to(cr, 130, 450);
    // The angle falls from pi to 0 by way of pi/2, so the arch bulges up to y 565. A plain
    // cairo_arc between the same angles would take the lower half of the circle and dip to 335.
    cairo_arc_negative(cr, 245, 450, 115, M_PI, 0);
    cairo_line_to(cr, 360, 320);
    cairo_close_path(cr);
    // Under this rule a point inside both outlines counts as outside, which turns the mouth into a
    // hole. It has to be set before the clip, which reads the rule in force at that moment.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    tiles(c, hex("#ffd6d6"), hex("#ffe9e9"));
    c.roundRect(40, 240, 410, 420, 180, hex("#c0603a"));
    for (int y = 260; y < 640; y += 46)
        c.lineTo({60, static_cast<double>(y)}, {430, static_cast<double>(y)}, hex("#a0482a"), 4);
    // Centred on x 245 like the arch, and drawn after the body so that it covers the oven's upper
    // edge.
    c.roundRect(170, 600, 150, 160, 20, hex("#8d6e63"));
    counter(c, 150, hex("#e63946"));
    lamp(c, 904);
    c.roundRect(560, 380, 300, 160, 30, hex("#fff8e7"));
    c.text("PIZZA", 710, 460, 70, hex("#e63946"), kWhite, 0);
    // Drops the clip and the even-odd rule together, so neither leaks into later drawing.
    cairo_restore(cr);
}

// Six flames spread evenly from x 30 to w - 30, whatever the width.
void fire(Canvas& c, const Recipe& r) {
    int f = num(r, "frame");
    double w = c.width();
    for (int i = 0; i < 6; ++i) {
        double x = 30 + i * (w - 60) / 5;
        // Heights stay between 80 and 130. Since i and f are added, the next frame gives each
        // flame the height its right-hand neighbour had, so the fire seems to travel left. Flame 0
        // in frame 1 is about 128 high.
        double ht = 80 + 50 * std::fabs(std::sin((i + f) * 1.3));
        c.polygon({{x - 32, 6}, {x + 32, 6}, {x + 6, ht}, {x - 4, ht * 0.8}}, hex("#ff8a1f"));
        c.polygon({{x - 16, 6}, {x + 16, 6}, {x + 2, ht * 0.6}}, hex("#ffd21f"), false);
    }
}

void pizza(Canvas& c, const Recipe& r) {
    std::string state = r.get("state");
    double s = c.width();
    c.setLine(8);
    // The bare dough is drawn here and skips drawPizza. Its outer radius is the same 0.47 of the
    // width, so changing state does not change the size.
    if (state == "base") {
        c.circle(s / 2, s / 2, s * 0.47, hex("#f0cf8e"));
        c.circle(s / 2, s / 2, s * 0.39, hex("#f7e2b0"), false);
        return;
    }
    // Any state other than "base" and "baked" ends up here as an unbaked pizza.
    drawPizza(c, s / 2, s / 2, s * 0.47, state == "baked", true);
}

void spatula(Canvas& c, const Recipe&) {
    double w = c.width();
    c.setLine(8);
    c.roundRect(w / 2 - 28, 6, 56, 330, 24, hex("#a1662f"));
    // The blade's place is fixed while the handle follows the width, so the two line up on a
    // canvas 438 wide. The blade reaches down to y 324 and hides the handle's end at 336, which is
    // why it is drawn second.
    c.circle(219, 474, 150, hex("#d7a86e"));
    c.circle(219, 474, 120, hex("#e2b987"), false);
}

void plate(Canvas& c, const Recipe& r) {
    double w = c.width(), h = c.height();
    c.setLine(6);
    // Any number but 0 selects the oval, which only makes the two ellipses slightly flatter.
    bool oval = r.number("oval") != 0;
    c.ellipse(w / 2, h / 2, w * 0.47, oval ? h * 0.45 : h * 0.47, hex("#eceff1"));
    c.ellipse(w / 2, h / 2, w * 0.36, oval ? h * 0.33 : h * 0.36, kWhite, false);
}

// Draws topping n around (cx, cy), with nearly all sizes as fractions of r so that the full
// picture and the thumbnail match. The numbers follow the order of toppingName.
void toppingShape(Canvas& c, int n, double cx, double cy, double r) {
    switch (n) {
    case 1: c.circle(cx, cy, r, hex("#d32f2f"), false); break;
    case 2:
        for (int i = 0; i < 9; ++i) {
            // i % 3 puts the blobs at 0, 0.3r and 0.6r from the middle. At 0.45r each they merge
            // into one patch that reaches 1.05r, slightly past the nominal radius.
            double a = i * 0.7, d = (i % 3) * r * 0.3;
            c.circle(cx + std::cos(a) * d, cy + std::sin(a) * d, r * 0.45, hex("#ffe066"), false);
        }
        break;
    case 3:
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * M_PI / 5 + 0.4, d = (i % 2 ? 0.55 : 0.5) * r;
            c.circle(cx + std::cos(a) * d, cy + std::sin(a) * d, r * 0.24, hex("#e8333a"));
            c.circle(cx + std::cos(a) * d, cy + std::sin(a) * d, r * 0.12, hex("#ff8a80"), false);
        }
        break;
    case 4:
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * M_PI / 5 + 1.0, d = 0.45 * r;
            double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
            // Stem before cap: the stem's upper end lies inside the cap's ellipse and is hidden by
            // it.
            c.roundRect(x - r * 0.09, y - r * 0.24, r * 0.18, r * 0.22, 4, hex("#efebe9"));
            c.ellipse(x, y, r * 0.26, r * 0.15, hex("#8d6e63"));
        }
        break;
    case 5:
        for (int i = 0; i < 7; ++i) {
            // Even rings sit at 0.3r and odd ones at 0.62r, giving four inner and three outer
            // olives.
            double a = i * 2 * M_PI / 7, d = (i % 2 ? 0.62 : 0.3) * r;
            c.ring(cx + std::cos(a) * d, cy + std::sin(a) * d, r * 0.11, r * 0.09, hex("#212121"));
        }
        break;
    // Takes 6 and every number without a case of its own.
    default:
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3 + 0.5, d = (i % 2 ? 0.6 : 0.35) * r;
            c.circle(cx + std::cos(a) * d, cy + std::sin(a) * d, r * 0.16, hex("#b71c1c"));
        }
        break;
    }
}

void topping(Canvas& c, const Recipe& r) {
    double s = c.width();
    c.setLine(5);
    toppingShape(c, num(r, "n"), s / 2, s / 2, s * 0.36);
}

std::string toppingName(int n) {
    static const char* names[] = {"SAUCE", "CHEESE", "TOMATO", "MUSHROOM", "OLIVES", "PEPPERONI"};
    // n counts from 1 and must not be lower, as 0 would give index -1. Above 6 the names start
    // again, so 7 reads SAUCE while toppingShape draws its default; keep to 1..6 for name and
    // picture to agree.
    return names[(n - 1) % 6];
}

// Leaves the line width at 5, which the caller's later shapes then use.
void card(Canvas& c, Rgba col) {
    c.setLine(5);
    c.roundRect(6, 6, c.width() - 12, c.height() - 12, 30, col.lighter(0.75));
}

// A wide, low card: at scale 0.6 it is 138x90, so the six cards stand apart at the counter
// positions the pizza puts them (rows 96 to 104 apart, neighbours 144 to 159 apart).
void toppingThumb(Canvas& c, const Recipe& r) {
    int n = num(r, "n");
    double w = c.width(), h = c.height();
    card(c, shopColor(5));
    c.ellipse(w / 2, h * 0.62, w * 0.36, h * 0.3, kWhite);
    // At 0.26h the topping stays inside the white ellipse of 0.3h, even the cheese at 1.05 times
    // its radius.
    toppingShape(c, n, w / 2, h * 0.62, h * 0.26);
    c.fitText(toppingName(n), w / 2, 26, 26, w * 0.85, shopColor(5).darker(0.6));
}

void pizzaBox(Canvas& c, const Recipe& r) {
    bool open = r.number("open") != 0;
    double w = c.width(), h = c.height();
    c.setLine(8);
    Rgba card = hex("#f5deb3");
    // Open and closed share no shapes, so the open box returns early.
    if (open) {
        c.polygon({{60, 250}, {w - 60, 250}, {w - 20, h - 10}, {20, h - 10}}, card.darker(0.9));
        c.rect(60, 10, w - 120, 240, card);
        c.rect(90, 40, w - 180, 190, card.darker(0.85));
        return;
    }
    c.rect(40, 10, w - 80, 120, card.darker(0.9));
    // The lid starts where the front face ends, at y 130, and narrows upwards to look as if it
    // leans away.
    c.polygon({{40, 130}, {w - 40, 130}, {w - 90, 330}, {90, 330}}, card);
    c.roundRect(w / 2 - 150, 180, 300, 100, 20, hex("#e63946"));
    c.text("PIZZA", w / 2, 230, 56, kWhite, hex("#8b1a1a"), 6);
    (void)h;
}

void kitchenBurger(Canvas& c, const Recipe&) {
    designSpace(c);
    c.setLine(8);
    tiles(c, hex("#ffe0b2"), hex("#fff3e0"));
    c.polygon({{620, 760}, {1240, 760}, {1180, 600}, {680, 600}}, hex("#b0bec5"));
    c.roundRect(700, 420, 420, 150, 30, hex("#fff8e7"));
    c.text("BURGER", 910, 500, 70, hex("#ff8c1a"), kWhite, 0);
    drawBurger(c, 340, 520, 150);
    // Painted after the wall and the burger so that it stands in front of them.
    counter(c, 330, hex("#ff8c1a"));
    lamp(c, 927);
}

// The burger layers share one frame; each sits at its height in the finished stack.
void burgerPiece(Canvas& c, int n, double cx, double cy, double w) {
    // Numbers follow burgerName, and sizes are fractions of w, the full width of the stack.
    switch (n) {
    case 1: {
        // Top bun: a low dome with sesame seeds.
        c.save();
        c.translate(cx, cy - w * 0.08);
        // Squashes the half circle into a dome 0.5w to each side but 0.31w high.
        c.scale(1, 0.62);
        cairo_t* cr = c.cr();
        Rgba bun = hex("#e8a23a");
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, w * 0.5, 0, M_PI);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, bun.r, bun.g, bun.b, 1);
        // Keeps the path, because the outline below strokes the same shape.
        cairo_fill_preserve(cr);
        // The scale is undone before the stroke. The path keeps its squashed shape, but the pen is
        // measured at stroke time, so the outline comes out equally thick all round.
        c.restore();
        Rgba o = c.outlineFor(bun);
        cairo_set_source_rgba(cr, o.r, o.g, o.b, 1);
        cairo_set_line_width(cr, c.line());
        cairo_stroke(cr);
        for (int i = 0; i < 6; ++i)
            c.ellipse(cx - w * 0.3 + i * w * 0.12, cy + w * 0.08 + (i % 2) * w * 0.06, w * 0.03, w * 0.018,
                      hex("#fff3c4"), false);
        break;
    }
    case 2: c.roundRect(cx - w * 0.47, cy - w * 0.09, w * 0.94, w * 0.18, w * 0.08, hex("#6d3b1f")); break;
    case 3:
        // The upper edge is flat; the two points at -0.08w hang lower than the middle, like melted
        // corners.
        c.polygon({{cx - w * 0.48, cy + w * 0.03},
                   {cx + w * 0.48, cy + w * 0.03},
                   {cx + w * 0.38, cy - w * 0.08},
                   {cx, cy - w * 0.03},
                   {cx - w * 0.38, cy - w * 0.08}},
                  hex("#ffd21f"));
        break;
    case 4:
        for (int i = 0; i < 3; ++i) c.ellipse(cx - w * 0.3 + i * w * 0.3, cy, w * 0.17, w * 0.045, hex("#e8333a"));
        break;
    case 5: c.roundRect(cx - w * 0.47, cy - w * 0.08, w * 0.94, w * 0.16, w * 0.07, hex("#e8a23a")); break;
    case 6:
        for (int i = 0; i < 4; ++i) c.ring(cx - w * 0.33 + i * w * 0.22, cy, w * 0.09, w * 0.03, hex("#ce93d8"));
        break;
    case 7: {
        std::vector<Pt> pts;
        for (int i = 0; i <= 12; ++i) pts.push_back({cx - w * 0.5 + i * w / 12, cy + ((i % 2) ? w * 0.05 : -w * 0.02)});
        // The lower edge runs back from right to left, so the outline closes without crossing
        // itself.
        pts.push_back({cx + w * 0.45, cy - w * 0.04});
        pts.push_back({cx - w * 0.45, cy - w * 0.04});
        c.polygon(pts, hex("#66bb6a"));
        break;
    }
    case 8:
        for (int i = 0; i < 4; ++i) c.ellipse(cx - w * 0.33 + i * w * 0.22, cy, w * 0.08, w * 0.035, hex("#7cb342"));
        break;
    // Ketchup, number 9, and any number without a case. Odd points hang to -0.06w as drips under a
    // flat upper edge.
    default: {
        std::vector<Pt> pts;
        for (int i = 0; i <= 10; ++i)
            pts.push_back({cx - w * 0.42 + i * w * 0.084, cy - ((i % 2) ? w * 0.06 : w * 0.02)});
        pts.push_back({cx + w * 0.42, cy + w * 0.02});
        pts.push_back({cx - w * 0.42, cy + w * 0.02});
        c.polygon(pts, hex("#d50000"));
        break;
    }
    }
}

std::string burgerName(int n) {
    static const char* names[] = {"TOP BUN", "PATTY",   "CHEESE",  "TOMATO", "BOTTOM BUN",
                                  "ONION",   "LETTUCE", "PICKLES", "KETCHUP"};
    // Like toppingName, this needs n of 1 or more and wraps after the last name.
    return names[(n - 1) % 9];
}

// y0 is the foot and s the unit of size: the bottle is 1.86s tall, so s = 200 from y 10 ends at
// 382. The nozzle starts at 1.48s, just inside the body, and leans left.
void drawBottle(Canvas& c, double cx, double y0, double s) {
    c.roundRect(cx - s * 0.36, y0, s * 0.72, s * 1.5, s * 0.25, hex("#e53935"));
    c.polygon({{cx - s * 0.2, y0 + s * 1.48},
               {cx + s * 0.2, y0 + s * 1.48},
               {cx - s * 0.22, y0 + s * 1.86},
               {cx - s * 0.34, y0 + s * 1.82}},
              kWhite);
    c.roundRect(cx - s * 0.26, y0 + s * 0.45, s * 0.52, s * 0.45, s * 0.08, kWhite);
    c.fitText("KETCHUP", cx, y0 + s * 0.67, s * 0.16, s * 0.46, hex("#e53935"));
}

void burgerThumb(Canvas& c, const Recipe& r) {
    int n = num(r, "n");
    double w = c.width(), h = c.height();
    card(c, shopColor(4));
    if (n == 9) drawBottle(c, w / 2, 50, 70);
    else {
        // Thumbs show the layer thicker than it sits in the stack, so it reads at a glance.
        c.save();
        // Moving the origin to the layer's centre first makes the stretch grow evenly up and down
        // instead of shifting the layer.
        c.translate(w / 2, h * 0.58);
        c.scale(1, 1.8);
        burgerPiece(c, n, 0, 0, w * 0.72);
        c.restore();
    }
    c.fitText(burgerName(n), w / 2, 30, 30, w * 0.85, shopColor(4).darker(0.55));
}

void burgerLayer(Canvas& c, const Recipe& r) {
    // How far each layer sits above the middle of the frame, in burgerName order. Tomato, n = 4,
    // is raised by 38. A new layer needs an entry here and a larger modulus.
    static const double lift[] = {57, 7, 10, 38, 3, 28, 12, 58, 58};
    int n = num(r, "n");
    c.setLine(6);
    burgerPiece(c, n, c.width() / 2, c.height() / 2 + lift[(n - 1) % 9], 360);
}

void sauceBottle(Canvas& c, const Recipe&) {
    c.setLine(6);
    drawBottle(c, 95, 10, 200);
}

void sauceStream(Canvas& c, const Recipe& r) {
    int f = num(r, "frame");
    double w = c.width(), h = c.height();
    std::vector<Pt> pts;
    for (int i = 0; i <= 10; ++i) pts.push_back({w / 2 + 12 * std::sin(i * 0.9 + f * 1.6) + 10, h - i * h / 10});
    // Walks back down the other side, 20 to the left, to close the ribbon. Both sides use the same
    // sine, so the width stays constant while the frame shifts the wave.
    for (int i = 10; i >= 0; --i) pts.push_back({w / 2 + 12 * std::sin(i * 0.9 + f * 1.6) - 10, h - i * h / 10});
    c.polygon(pts, hex("#d50000"), false);
    c.circle(w / 2, 14 + f * 6, 12, hex("#d50000"), false);
}

} // namespace

// The names are the link to the recipes, so renaming one here breaks the recipes that use it. The
// four with the "scene:" prefix are those that draw in design space; the others measure from their
// own canvas.
void registerKitchenPainters(Painters& p) {
    p.add("scene:oven_back", ovenBack);
    p.add("scene:oven_net", ovenNet);
    p.add("scene:kitchen_pizza", kitchenPizza);
    p.add("scene:kitchen_burger", kitchenBurger);
    p.add("fire", fire);
    p.add("pizza", pizza);
    p.add("spatula", spatula);
    p.add("plate", plate);
    p.add("topping", topping);
    p.add("topping_thumb", toppingThumb);
    p.add("pizza_box", pizzaBox);
    p.add("burger_thumb", burgerThumb);
    p.add("burger_layer", burgerLayer);
    p.add("sauce_bottle", sauceBottle);
    p.add("sauce_stream", sauceStream);
}

} // namespace tb::assetgen
