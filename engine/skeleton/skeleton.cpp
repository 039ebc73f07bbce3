#include "engine/skeleton/skeleton.h"

#include <cmath>

namespace tb {

namespace {

Affine localMatrix(const Bone& bone) {
    float rx = degToRad(bone.rotation + bone.shearX), ry = degToRad(bone.rotation + 90 + bone.shearY);
    return {std::cos(rx) * bone.scaleX, std::sin(rx) * bone.scaleX, std::cos(ry) * bone.scaleY,
            std::sin(ry) * bone.scaleY, 0, 0};
}

Affine rotationOnly(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

// What a bone takes over from its parent's matrix `q`, measured in skeleton space (without the
// skeleton's own scale), by inheritance mode. The reflection cases look at the sign of det(q).
Affine inheritedMatrix(BoneInherit inherit, const Affine& q) {
    float angle = std::atan2(q.b, q.a);
    bool reflected = q.a * q.d - q.b * q.c < 0;
    switch (inherit) {
    case BoneInherit::Normal: return q;
    case BoneInherit::OnlyTranslation: return Affine::identity();
    case BoneInherit::NoRotationOrReflection: {
        // Undo the parent's turn; what remains is its scale and shear, made unmirrored.
        Affine unturned = rotationOnly(-angle) * q;
        unturned.d = std::abs(unturned.d);
        return unturned;
    }
    case BoneInherit::NoScale: {
        Affine turn = rotationOnly(angle);
        if (reflected) { turn.c = -turn.c; turn.d = -turn.d; }
        return turn;
    }
    case BoneInherit::NoScaleOrReflection: return rotationOnly(angle);
    }
    return q;
}

} // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) {
    int index = data_->findBone(name);
    return index < 0 ? nullptr : &bones_[static_cast<size_t>(index)];
}

Slot* Skeleton::findSlot(std::string_view name) {
    int index = data_->findSlot(name);
    return index < 0 ? nullptr : &slots_[static_cast<size_t>(index)];
}

bool Skeleton::setSkin(std::string_view name) {
    int index = data_->findSkin(name);
    if (index < 0) return false;
    skin_ = index;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const auto& key = slots_[i].data->attachment;
        slots_[i].attachment = key ? findAttachment(static_cast<int>(i), *key) : nullptr;
    }
    return true;
}

const Attachment* Skeleton::findAttachment(int slot, std::string_view key) const {
    return data_->findAttachment(skin_, slot, key);
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    for (size_t i = 0; i < slots_.size(); ++i) setSlotToSetupPose(static_cast<int>(i));
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : bones_) {
        const BoneData& d = *bone.data;
        bone.x = d.x; bone.y = d.y; bone.rotation = d.rotation;
        bone.scaleX = d.scaleX; bone.scaleY = d.scaleY; bone.shearX = d.shearX; bone.shearY = d.shearY;
    }
}

void Skeleton::setSlotToSetupPose(int slot) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    s.color = s.data->color;
    s.attachment = s.data->attachment ? findAttachment(slot, *s.data->attachment) : nullptr;
}

void Skeleton::updateWorldTransform() {
    // The skeleton's scale acts on the whole pose in its node's space, so inheritance modes that
    // drop parts of a parent's matrix still mirror with the skeleton.
    Affine skeletonScale{scaleX, 0, 0, scaleY, 0, 0};
    Affine rootParent{scaleX, 0, 0, scaleY, position.x, position.y};
    Affine unscale{scaleX != 0 ? 1 / scaleX : 0, 0, 0, scaleY != 0 ? 1 / scaleY : 0, 0, 0};
    for (Bone& bone : bones_) {
        const BoneData& d = *bone.data;
        const Affine& parent = d.parent < 0 ? rootParent : bones_[static_cast<size_t>(d.parent)].world;
        Vec2 origin = parent.apply({bone.x, bone.y});
        Affine matrix = d.inherit == BoneInherit::Normal || d.parent < 0
                            ? parent * localMatrix(bone)
                            : skeletonScale * inheritedMatrix(d.inherit, unscale * parent) * localMatrix(bone);
        matrix.tx = origin.x;
        matrix.ty = origin.y;
        bone.world = matrix;
    }
}

} // namespace tb
