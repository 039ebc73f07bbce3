#pragma once
// Writers for the non-picture kinds of the manifest. Each returns "" on success or a message
// naming the file and what went wrong.
#include "tools/assetgen/src/manifest.h"

#include <string>

namespace tb::assetgen {

std::string makePicture(const ManifestEntry& e, const std::string& outDir);
std::string makeSound(const ManifestEntry& e, const std::string& outDir, const std::string& workDir);
std::string copyFont(const ManifestEntry& e, const std::string& outDir);
std::string writeParticle(const ManifestEntry& e, const std::string& outDir);
std::string writeSkeleton(const ManifestEntry& e, const std::string& outDir);
std::string writeBodies(const ManifestEntry& e, const std::string& outDir);
std::string writeContactSheets(const Manifest& m, const std::string& packDir, const std::string& outDir);

} // namespace tb::assetgen
