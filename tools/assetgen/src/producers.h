#pragma once
// Writers for every kind of the manifest. Each returns "" on success or a message naming the
// file and what went wrong. Pictures and skeleton pages are drawn at a density (pixels per
// design unit): 1 for the pack itself, 2 for its sharp set (tb::kSharpFolder), which holds only
// pictures; the files that describe them (atlases, body lists, particles) stay in design units.
#include "tools/assetgen/src/manifest.h"

#include <string>

namespace tb::assetgen {

std::string makePicture(const ManifestEntry& e, const std::string& outDir, int density);
std::string makeSound(const ManifestEntry& e, const std::string& outDir, const std::string& workDir);
std::string copyFont(const ManifestEntry& e, const std::string& outDir);
std::string writeParticle(const ManifestEntry& e, const std::string& outDir);
// Density 1 writes the export (json, atlas, page); a higher density writes only its page.
std::string writeSkeleton(const ManifestEntry& e, const std::string& outDir, int density);
// The design size of every picture and the checksum of its 1x file, one "name WxH CRC" line each
// (tb::kPictureSizesFile), so the game can give a picture whose file cannot be read the size it
// should have, and knows when a 1x file is no longer the one its sharp form was drawn with.
// Reads the 1x pictures back: written after them.
std::string writePictureSizes(const Manifest& m, const std::string& outDir);
std::string writeBodies(const ManifestEntry& e, const std::string& outDir);
std::string writeContactSheets(const Manifest& m, const std::string& packDir, const std::string& outDir);

} // namespace tb::assetgen
