#pragma once
// Finds the picture a particle property list asks for.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/fx/particle_config.h"
#include "engine/render/texture.h"

namespace tb {

// The named file (relative to the property list's folder) when it exists; otherwise the
// embedded picture; otherwise the placeholder, with the failure reported under the asset name.
// Without a renderer only stand-ins exist, so embedded pictures are not decoded then.
TexturePtr loadParticleTexture(const ParticleConfig& config, const std::string& plistName);

// A particle picture is a small file (those of the game are a few kilobytes); the limit keeps a
// packed stream made to unpack into gigabytes from exhausting memory.
inline constexpr size_t kMaxEmbeddedPictureBytes = 4 * 1024 * 1024;

// The bytes of the picture file the property list embeds, unpacked (at most
// kMaxEmbeddedPictureBytes of them), or nullopt with `error` saying why there is none.
std::optional<std::vector<uint8_t>> embeddedPictureFile(const ParticleConfig& config, std::string& error);

} // namespace tb
