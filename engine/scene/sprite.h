#pragma once
// A node that shows one picture, named by its asset file name.

#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace tb {

class Sprite : public Node {
public:
    // A sprite of the named picture, anchored at its centre. A missing picture is reported and
    // shown as the placeholder.
    static Sprite* create(const std::string& pictureName);
    // An empty sprite, to get a picture later.
    static Sprite* create();

    // Changes the picture; the content size follows the new picture.
    void setTexture(const std::string& pictureName);
    void setTexture(TexturePtr texture);
    const TexturePtr& getTexture() const { return texture_; }
    const std::string& getPictureName() const { return pictureName_; }
    // Draws with the given blend instead of the normal one.
    void setBlendMode(BlendMode blend) { blend_ = blend; }

    void draw(Renderer& renderer, const Affine& toWorld) override;

    Sprite();

private:
    TexturePtr texture_;
    std::string pictureName_;
    BlendMode blend_ = BlendMode::Normal;
};

} // namespace tb
