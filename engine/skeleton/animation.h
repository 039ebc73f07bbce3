#pragma once
// One animation of a skeleton export: its timelines, and how they pose a skeleton at a given
// time, fully or blended by a weight (crossfades). Playback bookkeeping (tracks, queues, loops,
// firing events) lives in AnimationState.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/skeleton/curve_timeline.h"

namespace tb {

class Skeleton;
struct Attachment;

enum class BoneTimelineKind { Rotate, Translate, TranslateX, TranslateY, Scale, ScaleX, ScaleY, Shear, ShearX, ShearY };

struct BoneTimeline {
    int bone = 0;
    BoneTimelineKind kind = BoneTimelineKind::Rotate;
    CurveTimeline keys{1};
};

// The two-colour kinds key the light colour, then the dark one's r, g, b.
enum class SlotColorKind { Rgba, Rgb, Alpha, Rgba2, Rgb2 };

struct SlotColorTimeline {
    int slot = 0;
    SlotColorKind kind = SlotColorKind::Rgba;
    CurveTimeline keys{4};
};

struct AttachmentKey {
    float time = 0;
    std::optional<std::string> name; // none clears the slot
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

// Vertex offsets of one mesh. `progress` holds key k's index k as its value, so evaluating it
// gives the key before the time plus how far (curve included) the step to the next has come.
struct DeformTimeline {
    int slot = 0;
    const Attachment* attachment = nullptr;
    std::vector<std::vector<float>> offsets; // per key, deformLength() numbers
    CurveTimeline progress{1};
};

struct DrawOrderKey {
    float time = 0;
    std::vector<int> order; // slot indices bottom to top; empty restores the setup order
};

struct EventKey {
    float time = 0;
    int event = 0; // index into SkeletonData::events
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Channels: mix, softness; the switches are stepped per key.
struct IkTimeline {
    int constraint = 0;
    CurveTimeline keys{2};
    struct Switches {
        int bendDirection = 1;
        bool compress = false, stretch = false;
    };
    std::vector<Switches> switches;
};

// Channels: rotate, x, y, scale x, scale y, shear y mixes.
struct TransformTimeline {
    int constraint = 0;
    CurveTimeline keys{6};
};

// How strongly an apply poses: `alpha` over what the skeleton holds. An outgoing animation (one
// being faded out) names the animation replacing it: what that one also keys is given in full,
// as it blends over it; what it does not key fades back by `nextAlpha`. Outgoing animations
// change no attachment and no draw order.
struct ApplyBlend {
    float alpha = 1;
    const struct SkeletonAnimation* next = nullptr;
    float nextAlpha = 0;
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> slotColors;
    std::vector<AttachmentTimeline> attachments;
    std::vector<DeformTimeline> deforms;
    std::vector<IkTimeline> ik;
    std::vector<TransformTimeline> transforms;
    std::vector<DrawOrderKey> drawOrder;
    std::vector<EventKey> events;     // ascending time
    std::vector<int> keyedSlots;      // every slot a colour, attachment or deform timeline touches, once each
    std::vector<uint64_t> properties; // what the timelines key, sorted (see keys)

    // Builds keyedSlots and properties once the timelines are read.
    void index();
    bool keys(uint64_t property) const;

    // Poses `skeleton` at `time` on top of what it holds: bone values are taken relative to the
    // setup pose. Before a timeline's first key the timeline leaves its target alone.
    void apply(Skeleton& skeleton, float time, const ApplyBlend& blend = {}) const;
};

} // namespace tb
