#include "engine/platform/sdl/png_file.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"

namespace tb {

bool savePng(const RgbaImage& image, const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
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
    RgbaImage image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        logError("picture \"" + path + "\" cannot be read: " + IMG_GetError());
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        logError("picture \"" + path + "\" cannot be converted: " + SDL_GetError());
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels[size_t(y) * size_t(rgba->w) * 4],
                    static_cast<uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch), size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace tb
