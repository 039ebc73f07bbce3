/*
 * Turns local bone values into world transforms and keeps the slots, skin and draw order of one
 * skeleton. The constructor links each instance to its shared data, plans the constraints, then
 * applies the setup pose. updateWorldTransform copies the animated values to applied, builds the
 * bones parents first, then runs the planned constraints and rebuilds the bones that depend on
 * them. The setters change stored values only, so world transforms stay as they were until that
 * call.
 */
#include "engine/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/skeleton/ik_constraint.h"
#include "engine/skeleton/transform_constraint.h"

namespace tb {

namespace {

// The columns are the bone's x axis, at rotation + shearX, and its y axis, at rotation + 90 +
// shearY, each scaled. Rotation 90 with scale (2, 1) gives (0, 2) and (-1, 0). The translation
// stays zero because updateBoneWorld fills it in.
Affine localMatrix(const BoneLocal& bone) {
    float rx = degToRad(bone.rotation + bone.shearX), ry = degToRad(bone.rotation + 90 + bone.shearY);
    return {std::cos(rx) * bone.scaleX,
            std::sin(rx) * bone.scaleX,
            std::cos(ry) * bone.scaleY,
            std::sin(ry) * bone.scaleY,
            0,
            0};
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
        // Once the turn is undone the x axis points along +x, so the sign of d alone carries the
        // mirroring.
        unturned.d = std::abs(unturned.d);
        return unturned;
    }
    case BoneInherit::NoScale: {
        Affine turn = rotationOnly(angle);
        // A plain rotation cannot mirror, so a parent's reflection is kept by flipping the y axis,
        // which makes the determinant -1.
        if (reflected) {
            turn.c = -turn.c;
            turn.d = -turn.d;
        }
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
    ik_.resize(data_->ik.size());
    for (size_t i = 0; i < ik_.size(); ++i) ik_[i].data = &data_->ik[i];
    transforms_.resize(data_->transforms.size());
    for (size_t i = 0; i < transforms_.size(); ++i) transforms_[i].data = &data_->transforms[i];
    // Planning reads the sizes of ik_ and transforms_, and the setup pose reads the data pointers,
    // so both come after the loops above. skin_ is still -1, so setup attachments come from the
    // default skin.
    planConstraints();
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

void Skeleton::planConstraints() {
    // A bone's descendants come after it in the bone list, so one pass marks them.
    auto movedBy = [&](const std::vector<int>& constrained, bool includeConstrained) {
        std::vector<char> moved(bones_.size(), 0);
        for (int b : constrained) moved[static_cast<size_t>(b)] = 1;
        std::vector<int> rebuilt;
        // For a chain 0-1-2-3 with bone 1 constrained, the list is 1, 2, 3 with includeConstrained
        // and 2, 3 without.
        for (size_t i = 0; i < bones_.size(); ++i) {
            int parent = data_->bones[i].parent;
            bool below = parent >= 0 && moved[static_cast<size_t>(parent)];
            if (below) moved[i] = 1;
            if (below || (moved[i] && includeConstrained)) rebuilt.push_back(static_cast<int>(i));
        }
        return rebuilt;
    };
    for (size_t i = 0; i < ik_.size(); ++i)
        constraintSteps_.push_back({true, static_cast<int>(i), movedBy(data_->ik[i].bones, true)});
    // A world-space transform constraint sets its bones' world transforms itself.
    for (size_t i = 0; i < transforms_.size(); ++i)
        constraintSteps_.push_back(
            {false, static_cast<int>(i), movedBy(data_->transforms[i].bones, data_->transforms[i].local)});
    auto order = [&](const ConstraintStep& step) {
        return step.ik ? data_->ik[static_cast<size_t>(step.index)].order
                       : data_->transforms[static_cast<size_t>(step.index)].order;
    };
    // IK steps were added first, so at equal order they run before transform constraints, and
    // constraints of one kind keep their data order.
    std::stable_sort(constraintSteps_.begin(), constraintSteps_.end(),
                     [&](const ConstraintStep& a, const ConstraintStep& b) { return order(a) < order(b); });
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    for (size_t i = 0; i < slots_.size(); ++i) setSlotToSetupPose(static_cast<int>(i));
    setDrawOrderToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : bones_) {
        const BoneData& d = *bone.data;
        bone.x = d.x;
        bone.y = d.y;
        bone.rotation = d.rotation;
        bone.scaleX = d.scaleX;
        bone.scaleY = d.scaleY;
        bone.shearX = d.shearX;
        bone.shearY = d.shearY;
    }
    for (IkConstraint& c : ik_) {
        const IkConstraintData& d = *c.data;
        c.mix = d.mix;
        c.softness = d.softness;
        c.bendDirection = d.bendDirection;
        c.compress = d.compress;
        c.stretch = d.stretch;
    }
    for (TransformConstraint& c : transforms_) {
        const TransformConstraintData& d = *c.data;
        c.mixRotate = d.mixRotate;
        c.mixX = d.mixX;
        c.mixY = d.mixY;
        c.mixScaleX = d.mixScaleX;
        c.mixScaleY = d.mixScaleY;
        c.mixShearY = d.mixShearY;
    }
}

void Skeleton::setSlotToSetupPose(int slot) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    s.color = s.data->color;
    s.dark = s.data->dark;
    // Cleared here because setAttachment keeps the offsets when the attachment is unchanged.
    s.deform.clear();
    setAttachment(slot, s.data->attachment ? findAttachment(slot, *s.data->attachment) : nullptr);
}

void Skeleton::setAttachment(int slot, const Attachment* attachment) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    if (s.attachment != attachment) s.deform.clear();
    s.attachment = attachment;
}

