#pragma once
// Pictures that arrive as bytes in memory rather than as files (textures embedded in particle
// property lists).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace tb {

// The image type its first bytes announce: "PNG", "JPG", "TIF", "GIF", "BMP", or empty when the
// bytes are none of these.
std::string imageTypeFromMagic(const std::vector<uint8_t>& bytes);

// Decodes the bytes into RGBA rows, top row first. nullopt with `error` naming the problem.
std::optional<RgbaImage> decodeImage(const std::vector<uint8_t>& bytes, std::string& error);

} // namespace tb
