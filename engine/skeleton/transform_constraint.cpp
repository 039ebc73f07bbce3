/*
 * Moves each constrained bone towards a target bone, working either on world matrices or on local
 * values. applyTransformConstraint chooses one of the two for the whole constraint and runs it
 * over the bones in list order. Both variants have a relative form, which adds the target's values
 * to the bone's, and an absolute form, which closes part of the gap between them. In all of them a
 * mix of 0 leaves that part of the bone as it was.
 */
#include "engine/skeleton/transform_constraint.h"

#include <cmath>

#include "engine/skeleton/skeleton.h"

namespace tb {

namespace {

// Takes whole turns off until the angle is within half a turn of zero, so a mix goes the short way
// round: 270 degrees, given in radians, becomes -90.
float wrapRadians(float r) { return r - 2 * kPi * std::round(r / (2 * kPi)); }

void turnColumns(Affine& m, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    // Copies, because m.a and m.c are overwritten before m.b and m.d are worked out from them.
    float a = m.a, b = m.b, cc = m.c, d = m.d;
    m.a = c * a - s * b;
    m.b = s * a + c * b;
    m.c = c * cc - s * d;
    m.d = s * cc + c * d;
}

void scaleColumn(float& x, float& y, float factor) {
    x *= factor;
    y *= factor;
}

// Shear as the turn of the y column away from a right angle with the x column.
float shearOf(const Affine& m) { return wrapRadians(std::atan2(m.d, m.c) - std::atan2(m.b, m.a) - kPi / 2); }

// Re-aims the y column from the x column's direction and keeps its length, so scale must be
// settled before this runs.
void setShear(Affine& m, float shear) {
    float length = std::sqrt(m.c * m.c + m.d * m.d);
    float angle = std::atan2(m.b, m.a) + kPi / 2 + shear;
    m.c = std::cos(angle) * length;
    m.d = std::sin(angle) * length;
}

void applyWorld(const TransformConstraintData& d, const TransformConstraint& c, const Affine& target, Bone& bone) {
    Affine& m = bone.world;
    const float offsetRotation = degToRad(d.offsetRotation);
    // The offset is a point in the target's own space, so it turns and scales with the target.
    const Vec2 place = target.apply({d.offsetX, d.offsetY});
    float targetScaleX = std::sqrt(target.a * target.a + target.b * target.b);
    float targetScaleY = std::sqrt(target.c * target.c + target.d * target.d);
    if (d.relative) {
        // The target's own turn, place and size are added to the bone's.
        turnColumns(m, (std::atan2(target.b, target.a) + offsetRotation) * c.mixRotate);
        m.tx += place.x * c.mixX;
        m.ty += place.y * c.mixY;
        // The mix acts on the distance from 1: a target scale of 1.5 with no offset and a mix of
        // 0.5 gives a factor of 0.5 * 0.5 + 1 = 1.25.
        scaleColumn(m.a, m.b, (targetScaleX - 1 + d.offsetScaleX) * c.mixScaleX + 1);
        scaleColumn(m.c, m.d, (targetScaleY - 1 + d.offsetScaleY) * c.mixScaleY + 1);
        setShear(m, shearOf(m) + (shearOf(target) + degToRad(d.offsetShearY)) * c.mixShearY);
        return;
    }
    // Wrapping the difference matters near half a turn: from 170 degrees to a target at -170 it is
    // 20, not -340, so a mix of 0.5 ends at 180.
    turnColumns(m, wrapRadians(std::atan2(target.b, target.a) + offsetRotation - std::atan2(m.b, m.a)) * c.mixRotate);
    m.tx += (place.x - m.tx) * c.mixX;
    m.ty += (place.y - m.ty) * c.mixY;
    float scaleX = std::sqrt(m.a * m.a + m.b * m.b), scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    // Dividing by the current length turns the wanted length into a factor. A column of zero
    // length has no direction to stretch along and is left alone, which also avoids dividing by
    // zero.
    if (scaleX > 0) scaleColumn(m.a, m.b, (scaleX + (targetScaleX + d.offsetScaleX - scaleX) * c.mixScaleX) / scaleX);
    if (scaleY > 0) scaleColumn(m.c, m.d, (scaleY + (targetScaleY + d.offsetScaleY - scaleY) * c.mixScaleY) / scaleY);
    float shear = shearOf(m);
    setShear(m, shear + wrapRadians(shearOf(target) + degToRad(d.offsetShearY) - shear) * c.mixShearY);
}

void applyLocal(const TransformConstraintData& d, const TransformConstraint& c, const BoneLocal& target, Bone& bone) {
    BoneLocal& local = bone.applied;
    if (d.relative) {
        local.rotation += (target.rotation + d.offsetRotation) * c.mixRotate;
        local.x += (target.x + d.offsetX) * c.mixX;
        local.y += (target.y + d.offsetY) * c.mixY;
        local.scaleX *= (target.scaleX - 1 + d.offsetScaleX) * c.mixScaleX + 1;
        local.scaleY *= (target.scaleY - 1 + d.offsetScaleY) * c.mixScaleY + 1;
        local.shearY += (target.shearY + d.offsetShearY) * c.mixShearY;
        return;
    }
    float turn = target.rotation + d.offsetRotation - local.rotation;
    // Local angles are in degrees; the turn is wrapped to the short way as in applyWorld, while
    // shear below is mixed unwrapped.
    local.rotation += (turn - 360.0f * std::round(turn / 360.0f)) * c.mixRotate;
    local.x += (target.x + d.offsetX - local.x) * c.mixX;
    local.y += (target.y + d.offsetY - local.y) * c.mixY;
    local.scaleX += (target.scaleX + d.offsetScaleX - local.scaleX) * c.mixScaleX;
    local.scaleY += (target.scaleY + d.offsetScaleY - local.scaleY) * c.mixScaleY;
    local.shearY += (target.shearY + d.offsetShearY - local.shearY) * c.mixShearY;
}

} // namespace

void applyTransformConstraint(Skeleton& skeleton, const TransformConstraint& c) {
    const TransformConstraintData& d = *c.data;
    auto& bones = skeleton.bones();
    const Bone& target = bones[static_cast<size_t>(d.target)];
    for (int index : d.bones) {
        Bone& bone = bones[static_cast<size_t>(index)];
        if (d.local) applyLocal(d, c, target.applied, bone);
        else applyWorld(d, c, target.world, bone);
    }
}

} // namespace tb
