#pragma once
// Draws the scene graph with SDL_Renderer. Positions arrive in world design units and are laid
// over the whole target with the exact-fit stretch (1136 x 640 onto whatever the pixels are,
// y flipped so the design origin sits bottom-left).
//
// Two flavours: a hardware renderer in a window, and SDL's software renderer on a surface for
// headless runs, tests and screenshots (the same code path, so a headless frame is a real frame).
//
// Blend modes the software renderer cannot do (it has no custom modes) fall back to the nearest
// fixed one, said once in the log: Screen becomes additive, Premultiplied becomes normal.
// Colour-write masks of the off-screen target are applied after drawing, by clearing the masked
// channels to the target's clear value; none of our blend modes reads destination alpha, so this
// gives what a masked write would.

#include <memory>
#include <set>
#include <vector>

#include "engine/platform/sdl/sdl_texture.h"
#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace tb {

class SdlRenderer : public Renderer {
public:
    // A hardware renderer for the window (software if none works); nullptr after logging why.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
    // The software renderer on a surface of `width` x `height` pixels; needs no video driver.
    static std::unique_ptr<SdlRenderer> createHeadless(int width, int height);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Reads the file and checks its header; the pixels are decoded when first drawn.
    TexturePtr loadTexture(const std::string& path, const std::string& name, std::string& error) override;
    TexturePtr createTexture(const RgbaImage& image, const std::string& name) override;
    TexturePtr placeholderTexture() override;

    void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                       BlendMode blend) override;
    void pushClip(const Rect& world) override;
    void popClip() override;

    void beginOffscreen(bool writeRed, bool writeGreen, bool writeBlue, bool writeAlpha) override;
    RgbaImage endOffscreen() override;

    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }

    // Starts a frame on the screen: picks up a resized window and clears to opaque black.
    void beginFrame();
    // What is on the screen now (call before present: a window's back buffer is undefined after).
    RgbaImage readPixels();
    void present();

    SDL_Renderer* sdl() const { return renderer_; }
    bool isSoftware() const { return software_; }

private:
    struct Clip {
        int x0, y0, x1, y1; // pixels, half-open
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    struct Offscreen {
        bool active = false;
        bool write[4] = {true, true, true, true};
        std::vector<Clip> savedClips;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownedSurface, bool software);
    SDL_Texture* upload(SDL_Surface* surface, const std::string& name);
    TexturePtr wrap(SDL_Surface* surface, const std::string& name, bool placeholder);
    TexturePtr sizedPlaceholder(int width, int height, const std::string& name);
    // The texture's pixels on this renderer, decoded now if they are still packed; a picture
    // that does not decode is reported and shows the placeholder from then on.
    SDL_Texture* sdlTextureOf(const Texture* texture);
    void decodePixels(const SdlTexture& picture);
    void applyClip();
    bool useBlend(SDL_Texture* texture, BlendMode blend);
    // Draws scratch_ with the given indices.
    void submit(SDL_Texture* texture, const int* indices, size_t count);
    void drawAvoidingCopyPath(SDL_Texture* texture, const std::vector<int>& indices);
    // SDL's software triangles smear large or strongly scaled pictures; an upright quad with one
    // colour is drawn as a plain scaled copy instead. False when scratch_ is not such a quad.
    bool copyUprightQuad(SDL_Texture* texture, const std::vector<int>& indices);
    // Replaces scratch_ by its triangles cut to the target; sequential_ then indexes them.
    void clipToTarget(const std::vector<int>& indices);
    RgbaImage readTarget();

    SDL_Renderer* renderer_;
    SDL_Surface* surface_; // owned, headless only
    bool software_;
    int width_ = 0, height_ = 0;
    std::shared_ptr<SdlRendererLife> life_ = std::make_shared<SdlRendererLife>();
    TexturePtr placeholder_;
    SDL_Texture* offscreenTarget_ = nullptr;
    Offscreen offscreen_;
    std::vector<Clip> clips_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<SDL_Vertex> clipped_;
    std::vector<int> sequential_;
    std::set<BlendMode> reportedFallbacks_;
};

} // namespace tb
