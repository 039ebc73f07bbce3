#pragma once
// Texture atlas of a skeleton export: pages (image files) and named regions packed on them.
// Both the 3.x (`xy`/`size`/`orig`/`offset`) and 4.x (`bounds`/`offsets`) forms are read.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

namespace tb {

struct AtlasPage {
    std::string name; // as written in the atlas
    std::string path; // name joined to the atlas file's folder; what a renderer loads
    int width = 0, height = 0;
    // `filter: min, mag`: smooth sampling when the page asks for a linear (or mipmapped) filter;
    // an atlas without the line samples the nearest texel.
    bool linearFilter = false;
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0;                  // top-left of the stored rectangle in the page, y counted down
    int width = 0, height = 0;         // packed size, upright
    int degrees = 0;                   // stored turned counter-clockwise by this many degrees (0/90/180/270)
    int offsetX = 0, offsetY = 0;      // pixels stripped at the left and at the bottom
    int origWidth = 0, origHeight = 0; // size before whitespace was stripped
    int index = -1;

    bool quarterTurned() const { return degrees == 90 || degrees == 270; }
    int storedWidth() const { return quarterTurned() ? height : width; }
    int storedHeight() const { return quarterTurned() ? width : height; }
};

struct Atlas {
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;

    // The first region of that name, or -1.
    int findRegion(std::string_view name) const;
};

// Parses atlas text; `atlasFile` names it in messages and locates the page images. A text with
// no page is refused (nullopt and a warning); bad values in a line are warned about and skipped.
std::optional<Atlas> parseAtlas(std::string_view text, const std::string& atlasFile);

// Page texture coordinates (0..1, origin top-left, v down) of the region's upright corners in the
// order bottom-left, bottom-right, top-right, top-left. A page without a size gives zeros.
std::array<Vec2, 4> regionTexCoords(const Atlas& atlas, const AtlasRegion& region);

// Page coordinates of mesh uvs (u, v pairs, 0..1 across the region's original upright picture,
// v down), through the region's turn and stripped margins.
std::vector<Vec2> meshPageCoords(const Atlas& atlas, const AtlasRegion& region, const std::vector<float>& uvs);

} // namespace tb
