/*
 * Draws manifest pictures and then records them in a table. A picture's recipe id selects a paint
 * function from a registry, which paints onto a fresh canvas that is saved under the entry's name.
 * The table is built from the saved files rather than the canvases, so the 1x pictures must
 * already be in the same folder.
 */
#include "tools/assetgen/src/painters.h"
#include "tools/assetgen/src/producers.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/render/listed_picture_sizes.h"

namespace tb::assetgen {

const Painters& allPainters() {
    // Filled on the first call and shared afterwards; C++ makes concurrent first callers wait
    // until it is complete.
    static const Painters painters = [] {
        Painters p;
        registerShellPainters(p);
        registerHubPainters(p);
        registerCheckoutPainters(p);
        registerKitchenPainters(p);
        registerCandyPainters(p);
        registerDressupPainters(p);
        registerMarketPainters(p);
        registerToyPainters(p);
        registerTruckPainters(p);
        return p;
    }();
    return painters;
}

std::string makePicture(const ManifestEntry& e, const std::string& outDir, int density) {
    // "scene id=x" pictures are painted by "scene:x", so every backdrop has its own painter.
    std::string id = e.recipe.id == "scene" ? "scene:" + e.recipe.get("id") : e.recipe.id;
    const PaintFn* paint = allPainters().find(id);
    if (!paint) return "no painter named '" + id + "' (manifest line " + std::to_string(e.line) + ")";
    Canvas canvas(e.width, e.height, density);
    (*paint)(canvas, e.recipe);
    std::string path = (std::filesystem::path(outDir) / e.name).string();
    if (!canvas.savePng(path)) return "cannot write " + path;
    return "";
}

std::string writePictureSizes(const Manifest& m, const std::string& outDir) {
    std::ofstream table(std::filesystem::path(outDir) / kPictureSizesFile);
    for (const ManifestEntry& e : m.entries) {
        if (e.kind != "picture") continue;
        std::ifstream in(std::filesystem::path(outDir) / e.name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A missing file and an empty one both end here, leaving the table with just the rows
        // before it.
        if (bytes.empty()) return "cannot read " + e.name + " back";
        // Eight hex digits and the terminator; a checksum of 0x1a2b is padded to 00001a2b.
        char checksum[9];
        std::snprintf(checksum, sizeof checksum, "%08lx",
                      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
        table << e.name << ' ' << e.width << 'x' << e.height << ' ' << checksum << '\n';
    }
    // Closing flushes the last rows, so the test below also sees a failed open or a late write
    // error.
    table.close();
    return table ? "" : std::string("cannot write ") + kPictureSizesFile;
}

} // namespace tb::assetgen
