#pragma once
// A node that plays and draws a skeleton export ("<name>.json" + "<name>.atlas" under the asset
// root). The node's own transform, colour and opacity apply to the whole skeleton; its origin is
// the skeleton's root.

#include <map>
#include <string>

#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_player.h"

namespace tb {

class SkeletonNode : public Node {
public:
    // A missing or malformed export gives a node that draws nothing (reported by name).
    static SkeletonNode* create(const std::string& name, float scale);

    // Replaces what the track plays; false when the export has no such animation.
    bool setAnimation(int track, const std::string& animation, bool loop);
    // Plays after what the track plays now has completed.
    bool addAnimation(int track, const std::string& animation, bool loop);
    void setTimeScale(float scale) { player_.state().setTimeScale(scale); }
    float getTimeScale() const { return const_cast<SkeletonPlayer&>(player_).state().timeScale(); }
    // The name of the animation the track plays now ("" when none).
    std::string currentAnimation(int track = 0) const;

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
    // By slot index: applied after every animation step, so no name is looked up per frame.
    std::map<size_t, float> slotAlpha_;
};

} // namespace tb
