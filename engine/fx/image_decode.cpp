/*
 * Checks a picture's header, lets SDL_image decode it, and compares the result's size with the
 * header's. decodeImage goes through decodeSurface and then copies the pixels into a tightly
 * packed RGBA buffer; a failed check, decode or conversion leaves its reason in `error`.
 */
#include "engine/fx/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/render/picture_header.h"

namespace tb {

namespace {
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
} // namespace

std::string imageTypeFromMagic(const std::vector<uint8_t>& bytes) {
    return pictureTypeFromMagic(bytes.data(), bytes.size());
}

SDL_Surface* decodeSurface(const uint8_t* bytes, size_t size, std::string& error) {
    PictureHeader header;
    if (!checkPicture(bytes, size, header, error)) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    // The 1 makes IMG_LoadTyped_RW close the stream whether or not decoding works, so nothing here
    // frees it. The stream reads `bytes` in place, without a copy.
    SDL_Surface* loaded = stream ? IMG_LoadTyped_RW(stream, 1, header.type.c_str()) : nullptr;
    if (!loaded) {
        error = "the " + header.type + " picture does not decode (" + IMG_GetError() + ")";
        return nullptr;
    }
    if (loaded->w != header.width || loaded->h != header.height) {
        error = "the " + header.type + " picture decodes to " + std::to_string(loaded->w) + " x " +
                std::to_string(loaded->h) + " pixels, not the " + std::to_string(header.width) + " x " +
                std::to_string(header.height) + " its header gives";
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    return loaded;
}

std::optional<RgbaImage> decodeImage(const std::vector<uint8_t>& bytes, std::string& error) {
    // decodeSurface hands over ownership; the smart pointer frees the surface on every return, and
    // a null one is left alone.
    SurfacePtr loaded(decodeSurface(bytes.data(), bytes.size(), error), SDL_FreeSurface);
    if (!loaded) return std::nullopt;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        error = std::string("the picture cannot be converted to RGBA (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    RgbaImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(size_t(image.width) * image.height * 4);
    // SDL may pad rows, so pitch can exceed rowBytes; copying row by row drops the padding. A
    // picture 3 pixels wide takes 12 bytes per row here.
    const size_t rowBytes = size_t(image.width) * 4;
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.pixels.data() + y * rowBytes, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba.get());
    return image;
}

} // namespace tb
