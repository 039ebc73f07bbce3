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

} // namespace tb::test
