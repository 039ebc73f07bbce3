// Contact sheets: every picture of the pack, scaled into a labelled cell over a checkerboard
// (so transparent margins show), 30 to a sheet, in manifest order.
#include "tools/assetgen/src/producers.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace tb::assetgen {
namespace {

// A sheet is 1320x1050 pixels. Each cell keeps 40 pixels below the thumbnail area for margins and
// two label lines, the lower with its baseline at 5 + 170 + 30 = 205 of 210.
constexpr int kCols = 6, kRows = 5, kCellW = 220, kCellH = 210, kThumbH = 170;

// Squares are 10 pixels wide and cut at the right and bottom edges: a width of 25 ends in a 5
// pixel one.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    for (int j = 0; j * 10 < h; ++j)
        for (int i = 0; i * 10 < w; ++i) {
            double g = ((i + j) % 2) ? 0.86 : 0.95;
            cairo_set_source_rgb(cr, g, g, g);
            cairo_rectangle(cr, x + i * 10, y + j * 10, std::min(10.0, w - i * 10), std::min(10.0, h - j * 10));
            cairo_fill(cr);
        }
}

} // namespace

// Reads the finished PNGs back from packDir, so the pack has to be written first. The list holds
// pointers into m.entries, which keeps manifest order without copying.
std::string writeContactSheets(const Manifest& m, const std::string& packDir, const std::string& outDir) {
    fs::create_directories(outDir);
    std::vector<const ManifestEntry*> pics;
    for (const auto& e : m.entries)
        if (e.kind == "picture") pics.push_back(&e);
    int perSheet = kCols * kRows;
    // Rounds up: 61 pictures give (61 + 29) / 30 = 3 sheets, and none give 0.
    int sheets = (static_cast<int>(pics.size()) + perSheet - 1) / perSheet;
    for (int s = 0; s < sheets; ++s) {
        cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kCols * kCellW, kRows * kCellH);
        cairo_t* cr = cairo_create(surf);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (int k = 0; k < perSheet; ++k) {
            size_t idx = static_cast<size_t>(s * perSheet + k);
            if (idx >= pics.size()) break;
            const ManifestEntry& e = *pics[idx];
            // Integer division picks the row: k = 8 is column 2, row 1, so the cell starts at
            // (445, 215). Unlike Canvas, y points down here.
            double x0 = (k % kCols) * kCellW + 5, y0 = (k / kCols) * kCellH + 5;
            checker(cr, x0, y0, kCellW - 10, kThumbH);
            std::string path = (fs::path(packDir) / e.name).string();
            cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
            // On failure cairo returns a surface in an error state, not null, so the status is
            // tested and the destroy below serves both branches.
            if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
                double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
                // The tighter side decides: 1400x860 gets min(0.15, 0.198) = 0.15 and becomes
                // 210x129. Small pictures are enlarged, 60x60 to 170x170.
                double sc = std::min((kCellW - 10) / iw, kThumbH / ih);
                cairo_save(cr);
                // Shifting before scaling keeps the centring offset in sheet pixels, here (170 -
                // 129) / 2 = 20.5 down for that 210x129 example.
                cairo_translate(cr, x0 + (kCellW - 10 - iw * sc) / 2, y0 + (kThumbH - ih * sc) / 2);
                cairo_scale(cr, sc, sc);
                cairo_set_source_surface(cr, img, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            } else {
                cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
                cairo_move_to(cr, x0 + 10, y0 + 80);
                cairo_show_text(cr, "MISSING");
            }
            cairo_surface_destroy(img);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 11);
            cairo_move_to(cr, x0, y0 + kThumbH + 16);
            cairo_show_text(cr, e.name.c_str());
            char size[32];
            // This is the size listed in the manifest, not measured from the loaded image, so it
            // is printed for missing pictures too.
            std::snprintf(size, sizeof size, "%dx%d", e.width, e.height);
            cairo_move_to(cr, x0, y0 + kThumbH + 30);
            cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
            cairo_show_text(cr, size);
        }
        char name[64];
        std::snprintf(name, sizeof name, "sheet_%02d.png", s + 1);
        cairo_surface_write_to_png(surf, (fs::path(outDir) / name).string().c_str());
        cairo_destroy(cr);
        cairo_surface_destroy(surf);
    }
    std::printf("[assetgen] wrote %d contact sheets for %zu pictures into %s\n", sheets, pics.size(), outDir.c_str());
    return "";
}

} // namespace tb::assetgen
