#include "engine/skeleton/skeleton_node.h"

#include <algorithm>

#include "engine/io/asset_root.h"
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
    // Posed at once, unless an event listener asks: posing would fire the new animation's first
    // events from inside the listener, and a listener restarting on such an event would never end.
    if (!inEventListener_) player_.update(0);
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

void SkeletonNode::setEventListener(std::function<void(SkeletonNode&, const SkeletonEvent&)> listener) {
    onEvent_ = std::move(listener);
    if (!onEvent_) {
        player_.state().setEventListener(nullptr);
        return;
    }
    player_.state().setEventListener([this](TrackEntry& entry, const EventKey& key, const EventData& data) {
        SkeletonEvent event{data.name,      entry.animation().name, entry.track(), key.time,    key.intValue,
                            key.floatValue, key.stringValue,        data.audio,    data.volume, data.balance};
        // A copy: the listener may replace itself.
        auto keep = onEvent_;
        bool outer = inEventListener_;
        inEventListener_ = true;
        keep(*this, event);
        inEventListener_ = outer;
    });
}

bool SkeletonNode::setSkin(const std::string& skin) {
    bool ok = player_.skeleton().setSkin(skin);
    player_.update(0);
    applySlotOverrides();
    return ok;
}

bool SkeletonNode::setSlotAlpha(const std::string& slot, float alpha) {
    int index = player_.data().findSlot(slot);
    if (index < 0) return false;
    slotAlpha_[index] = alpha;
    applySlotOverrides();
    return true;
}

void SkeletonNode::applySlotOverrides() {
    auto& slots = player_.skeleton().slots();
    for (auto& [index, alpha] : slotAlpha_) slots[static_cast<size_t>(index)].color.a = alpha;
}

void SkeletonNode::update(float dt) {
    player_.update(dt);
    applySlotOverrides();
}

void SkeletonNode::draw(Renderer& renderer, const Affine& toWorld) {
    if (getOpacity() == 0) return;
    const Color3B& own = getColor();
    float nodeAlpha = getOpacity() / 255.0f;
    const DrawList& list = player_.drawList();
    for (const DrawItem& item : list.items) {
        TexturePtr texture = TextureCache::get().texture(std::string(item.texture));
        if (texture) texture->setFilter(item.linearFilter ? TextureFilter::Linear : TextureFilter::Nearest);
        Color4B tint{toByte(item.tint.r * own.r / 255.0f), toByte(item.tint.g * own.g / 255.0f),
                     toByte(item.tint.b * own.b / 255.0f), toByte(item.tint.a * nodeAlpha)};
        vertices_.resize(static_cast<size_t>(item.vertexCount));
        for (int i = 0; i < item.vertexCount; ++i) {
            size_t v = static_cast<size_t>(item.firstVertex + i);
            vertices_[static_cast<size_t>(i)] = {toWorld.apply(list.positions[v]), tint, list.uvs[v]};
        }
        auto first = list.indices.begin() + item.firstIndex;
        indices_.assign(first, first + item.indexCount);
        renderer.drawTriangles(texture.get(), vertices_, indices_, item.blend);
    }
}

} // namespace tb
