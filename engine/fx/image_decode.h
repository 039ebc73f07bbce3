#pragma once
// Pictures held as bytes in memory: embedded particle textures, and picture files once read.
// Every picture is decoded here and only after its header has been checked (picture_header.h),
// so no decoder ever sees a picture that claims too much or whose chunks do not add up.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Surface;

namespace tb {

// The image type its first bytes announce: "PNG", "JPG", "TIF", "GIF", "BMP", or empty when the
// bytes are none of these.
std::string imageTypeFromMagic(const std::vector<uint8_t>& bytes);

// The decoded picture as a surface of whatever pixel format the file has (the caller frees it
// with SDL_FreeSurface), or nullptr with `error` naming the problem.
SDL_Surface* decodeSurface(const uint8_t* bytes, size_t size, std::string& error);

// Decodes the bytes into RGBA rows, top row first. nullopt with `error` naming the problem.
std::optional<RgbaImage> decodeImage(const std::vector<uint8_t>& bytes, std::string& error);

} // namespace tb
