/*
 * Poses a skeleton from the timelines of one animation, blending each keyed value over what the
 * skeleton already holds. index() packs what the timelines key into sorted 64-bit ids, and apply()
 * looks those ids up in the animation that replaces this one to decide how strongly an outgoing
 * value still counts. So index() must run after the timelines are filled and before the animation
 * serves as another's `next`. Values that cannot blend, such as attachments and draw order, switch
 * whole and only when nothing is replacing the animation.
 */
#include "engine/skeleton/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/skeleton.h"

namespace tb {

namespace {

enum PropertyKind : uint64_t {
    kBoneProperty = 1,
    kSlotColorProperty,
    kDeformProperty,
    kIkProperty,
    kTransformProperty
};

// The kind sits in bits 56 and up, the index from bit 8, the part in the low 8 bits: bone 3, axis
// 2 gives kind 1 with 3 * 256 + 2 = 770 below it. The index must not be negative, as sign
// extension would overwrite the kind, and the part must stay below 256.
uint64_t property(PropertyKind kind, int index, int part = 0) {
    return (static_cast<uint64_t>(kind) << 56) | (static_cast<uint64_t>(index) << 8) | static_cast<uint64_t>(part);
}

// The bone values a timeline keys, as up to two axes (rotation, x, y, scale x and y, shear x and
// y), each fading as a property of its own: an animation keying only x leaves y to fade back.
struct BoneAxes {
    int first, second;
};
// A second axis of -1 means there is none. Translate and TranslateX both yield axis 1, so their
// ids match across two animations even though the timeline kinds differ.
BoneAxes boneAxes(BoneTimelineKind kind) {
    switch (kind) {
    case BoneTimelineKind::Rotate: return {0, -1};
    case BoneTimelineKind::Translate: return {1, 2};
    case BoneTimelineKind::TranslateX: return {1, -1};
    case BoneTimelineKind::TranslateY: return {2, -1};
    case BoneTimelineKind::Scale: return {3, 4};
    case BoneTimelineKind::ScaleX: return {3, -1};
    case BoneTimelineKind::ScaleY: return {4, -1};
    case BoneTimelineKind::Shear: return {5, 6};
    case BoneTimelineKind::ShearX: return {5, -1};
    case BoneTimelineKind::ShearY: return {6, -1};
    }
    return {0, -1};
}

// A weight of 1 or more lands exactly on the target, without rounding error or overshoot. Going
// from 10 to 20 at weight 0.25 gives 12.5.
void blendTo(float& value, float target, float weight) {
    value = weight >= 1 ? target : value + (target - value) * weight;
}

// Angles blend along the shorter arc, so a fade never spins a bone the long way round.
void blendAngle(float& value, float target, float weight) {
    if (weight >= 1) {
        value = target;
        return;
    }
    // Rounding takes the whole turns out of the difference. From 350 to 10 the delta is -340,
    // which becomes +20, so half weight gives 360 and not 180. The result is not wrapped back into
    // one turn.
    float delta = target - value;
    value += (delta - 360.0f * std::round(delta / 360.0f)) * weight;
}

// `w` weighs the timeline's first and second axis.
void applyBone(const BoneTimeline& timeline, Bone& bone, const float* v, const float* w) {
    const BoneData& setup = *bone.data;
    switch (timeline.kind) {
    case BoneTimelineKind::Rotate: blendAngle(bone.rotation, setup.rotation + v[0], w[0]); break;
    case BoneTimelineKind::Translate:
        blendTo(bone.x, setup.x + v[0], w[0]);
        blendTo(bone.y, setup.y + v[1], w[1]);
        break;
    case BoneTimelineKind::TranslateX: blendTo(bone.x, setup.x + v[0], w[0]); break;
    case BoneTimelineKind::TranslateY: blendTo(bone.y, setup.y + v[0], w[0]); break;
    // Scale keys are factors on the setup scale, while the other kinds are offsets added to the
    // setup value: a setup scale of 2 keyed 1.5 aims at 3, and a key of 1 means the setup scale
    // itself.
    case BoneTimelineKind::Scale:
        blendTo(bone.scaleX, setup.scaleX * v[0], w[0]);
        blendTo(bone.scaleY, setup.scaleY * v[1], w[1]);
        break;
    case BoneTimelineKind::ScaleX: blendTo(bone.scaleX, setup.scaleX * v[0], w[0]); break;
    case BoneTimelineKind::ScaleY: blendTo(bone.scaleY, setup.scaleY * v[0], w[0]); break;
    case BoneTimelineKind::Shear:
        blendTo(bone.shearX, setup.shearX + v[0], w[0]);
        blendTo(bone.shearY, setup.shearY + v[1], w[1]);
        break;
    case BoneTimelineKind::ShearX: blendTo(bone.shearX, setup.shearX + v[0], w[0]); break;
    case BoneTimelineKind::ShearY: blendTo(bone.shearY, setup.shearY + v[0], w[0]); break;
    }
}

void blendRgb(SkeletonColor& c, const float* v, float w) {
    blendTo(c.r, v[0], w);
    blendTo(c.g, v[1], w);
    blendTo(c.b, v[2], w);
}

// A slot without a dark colour of its own fades its keyed one in from black, which darkens nothing.
void blendDark(Slot& slot, const float* v, float w) {
    if (!slot.dark) slot.dark = SkeletonColor{0, 0, 0, 1};
    blendRgb(*slot.dark, v, w);
}

// Colour keys are absolute, not relative to the setup pose as bone keys are. The dark colour
// starts at v[4] for Rgba2 and at v[3] for Rgb2, which has no alpha channel.
void applyColor(const SlotColorTimeline& timeline, Slot& slot, const float* v, float w) {
    SkeletonColor& c = slot.color;
    switch (timeline.kind) {
    case SlotColorKind::Rgba:
        blendRgb(c, v, w);
        blendTo(c.a, v[3], w);
        break;
    case SlotColorKind::Rgb: blendRgb(c, v, w); break;
    case SlotColorKind::Alpha: blendTo(c.a, v[0], w); break;
    case SlotColorKind::Rgba2:
        blendRgb(c, v, w);
        blendTo(c.a, v[3], w);
        blendDark(slot, v + 4, w);
        break;
    case SlotColorKind::Rgb2:
        blendRgb(c, v, w);
        blendDark(slot, v + 3, w);
        break;
    }
}

void applyDeform(const DeformTimeline& timeline, Slot& slot, float time, float w) {
    const Attachment* shown = slot.attachment;
    // Offsets fit only the mesh they were made for, so the slot must be showing that mesh or one
    // that names it as its deform parent.
    if (!shown || (shown != timeline.attachment && shown->deformParent != timeline.attachment)) return;
    float progress;
    if (!timeline.progress.evaluate(time, &progress)) return;
    // A progress of 1.25 means a quarter of the way from key 1 to key 2. On the last key both ends
    // are the same list, so the pose holds there. `offsets` must hold at least one list, since
    // size() - 1 wraps round on an empty one.
    size_t key = std::min(static_cast<size_t>(std::max(progress, 0.0f)), timeline.offsets.size() - 1);
    float fraction = progress - static_cast<float>(key);
    const std::vector<float>& from = timeline.offsets[key];
    const std::vector<float>& to = timeline.offsets[std::min(key + 1, timeline.offsets.size() - 1)];
    // Offsets of another length cannot be blended with these, so the slot starts again from zeros
    // and the deform fades in from there.
    if (slot.deform.size() != from.size()) slot.deform.assign(from.size(), 0.0f);
    for (size_t i = 0; i < from.size(); ++i) blendTo(slot.deform[i], from[i] + (to[i] - from[i]) * fraction, w);
}

// The last key at or before `time` in keys sorted by their `time`; null before the first.
template <class Key> const Key* keyAt(const std::vector<Key>& keys, float time) {
    // upper_bound finds the first key later than `time`, so the one before it is wanted. With keys
    // at 0, 0.5 and 1, time 0.5 gives the key at 0.5; of several keys at the same time the last
    // one wins.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    return after == keys.begin() ? nullptr : &*(after - 1);
}

} // namespace

// Both lists are cleared first, so it can run again after the timelines change. Attachment
// timelines add their slot but no property, because apply() never weighs them. Duplicate
// properties may stay: the binary search in keys() only asks whether an id is present.
void SkeletonAnimation::index() {
    keyedSlots.clear();
    properties.clear();
    for (const auto& t : bones) {
        BoneAxes axes = boneAxes(t.kind);
        properties.push_back(property(kBoneProperty, t.bone, axes.first));
        if (axes.second >= 0) properties.push_back(property(kBoneProperty, t.bone, axes.second));
    }
    for (const auto& t : slotColors) {
        keyedSlots.push_back(t.slot);
        properties.push_back(property(kSlotColorProperty, t.slot));
    }
    for (const auto& t : attachments) keyedSlots.push_back(t.slot);
    for (const auto& t : deforms) {
        keyedSlots.push_back(t.slot);
        properties.push_back(property(kDeformProperty, t.slot));
    }
    for (const auto& t : ik) properties.push_back(property(kIkProperty, t.constraint));
    for (const auto& t : transforms) properties.push_back(property(kTransformProperty, t.constraint));
    std::sort(keyedSlots.begin(), keyedSlots.end());
    keyedSlots.erase(std::unique(keyedSlots.begin(), keyedSlots.end()), keyedSlots.end());
    std::sort(properties.begin(), properties.end());
}

bool SkeletonAnimation::keys(uint64_t p) const { return std::binary_search(properties.begin(), properties.end(), p); }

void SkeletonAnimation::apply(Skeleton& skeleton, float time, const ApplyBlend& blend) const {
    // The weight of one timeline: see ApplyBlend.
    auto weight = [&](uint64_t p) {
        // With alpha 0.8 and nextAlpha 0.25, a property the next animation also keys keeps 0.8,
        // while any other drops to 0.8 * 0.75 = 0.6.
        if (!blend.next || blend.next->keys(p)) return blend.alpha;
        return blend.alpha * (1 - blend.nextAlpha);
    };
    // The widest timeline is Rgba2 with seven values; a kind with more than eight channels would
    // need a larger buffer.
    float values[8];
    for (const BoneTimeline& t : bones) {
        if (!t.keys.evaluate(time, values)) continue;
        BoneAxes axes = boneAxes(t.kind);
        // Each axis asks on its own: if the next animation keys only TranslateX, an outgoing
        // Translate keeps x at full alpha and lets y fade.
        const float w[2] = {weight(property(kBoneProperty, t.bone, axes.first)),
                            axes.second >= 0 ? weight(property(kBoneProperty, t.bone, axes.second)) : 0.0f};
        applyBone(t, skeleton.bones()[static_cast<size_t>(t.bone)], values, w);
    }
    for (const SlotColorTimeline& t : slotColors)
        if (t.keys.evaluate(time, values))
            applyColor(t, skeleton.slots()[static_cast<size_t>(t.slot)], values,
                       weight(property(kSlotColorProperty, t.slot)));
    for (const IkTimeline& t : ik) {
        if (!t.keys.evaluate(time, values)) continue;
        IkConstraint& c = skeleton.ikConstraints()[static_cast<size_t>(t.constraint)];
        float w = weight(property(kIkProperty, t.constraint));
        blendTo(c.mix, values[0], w);
        blendTo(c.softness, values[1], w);
        // The switches cannot blend; they flip once the fade is half way.
        if (w >= 0.5f) {
            // `switches` runs parallel to the keys, so it needs one entry for every key.
            const IkTimeline::Switches& s = t.switches[t.keys.keyBefore(time)];
            c.bendDirection = s.bendDirection;
            c.compress = s.compress;
            c.stretch = s.stretch;
        }
    }
    for (const TransformTimeline& t : transforms) {
        if (!t.keys.evaluate(time, values)) continue;
        TransformConstraint& c = skeleton.transformConstraints()[static_cast<size_t>(t.constraint)];
        float w = weight(property(kTransformProperty, t.constraint));
        // The pointers must stay in the channel order of TransformTimeline, as values are matched
        // to them by position.
        float* mixes[] = {&c.mixRotate, &c.mixX, &c.mixY, &c.mixScaleX, &c.mixScaleY, &c.mixShearY};
        for (int i = 0; i < 6; ++i) blendTo(*mixes[i], values[i], w);
    }
    // An outgoing animation still deforms the meshes its slots show, then returns before it can
    // touch attachments or draw order.
    if (blend.next) {
        for (const DeformTimeline& t : deforms)
            applyDeform(t, skeleton.slots()[static_cast<size_t>(t.slot)], time,
                        weight(property(kDeformProperty, t.slot)));
        return;
    }
    for (const AttachmentTimeline& t : attachments) {
        const AttachmentKey* key = keyAt(t.keys, time);
        // Before the first key the slot keeps its attachment; a key without a name is different
        // and clears it.
        if (!key) continue;
        skeleton.setAttachment(t.slot, key->name ? skeleton.findAttachment(t.slot, *key->name) : nullptr);
    }
    // Deforms after attachments: a key that swaps a mesh in also moves its vertices this frame.
    for (const DeformTimeline& t : deforms)
        applyDeform(t, skeleton.slots()[static_cast<size_t>(t.slot)], time, blend.alpha);
    // Like attachments, the draw order is set whole, whatever the alpha.
    if (const DrawOrderKey* key = keyAt(drawOrder, time)) skeleton.setDrawOrder(key->order);
}

} // namespace tb
