#include "engine/skeleton/ik_constraint.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/skeleton.h"

namespace tb {

namespace {

float wrapDegrees(float degrees) { return degrees - 360.0f * std::round(degrees / 360.0f); }

// The space a bone's local values live in.
Affine parentSpace(const Skeleton& skeleton, const Bone& bone) {
    if (bone.data->parent < 0)
        return {skeleton.scaleX, 0, 0, skeleton.scaleY, skeleton.position.x, skeleton.position.y};
    return skeleton.bones()[static_cast<size_t>(bone.data->parent)].world;
}

// Turns `bone` so its x axis points at `target` (node space), by `mix`; stretches or compresses
// its length towards the target when asked. Returns nothing: the applied values change.
void aim(const Skeleton& skeleton, Bone& bone, Vec2 target, float mix, bool compress, bool stretch, bool uniform) {
    BoneLocal& local = bone.applied;
    Vec2 toTarget = parentSpace(skeleton, bone).inverse().apply(target) - Vec2{local.x, local.y};
    float angle = radToDeg(std::atan2(toTarget.y, toTarget.x)) - local.shearX;
    if (local.scaleX < 0) angle += 180;
    local.rotation += wrapDegrees(angle - local.rotation) * mix;
    float length = bone.data->length * local.scaleX;
    float distance = toTarget.length();
    if (length > 0 && ((compress && distance < length) || (stretch && distance > length))) {
        float s = (distance / length - 1) * mix + 1;
        local.scaleX *= s;
        if (uniform) local.scaleY *= s;
    }
}

// Softness keeps a chain from snapping straight: within `softness` of full reach the distance
// used grows ever slower, meeting full reach (with a level slope) at `softness` beyond it.
float softened(float distance, float reach, float softness) {
    float knee = reach - softness;
    if (softness <= 0 || distance <= knee) return distance;
    float past = std::min(distance - knee, 2 * softness);
    return knee + past - past * past / (4 * softness);
}

// The parent turns so the chain bends to the constraint's side with the tip on the target (or as
// near as the lengths allow); then the child, rebuilt on the turned parent, aims at the target.
void applyTwoBones(Skeleton& skeleton, const IkConstraint& c, Bone& parent, Bone& child, Vec2 target) {
    // Worked in the parent bone's parent space, where its local values live.
    const Affine space = parentSpace(skeleton, parent);
    const Affine toSpace = space.inverse();
    BoneLocal& p = parent.applied;
    const Vec2 origin{p.x, p.y};
    const Vec2 joint = toSpace.apply(child.worldPosition());
    const Vec2 tip = toSpace.apply(child.world.apply({child.data->length, 0}));
    float l1 = (joint - origin).length(), l2 = (tip - joint).length();
    Vec2 toTarget = toSpace.apply(target) - origin;
    float distance = toTarget.length();
    if (l1 <= 0 || distance <= 0) {
        aim(skeleton, child, target, c.mix, false, false, false);
        return;
    }
    float reach = l1 + l2;
    float used = softened(distance, reach, c.softness);
    Vec2 aimed = origin + toTarget * (used / distance);
    if (c.stretch && used > reach && reach > 0) {
        // Stretching the parent lengthens the child with it (it inherits the scale).
        float s = (used / reach - 1) * c.mix + 1;
        p.scaleX *= s;
        if (c.data->uniform) p.scaleY *= s;
        l1 *= s;
        l2 *= s;
    }
    float cosA = std::clamp((l1 * l1 + used * used - l2 * l2) / (2 * l1 * used), -1.0f, 1.0f);
    float towards = std::atan2(toTarget.y, toTarget.x);
    float wanted = towards - static_cast<float>(c.bendDirection) * std::acos(cosA);
    Vec2 jointDir = joint - origin;
    float turn = radToDeg(wanted - std::atan2(jointDir.y, jointDir.x));
    p.rotation += wrapDegrees(turn) * c.mix;
    skeleton.updateBoneWorld(c.data->bones[0]);
    aim(skeleton, child, space.apply(aimed), c.mix, false, false, false);
}

} // namespace

void applyIkConstraint(Skeleton& skeleton, const IkConstraint& c) {
    if (c.mix == 0) return;
    auto& bones = skeleton.bones();
    const IkConstraintData& d = *c.data;
    const Bone& targetBone = bones[static_cast<size_t>(d.target)];
    Vec2 target = targetBone.worldPosition();
    Bone& first = bones[static_cast<size_t>(d.bones[0])];
    if (d.bones.size() == 1) {
        aim(skeleton, first, target, c.mix, c.compress, c.stretch, d.uniform);
        skeleton.updateBoneWorld(d.bones[0]);
        return;
    }
    applyTwoBones(skeleton, c, first, bones[static_cast<size_t>(d.bones[1])], target);
}

} // namespace tb
