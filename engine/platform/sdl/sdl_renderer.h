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

enum class Sampling; // textured_triangles.h

class SdlRenderer : public Renderer {
public:
    // The window's renderer (see window_drawing.h); nullptr after logging why.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
    // The software renderer on a surface of `width` x `height` pixels; needs no video driver.
    static std::unique_ptr<SdlRenderer> createHeadless(int width, int height);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Reads the file and checks its header; the pixels are decoded when first drawn.
    TexturePtr loadTexture(const PictureFile& file, std::string& error) override;
    TexturePtr createTexture(const RgbaImage& image, const std::string& name) override;
    TexturePtr placeholderTexture() override;
    TexturePtr sizedPlaceholder(int width, int height, const std::string& name) override;

    void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                       BlendMode blend) override;
    void drawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color,
                  BlendMode blend = BlendMode::Normal) override;
    void pushClip(const Rect& world) override;
    void popClip() override;

    void beginOffscreen(bool writeRed, bool writeGreen, bool writeBlue, bool writeAlpha) override;
    RgbaImage endOffscreen() override;

    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }

    // Pictures not drawn for this many frames (five seconds at 60 frames a second) let their
    // pixels go until they are drawn again: a covered hub, a shop far along the street.
    static constexpr uint64_t kIdleFrames = 300;
    // Decoded pixels held beyond this let go at once, those drawn longest ago first and never
    // those of the frame being drawn. The 1x pack never comes near it (the street scrolled through
    // holds about 46 MB); the 2x set would hold four times that in the last five seconds.
    static constexpr size_t kPixelBudgetBytes = size_t(96) << 20;
    void setPixelBudget(size_t bytes) { pixelBudget_ = bytes; } // for tests
    // Every picture lets its pixels go: a scene shown after another decodes only what it draws,
    // and the two scenes' pixels are never held together.
    void sceneSwitched() override;

    // Starts a frame on the screen: picks up a resized window and clears to opaque black.
    void beginFrame();
    // What is on the screen now (call before present: a window's back buffer is undefined after).
    RgbaImage readPixels();
    void present();

    // Bytes of decoded picture pixels from files held now (4 a pixel), for the memory benchmark.
    size_t decodedPictureBytes() const;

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
    void readOutputSize();
    SDL_Texture* upload(SDL_Surface* surface, const std::string& name);
    // The software renderer's pictures are streaming textures of one format, so their pixels can
    // be read for drawTextured.
    SDL_Texture* uploadReadable(SDL_Surface* surface);
    TexturePtr wrap(SDL_Surface* surface, const std::string& name, bool placeholder);
    // The texture's pixels on this renderer, decoded now if they are still packed; a picture
    // that does not decode is reported and shows the placeholder from then on.
    SDL_Texture* sdlTextureOf(const Texture* texture);
    void decodePixels(const SdlTexture& picture);
    // Lets the pixels of pictures not drawn in the last `idleFrames` frames go.
    void releasePicturesIdleFor(uint64_t idleFrames);
    void keepPixelsWithinBudget();
    static size_t pixelBytesOf(const SdlTexture& picture);
    void giveBackFreedPages();
    void applyClip();
    bool useBlend(SDL_Texture* texture, BlendMode blend);
    SDL_Vertex toPixels(Vec2 position, Color4B color, Vec2 uv) const;
    // Whether scratch_ covers any pixel of `area`.
    bool reaches(const Clip& area) const;
    // Draws scratch_ (in pixels) with the given indices; `quad`: four corners in drawQuad's order.
    void drawScratch(const Texture* texture, const int* indices, size_t count, BlendMode blend, bool quad);
    // Draws scratch_ with one copy if a copy draws it exactly (quad_copy.h); false otherwise.
    bool drawAsCopy(const SdlTexture& picture, SDL_Texture* texture, BlendMode blend);
    // SDL_RenderGeometry of scratch_; `indices` nullptr: `count` vertices, three a triangle.
    void submit(SDL_Texture* texture, const int* indices, size_t count);
    // Replaces scratch_ by its triangles cut to the target, three vertices each.
    void cutToTarget(const int* indices, size_t count);
    // The software renderer's textured triangles (scratch_, cut to the target): drawn by
    // textured_triangles.h into canvas_, which is copied onto the target with the blend.
    void drawTextured(SDL_Texture* texture, Sampling sampling, const Clip& area, BlendMode blend);
    // canvas_, at least `width` x `height`; nullptr if it cannot be made.
    SDL_Texture* canvasOf(int width, int height);
    RgbaImage readTarget();

    SDL_Renderer* renderer_;
    SDL_Surface* surface_; // owned, headless only
    bool software_;
    int width_ = 0, height_ = 0;
    float pixelsPerUnitX_ = 1, pixelsPerUnitY_ = 1;
    std::shared_ptr<SdlRendererLife> life_ = std::make_shared<SdlRendererLife>();
    uint64_t frame_ = 0;
    size_t pixelBudget_ = kPixelBudgetBytes;
    std::vector<std::weak_ptr<const SdlTexture>> decoded_; // pictures from files with their pixels
    TexturePtr placeholder_;
    SDL_Texture* offscreenTarget_ = nullptr;
    SDL_Texture* canvas_ = nullptr; // where drawTextured draws
    int canvasWidth_ = 0, canvasHeight_ = 0;
    Offscreen offscreen_;
    std::vector<Clip> clips_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<SDL_Vertex> clipped_;
    std::set<BlendMode> reportedFallbacks_;
};

} // namespace tb
