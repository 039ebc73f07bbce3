#include "engine/fx/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace tb {

namespace {
bool startsWith(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
} // namespace

std::string imageTypeFromMagic(const std::vector<uint8_t>& bytes) {
    if (startsWith(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return "PNG";
    if (startsWith(bytes, {0xFF, 0xD8, 0xFF})) return "JPG";
    if (startsWith(bytes, {'I', 'I', 0x2A, 0x00}) || startsWith(bytes, {'M', 'M', 0x00, 0x2A})) return "TIF";
    if (startsWith(bytes, {'G', 'I', 'F', '8'})) return "GIF";
    if (startsWith(bytes, {'B', 'M'})) return "BMP";
    return {};
}

std::optional<RgbaImage> decodeImage(const std::vector<uint8_t>& bytes, std::string& error) {
    std::string type = imageTypeFromMagic(bytes);
    if (type.empty()) {
        error = "not a PNG, JPEG, TIFF, GIF or BMP picture";
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr loaded(stream ? IMG_LoadTyped_RW(stream, 1, type.c_str()) : nullptr, SDL_FreeSurface);
    if (!loaded) {
        error = "the " + type + " picture does not decode (" + IMG_GetError() + ")";
        return std::nullopt;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        error = "the " + type + " picture cannot be converted to RGBA (" + SDL_GetError() + ")";
        return std::nullopt;
    }
    RgbaImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(size_t(image.width) * image.height * 4);
    const size_t rowBytes = size_t(image.width) * 4;
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.pixels.data() + y * rowBytes, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba.get());
    return image;
}

} // namespace tb
