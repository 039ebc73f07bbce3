/*
 * Turns a node's picture, flips, colour and opacity into one textured quad. The helpers yield a
 * rectangle in node space, a UV box and a vertex colour; drawPicture maps the rectangle's corners
 * to the world and hands the quad to the renderer.
 */
#include "engine/ui/picture_quad.h"

#include <utility>

#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"

namespace tb {

TexturePtr pictureOrNone(const std::string& name) { return name.empty() ? nullptr : TextureCache::get().texture(name); }

Rect centredPicture(const Size& content, const Texture& picture, float zoom) {
    float w = picture.width() * zoom, h = picture.height() * zoom;
    // Content 100 wide with a picture 60 wide at zoom 2 gives x -10 and width 120: a larger
    // picture overhangs both sides equally.
    return {(content.width - w) / 2, (content.height - h) / 2, w, h};
}

Color4B nodeColor(const Node& node) {
    const Color3B& c = node.getColor();
    return {c.r, c.g, c.b, node.getOpacity()};
}

UvBox nodeUv(const Node& node) {
    UvBox uv;
    if (node.isFlippedX()) std::swap(uv.left, uv.right);
    if (node.isFlippedY()) std::swap(uv.top, uv.bottom);
    return uv;
}

void drawPicture(Renderer& renderer, const Affine& toWorld, const Texture* texture, const Rect& local, const UvBox& uv,
                 Color4B color, BlendMode blend) {
    if (!texture || color.a == 0) return;
    Vec2 corners[4] = {toWorld.apply({local.minX(), local.minY()}), toWorld.apply({local.maxX(), local.minY()}),
                       toWorld.apply({local.maxX(), local.maxY()}), toWorld.apply({local.minX(), local.maxY()})};
    // Must keep the order of the corners, which start at minX, minY.
    Vec2 uvs[4] = {{uv.left, uv.bottom}, {uv.right, uv.bottom}, {uv.right, uv.top}, {uv.left, uv.top}};
    renderer.drawQuad(texture, corners, uvs, color, blend);
}

} // namespace tb
