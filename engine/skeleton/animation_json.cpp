/*
 * Turns one animation object of a skeleton's JSON export into a SkeletonAnimation. AnimationReader
 * takes the duration from the whole tree, reads bone and slot timelines itself, passes the same
 * object to TimelineReader for the others, and indexes the result last. Two tables map the
 * export's type names to kinds and channel counts; from a row the reader builds a CurveForm whose
 * `read` function pulls the numbers out of a key, and readCurveTimeline does the rest. Unknown
 * bones and slots are warned about and unknown timeline types counted, while the remaining
 * timelines still load.
 */
#include "engine/skeleton/animation_json.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/skeleton/curve_json.h"
#include "engine/skeleton/json_fields.h"
#include "engine/skeleton/timeline_json.h"

namespace tb {

namespace {

using json_fields::Json;
using json_fields::number;

// One row per bone timeline type. Scale kinds fall back to 1 and the others to 0, so that an
// omitted channel means the setup value once applyBone multiplies or adds it. `channels` has to
// match the number of values applyBone reads for the kind.
struct BoneTimelineForm {
    const char* name;
    BoneTimelineKind kind;
    int channels;
    float fallback; // value of a channel the key leaves out
    bool translation;
};

constexpr BoneTimelineForm kBoneForms[] = {
    {"rotate", BoneTimelineKind::Rotate, 1, 0, false},        {"translate", BoneTimelineKind::Translate, 2, 0, true},
    {"translatex", BoneTimelineKind::TranslateX, 1, 0, true}, {"translatey", BoneTimelineKind::TranslateY, 1, 0, true},
    {"scale", BoneTimelineKind::Scale, 2, 1, false},          {"scalex", BoneTimelineKind::ScaleX, 1, 1, false},
    {"scaley", BoneTimelineKind::ScaleY, 1, 1, false},        {"shear", BoneTimelineKind::Shear, 2, 0, false},
    {"shearx", BoneTimelineKind::ShearX, 1, 0, false},        {"sheary", BoneTimelineKind::ShearY, 1, 0, false},
};

// `channels` includes the dark colour's three: 7 is r, g, b, a plus dark r, g, b, and 6 is the
// same without alpha. This is the layout applyColor relies on.
struct SlotTimelineForm {
    const char* name;
    SlotColorKind kind;
    int channels;
    const char* field;
};

// Two-colour keys carry the light colour in `light` and the dark one (RRGGBB) in `dark`.
constexpr SlotTimelineForm kSlotForms[] = {
    {"color", SlotColorKind::Rgba, 4, "color"},     {"rgba", SlotColorKind::Rgba, 4, "color"},
    {"twoColor", SlotColorKind::Rgba2, 7, "light"}, {"rgba2", SlotColorKind::Rgba2, 7, "light"},
    {"rgb", SlotColorKind::Rgb, 3, "color"},        {"rgb2", SlotColorKind::Rgb2, 6, "light"},
    {"alpha", SlotColorKind::Alpha, 1, "value"},
};

// Every key of every timeline, those this runtime does not play included, counts for duration.
// The file's nesting is bounded when it is read, so this recursion is too.
float largestKeyTime(const Json& node) {
    float largest = 0;
    if (node.is_object()) {
        // An object can carry its own time and also hold nested keys, so both count. Keys at 0.5
        // and 1.2 anywhere below give 1.2; a tree without times gives 0.
        largest = number(node, "time", 0);
        for (const Json& child : node) largest = std::max(largest, largestKeyTime(child));
    } else if (node.is_array()) {
        for (const Json& child : node) largest = std::max(largest, largestKeyTime(child));
    }
    return largest;
}

// Reads a single animation. It keeps references to its constructor's arguments, so those must
// outlive it.
class AnimationReader {
public:
    AnimationReader(const std::string& name, const SkeletonData& data, const ExportForm& form)
        : name_(name), data_(data), form_(form) {}

