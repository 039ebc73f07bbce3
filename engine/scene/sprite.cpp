/*
 * Shows one picture as a textured quad. Setting a picture by name looks it up in the texture cache
 * and ends in the texture overload, which sizes the node to it; draw combines that size with the
 * node's flips, colour and opacity.
 */
#include "engine/scene/sprite.h"

#include "engine/render/texture_cache.h"

namespace tb {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite* Sprite::create() { return Node::create<Sprite>(); }

Sprite* Sprite::create(const std::string& pictureName) {
    Sprite* sprite = create();
    sprite->setTexture(pictureName);
    return sprite;
}

void Sprite::setTexture(const std::string& pictureName) {
    pictureName_ = pictureName;
    setTexture(TextureCache::get().texture(pictureName));
}

void Sprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    // A null texture keeps the old content size; draw then skips the sprite.
    if (texture_) setContentSize({float(texture_->width()), float(texture_->height())});
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld) {
    if (!texture_ || getOpacity() == 0) return;
    const Size& s = getContentSize();
    Vec2 corners[4] = {toWorld.apply({0, 0}), toWorld.apply({s.width, 0}), toWorld.apply({s.width, s.height}),
                       toWorld.apply({0, s.height})};
    // Flips swap texture coordinates and leave the corners alone: corner (0, 0) samples u 0
    // unflipped and u 1 when flipped in x.
    float u0 = isFlippedX() ? 1.f : 0.f, u1 = 1.f - u0;
    float vTop = isFlippedY() ? 1.f : 0.f, vBottom = 1.f - vTop;
    Vec2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    const Color3B& c = getColor();
    renderer.drawQuad(texture_.get(), corners, uvs, {c.r, c.g, c.b, getOpacity()}, blend_);
}

} // namespace tb
