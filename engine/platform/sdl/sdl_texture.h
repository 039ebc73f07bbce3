#pragma once
// A picture held by an SDL_Renderer. SDL destroys a renderer's textures with the renderer, so a
// texture that outlives its renderer (a cached sprite picture at shutdown) must not free again.

#include <memory>

#include "engine/render/texture.h"

struct SDL_Texture;

namespace tb {

// Shared between a renderer and its textures; false once the renderer is gone.
struct SdlRendererLife {
    bool alive = true;
};

class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* texture, int w, int h, std::string name, bool placeholder,
               std::shared_ptr<SdlRendererLife> life);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    SDL_Texture* sdl() const { return texture_; }

private:
    SDL_Texture* texture_;
    std::shared_ptr<SdlRendererLife> life_;
};

} // namespace tb
