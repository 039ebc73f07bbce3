#pragma once
// A node that plays and draws a skeleton export ("<name>.json" + "<name>.atlas" under the asset
// root). The node's own transform, colour and opacity apply to the whole skeleton; its origin is
// the skeleton's root.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_player.h"

namespace tb {

// An event key the playing animation passed, with the values the key (or the event's defaults) give.
struct SkeletonEvent {
    std::string_view name, animation;
    int track = 0;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string_view stringValue, audio;
    float volume = 1, balance = 0;
};

class SkeletonNode : public Node {
public:
    // A missing or malformed export gives a node that draws nothing (reported by name).
    static SkeletonNode* create(const std::string& name, float scale);

    // Replaces what the track plays, crossfading from it over the mix for the pair; false when
    // the export has no such animation.
    bool setAnimation(int track, const std::string& animation, bool loop);
    // Plays after what the track plays now has completed (crossfading in the same way).
    bool addAnimation(int track, const std::string& animation, bool loop);
    void setTimeScale(float scale) { player_.state().setTimeScale(scale); }
    float getTimeScale() const { return const_cast<SkeletonPlayer&>(player_).state().timeScale(); }
    // The name of the animation the track plays now ("" when none).
    std::string currentAnimation(int track = 0) const;

    // Crossfade seconds between any two animations (0, the start, switches at once), and for one
    // pair, which wins over the default.
    void setDefaultMix(float seconds) { player_.state().setDefaultMix(seconds); }
    void setMix(const std::string& from, const std::string& to, float seconds) {
        player_.state().setMix(from, to, seconds);
    }

    // Called for every event key passed while the node updates; it may change the animations.
    void setEventListener(std::function<void(SkeletonNode&, const SkeletonEvent&)> listener);

    // Chooses the skin attachments are looked up in before the default one; false when the
    // export has no skin of that name.
    bool setSkin(const std::string& skin);

    // Slot colour alpha 0..1 that stays set over animation frames; alpha 0 hides what the slot
    // draws. False when there is no such slot.
    bool setSlotAlpha(const std::string& slot, float alpha);
    Slot* findSlot(const std::string& slot) { return player_.skeleton().findSlot(slot); }

    bool isEmpty() const { return player_.empty(); }
    SkeletonPlayer& player() { return player_; }
    // Bounds of what draws, in the node's own space.
    Rect skeletonBounds() const { return player_.boundingBox(); }

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& toWorld) override;

    explicit SkeletonNode(SkeletonPlayer player);

private:
    void applySlotOverrides();

    SkeletonPlayer player_;
    std::map<int, float> slotAlpha_; // by slot index, so a frame looks no name up
    std::function<void(SkeletonNode&, const SkeletonEvent&)> onEvent_;
    bool inEventListener_ = false;
    std::vector<Vertex> vertices_; // one batch's vertices, kept between frames
    std::vector<int> indices_;
};

} // namespace tb
