#pragma once
// What the scene graph draws through. Positions arrive in world design units (1136 x 640 space,
// y up); the backend maps them onto its pixels with the exact-fit stretch.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/blend_mode.h"
#include "engine/render/picture_file.h"
#include "engine/render/texture.h"

namespace tb {

struct Vertex {
    Vec2 position; // world design units
    Color4B color; // multiplies the texture
    Vec2 uv;       // normalised texture coordinates, (0,0) top-left of the picture
};

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels; // width * height * 4, rows top to bottom
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // A picture file, shown at its design size (designSize in picture_file.h) whatever its pixel
    // size. When it cannot be used, `error` says why, and the result is nullptr or, if the
    // picture's design size is known, a placeholder of that size.
    virtual TexturePtr loadTexture(const PictureFile& file, std::string& error) = 0;
    virtual TexturePtr createTexture(const RgbaImage& image, const std::string& name) = 0;
    // The checkered stand-in for a missing picture, at its own size or at a picture's size.
    virtual TexturePtr placeholderTexture() = 0;
    virtual TexturePtr sizedPlaceholder(int width, int height, const std::string& name) = 0;

    // Triangles (three indices each); a null texture draws flat colour.
    virtual void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices, BlendMode blend) = 0;
    // Intersects the clip with a world-space rectangle until the matching popClip.
    virtual void pushClip(const Rect& world) = 0;
    virtual void popClip() = 0;

    // Off-screen drawing: everything between begin and end lands in a cleared RGBA target of the
    // visible area's pixel size; colour writes can be restricted per channel.
    virtual void beginOffscreen(bool writeRed, bool writeGreen, bool writeBlue, bool writeAlpha) = 0;
    virtual RgbaImage endOffscreen() = 0;

    // The director is about to draw another scene than in the frame before (a fade's middle,
    // under black): pictures kept ready for the old scene may go before the new one's come.
    virtual void sceneSwitched() {}

    // Pixel size of what is drawn on.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;

    // The common case: a textured quad given its four corners in the order bottom-left,
    // bottom-right, top-right, top-left, and the matching texture corners. Two triangles unless
    // a backend has a faster way.
    virtual void drawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color,
                          BlendMode blend = BlendMode::Normal);
};

} // namespace tb