    SkeletonAnimation read(const Json& json) {
        SkeletonAnimation animation;
        animation.name = name_;
        animation.duration = largestKeyTime(json);
        readBones(json_fields::field(json, "bones"), animation);
        readSlots(json_fields::field(json, "slots"), animation);
        TimelineReader others(data_, form_, [this](const std::string& what) { warn(what); });
        others.read(json, animation);
        // Indexing comes after every reader, because it collects the slots and properties from the
        // finished timelines.
        animation.index();
        return animation;
    }

private:
    void readBones(const Json& bones, SkeletonAnimation& animation) {
        if (!bones.is_object()) return;
        for (const auto& [boneName, timelines] : bones.items()) {
            // Timelines store the bone's index rather than its name, so a name the skeleton data
            // does not know has nothing to refer to and all its timelines are skipped.
            int bone = data_.findBone(boneName);
            if (bone < 0) {
                warn("keys unknown bone '" + boneName + "'; timeline left out");
                continue;
            }
            if (!timelines.is_object()) continue;
            for (const auto& [type, keys] : timelines.items()) {
                // The init-capture gives the structured binding a plain name, since C++17 lambdas
                // cannot capture a binding directly.
                auto form = std::find_if(std::begin(kBoneForms), std::end(kBoneForms),
                                         [&key = type](const BoneTimelineForm& f) { return key == f.name; });
                if (form == std::end(kBoneForms)) {
                    // Unknown types are tallied by type, so a type used on forty bones becomes one
                    // entry with count 40 instead of forty warnings. Without a tally map they are
                    // skipped silently.
                    if (form_.unsupported) ++(*form_.unsupported)["bone '" + type + "' timelines"];
                    continue;
                }
                auto timeline = readBoneTimeline(*form, keys, boneName);
                // An empty result drops just this timeline; the bone's other timelines stay.
                if (timeline) animation.bones.push_back({bone, form->kind, std::move(*timeline)});
            }
        }
    }

    std::optional<CurveTimeline> readBoneTimeline(const BoneTimelineForm& bone, const Json& keys,
                                                  const std::string& boneName) {
        // Copied to a local so that the lambdas below capture the number by value and do not
        // depend on the table row.
        float fallback = bone.fallback;
        CurveForm form;
        form.channels = bone.channels;
        form.legacy = form_.legacy;
        if (bone.kind == BoneTimelineKind::Rotate) {
            // 3.x keys carry `angle`, 4.x `value`.
            form.read = [](const Json& key, size_t, float* out) {
                // `value` wins when a key has both fields, and a key with neither means no
                // rotation away from the setup pose.
                out[0] = number(key, "value", number(key, "angle", 0));
                return true;
            };
            form.shortestArc = form_.legacy;
        } else if (bone.channels == 2) {
            // Two-axis kinds read `x` and `y`, each with its own fallback: a scale key holding
            // only x 2 reads as (2, 1).
            form.read = [fallback](const Json& key, size_t, float* out) {
                out[0] = number(key, "x", fallback);
                out[1] = number(key, "y", fallback);
                return true;
            };
        } else {
            // Single-axis kinds store their number under `value`, whichever axis they move.
            form.read = [fallback](const Json& key, size_t, float* out) {
                out[0] = number(key, "value", fallback);
                return true;
            };
        }
        auto timeline = readCurveTimeline(keys, form, "bone '" + boneName + "' " + bone.name, warner());
        // Only translations are lengths, so only they take the export's scale: at scale 0.5 an
        // offset of 40 becomes 20. Angles, shears and scale factors do not depend on the
        // skeleton's size.
        if (timeline && bone.translation) timeline->scaleValues(form_.scale);
        return timeline;
    }

    void readSlots(const Json& slots, SkeletonAnimation& animation) {
        if (!slots.is_object()) return;
        for (const auto& [slotName, timelines] : slots.items()) {
            int slot = data_.findSlot(slotName);
            if (slot < 0) {
                warn("keys unknown slot '" + slotName + "'; timeline left out");
                continue;
            }
            if (!timelines.is_object()) continue;
            for (const auto& [type, keys] : timelines.items()) {
                std::string what = "slot '" + slotName + "' " + type;
                // Attachment keys hold names, which cannot be interpolated, so they are handled
                // before the table lookup and never go through the curve reader.
                if (type == "attachment") {
                    if (auto timeline = readAttachmentTimeline(keys, what)) {
                        timeline->slot = slot;
                        animation.attachments.push_back(std::move(*timeline));
                    }
                    continue;
                }
                auto form = std::find_if(std::begin(kSlotForms), std::end(kSlotForms),
                                         [&key = type](const SlotTimelineForm& f) { return key == f.name; });
                if (form == std::end(kSlotForms)) {
                    if (form_.unsupported) ++(*form_.unsupported)["slot '" + type + "' timelines"];
                    continue;
                }
                if (auto timeline = readCurveTimeline(keys, colorForm(*form), what, warner()))
                    animation.slotColors.push_back({slot, form->kind, std::move(*timeline)});
            }
        }
    }

