#pragma once
// A posable instance of a SkeletonData: the current local values of every bone and slot, the
// world transforms computed from them, and the skeleton's own placement and colour.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/skeleton/skeleton_data.h"

namespace tb {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // Bone space to skeleton-node space (the skeleton's position and scale included).
    Affine world;

    Vec2 worldPosition() const { return {world.tx, world.ty}; }
    // Direction of the bone's x axis in degrees, counter-clockwise.
    float worldRotation() const { return radToDeg(std::atan2(world.b, world.a)); }
};

struct Slot {
    const SlotData* data = nullptr;
    SkeletonColor color;
    const Attachment* attachment = nullptr;
};

class Skeleton {
public:
    // Starts in the setup pose with world transforms computed; `data` must not be null.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* findBone(std::string_view name);
    Slot* findSlot(std::string_view name);

    // Chooses the skin attachments are looked up in before the default skin and re-resolves
    // every slot's setup attachment. False (skin unchanged) for an unknown name.
    bool setSkin(std::string_view name);
    // The attachment `key` of `slot` in the chosen skin or the default one; null if neither has it.
    const Attachment* findAttachment(int slot, std::string_view key) const;

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotToSetupPose(int slot);
    // Recomputes every bone's world transform, parents first.
    void updateWorldTransform();

    // The root's parent space: the skeleton's place and scale (negative mirrors) in its node.
    Vec2 position;
    float scaleX = 1, scaleY = 1;
    SkeletonColor color;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    int skin_ = -1;
};

} // namespace tb
