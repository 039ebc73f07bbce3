#include "engine/platform/sdl/sdl_texture.h"

#include <SDL.h>

namespace tb {

SdlTexture::SdlTexture(SDL_Texture* texture, int w, int h, std::string name, bool placeholder,
                       std::shared_ptr<SdlRendererLife> life)
    : Texture(w, h, std::move(name), placeholder), texture_(texture), life_(std::move(life)) {}

SdlTexture::~SdlTexture() {
    if (life_->alive) SDL_DestroyTexture(texture_);
}

} // namespace tb
