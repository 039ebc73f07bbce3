/*
 * Draws flat shapes and text on a cairo surface whose axes the constructor flips and scales, so
 * painters work in design units with y up at whatever density. Most closed shapes only build a
 * path and pass it to finish, which fills it, strokes the outline if asked and leaves no path
 * behind for the next shape. Text has its own route, because glyphs must be flipped back before
 * they are drawn.
 */
#include "tools/assetgen/src/canvas.h"
#include "tools/assetgen/src/png_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tb::assetgen {

// The digit count picks the layout: "#ff8000" parses to 0xff8000 and gives red 1, green 128/255,
// blue 0 and full alpha; with eight digits the top byte is red and the lowest is alpha.
Rgba hex(const char* text) {
    unsigned v = static_cast<unsigned>(std::strtoul(text + (text[0] == '#' ? 1 : 0), nullptr, 16));
    size_t len = std::char_traits<char>::length(text) - (text[0] == '#' ? 1 : 0);
    if (len == 8)
        return {((v >> 24) & 255) / 255.0, ((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, 1.0};
}

Canvas::Canvas(int width, int height, int density) : w_(width), h_(height), density_(density) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * density, height * density);
    cr_ = cairo_create(surface_);
    // The shift must come before the scale, while units are still pixels. At height 100 and
    // density 2, y = 100 then lands on pixel row 200 - 200 = 0, the top.
    cairo_translate(cr_, 0, height * density);
    cairo_scale(cr_, density, -density);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    // Taken from the design size, not the pixels, so both densities get the same proportions:
    // 200x120 gives 3, 1400x860 is capped at 8.
    line_ = std::clamp(std::min(width, height) / 40.0, 2.0, 8.0);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::savePng(const std::string& path) const { return writePng(surface_, path); }

void Canvas::finish(Rgba fill, bool outline) {
    cairo_set_source_rgba(cr_, fill.r, fill.g, fill.b, fill.a);
    if (outline) {
        // The path is kept for the stroke, which is centred on it, so half the line width falls
        // outside the shape.
        cairo_fill_preserve(cr_);
        Rgba o = outlineFor(fill);
        cairo_set_source_rgba(cr_, o.r, o.g, o.b, o.a);
        cairo_set_line_width(cr_, line_);
        cairo_stroke(cr_);
    } else {
        cairo_fill(cr_);
    }
}

void Canvas::fillAll(Rgba c) {
    cairo_save(cr_);
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
    // SOURCE replaces pixels, alpha included, where the default operator would blend a see-through
    // colour over the old content.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::rect(double x, double y, double w, double h, Rgba fill) {
    cairo_rectangle(cr_, x, y, w, h);
    finish(fill, false);
}

void Canvas::roundRect(double x, double y, double w, double h, double r, Rgba fill, bool outline) {
    // Larger radii would make the corner arcs overlap: 100x30 with r 20 uses 15, giving half-round
    // ends.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
    finish(fill, outline);
}

void Canvas::circle(double cx, double cy, double r, Rgba fill, bool outline) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    finish(fill, outline);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, Rgba fill, bool outline) {
    // A zero scale would put the cairo context into an error state and stop all later drawing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore, but the unit-circle scale must be gone before finish, or the
    // outline would be stretched by rx and ry.
    cairo_restore(cr_);
    finish(fill, outline);
}

void Canvas::polygon(const std::vector<Pt>& pts, Rgba fill, bool outline) {
    if (pts.size() < 3) return;
    cairo_move_to(cr_, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].x, pts[i].y);
    cairo_close_path(cr_);
    finish(fill, outline);
}

void Canvas::lineTo(Pt a, Pt b, Rgba c, double width) {
    cairo_move_to(cr_, a.x, a.y);
    cairo_line_to(cr_, b.x, b.y);
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Canvas::ring(double cx, double cy, double r, double width, Rgba c) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Canvas::star(double cx, double cy, double ro, double ri, int n, Rgba fill, bool outline, double rotationDeg) {
    // Corners alternate between outer and inner radius, starting straight up: n = 5 gives ten
    // corners 36 degrees apart. Positive rotation turns counterclockwise.
    std::vector<Pt> pts;
    for (int i = 0; i < 2 * n; ++i) {
        double a = M_PI / 2 + rotationDeg * M_PI / 180 + i * M_PI / n;
        double r = (i % 2 == 0) ? ro : ri;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    polygon(pts, fill, outline);
}

void Canvas::text(const std::string& s, double cx, double cy, double size, Rgba fill, Rgba outline, double outlineWidth,
                  bool bold) {
    if (s.empty()) return;
    cairo_save(cr_);
    cairo_select_font_face(cr_, "Comic Neue", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    // Undo the y flip locally so glyphs stand upright.
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, 1, -1);
    // Centres the inked box, not the advance width. With width 40 and x_bearing 2 the pen starts
    // at -22; with height 20 and y_bearing -20 the baseline sits 10 below the centre.
    cairo_move_to(cr_, -ext.width / 2 - ext.x_bearing, -ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr_, s.c_str());
    // Stroked first so the fill covers its inner half and letters keep their weight.
    if (outlineWidth > 0 && outline.a > 0) {
        cairo_set_source_rgba(cr_, outline.r, outline.g, outline.b, outline.a);
        cairo_set_line_width(cr_, outlineWidth);
        cairo_stroke_preserve(cr_);
    }
    cairo_set_source_rgba(cr_, fill.r, fill.g, fill.b, fill.a);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Canvas::fitText(const std::string& s, double cx, double cy, double size, double maxWidth, Rgba fill, Rgba outline,
                     double outlineWidth) {
    cairo_save(cr_);
    cairo_select_font_face(cr_, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    cairo_restore(cr_);
    // Text width grows about linearly with size, so one step is enough: size 40 measuring 300
    // against a limit of 150 becomes 20.
    if (ext.width > maxWidth && ext.width > 0) size *= maxWidth / ext.width;
    text(s, cx, cy, size, fill, outline, outlineWidth * std::min(1.0, size / 10.0 + 0.5));
}

} // namespace tb::assetgen
