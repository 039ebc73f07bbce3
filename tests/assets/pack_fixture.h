#pragma once
// Shared access to the generated asset pack and its manifest for the asset tests.
#include "tools/assetgen/src/manifest.h"

#include <pugixml.hpp>

#include <SDL.h>

#include <string>
#include <vector>

namespace tb::test {

std::string packDir();
const assetgen::Manifest& manifest();
std::string packPath(const std::string& name);
std::vector<const assetgen::ManifestEntry*> entriesOfKind(const std::string& kind);
// The whole file as bytes ("" when it cannot be read).
std::string readFile(const std::string& path);

// A property list parsed with pugixml: the root <dict> or an empty node.
struct Plist {
    pugi::xml_document doc;
    pugi::xml_node root;
    std::string error;
};
bool loadPlist(const std::string& path, Plist& out);
// Value node following <key>name</key> in a <dict>, or an empty node.
pugi::xml_node plistValue(pugi::xml_node dict, const std::string& key);
double plistNumber(pugi::xml_node dict, const std::string& key, double fallback = 0);
// Parses "{x,y}".
bool parsePoint(const std::string& s, double& x, double& y);

// Loads a picture through SDL2_image as 32-bit RGBA; null on failure.
SDL_Surface* loadRgba(const std::string& name);

// A pack picture addressed the way the game places things on it: x to the right, y up from the
// bottom row, as node coordinates on a sprite are.
class Picture {
public:
    explicit Picture(const std::string& name) : s_(loadRgba(name)) {}
    ~Picture() { SDL_FreeSurface(s_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return s_ != nullptr; }
    int width() const { return s_->w; }
    int height() const { return s_->h; }
    // RGBA bytes of the pixel; (x, y) must lie on the picture.
    const Uint8* at(int x, int y) const {
        return static_cast<const Uint8*>(s_->pixels) + (s_->h - 1 - y) * s_->pitch + x * 4;
    }
    bool opaque(int x, int y) const { return at(x, y)[3] >= 128; }
    // Lowest and highest row holding an opaque pixel; -1 when there is none.
    int lowestOpaqueRow() const;
    int highestOpaqueRow() const;

private:
    SDL_Surface* s_;
};

} // namespace tb::test
