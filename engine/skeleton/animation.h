#pragma once
// One animation of a skeleton export: bone and slot timelines, and how they pose a skeleton at a
// given time. Playback bookkeeping (tracks, queues, loops) lives in AnimationState.

#include <optional>
#include <string>
#include <vector>

#include "engine/skeleton/curve_timeline.h"

namespace tb {

class Skeleton;

enum class BoneTimelineKind { Rotate, Translate, TranslateX, TranslateY, Scale, ScaleX, ScaleY, Shear, ShearX, ShearY };

struct BoneTimeline {
    int bone = 0;
    BoneTimelineKind kind = BoneTimelineKind::Rotate;
    CurveTimeline keys{1};
};

enum class SlotColorKind { Rgba, Rgb, Alpha };

struct SlotColorTimeline {
    int slot = 0;
    SlotColorKind kind = SlotColorKind::Rgba;
    CurveTimeline keys{4};
};

struct AttachmentKey {
    float time = 0;
    std::optional<std::string> name;  // none clears the slot
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

// Draw order and event keys are not played; they only count for the duration.
struct SkeletonAnimation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> slotColors;
    std::vector<AttachmentTimeline> attachments;
    std::vector<int> keyedSlots;  // every slot a colour or attachment timeline touches, once each

    // Poses `skeleton` at `time` on top of what it holds: bone values are taken relative to the
    // setup pose, so a later apply overwrites an earlier one. Before a timeline's first key the
    // timeline leaves its target alone.
    void apply(Skeleton& skeleton, float time) const;
};

} // namespace tb
