/*
 * Turns pack file names into paths and reads the files as raw bytes, property lists or RGBA
 * pictures, without the engine's readers. The pack directory is looked up afresh on each call,
 * while the manifest is parsed once and shared. Failures to read a file come back as values, such
 * as false, null or an empty string, so each test decides what they mean.
 */
#include "tests/assets/pack_fixture.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tb::test {

std::string packDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("TINDLEBAY_ASSETS"); env && *env) return env;
    return TINDLEBAY_TEST_ASSET_DIR;
}

const assetgen::Manifest& manifest() {
    static const assetgen::Manifest m =
        assetgen::readManifest(std::string(TINDLEBAY_SOURCE_DIR) + "/tools/assetgen/manifest.txt");
    return m;
}

std::string packPath(const std::string& name) { return packDir() + "/" + name; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<const assetgen::ManifestEntry*> entriesOfKind(const std::string& kind) {
    // The pointers aim into the static, constant manifest, so they stay valid between calls.
    std::vector<const assetgen::ManifestEntry*> out;
    for (const auto& e : manifest().entries)
        if (e.kind == kind) out.push_back(&e);
    return out;
}

bool loadPlist(const std::string& path, Plist& out) {
    pugi::xml_parse_result r = out.doc.load_file(path.c_str());
    if (!r) {
        out.error = path + ": " + r.description();
        return false;
    }
    // root is a handle into doc, usable only while out lives. A missing plist gives an empty node
    // whose child is empty too, so one check covers both levels.
    out.root = out.doc.child("plist").child("dict");
    if (!out.root) {
        out.error = path + ": no <plist><dict> root";
        return false;
    }
    return true;
}

pugi::xml_node plistValue(pugi::xml_node dict, const std::string& key) {
    // Only key elements are compared, and the first of duplicates wins. pugixml drops
    // whitespace-only text by default, so the next sibling is the value.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (key == k.text().get()) return k.next_sibling();
    return {};
}

double plistNumber(pugi::xml_node dict, const std::string& key, double fallback) {
    pugi::xml_node v = plistValue(dict, key);
    if (!v) return fallback;
    std::string tag = v.name();
    // Booleans are empty elements, so their value is in the tag name.
    if (tag == "true") return 1;
    if (tag == "false") return 0;
    return v.text().as_double(fallback);
}

bool parsePoint(const std::string& s, double& x, double& y) {
    // "{1.5, -2}" gives x 1.5, y -2 and a count of 2; "{abc}" gives 0 and leaves both untouched.
    return std::sscanf(s.c_str(), " {%lf ,%lf }", &x, &y) == 2;
}

SDL_Surface* loadRgba(const std::string& name) {
    SDL_Surface* raw = IMG_Load(packPath(name).c_str());
    if (!raw) return nullptr;
    // RGBA32 fixes the byte order on any platform, which Picture relies on when it reads alpha
    // from byte 3. The caller owns the result.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

int Picture::lowestOpaqueRow() const {
    // Row 0 is the bottom one, so the first hit going up is the lowest.
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (opaque(x, y)) return y;
    return -1;
}

int Picture::highestOpaqueRow() const {
    for (int y = height() - 1; y >= 0; --y)
        for (int x = 0; x < width(); ++x)
            if (opaque(x, y)) return y;
    return -1;
}

} // namespace tb::test
