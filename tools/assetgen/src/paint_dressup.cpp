// Pictures of the dress-up boutique: room, changing booth, curtain frames, furniture, garments.
#include "tools/assetgen/src/art.h"
#include "tools/assetgen/src/painters.h"

#include <cmath>

namespace tb::assetgen {
namespace {

// Reads a recipe number as an int, dropping any fraction; a missing key gives the fallback.
int num(const Recipe& r, const char* key, int fallback = 1) { return static_cast<int>(r.number(key, fallback)); }

void boutique(Canvas& c, const Recipe&) {
    designSpace(c);
    c.setLine(8);
    c.rect(-140, -120, 1420, 880, hex("#b2f0e8"));
    for (int y = 0; y < 760; y += 90)
        for (int x = -120; x < 1280; x += 90) c.circle(x + (y / 90 % 2) * 45, y, 10, hex("#8ee3d6"), false);
    // The floor follows the dots because it has to cover the row at y 0.
    c.rect(-140, -120, 1420, 200, hex("#c68642"));
    for (int x = -140; x < 1280; x += 120)
        c.lineTo({static_cast<double>(x), -120}, {static_cast<double>(x), 80}, hex("#a0522d"), 4);
    c.roundRect(660, 600, 240, 70, 20, hex("#14b8a6"));
    c.text("CLOTHES", 780, 635, 36, kWhite, hex("#0b6b61"), 5);
}

void changingRoom(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(10);
    c.roundRect(10, 10, w - 20, h - 40, 30, hex("#f3e5f5"));
    c.roundRect(w / 2 - 90, 220, 180, 260, 90, hex("#e1f5fe")); // mirror
    c.rect(0, h - 50, w, 30, hex("#8d6e63"));                   // curtain rail
    c.star(w / 2, h - 90, 30, 13, 5, hex("#ffd21f"));
}

void curtain(Canvas& c, const Recipe& r) {
    int f = num(r, "frame");
    double w = c.width(), h = c.height();
    // Frame 1 gives 0.5, so the halves meet in the middle; frame 6 gives 0.31 and frame 11 gives
    // 0.12, which leaves a strip at each side.
    double cover = 0.5 - (f - 1) / 10.0 * 0.38; // share of the width each half covers
    c.setLine(6);
    Rgba col = hex("#14b8a6");
    for (int side = 0; side < 2; ++side) {
        // Each half is fixed to its outer edge and shrinks towards it. With w = 400, frame 11
        // covers 0..48 and 352..400.
        double x0 = side ? w - cover * w : 0, x1 = side ? w : cover * w;
        c.rect(x0, 10, x1 - x0, h - 40, col);
        int folds = 5;
        for (int k = 1; k < folds; ++k) {
            // Folds are placed by share of the half's width, so they bunch up as the curtain
            // opens.
            double x = x0 + (x1 - x0) * k / folds;
            c.lineTo({x, 20}, {x, h - 40}, col.darker(0.75), 6);
        }
    }
    // The rail is drawn last to hide the top edge of the cloth at h - 30.
    c.rect(0, h - 34, w, 30, hex("#8d6e63"));
}

void cupboard(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(8);
    c.roundRect(6, 6, w - 12, h - 12, 16, hex("#a1662f"));
    c.roundRect(22, 22, w - 44, h - 44, 10, hex("#f3d9b1"), false);
    c.rect(22, 112, w - 44, 12, hex("#a1662f"));
    c.rect(22, 46, w - 44, 12, hex("#a1662f"));
}

void displayTable(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(8);
    c.roundRect(6, h - 50, w - 12, 44, 16, hex("#c68642"));
    c.rect(40, 6, w - 80, h - 56, hex("#f3d9b1"));
    c.rect(40, 6, w - 80, 20, hex("#a1662f"));
}

// The posts stretch with the picture, but rails and shelves keep fixed heights, so the picture
// must be taller than 686 for the tops rail to fit.
void clothesRack(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    Rgba wood = hex("#a1662f"), metal = hex("#90a4ae");
    c.setLine(6);
    c.rect(20, 6, 24, h - 12, metal);
    c.rect(w - 44, 6, 24, h - 12, metal);
    c.rect(10, 670, w - 20, 16, metal); // tops rail
    c.rect(10, 443, w - 20, 16, metal); // bottoms rail
    c.rect(10, 160, w - 20, 18, wood);  // upper shoe shelf
    c.rect(10, 88, w - 20, 18, wood);   // lower shoe shelf
}

void capStand(Canvas& c, const Recipe&) {
    double w = c.width(), h = c.height();
    c.setLine(6);
    c.ellipse(w / 2, 24, w * 0.4, 18, hex("#8d6e63"));
    c.rect(w / 2 - 14, 24, 28, h - 40, hex("#a1662f"));
    // Arms on the right start 60 lower than those on the left, so the caps hang in a staggered
    // order. The heights are fixed, with the highest arm tip at y 790.
    for (double y : {120.0, 280.0, 440.0, 600.0, 760.0}) {
        c.lineTo({w / 2, y}, {w * 0.12, y + 30}, hex("#8d6e63"), 12);
        c.lineTo({w / 2, y - 60}, {w * 0.88, y - 30}, hex("#8d6e63"), 12);
    }
    c.circle(w / 2, h - 16, 16, hex("#ffd21f"));
}

void garment(Canvas& c, const Recipe& r) {
    std::string kind = r.get("kind");
    int n = num(r, "n");
    double w = c.width(), h = c.height();
    // The outline grows with the shorter side but never drops below 2.5: a side of 140 gives 5,
    // while 56 would give 2 and gets 2.5.
    c.setLine(std::max(2.5, std::min(w, h) / 28));
    if (kind == "top" || kind == "bottom") {
        // On a hanger; the rest stays transparent so the pixel test only hits the garment.
        Rgba hanger = hex("#8a6d5a");
        cairo_t* cr = c.cr();
        // Starts a fresh path so that the arc is not joined by a line to an earlier point.
        cairo_new_sub_path(cr);
        cairo_arc(cr, w / 2, h - 14, 8, -0.3, M_PI);
        cairo_set_source_rgba(cr, hanger.r, hanger.g, hanger.b, 1);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        c.lineTo({w / 2, h - 22}, {w * 0.12, h - 40}, hanger, 5);
        c.lineTo({w / 2, h - 22}, {w * 0.88, h - 40}, hanger, 5);
        // The centre and height put the garment between y 6 and h - 38, just over the hanger's
        // ends at h - 40. It is drawn after the hanger so that it covers them.
        drawGarment(c, kind, n, w / 2, (h - 36) / 2 + 2, w * 0.92, h - 44);
        return;
    }
    drawGarment(c, kind, n, w / 2, h / 2, w * 0.92, h * 0.9);
}

} // namespace

// Recipes pick a painter by these names, so they must match the manifest's spelling.
void registerDressupPainters(Painters& p) {
    p.add("scene:boutique", boutique);
    p.add("changing_room", changingRoom);
    p.add("curtain", curtain);
    p.add("cupboard", cupboard);
    p.add("display_table", displayTable);
    p.add("clothes_rack", clothesRack);
    p.add("cap_stand", capStand);
    p.add("garment", garment);
}

} // namespace tb::assetgen
