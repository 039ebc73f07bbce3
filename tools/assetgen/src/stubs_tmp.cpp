/*
 * Defines four producer functions that ignore their manifest entry and path arguments, write no
 * file and return an empty string.
 */
#include "tools/assetgen/src/producers.h"
namespace tb::assetgen {
std::string makeSound(const ManifestEntry&, const std::string&, const std::string&) { return ""; }
std::string writeParticle(const ManifestEntry&, const std::string&) { return ""; }
std::string writeSkeleton(const ManifestEntry&, const std::string&) { return ""; }
std::string writeBodies(const ManifestEntry&, const std::string&) { return ""; }
}
