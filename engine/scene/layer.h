#pragma once
// Layers fill the design space; scenes are the roots the director runs.

#include <memory>

#include "engine/scene/node.h"

namespace tb {

class Layer : public Node {
public:
    static Layer* create() { return Node::create<Layer>(); }
    Layer();
};

// A layer filled with its colour and opacity (dimming behind popups, flat backgrounds).
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    void draw(Renderer& renderer, const Affine& toWorld) override;
};

} // namespace tb
