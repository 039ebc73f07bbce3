/*
 * Draws quads and triangle meshes through SDL, on a window or in software on a surface of its own.
 * Vertices in design units become pixels in scratch_, and drawScratch drops what lies outside the
 * clip and picks the way to draw the rest. Loaded pictures keep their file's bytes and are decoded
 * at their first visible draw; frame_, counted up by beginFrame, dates each use so that old pixels
 * can be let go. A frame therefore opens with beginFrame, and readPixels belongs before present.
 */
#include "engine/platform/sdl/sdl_renderer.h"

#include "engine/platform/sdl/quad_copy.h"
#include "engine/platform/sdl/textured_triangles.h"
#include "engine/platform/sdl/triangle_clip.h"
#include "engine/platform/sdl/window_drawing.h"

#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/fx/image_decode.h"
#include "engine/io/asset_root.h"
#include "engine/render/picture_header.h"
#include "engine/scene/director.h"

namespace tb {

namespace {
// The checker is 64 / 8 = 8 squares along each side.
constexpr int kPlaceholderSize = 64, kPlaceholderSquare = 8;
// The software renderer keeps every picture in this format, where drawTextured reads it.
constexpr Uint32 kReadableFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_BlendMode sdlBlend(BlendMode blend) {
    switch (blend) {
    case BlendMode::Normal: return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
    case BlendMode::Screen:
        // Screen keeps source + target * (1 - source), which never gets darker: 0.5 drawn on 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75.
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    case BlendMode::Premultiplied:
        // The colours have already been multiplied by their alpha, so the source factor is one;
        // the usual blend would multiply them a second time and darken soft edges.
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    }
    return SDL_BLENDMODE_BLEND;
}

// The nearest fixed mode, for renderers without custom ones.
SDL_BlendMode fallbackBlend(BlendMode blend) {
    // Addition brightens as Screen does, though it saturates sooner: 0.5 on 0.5 gives 1 instead of
    // 0.75.
    return blend == BlendMode::Screen ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

struct PixelBounds {
    float x0, y0, x1, y1;
};

// The list must not be empty, since the first vertex starts the bounds. The callers make sure of
// that.
PixelBounds boundsOf(const std::vector<SDL_Vertex>& vertices) {
    PixelBounds b{vertices[0].position.x, vertices[0].position.y, vertices[0].position.x, vertices[0].position.y};
    for (const SDL_Vertex& v : vertices) {
        b.x0 = std::min(b.x0, v.position.x), b.x1 = std::max(b.x1, v.position.x);
        b.y0 = std::min(b.y0, v.position.y), b.y1 = std::max(b.y1, v.position.y);
    }
    return b;
}

// Whether every pixel is fully opaque: such a picture drawn opaquely needs no blending.
bool isOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (SDL_HasColorKey(surface)) return false;
    // A format without alpha is opaque, except a palette, whose entries may carry alpha of their
    // own.
    if (!SDL_ISPIXELFORMAT_ALPHA(format->format)) return !SDL_ISPIXELFORMAT_INDEXED(format->format);
    // Other layouts are not examined. Answering false costs only speed, as the picture is then
    // blended; a wrong true would paint over what should show through.
    if (format->BytesPerPixel != 4) return false;
    // Where the alpha byte lies in memory. For ARGB8888 the shift is 24, which is byte 3 on a
    // little-endian machine and byte 3 - 3 = 0 on a big-endian one.
    const int alphaByte = SDL_BYTEORDER == SDL_LIL_ENDIAN ? format->Ashift / 8 : 3 - format->Ashift / 8;
    SDL_LockSurface(surface);
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if (row[size_t(x) * 4 + size_t(alphaByte)] != 255) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

const char* blendName(BlendMode blend) {
    switch (blend) {
    case BlendMode::Normal: return "normal";
    case BlendMode::Additive: return "additive";
    case BlendMode::Multiply: return "multiply";
    case BlendMode::Screen: return "screen";
    case BlendMode::Premultiplied: return "premultiplied";
    }
    return "normal";
}
} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    SDL_Renderer* r = createWindowRenderer(window);
    if (!r) {
        logError(std::string("renderer: cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    // The flag decides the drawing path for the renderer's whole life: a software renderer on a
    // window goes the same way as the headless one.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, (info.flags & SDL_RENDERER_SOFTWARE) != 0));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int width, int height) {
    // The software renderer draws into this surface but does not own it, so the SdlRenderer keeps
    // it and frees it after the renderer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        logError(std::string("renderer: cannot create a ") + std::to_string(width) + "x" + std::to_string(height) +
                 " surface: " + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        logError(std::string("renderer: cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface, true));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownedSurface, bool software)
    : renderer_(renderer), surface_(ownedSurface), software_(software) {
    readOutputSize();
}

// The two scales are independent, so a target of another shape stretches the picture. With a
// design size of 1136 x 640, a 2272 x 960 target gives 2 pixels a unit across and 1.5 up.
void SdlRenderer::readOutputSize() {
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    pixelsPerUnitX_ = float(width_) / Director::kDesignSize.width;
    pixelsPerUnitY_ = float(height_) / Director::kDesignSize.height;
}

SdlRenderer::~SdlRenderer() {
    // These textures belong to the SDL renderer, which destroys what is left of its textures when
    // it goes; they have to be released before it.
    if (offscreenTarget_) SDL_DestroyTexture(offscreenTarget_);
    if (canvas_) SDL_DestroyTexture(canvas_);
    // Textures still held elsewhere die with the renderer; they must not free themselves later.
    life_->alive = false;
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// ---------------------------------------------------------------- textures

SDL_Texture* SdlRenderer::upload(SDL_Surface* surface, const std::string& name) {
    // The software path needs a texture whose pixels can be locked and read by drawTextured, and
    // the static texture SDL makes from a surface cannot be locked.
    SDL_Texture* texture = software_ ? uploadReadable(surface) : SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) {
        logError("renderer: picture \"" + name + "\" cannot become a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Smoothing is the starting point on an accelerated renderer; drawScratch replaces it for a
    // picture that asks for its own filter.
    if (!software_) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* SdlRenderer::uploadReadable(SDL_Surface* surface) {
    // Pictures with a palette or a colour key need SDL's whole conversion (a key becomes
    // transparency); the others are converted straight into the texture, with no copy between.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> converted(nullptr, SDL_FreeSurface);
    if (SDL_ISPIXELFORMAT_INDEXED(surface->format->format) || SDL_HasColorKey(surface)) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, kReadableFormat, 0));
        if (!converted) return nullptr;
        surface = converted.get();
    }
    // Streaming access is what allows the texture to be locked, here for filling and later in
    // drawTextured for reading.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, kReadableFormat, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture) return nullptr;
    bool filled = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
    if (filled) {
        // Some surfaces, such as run-length encoded ones, have readable pixels only while locked.
        SDL_LockSurface(surface);
        filled = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                                   kReadableFormat, pixels, pitch) == 0;
        SDL_UnlockSurface(surface);
        SDL_UnlockTexture(texture);
    }
    if (filled) return texture;
    SDL_DestroyTexture(texture);
    return nullptr;
}

// The texture shares life_, through which it learns that the renderer has gone. The surface is
// still the caller's to free, since its pixels have been copied.
TexturePtr SdlRenderer::wrap(SDL_Surface* surface, const std::string& name, bool placeholder) {
    SDL_Texture* texture = upload(surface, name);
    if (!texture) return nullptr;
    return std::make_shared<SdlTexture>(texture, surface->w, surface->h, name, placeholder, isOpaque(surface), life_);
}

// Reads the file and checks its header without decoding pixels; that waits until decodePixels.
// When no design size can be settled the result is null. When the size is known but the picture is
// not usable, a checker of that size stands in, so the layout around it does not change.
TexturePtr SdlRenderer::loadTexture(const PictureFile& file, std::string& error) {
    std::optional<std::vector<uint8_t>> bytes = readPictureFile(file.path, error);
    PictureHeader header;
    const bool usable = bytes && checkPicture(bytes->data(), bytes->size(), header, error);
    const std::optional<ListedSize> shown = designSize(header, file, error);
    if (!shown) return nullptr;
    // `error` is tested as well because designSize may have added a complaint about a picture that
    // was readable in itself.
    if (usable && error.empty())
        return std::make_shared<SdlTexture>(std::move(*bytes), shown->width, shown->height, file.name, life_);
    return sizedPlaceholder(shown->width, shown->height, file.name);
}

// The new texture shows the checker's pixels under its own name and size, so many missing pictures
// share one small texture.
TexturePtr SdlRenderer::sizedPlaceholder(int width, int height, const std::string& name) {
    auto checker = std::static_pointer_cast<const SdlTexture>(placeholderTexture());
    return checker ? std::make_shared<SdlTexture>(checker, width, height, name) : nullptr;
}

SDL_Texture* SdlRenderer::sdlTextureOf(const Texture* texture) {
    if (!texture) return nullptr;
    const auto* picture = static_cast<const SdlTexture*>(texture);
    // Marked first, so the budget kept as it decodes never takes this frame's own pixels away.
    picture->drawnIn(frame_);
    // True before the first draw and again after the pixels were let go, in which case the kept
    // file bytes are decoded once more.
    if (picture->waitsForPixels()) decodePixels(*picture);
    return picture->sdl();
}

void SdlRenderer::decodePixels(const SdlTexture& picture) {
    std::string error;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        decodeSurface(picture.fileBytes().data(), picture.fileBytes().size(), error), SDL_FreeSurface);
    if (SDL_Texture* texture = surface ? upload(surface.get(), picture.name()) : nullptr) {
        picture.receivePixels(texture, isOpaque(surface.get()));
        // Held weakly, so this list does not keep a picture alive after its scene has dropped it.
        decoded_.push_back(picture.weak_from_this());
        // Runs after the new picture is in the list, so its own bytes count towards the budget.
        keepPixelsWithinBudget();
        return;
    }
    // An empty error means decoding worked and the upload failed. The picture shows the checker
    // from now on.
    AssetRoot::get().reportMissing(picture.name(), error.empty() ? "the picture cannot become a texture" : error);
    picture.showInstead(std::static_pointer_cast<const SdlTexture>(placeholderTexture()));
}

TexturePtr SdlRenderer::createTexture(const RgbaImage& image, const std::string& name) {
    // SDL will read height rows of width * 4 bytes from this memory, so the count must match
    // exactly: 64 x 64 pixels need 16384 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height) * 4) {
        logError("renderer: picture \"" + name + "\" has " + std::to_string(image.pixels.size()) + " bytes for " +
                 std::to_string(image.width) + "x" + std::to_string(image.height) + " pixels");
        return nullptr;
    }
    // The surface only borrows the image's memory. wrap() copies the pixels into a texture, after
    // which both the surface and the image may go.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logError("renderer: picture \"" + name + "\": " + SDL_GetError());
        return nullptr;
    }
    TexturePtr texture = wrap(surface, name, false);
    SDL_FreeSurface(surface);
    return texture;
}

// Made at the first need and then shared. If it cannot be made the result is null and the next
// call tries again, so callers have to check.
TexturePtr SdlRenderer::placeholderTexture() {
    if (placeholder_) return placeholder_;
    // Magenta and black squares: unmistakable on any background.
    RgbaImage image{kPlaceholderSize, kPlaceholderSize, {}};
    image.pixels.resize(size_t(kPlaceholderSize * kPlaceholderSize * 4));
    for (int y = 0; y < kPlaceholderSize; ++y)
        for (int x = 0; x < kPlaceholderSize; ++x) {
            // The pixel at (8, 0) is in square 1 + 0, odd, and black; (8, 8) is in 1 + 1, even,
            // and magenta.
            bool magenta = ((x / kPlaceholderSquare) + (y / kPlaceholderSquare)) % 2 == 0;
            uint8_t* p = &image.pixels[size_t((y * kPlaceholderSize + x) * 4)];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        placeholder_ = wrap(surface, "", true);
        SDL_FreeSurface(surface);
    }
    return placeholder_;
}

// ---------------------------------------------------------------- drawing

bool SdlRenderer::useBlend(SDL_Texture* texture, BlendMode blend) {
    // A texture carries its own blend mode, while shapes without one take the renderer's draw
    // mode.
    auto apply = [&](SDL_BlendMode mode) {
        return texture ? SDL_SetTextureBlendMode(texture, mode) == 0 : SDL_SetRenderDrawBlendMode(renderer_, mode) == 0;
    };
    if (apply(sdlBlend(blend))) return true;
    // insert() reports true only the first time, so each missing mode is logged once and not at
    // every draw.
    if (reportedFallbacks_.insert(blend).second)
        logInfo(std::string("renderer: this renderer has no ") + blendName(blend) +
                " blending; drawing it with the nearest fixed mode");
    return apply(fallbackBlend(blend));
}

// Turns the y axis over: design units count up from the bottom, pixels down from the top. In a 640
// unit high design, y = 600 lies 40 units below the top, which is pixel row 80 at 2 pixels a unit.
SDL_Vertex SdlRenderer::toPixels(Vec2 position, Color4B color, Vec2 uv) const {
    return {{position.x * pixelsPerUnitX_, (Director::kDesignSize.height - position.y) * pixelsPerUnitY_},
            {color.r, color.g, color.b, color.a},
            {uv.x, uv.y}};
}

void SdlRenderer::drawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color,
                           BlendMode blend) {
    // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners have to be
    // given in order around the quad.
    static const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    // The buffer is kept between draws, which saves an allocation for each one.
    scratch_.resize(4);
    for (int i = 0; i < 4; ++i) scratch_[size_t(i)] = toPixels(corners[i], color, uvs[i]);
    drawScratch(texture, kQuadIndices, 6, blend, true);
}

void SdlRenderer::drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                                const std::vector<int>& indices, BlendMode blend) {
    if (vertices.empty() || indices.size() < 3) return;
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        scratch_[i] = toPixels(vertices[i].position, vertices[i].color, vertices[i].uv);
    // A mesh laid out exactly like a quad may be drawn as a copy too; quadAsCopy then checks its
    // colours and shape.
    static const std::vector<int> quadLayout = {0, 1, 2, 0, 2, 3};
    drawScratch(texture, indices.data(), indices.size(), blend, vertices.size() == 4 && indices == quadLayout);
}

// Compares bounding boxes, so it can say yes to a triangle that just misses the area, but not no
// to one that covers part of it. Touching an edge is not enough, and a shape of no width or height
// is refused.
bool SdlRenderer::reaches(const Clip& area) const {
    const auto [x0, y0, x1, y1] = boundsOf(scratch_);
    return x1 > float(area.x0) && x0 < float(area.x1) && y1 > float(area.y0) && y0 < float(area.y1) && x1 > x0 &&
           y1 > y0;
}

// Draws what the callers left in scratch_ and may rewrite that buffer on the way, so its contents
// are used up afterwards. `quad` promises four vertices in order around the shape; it permits a
// copy but does not force one.
void SdlRenderer::drawScratch(const Texture* texture, const int* indices, size_t count, BlendMode blend, bool quad) {
    const Clip area = clips_.empty() ? Clip{0, 0, width_, height_} : clips_.back();
    // Checked before the picture is decoded: a picture that never comes on screen (a popup
    // scaled to nothing, a shop far along the street) stays packed.
    if (area.empty() || !reaches(area)) return;
    SDL_Texture* sdlTexture = sdlTextureOf(texture);
    // A textured shape whose picture has no pixels to show is left out, not filled with its flat
    // colour.
    if (texture && !sdlTexture) return;
    // The software renderer filters its copies (upright and turned quads) this way, and its
    // triangles in drawTextured.
    const bool chosen = sdlTexture && !texture->isPlaceholder() && texture->filter() != TextureFilter::Default;
    const bool linear = chosen && texture->filter() == TextureFilter::Linear;
    if (chosen) SDL_SetTextureScaleMode(sdlTexture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (!software_) {
        // An accelerated renderer batches geometry: a copy would cost it as much and more.
        if (useBlend(sdlTexture, blend)) submit(sdlTexture, indices, count);
        return;
    }
    // A true result means the quad has been dealt with; after false scratch_ is still untouched
    // and goes on as triangles.
    if (quad && sdlTexture && drawAsCopy(*static_cast<const SdlTexture*>(texture), sdlTexture, blend)) return;
    // From here on scratch_ is a plain list with three vertices to a triangle, and the indices no
    // longer apply.
    cutToTarget(indices, count);
    if (sdlTexture) {
        drawTextured(sdlTexture, linear ? Sampling::Linear : Sampling::Nearest, area, blend);
        return;
    }
    if (!useBlend(nullptr, blend)) return;
    // SDL's software triangle filler crashed on large triangles (a turned picture stretched to a
    // wide screen); it still fills the flat-coloured ones.
    splitLargeTriangles(scratch_, 256);
    // Without indices SDL takes the vertices three at a time, which is how the cutting and
    // splitting leave them.
    submit(nullptr, nullptr, scratch_.size());
}

// Fills the triangles into a transparent canvas in memory and then lays that canvas over the
// target with one blended copy. The canvas covers just the triangles' bounds within the clip,
// which keeps the clearing and copying small.
void SdlRenderer::drawTextured(SDL_Texture* texture, Sampling sampling, const Clip& area, BlendMode blend) {
    if (scratch_.empty()) return;
    const auto [x0, y0, x1, y1] = boundsOf(scratch_);
    // Rounded outwards so that partly covered pixels are included: bounds from 10.3 to 20.2 become
    // 10 to 21. The clip then cuts the box down.
    const Clip box{std::max(area.x0, int(std::floor(x0))), std::max(area.y0, int(std::floor(y0))),
                   std::min(area.x1, int(std::ceil(x1))), std::min(area.y1, int(std::ceil(y1)))};
    if (box.empty()) return;

    ArgbPixels picture, canvas{nullptr, box.x1 - box.x0, box.y1 - box.y0, 0};
    Uint32 format = 0;
    void* pixels = nullptr;
    SDL_QueryTexture(texture, &format, nullptr, &picture.width, &picture.height);
    const SDL_Rect drawn{0, 0, canvas.width, canvas.height};
    SDL_Texture* canvasTexture = canvasOf(canvas.width, canvas.height);
    // The fill reads four-byte pixels directly, so a texture in another format has to be refused
    // before it is locked.
    if (!canvasTexture || format != kReadableFormat ||
        SDL_LockTexture(texture, nullptr, &pixels, &picture.pitch) != 0) {
        logWarning(std::string("renderer: triangles not drawn: ") + (canvasTexture ? SDL_GetError() : "no canvas"));
        return;
    }
    picture.pixels = static_cast<uint8_t*>(pixels);
    if (SDL_LockTexture(canvasTexture, &drawn, &pixels, &canvas.pitch) != 0) {
        logWarning(std::string("renderer: triangles not drawn: ") + SDL_GetError());
        // The picture is already locked at this point and must be released on this way out as
        // well.
        SDL_UnlockTexture(texture);
        return;
    }
    canvas.pixels = static_cast<uint8_t*>(pixels);
    // The canvas is reused and may hold earlier triangles. Zero is fully transparent, so pixels
    // that no triangle covers leave the target alone in a normal blend. Rows are cleared one by
    // one because the pitch can exceed the width.
    for (int y = 0; y < canvas.height; ++y) std::fill_n(canvas.row(y), canvas.width, 0u);
    drawTexturedTriangles(scratch_.data(), scratch_.size(), picture, sampling, canvas, box.x0, box.y0);
    // Both textures must be unlocked before the copy, since the canvas's new pixels reach SDL with
    // the unlock.
    SDL_UnlockTexture(canvasTexture);
    SDL_UnlockTexture(texture);
    if (!useBlend(canvasTexture, blend)) return;
    // The canvas can be larger than needed; only its top left part, `drawn`, was filled, and it
    // goes to the target unscaled.
    const SDL_Rect target{box.x0, box.y0, canvas.width, canvas.height};
    if (SDL_RenderCopy(renderer_, canvasTexture, &drawn, &target) != 0)
        logWarning(std::string("renderer: triangles not drawn: ") + SDL_GetError());
}

SDL_Texture* SdlRenderer::canvasOf(int width, int height) {
    if (canvas_ && canvasWidth_ >= width && canvasHeight_ >= height) return canvas_;
    if (canvas_) SDL_DestroyTexture(canvas_);
    // Grown in steps, so a mesh growing by a pixel a frame does not make a new one each frame.
    canvasWidth_ = std::min(width_, std::max(canvasWidth_, (width + 127) / 128 * 128));
    // A height of 200 becomes (200 + 127) / 128 * 128 = 256. Capping at the target's size still
    // leaves enough room, because the box asked for lies inside the target.
    canvasHeight_ = std::min(height_, std::max(canvasHeight_, (height + 127) / 128 * 128));
    canvas_ = SDL_CreateTexture(renderer_, kReadableFormat, SDL_TEXTUREACCESS_STREAMING, canvasWidth_, canvasHeight_);
    // Forgets the sizes after a failure, so the next attempt starts from what it needs rather than
    // from the size that failed.
    if (!canvas_) canvasWidth_ = canvasHeight_ = 0;
    return canvas_;
}

// False means only that the quad is no plain copy. Once it is one the answer is true even if SDL
// fails to draw it, so the caller does not try it again as triangles.
bool SdlRenderer::drawAsCopy(const SdlTexture& picture, SDL_Texture* texture, BlendMode blend) {
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    std::optional<QuadCopy> copy = quadAsCopy(scratch_.data(), textureWidth, textureHeight);
    if (!copy) return false;
    // An opaque picture drawn opaquely covers what is under it: the software renderer copies it
    // without blending, which is about twice as fast.
    const bool cover = blend == BlendMode::Normal && copy->color.a == 255 && picture.isOpaque();
    // The blend mode stays on the texture afterwards, so each drawing path sets the one it needs
    // before using it.
    if (cover ? SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE) != 0 : !useBlend(texture, blend)) return true;
    SDL_SetTextureColorMod(texture, copy->color.r, copy->color.g, copy->color.b);
    SDL_SetTextureAlphaMod(texture, copy->color.a);
    // The null centre makes SDL turn the picture about the middle of its target, which is the
    // point quadAsCopy measures the angle around.
    if (SDL_RenderCopyExF(renderer_, texture, &copy->source, &copy->target, copy->angle, nullptr, copy->flip) != 0)
        logWarning(std::string("renderer: picture not drawn: ") + SDL_GetError());
    // Geometry takes its colours from the vertices alone.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SdlRenderer::submit(SDL_Texture* texture, const int* indices, size_t count) {
    // Cutting can remove every triangle, and then there is nothing to hand to SDL.
    if (count == 0) return;
    if (SDL_RenderGeometry(renderer_, texture, scratch_.data(), int(scratch_.size()), indices,
                           indices ? int(count) : 0) != 0)
        logWarning(std::string("renderer: triangles not drawn: ") + SDL_GetError());
}

// Cuts to the whole target and not to the current clip, which is applied later, by SDL or by
// drawTextured. One triangle can come out as several, so the result is gathered in a second
// buffer.
void SdlRenderer::cutToTarget(const int* indices, size_t count) {
    clipped_.clear();
    const int vertexCount = int(scratch_.size());
    // One or two indices left over at the end form no triangle and are ignored.
    for (size_t i = 0; i + 3 <= count; i += 3) {
        const int* t = &indices[i];
        // A triangle naming a vertex that does not exist is skipped, as it would read outside
        // scratch_.
        if (t[0] < 0 || t[1] < 0 || t[2] < 0 || t[0] >= vertexCount || t[1] >= vertexCount || t[2] >= vertexCount)
            continue;
        clipTriangle(scratch_[size_t(t[0])], scratch_[size_t(t[1])], scratch_[size_t(t[2])], 0, 0, float(width_),
                     float(height_), clipped_);
    }
    // Swapping exchanges the two buffers without copying, and both keep their memory for the next
    // draw.
    scratch_.swap(clipped_);
}

void SdlRenderer::pushClip(const Rect& world) {
    const float sx = pixelsPerUnitX_, sy = pixelsPerUnitY_;
    // The world's upper edge, maxY, becomes the smaller pixel row because y is turned over. Edges
    // are rounded rather than widths, so two areas that share an edge also share the pixel
    // boundary.
    Clip clip{int(std::lround(world.minX() * sx)), int(std::lround((Director::kDesignSize.height - world.maxY()) * sy)),
              int(std::lround(world.maxX() * sx)),
              int(std::lround((Director::kDesignSize.height - world.minY()) * sy))};
    Clip outer = clips_.empty() ? Clip{0, 0, width_, height_} : clips_.back();
    // An inner clip can only narrow the outer one: 80 to 150 inside 0 to 100 leaves 80 to 100.
    // Areas that do not meet give an empty clip, which is still pushed so that the matching
    // popClip finds it.
    clip = {std::max(clip.x0, outer.x0), std::max(clip.y0, outer.y0), std::min(clip.x1, outer.x1),
            std::min(clip.y1, outer.y1)};
    clips_.push_back(clip);
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.empty()) {
        logWarning("renderer: popClip without a matching pushClip");
        return;
    }
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty() || clips_.back().empty()) {
        // An empty clip draws nothing; drawTriangles skips it.
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Clip& c = clips_.back();
    SDL_Rect rect{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// ---------------------------------------------------------------- targets

void SdlRenderer::beginOffscreen(bool writeRed, bool writeGreen, bool writeBlue, bool writeAlpha) {
    if (offscreen_.active) {
        logWarning("renderer: beginOffscreen while an off-screen drawing is open; ignored");
        return;
    }
    // The target is kept from one off-screen drawing to the next and replaced only when the
    // output's size has changed.
    int w = 0, h = 0;
    if (offscreenTarget_) SDL_QueryTexture(offscreenTarget_, nullptr, nullptr, &w, &h);
    if (!offscreenTarget_ || w != width_ || h != height_) {
        if (offscreenTarget_) SDL_DestroyTexture(offscreenTarget_);
        offscreenTarget_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!offscreenTarget_) {
            logError(std::string("renderer: cannot create the off-screen target: ") + SDL_GetError());
            return;
        }
    }
    // Set only once the target exists. After a failure above, drawing stays on the current target
    // and endOffscreen returns an empty image.
    offscreen_.active = true;
    offscreen_.write[0] = writeRed;
    offscreen_.write[1] = writeGreen;
    offscreen_.write[2] = writeBlue;
    offscreen_.write[3] = writeAlpha;
    // The clips in force belong to the drawing that was interrupted, so they are put aside and the
    // off-screen one starts with the full area. endOffscreen brings them back.
    offscreen_.savedClips = std::move(clips_);
    clips_.clear();
    SDL_SetRenderTarget(renderer_, offscreenTarget_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Starts fully transparent, unlike a frame, so the image's alpha shows where something was
    // drawn.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    applyClip();
}

RgbaImage SdlRenderer::endOffscreen() {
    if (!offscreen_.active) {
        logWarning("renderer: endOffscreen without beginOffscreen");
        return {};
    }
    // Has to happen before the target is switched back, since the reading is done from whichever
    // target is current.
    RgbaImage image = readTarget();
    // The channel choice takes effect only here: drawing writes all four, and the unwanted ones
    // are zeroed in the result. With alpha off, these are bytes 3, 7, 11 and so on.
    for (int channel = 0; channel < 4; ++channel) {
        if (offscreen_.write[channel]) continue;
        for (size_t i = size_t(channel); i < image.pixels.size(); i += 4) image.pixels[i] = 0;
    }
    offscreen_.active = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    clips_ = std::move(offscreen_.savedClips);
    applyClip();
    return image;
}

// Reads the current target, on-screen or off, into tightly packed RGBA rows. If SDL fails, the
// image still has its full size and the failure is logged.
RgbaImage SdlRenderer::readTarget() {
    RgbaImage image{width_, height_, {}};
    image.pixels.resize(size_t(width_) * size_t(height_) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width_ * 4) != 0)
        logError(std::string("renderer: pixels cannot be read back: ") + SDL_GetError());
    return image;
}

// ---------------------------------------------------------------- frames

void SdlRenderer::releasePicturesIdleFor(uint64_t idleFrames) {
    // The list shrinks both for pictures released here and for those that died with their scene,
    // and either kind can leave memory to give back.
    const size_t before = decoded_.size();
    std::erase_if(decoded_, [this, idleFrames](const std::weak_ptr<const SdlTexture>& entry) {
        std::shared_ptr<const SdlTexture> picture = entry.lock();
        if (!picture) return true;
        // Counts frames since the last draw. With idleFrames at 1, a picture drawn in the current
        // frame gives 0 and stays, while one from the frame before gives 1 and goes.
        if (frame_ - picture->lastDrawn() < idleFrames) return false;
        // The picture itself stays usable: its next visible draw decodes the pixels again.
        picture->releasePixels();
        return true;
    });
    if (decoded_.size() < before) giveBackFreedPages();
}

// Lets go of the pictures drawn longest ago until the rest fits the budget. Those drawn in the
// current frame are passed over, so a single frame that needs more than the budget may exceed it.
void SdlRenderer::keepPixelsWithinBudget() {
    size_t held = decodedPictureBytes();
    if (held <= pixelBudget_) return;
    std::vector<std::shared_ptr<const SdlTexture>> oldestFirst;
    for (const std::weak_ptr<const SdlTexture>& entry : decoded_)
        if (auto picture = entry.lock(); picture && !picture->waitsForPixels() && picture->lastDrawn() < frame_)
            oldestFirst.push_back(std::move(picture));
    std::stable_sort(oldestFirst.begin(), oldestFirst.end(),
                     [](const auto& a, const auto& b) { return a->lastDrawn() < b->lastDrawn(); });
    for (const auto& picture : oldestFirst) {
        if (held <= pixelBudget_) break;
        // The sizes are unsigned, so the subtraction is capped to keep it from wrapping round to a
        // huge number.
        held -= std::min(held, pixelBytesOf(*picture));
        picture->releasePixels();
    }
    // Released pictures leave the list here, because decodePixels adds them again when they are
    // next decoded; staying would count them twice.
    std::erase_if(decoded_, [](const std::weak_ptr<const SdlTexture>& entry) {
        auto picture = entry.lock();
        return !picture || picture->waitsForPixels();
    });
    giveBackFreedPages();
}

void SdlRenderer::giveBackFreedPages() {
#ifdef __GLIBC__
    // Pixels let go (or gone with their scene) leave free pages in the C library's heap, which it
    // keeps resident for the next pictures. They go back to the system here, when pictures are let
    // go, rather than by giving every large block a mapping of its own: the software renderer makes
    // screen-sized scratch pictures for every scaled, mirrored or turned copy, and fresh mappings
    // for them cost the burger's frame more than its drawing.
    malloc_trim(0);
#endif
}

// Nothing is drawn yet in this frame: every picture has been idle for at least one.
void SdlRenderer::sceneSwitched() { releasePicturesIdleFor(1); }

// The pixels held, which for a 2x picture are more than its design size.
size_t SdlRenderer::pixelBytesOf(const SdlTexture& picture) {
    int width = 0, height = 0;
    if (picture.waitsForPixels() || SDL_QueryTexture(picture.sdl(), nullptr, nullptr, &width, &height) != 0) return 0;
    // Counted at four bytes a pixel: a 200 x 100 picture holds 80000 bytes.
    return size_t(width) * size_t(height) * 4;
}

size_t SdlRenderer::decodedPictureBytes() const {
    size_t bytes = 0;
    for (const std::weak_ptr<const SdlTexture>& entry : decoded_)
        if (std::shared_ptr<const SdlTexture> picture = entry.lock()) bytes += pixelBytesOf(*picture);
    return bytes;
}

void SdlRenderer::beginFrame() {
    // Checked about once a second.
    if (++frame_ % 64 == 0) releasePicturesIdleFor(kIdleFrames);
    // An off-screen drawing left open would catch the new frame, so it is closed and its image
    // discarded.
    if (offscreen_.active) endOffscreen();
    SDL_SetRenderTarget(renderer_, nullptr);
    // Read anew each frame, so a resized window has its new scales before anything is drawn.
    readOutputSize();
    // A clip left without its popClip ends with its frame and does not cut into the next.
    clips_.clear();
    applyClip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

// Belongs before present(): SDL does not promise what the back buffer holds after it has been
// shown.
RgbaImage SdlRenderer::readPixels() { return readTarget(); }

void SdlRenderer::present() { SDL_RenderPresent(renderer_); }

} // namespace tb
