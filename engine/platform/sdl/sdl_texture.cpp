/*
 * Keeps a picture's pixels as a ready SDL texture, as file bytes that can be decoded again after a
 * release, or by pointing to another picture.
 */
#include "engine/platform/sdl/sdl_texture.h"

#include <SDL.h>

namespace tb {

SdlTexture::SdlTexture(SDL_Texture* texture, int w, int h, std::string name, bool placeholder, bool opaque,
                       std::shared_ptr<SdlRendererLife> life)
    : Texture(w, h, std::move(name), placeholder), texture_(texture), opaque_(opaque), life_(std::move(life)) {}

SdlTexture::SdlTexture(std::vector<uint8_t> fileBytes, int w, int h, std::string name,
                       std::shared_ptr<SdlRendererLife> life)
    : Texture(w, h, std::move(name), false), fileBytes_(std::move(fileBytes)), life_(std::move(life)) {}

SdlTexture::SdlTexture(std::shared_ptr<const SdlTexture> shown, int w, int h, std::string name)
    : Texture(w, h, std::move(name), true), shown_(std::move(shown)) {}

SdlTexture::~SdlTexture() {
    // Destroying an SDL renderer frees its textures too; texture_ is tested first because the
    // constructor taking `shown` leaves life_ null.
    if (texture_ && life_->alive) SDL_DestroyTexture(texture_);
}

void SdlTexture::receivePixels(SDL_Texture* texture, bool opaque) const {
    // Overwrites without destroying, so no texture may be held here.
    texture_ = texture;
    opaque_ = opaque;
}

void SdlTexture::releasePixels() const {
    // Without file bytes the pixels could not be decoded again, so they stay.
    if (!texture_ || fileBytes_.empty()) return;
    if (life_->alive) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

void SdlTexture::showInstead(std::shared_ptr<const SdlTexture> shown) const {
    shown_ = std::move(shown);
    becomePlaceholder();
    // Swapping frees the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(fileBytes_);
}

} // namespace tb
