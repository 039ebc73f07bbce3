#pragma once
// A posable instance of a SkeletonData: the current local values of every bone and slot, the
// world transforms computed from them, and the skeleton's own placement and colour.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/skeleton/skeleton_data.h"

namespace tb {

struct BoneLocal {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

struct Bone : BoneLocal {
    const BoneData* data = nullptr;
    // What the world transform is built from: the animated values above, then changed by the
    // constraints acting on the bone (IK turns it; a local transform constraint moves it).
    BoneLocal applied;
    // Bone space to skeleton-node space (the skeleton's position and scale included).
    Affine world;

    Vec2 worldPosition() const { return {world.tx, world.ty}; }
    // Direction of the bone's x axis in degrees, counter-clockwise.
    float worldRotation() const { return radToDeg(std::atan2(world.b, world.a)); }
};

struct Slot {
    const SlotData* data = nullptr;
    SkeletonColor color;
    std::optional<SkeletonColor> dark;
    const Attachment* attachment = nullptr;
    // Offsets of the shown mesh's vertices from deform keys; empty when none apply.
    std::vector<float> deform;
};

struct IkConstraint {
    const IkConstraintData* data = nullptr;
    float mix = 1, softness = 0;
    int bendDirection = 1;
    bool compress = false, stretch = false;
};

struct TransformConstraint {
    const TransformConstraintData* data = nullptr;
    float mixRotate = 1, mixX = 1, mixY = 1, mixScaleX = 1, mixScaleY = 1, mixShearY = 1;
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
    std::vector<IkConstraint>& ikConstraints() { return ik_; }
    std::vector<TransformConstraint>& transformConstraints() { return transforms_; }
    // Slot indices bottom to top.
    const std::vector<int>& drawOrder() const { return drawOrder_; }
    // `order` lists every slot once, or is empty for the setup order.
    void setDrawOrder(const std::vector<int>& order);
    // Shows `attachment` in `slot`; a different attachment drops the slot's deform offsets.
    void setAttachment(int slot, const Attachment* attachment);

    // Chooses the skin attachments are looked up in before the default skin and re-resolves
    // every slot's setup attachment. False (skin unchanged) for an unknown name.
    bool setSkin(std::string_view name);
    // The attachment `key` of `slot` in the chosen skin or the default one; null if neither has it.
    const Attachment* findAttachment(int slot, std::string_view key) const;

    void setToSetupPose();
    // Bones and constraints.
    void setBonesToSetupPose();
    void setSlotToSetupPose(int slot);
    void setDrawOrderToSetupPose() { setDrawOrder({}); }
    // Recomputes every bone's world transform, parents first, then runs the constraints in their
    // order, each followed by the world transforms of the bones it moved and their children.
    void updateWorldTransform();
    // The world transform of one bone from its applied values and its parent's world transform.
    void updateBoneWorld(int bone);

    // The root's parent space: the skeleton's place and scale (negative mirrors) in its node.
    Vec2 position;
    float scaleX = 1, scaleY = 1;
    SkeletonColor color;

private:
    std::shared_ptr<const SkeletonData> data_;
    struct ConstraintStep {
        bool ik;
        int index;
        std::vector<int> rebuilt; // bones whose world transform follows from the constraint, in bone order
    };
    void planConstraints();

    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<IkConstraint> ik_;
    std::vector<TransformConstraint> transforms_;
    std::vector<ConstraintStep> constraintSteps_;
    std::vector<int> drawOrder_;
    int skin_ = -1;
};

} // namespace tb
