#pragma once
// A picture held by an SDL_Renderer. SDL destroys a renderer's textures with the renderer, so a
// texture that outlives its renderer (a cached sprite picture at shutdown) must not free again.
//
// A picture loaded from a file starts with its size alone (read from the header) and its file's
// bytes; its pixels are decoded the first time it is drawn. A headless run that never draws
// (no screenshot) then never decodes a picture, and a window decodes only what it shows. Such a
// picture keeps its (small) file bytes, so its (large) pixels can be let go while it is not
// shown and decoded again when it comes back.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

struct SDL_Texture;

namespace tb {

// Shared between a renderer and its textures; false once the renderer is gone.
struct SdlRendererLife {
    bool alive = true;
};

class SdlTexture : public Texture, public std::enable_shared_from_this<SdlTexture> {
public:
    // Pixels already on the renderer; the texture frees them. `opaque`: every pixel's alpha is full.
    SdlTexture(SDL_Texture* texture, int w, int h, std::string name, bool placeholder, bool opaque,
               std::shared_ptr<SdlRendererLife> life);
    // Pixels still packed in `fileBytes`, of a picture whose header said w x h.
    SdlTexture(std::vector<uint8_t> fileBytes, int w, int h, std::string name, std::shared_ptr<SdlRendererLife> life);
    // Draws another texture's pixels at this size: the stand-in for a picture that cannot be
    // shown, keeping the size its header gave.
    SdlTexture(std::shared_ptr<const SdlTexture> shown, int w, int h, std::string name);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // nullptr while the pixels wait to be decoded (see SdlRenderer::sdlTextureOf).
    SDL_Texture* sdl() const { return shown_ ? shown_->sdl() : texture_; }
    bool waitsForPixels() const { return !texture_ && !shown_; }
    bool isOpaque() const { return shown_ ? shown_->isOpaque() : opaque_; }
    const std::vector<uint8_t>& fileBytes() const { return fileBytes_; }
    // Called by the renderer when the pixels are decoded.
    void receivePixels(SDL_Texture* texture, bool opaque) const;
    // Back to the file's bytes alone (for a picture loaded from a file); the next draw decodes.
    void releasePixels() const;
    // The renderer's frame count when it was last drawn.
    uint64_t lastDrawn() const { return lastDrawn_; }
    void drawnIn(uint64_t frame) const { lastDrawn_ = frame; }
    // Called once by the renderer when the pixels cannot be decoded.
    void showInstead(std::shared_ptr<const SdlTexture> shown) const;

private:
    // Filled in on first draw, through a texture the cache hands out as const.
    mutable SDL_Texture* texture_ = nullptr;
    mutable bool opaque_ = false;
    mutable uint64_t lastDrawn_ = 0;
    mutable std::vector<uint8_t> fileBytes_;
    mutable std::shared_ptr<const SdlTexture> shown_;
    std::shared_ptr<SdlRendererLife> life_;
};

} // namespace tb
