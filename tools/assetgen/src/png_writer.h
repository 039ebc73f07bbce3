#pragma once
// Writes a cairo image as a PNG file, about four times faster than cairo's own writer: the pack
// is mostly flat colour, for which one fixed row filter packs as well as trying every filter on
// every row (what the system PNG library does), and trying them was most of the generator's
// time once every picture is also drawn at twice the size. The pixels written are the same.
#include <cairo.h>

#include <string>

namespace tb::assetgen {

// An ARGB32 or RGB24 surface into `path` as 8-bit RGBA; false if the file cannot be written.
bool writePng(cairo_surface_t* surface, const std::string& path);

} // namespace tb::assetgen