    // Builds the key reader for one slot timeline type. The lambdas capture copies of the row's
    // values, so the returned form can be used after `slot` is gone.
    CurveForm colorForm(const SlotTimelineForm& slot) const {
        CurveForm form;
        form.channels = slot.channels;
        form.legacy = form_.legacy;
        const char* fieldName = slot.field;
        int channels = slot.channels;
        if (slot.kind == SlotColorKind::Alpha) {
            form.read = [](const Json& key, size_t, float* out) {
                // A key without a value counts as fully opaque.
                out[0] = number(key, "value", 1);
                return true;
            };
            return form;
        }
        bool twoColor = slot.kind == SlotColorKind::Rgba2 || slot.kind == SlotColorKind::Rgb2;
        // The number of light channels: 7 - 3 = 4 for Rgba2, 6 - 3 = 3 for Rgb2, and all of them
        // for the one-colour kinds.
        int light = twoColor ? channels - 3 : channels;
        form.read = [fieldName, light, twoColor](const Json& key, size_t, float* out) {
            // A missing light colour means opaque white and a missing dark one black. Text that
            // does not parse is not replaced by a default; returning false tells the curve reader
            // that the key is bad.
            auto color = parseHexColor(json_fields::text(key, fieldName).value_or("FFFFFFFF"));
            if (!color) return false;
            const float values[4] = {color->r, color->g, color->b, color->a};
            // Copies just the light channels, so the alpha is dropped for the kinds that do not
            // key it.
            std::copy(values, values + light, out);
            if (!twoColor) return true;
            auto dark = parseHexColor(json_fields::text(key, "dark").value_or("000000"));
            if (!dark) return false;
            out[light] = dark->r;
            out[light + 1] = dark->g;
            out[light + 2] = dark->b;
            return true;
        };
        return form;
    }

    // One malformed key rejects the whole timeline. The slot index is left for the caller to fill
    // in. Keys stay in file order, and keyAt needs them ascending in time; an empty list gives a
    // timeline in which keyAt finds nothing.
    std::optional<AttachmentTimeline> readAttachmentTimeline(const Json& keys, const std::string& what) {
        if (!keys.is_array()) {
            warn(what + " is not a list of keys; timeline left out");
            return std::nullopt;
        }
        AttachmentTimeline timeline;
        for (const Json& key : keys) {
            if (!key.is_object()) {
                warn(what + " has a key that is not an object; timeline left out");
                return std::nullopt;
            }
            // A missing time means 0. A missing name stays empty in the key, which clears the slot
            // when applied.
            timeline.keys.push_back({number(key, "time", 0), json_fields::text(key, "name")});
        }
        return timeline;
    }

    // The returned function holds `this`, so it must not be kept beyond the reader's lifetime.
    std::function<void(const std::string&)> warner() {
        return [this](const std::string& what) { warn(what); };
    }

    void warn(const std::string& what) {
        // Names the file and the animation here, so callers pass just the part that differs.
        logWarning("skeleton " + form_.file + ": animation '" + name_ + "': " + what);
    }

    const std::string& name_;
    const SkeletonData& data_;
    const ExportForm& form_;
};

} // namespace

SkeletonAnimation parseAnimationJson(const nlohmann::json& json, const std::string& name, const SkeletonData& data,
                                     const ExportForm& form) {
    // The reader is a temporary that lasts until this expression ends, long enough for its
    // references and for the warning callbacks that point back to it.
    return AnimationReader(name, data, form).read(json);
}

} // namespace tb
