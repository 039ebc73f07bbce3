#pragma once
// Screenshots and test pictures as PNG files.

#include <string>

#include "engine/render/renderer.h"

namespace tb {

// False (and a logged error naming the file) if it could not be written.
bool savePng(const RgbaImage& image, const std::string& path);
// An empty image (and a logged error naming the file) if it cannot be read.
RgbaImage loadPng(const std::string& path);

} // namespace tb
