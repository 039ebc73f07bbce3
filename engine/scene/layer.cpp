/*
 * Builds the nodes that span the design space by default: layers, colour-filled quads and the
 * scene roots the director runs. Layers and scenes are placed by their lower-left corner but keep
 * a centred anchor, so at design size they scale and turn about (568, 320).
 */
#include "engine/scene/layer.h"

#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace tb {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::kDesignSize);
}

LayerColor* LayerColor::create(Color4B color) {
    return create(color, Director::kDesignSize.width, Director::kDesignSize.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = Node::create<LayerColor>();
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    layer->setContentSize({width, height});
    return layer;
}

void LayerColor::draw(Renderer& renderer, const Affine& toWorld) {
    if (getOpacity() == 0) return;
    const Size& s = getContentSize();
    Vec2 corners[4] = {toWorld.apply({0, 0}), toWorld.apply({s.width, 0}), toWorld.apply({s.width, s.height}),
                       toWorld.apply({0, s.height})};
    Vec2 uvs[4] = {};
    const Color3B& c = getColor();
    renderer.drawQuad(nullptr, corners, uvs, {c.r, c.g, c.b, getOpacity()});
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::kDesignSize);
}

void Scene::onEnter() {
    // Comes before Node::onEnter, so the visit has started by the time components and children
    // enter.
    TextureCache::get().startVisit();
    Node::onEnter();
}

std::string Scene::className() const {
    std::string own = Node::className();
    // A plain Scene answers with the class of its first added child; a subclass or an empty scene
    // keeps its own name.
    if (own != "Scene" || getChildren().empty()) return own;
    return getChildren().front()->className();
}

} // namespace tb
