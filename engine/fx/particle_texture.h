#pragma once
// Finds the picture a particle property list asks for.

#include <string>

#include "engine/fx/particle_config.h"
#include "engine/render/texture.h"

namespace tb {

// The named file (relative to the property list's folder) when it exists; otherwise the
// embedded picture; otherwise the placeholder, with the failure reported under the asset name.
// Without a renderer only stand-ins exist, so embedded pictures are not decoded then.
TexturePtr loadParticleTexture(const ParticleConfig& config, const std::string& plistName);

} // namespace tb
