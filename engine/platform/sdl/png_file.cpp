/*
 * Writes RGBA pixels out as a PNG and reads picture files back in; a failure is logged with its
 * cause.
 */
#include "engine/platform/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/fx/image_decode.h"
#include "engine/render/picture_header.h"

namespace tb {

bool savePng(const RgbaImage& image, const std::string& path) {
    // The surface borrows the image's pixels rather than copying them, hence the const_cast:
    // saving only reads them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logError("screenshot \"" + path + "\": " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) logError("screenshot \"" + path + "\" cannot be written: " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

RgbaImage loadPng(const std::string& path) {
    std::string error;
    // Without bytes the decoding is skipped, so `error` still holds the reader's reason when it is
    // logged below.
    std::optional<std::vector<uint8_t>> bytes = readPictureFile(path, error);
    std::optional<RgbaImage> image = bytes ? decodeImage(*bytes, error) : std::nullopt;
    if (image) return std::move(*image);
    logError("picture \"" + path + "\" cannot be read: " + error);
    return {};
}

} // namespace tb
