#pragma once
// A cairo image with y pointing up (origin at the lower left, like the game's node space), so
// painters can use the positions the game places children at. All shapes are flat colour with
// a darker outline: the house style of the placeholder art.
//
// A canvas has a size in design units and a density, the pixels it holds per unit: painters
// only ever see the design size, so the same painter draws the 1x picture and the twice as
// sharp 2x one the game shows on big screens.
#include <cairo.h>

#include <string>
#include <vector>

namespace tb::assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    Rgba darker(double f = 0.65) const { return {r * f, g * f, b * f, a}; }
    Rgba lighter(double f = 0.45) const { return {r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f, a}; }
    Rgba alpha(double na) const { return {r, g, b, na}; }
};

Rgba hex(const char* text); // "#rrggbb" or "#rrggbbaa"

struct Pt {
    double x, y;
};

class Canvas {
public:
    Canvas(int width, int height, int density = 1);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Design size; the surface holds width() * density() x height() * density() pixels.
    int width() const { return w_; }
    int height() const { return h_; }
    int density() const { return density_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    bool savePng(const std::string& path) const;

    // Stroke width of outlines, in pixels; scales with the picture so small icons stay crisp.
    double line() const { return line_; }
    void setLine(double w) { line_ = w; }

    void fillAll(Rgba c);
    void rect(double x, double y, double w, double h, Rgba fill);
    void roundRect(double x, double y, double w, double h, double r, Rgba fill, bool outline = true);
    void circle(double cx, double cy, double r, Rgba fill, bool outline = true);
    void ellipse(double cx, double cy, double rx, double ry, Rgba fill, bool outline = true);
    void polygon(const std::vector<Pt>& pts, Rgba fill, bool outline = true);
    void lineTo(Pt a, Pt b, Rgba color, double width);
    void ring(double cx, double cy, double r, double width, Rgba color);
    void star(double cx, double cy, double rOuter, double rInner, int points, Rgba fill, bool outline = true,
              double rotationDeg = 0);
    // Text centred on (cx, cy); size is the cap height in pixels roughly. An outline colour
    // with alpha 0 draws none.
    void text(const std::string& s, double cx, double cy, double size, Rgba fill, Rgba outline = {1, 1, 1, 1},
              double outlineWidth = 0, bool bold = true);
    // Shrinks the size until the text fits maxWidth, then draws it.
    void fitText(const std::string& s, double cx, double cy, double size, double maxWidth, Rgba fill,
                 Rgba outline = {1, 1, 1, 1}, double outlineWidth = 0);

    // Scoped transform helpers (push/pop of cairo state).
    void save() { cairo_save(cr_); }
    void restore() { cairo_restore(cr_); }
    void translate(double x, double y) { cairo_translate(cr_, x, y); }
    void rotate(double deg) { cairo_rotate(cr_, deg * 3.14159265358979 / 180.0); }
    void scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }

    Rgba outlineFor(Rgba fill) const { return fill.darker(0.55).alpha(fill.a); }

private:
    void finish(Rgba fill, bool outline);
    int w_, h_, density_;
    double line_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

} // namespace tb::assetgen
