#include "engine/skeleton/skeleton_node.h"

#include <algorithm>

#include "engine/io/asset_root.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace tb {

namespace {
std::optional<std::string> readAsset(const std::string& name) {
    auto bytes = AssetRoot::get().readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

SkeletonNode* SkeletonNode::create(const std::string& name, float scale) {
    return Node::create<SkeletonNode>(SkeletonPlayer::create(name, scale, readAsset));
}

SkeletonNode::SkeletonNode(SkeletonPlayer player) : player_(std::move(player)) {
    scheduleUpdate();
    player_.update(0);
}

bool SkeletonNode::setAnimation(int track, const std::string& animation, bool loop) {
    bool ok = player_.state().setAnimation(track, animation, loop) != nullptr;
    player_.update(0);
    applySlotOverrides();
    return ok;
}

bool SkeletonNode::addAnimation(int track, const std::string& animation, bool loop) {
    return player_.state().addAnimation(track, animation, loop) != nullptr;
}

std::string SkeletonNode::currentAnimation(int track) const {
    TrackEntry* entry = const_cast<SkeletonPlayer&>(player_).state().current(track);
    return entry ? entry->animation().name : "";
}

bool SkeletonNode::setSlotAlpha(const std::string& slot, float alpha) {
    Slot* found = findSlot(slot);
    if (!found) return false;
    slotAlpha_[size_t(found - player_.skeleton().slots().data())] = alpha;
    applySlotOverrides();
    return true;
}

void SkeletonNode::applySlotOverrides() {
    std::vector<Slot>& slots = player_.skeleton().slots();
    for (const auto& [index, alpha] : slotAlpha_)
        if (index < slots.size()) slots[index].color.a = alpha;
}

void SkeletonNode::update(float dt) {
    player_.update(dt);
    applySlotOverrides();
}

void SkeletonNode::draw(Renderer& renderer, const Affine& toWorld) {
    if (getOpacity() == 0) return;
    const Color3B& own = getColor();
    float nodeAlpha = getOpacity() / 255.0f;
    static const std::vector<int> quad = {0, 1, 2, 0, 2, 3};
    for (const DrawItem& item : player_.drawList()) {
        TexturePtr texture = TextureCache::get().texture(std::string(item.texture));
        Color4B tint{toByte(item.tint.r * own.r / 255.0f), toByte(item.tint.g * own.g / 255.0f),
                     toByte(item.tint.b * own.b / 255.0f), toByte(item.tint.a * nodeAlpha)};
        std::vector<Vertex> vertices(4);
        for (int i = 0; i < 4; ++i) vertices[i] = {toWorld.apply(item.vertices[i]), tint, item.texCoords[i]};
        renderer.drawTriangles(texture.get(), vertices, quad, item.blend);
    }
}

} // namespace tb