void Skeleton::setDrawOrder(const std::vector<int>& order) {
    // Only the length is checked, so the caller must make sure no slot is missing or repeated. A
    // different length, such as an empty list, gives 0, 1, 2 and so on.
    if (order.size() == slots_.size()) {
        drawOrder_ = order;
        return;
    }
    drawOrder_.resize(slots_.size());
    std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
}

void Skeleton::updateWorldTransform() {
    // Copies the BoneLocal part only. Starting again from the animated values keeps constraint
    // changes from adding up over calls.
    for (Bone& bone : bones_) bone.applied = bone;
    for (size_t i = 0; i < bones_.size(); ++i) updateBoneWorld(static_cast<int>(i));
    // Constraints read world transforms, such as the IK target's, so all bones are built first,
    // and each step rebuilds what depends on it before the next one runs.
    for (const ConstraintStep& step : constraintSteps_) {
        if (step.ik) applyIkConstraint(*this, ik_[static_cast<size_t>(step.index)]);
        else applyTransformConstraint(*this, transforms_[static_cast<size_t>(step.index)]);
        for (int bone : step.rebuilt) updateBoneWorld(bone);
    }
}

void Skeleton::updateBoneWorld(int index) {
    // The skeleton's scale acts on the whole pose in its node's space, so inheritance modes that
    // drop parts of a parent's matrix still mirror with the skeleton.
    Bone& bone = bones_[static_cast<size_t>(index)];
    const BoneData& d = *bone.data;
    const BoneLocal& local = bone.applied;
    Affine rootParent{scaleX, 0, 0, scaleY, position.x, position.y};
    const Affine& parent = d.parent < 0 ? rootParent : bones_[static_cast<size_t>(d.parent)].world;
    // The position goes through the whole parent matrix in every mode; inheritance affects only
    // the axes.
    Vec2 origin = parent.apply({local.x, local.y});
    Affine matrix;
    if (d.inherit == BoneInherit::Normal || d.parent < 0) {
        matrix = parent * localMatrix(local);
    } else {
        Affine skeletonScale{scaleX, 0, 0, scaleY, 0, 0};
        // The parent's world matrix includes the skeleton's scale, so that is taken off before the
        // mode is applied and put back after. With scaleX 2, mode NoScale and a parent x axis of
        // (4, 0), the steps give (2, 0), (1, 0), then (2, 0). A zero scale uses 0 here instead of
        // dividing by zero.
        Affine unscale{scaleX != 0 ? 1 / scaleX : 0, 0, 0, scaleY != 0 ? 1 / scaleY : 0, 0, 0};
        matrix = skeletonScale * inheritedMatrix(d.inherit, unscale * parent) * localMatrix(local);
    }
    matrix.tx = origin.x;
    matrix.ty = origin.y;
    bone.world = matrix;
}

} // namespace tb
