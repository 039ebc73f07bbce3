#include "engine/skeleton/animation.h"

#include <algorithm>

#include "engine/skeleton/skeleton.h"

namespace tb {

namespace {

void applyBone(const BoneTimeline& timeline, Bone& bone, const float* v) {
    const BoneData& setup = *bone.data;
    switch (timeline.kind) {
    case BoneTimelineKind::Rotate: bone.rotation = setup.rotation + v[0]; break;
    case BoneTimelineKind::Translate: bone.x = setup.x + v[0]; bone.y = setup.y + v[1]; break;
    case BoneTimelineKind::TranslateX: bone.x = setup.x + v[0]; break;
    case BoneTimelineKind::TranslateY: bone.y = setup.y + v[0]; break;
    case BoneTimelineKind::Scale: bone.scaleX = setup.scaleX * v[0]; bone.scaleY = setup.scaleY * v[1]; break;
    case BoneTimelineKind::ScaleX: bone.scaleX = setup.scaleX * v[0]; break;
    case BoneTimelineKind::ScaleY: bone.scaleY = setup.scaleY * v[0]; break;
    case BoneTimelineKind::Shear: bone.shearX = setup.shearX + v[0]; bone.shearY = setup.shearY + v[1]; break;
    case BoneTimelineKind::ShearX: bone.shearX = setup.shearX + v[0]; break;
    case BoneTimelineKind::ShearY: bone.shearY = setup.shearY + v[0]; break;
    }
}

void applyColor(const SlotColorTimeline& timeline, Slot& slot, const float* v) {
    switch (timeline.kind) {
    case SlotColorKind::Rgba: slot.color = {v[0], v[1], v[2], v[3]}; break;
    case SlotColorKind::Rgb: slot.color.r = v[0]; slot.color.g = v[1]; slot.color.b = v[2]; break;
    case SlotColorKind::Alpha: slot.color.a = v[0]; break;
    }
}

} // namespace

void SkeletonAnimation::apply(Skeleton& skeleton, float time) const {
    float values[4];
    for (const BoneTimeline& timeline : bones)
        if (timeline.keys.evaluate(time, values)) applyBone(timeline, skeleton.bones()[static_cast<size_t>(timeline.bone)], values);
    for (const SlotColorTimeline& timeline : slotColors)
        if (timeline.keys.evaluate(time, values)) applyColor(timeline, skeleton.slots()[static_cast<size_t>(timeline.slot)], values);
    for (const AttachmentTimeline& timeline : attachments) {
        auto after = std::upper_bound(timeline.keys.begin(), timeline.keys.end(), time,
                                      [](float t, const AttachmentKey& key) { return t < key.time; });
        if (after == timeline.keys.begin()) continue;
        const AttachmentKey& key = *(after - 1);
        skeleton.slots()[static_cast<size_t>(timeline.slot)].attachment =
            key.name ? skeleton.findAttachment(timeline.slot, *key.name) : nullptr;
    }
}

} // namespace tb
