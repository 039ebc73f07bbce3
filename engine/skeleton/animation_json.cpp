#include "engine/skeleton/animation_json.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/base/log.h"
#include "engine/skeleton/json_fields.h"

namespace tb {

namespace {

using json_fields::Json;
using json_fields::number;

// Reads the channel values of one key into `out`; false when the key is malformed.
using ReadKey = std::function<bool(const Json& key, float* out)>;

struct BoneTimelineForm {
    const char* name;
    BoneTimelineKind kind;
    int channels;
    float fallback;  // value of a channel the key leaves out
    bool translation;
};

constexpr BoneTimelineForm kBoneForms[] = {
    {"rotate", BoneTimelineKind::Rotate, 1, 0, false},
    {"translate", BoneTimelineKind::Translate, 2, 0, true},
    {"translatex", BoneTimelineKind::TranslateX, 1, 0, true},
    {"translatey", BoneTimelineKind::TranslateY, 1, 0, true},
    {"scale", BoneTimelineKind::Scale, 2, 1, false},
    {"scalex", BoneTimelineKind::ScaleX, 1, 1, false},
    {"scaley", BoneTimelineKind::ScaleY, 1, 1, false},
    {"shear", BoneTimelineKind::Shear, 2, 0, false},
    {"shearx", BoneTimelineKind::ShearX, 1, 0, false},
    {"sheary", BoneTimelineKind::ShearY, 1, 0, false},
};

struct SlotTimelineForm {
    const char* name;
    SlotColorKind kind;
    int channels;
    const char* field;
};

// Two-colour timelines tint like their one-colour forms; the dark colour is not drawn.
constexpr SlotTimelineForm kSlotForms[] = {
    {"color", SlotColorKind::Rgba, 4, "color"}, {"rgba", SlotColorKind::Rgba, 4, "color"},
    {"twoColor", SlotColorKind::Rgba, 4, "light"}, {"rgba2", SlotColorKind::Rgba, 4, "light"},
    {"rgb", SlotColorKind::Rgb, 3, "color"}, {"rgb2", SlotColorKind::Rgb, 3, "light"},
    {"alpha", SlotColorKind::Alpha, 1, "value"},
};

float shortestTurn(float degrees) { return degrees - 360.0f * std::round(degrees / 360.0f); }

// Every key of every timeline, those this runtime does not play included, counts for duration.
float largestKeyTime(const Json& node) {
    float largest = 0;
    if (node.is_object()) {
        largest = number(node, "time", 0);
        for (const Json& child : node) largest = std::max(largest, largestKeyTime(child));
    } else if (node.is_array()) {
        for (const Json& child : node) largest = std::max(largest, largestKeyTime(child));
    }
    return largest;
}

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
        for (const auto& t : animation.slotColors) animation.keyedSlots.push_back(t.slot);
        for (const auto& t : animation.attachments) animation.keyedSlots.push_back(t.slot);
        std::sort(animation.keyedSlots.begin(), animation.keyedSlots.end());
        animation.keyedSlots.erase(std::unique(animation.keyedSlots.begin(), animation.keyedSlots.end()),
                                   animation.keyedSlots.end());
        return animation;
    }

private:
    void readBones(const Json& bones, SkeletonAnimation& animation) {
        if (!bones.is_object()) return;
        for (const auto& [boneName, timelines] : bones.items()) {
            int bone = data_.findBone(boneName);
            if (bone < 0) { warn("keys unknown bone '" + boneName + "'; timeline left out"); continue; }
            if (!timelines.is_object()) continue;
            for (const auto& [type, keys] : timelines.items()) {
                auto form = std::find_if(std::begin(kBoneForms), std::end(kBoneForms),
                                         [&key = type](const BoneTimelineForm& f) { return key == f.name; });
                if (form == std::end(kBoneForms)) continue;  // constraints and deforms are not played
                auto timeline = readBoneTimeline(*form, keys, boneName);
                if (timeline) animation.bones.push_back({bone, form->kind, std::move(*timeline)});
            }
        }
    }

    std::optional<CurveTimeline> readBoneTimeline(const BoneTimelineForm& form, const Json& keys, const std::string& bone) {
        float fallback = form.fallback;
        ReadKey read;
        if (form.kind == BoneTimelineKind::Rotate) {
            // 3.x keys carry `angle`, 4.x `value`.
            read = [](const Json& key, float* out) {
                out[0] = number(key, "value", number(key, "angle", 0));
                return true;
            };
        } else if (form.channels == 2) {
            read = [fallback](const Json& key, float* out) {
                out[0] = number(key, "x", fallback);
                out[1] = number(key, "y", fallback);
                return true;
            };
        } else {
            read = [fallback](const Json& key, float* out) {
                out[0] = number(key, "value", fallback);
                return true;
            };
        }
        bool shortestArc = form.kind == BoneTimelineKind::Rotate && form_.legacy;
        auto timeline = readCurveTimeline(keys, form.channels, read, shortestArc, "bone '" + bone + "' " + form.name);
        if (timeline && form.translation) timeline->scaleValues(form_.scale);
        return timeline;
    }

    void readSlots(const Json& slots, SkeletonAnimation& animation) {
        if (!slots.is_object()) return;
        for (const auto& [slotName, timelines] : slots.items()) {
            int slot = data_.findSlot(slotName);
            if (slot < 0) { warn("keys unknown slot '" + slotName + "'; timeline left out"); continue; }
            if (!timelines.is_object()) continue;
            for (const auto& [type, keys] : timelines.items()) {
                std::string what = "slot '" + slotName + "' " + type;
                if (type == "attachment") {
                    if (auto timeline = readAttachmentTimeline(keys, what)) {
                        timeline->slot = slot;
                        animation.attachments.push_back(std::move(*timeline));
                    }
                    continue;
                }
                auto form = std::find_if(std::begin(kSlotForms), std::end(kSlotForms),
                                         [&key = type](const SlotTimelineForm& f) { return key == f.name; });
                if (form == std::end(kSlotForms)) continue;  // deforms and sequences are not played
                if (auto timeline = readCurveTimeline(keys, form->channels, colorReader(*form), false, what))
                    animation.slotColors.push_back({slot, form->kind, std::move(*timeline)});
            }
        }
    }

    static ReadKey colorReader(const SlotTimelineForm& form) {
        const char* fieldName = form.field;
        int channels = form.channels;
        if (form.kind == SlotColorKind::Alpha)
            return [](const Json& key, float* out) {
                out[0] = number(key, "value", 1);
                return true;
            };
        return [fieldName, channels](const Json& key, float* out) {
            auto color = parseHexColor(json_fields::text(key, fieldName).value_or("FFFFFFFF"));
            if (!color) return false;
            const float values[4] = {color->r, color->g, color->b, color->a};
            std::copy(values, values + channels, out);
            return true;
        };
    }

    std::optional<AttachmentTimeline> readAttachmentTimeline(const Json& keys, const std::string& what) {
        if (!keys.is_array()) { warn(what + " is not a list of keys; timeline left out"); return std::nullopt; }
        AttachmentTimeline timeline;
        for (const Json& key : keys) {
            if (!key.is_object()) { warn(what + " has a key that is not an object; timeline left out"); return std::nullopt; }
            timeline.keys.push_back({number(key, "time", 0), json_fields::text(key, "name")});
        }
        return timeline;
    }

    std::optional<CurveTimeline> readCurveTimeline(const Json& keys, int channels, const ReadKey& read, bool shortestArc,
                                                   const std::string& what) {
        if (!keys.is_array()) { warn(what + " is not a list of keys; timeline left out"); return std::nullopt; }
        CurveTimeline timeline(channels);
        for (const Json& key : keys) {
            float values[4] = {};
            if (!key.is_object() || !read(key, values)) { warn(what + " has a malformed key; timeline left out"); return std::nullopt; }
            if (shortestArc && timeline.keyCount() > 0) {
                float previous = timeline.keyValues(timeline.keyCount() - 1)[0];
                values[0] = previous + shortestTurn(values[0] - previous);
            }
            timeline.addKey(number(key, "time", 0), values);
        }
        for (size_t k = 0; k < keys.size(); ++k) readCurve(keys[k], k, timeline, what);
        return timeline;
    }

    void readCurve(const Json& key, size_t k, CurveTimeline& timeline, const std::string& what) {
        const Json& curve = json_fields::field(key, "curve");
        if (curve.is_null()) return;
        if (curve.is_string()) {
            if (curve == "stepped") timeline.setStepped(k);
            else if (curve != "linear") warn(what + " has an unknown curve '" + curve.get<std::string>() + "'; taken as linear");
            return;
        }
        if (curve.is_number()) {  // 3.8: the first control value, its siblings in c2..c4
            timeline.setNormalisedBezier(k, curve.get<float>(), number(key, "c2", 0), number(key, "c3", 1),
                                         number(key, "c4", 1));
            return;
        }
        std::vector<float> c;
        if (curve.is_array())
            for (const Json& v : curve)
                if (v.is_number()) c.push_back(v.get<float>());
        if (!curve.is_array() || c.size() != curve.size()) {
            warn(what + " has a malformed curve; taken as linear");
        } else if (form_.legacy) {
            if (c.size() >= 4) timeline.setNormalisedBezier(k, c[0], c[1], c[2], c[3]);
            else warn(what + " has a curve of fewer than 4 numbers; taken as linear");
        } else if (c.size() >= static_cast<size_t>(timeline.channels()) * 4) {
            for (int ch = 0; ch < timeline.channels(); ++ch) {
                const float* p = &c[static_cast<size_t>(ch) * 4];
                timeline.setBezier(k, ch, p[0], p[1], p[2], p[3]);
            }
        } else {
            warn(what + " has a curve with too few numbers for its channels; taken as linear");
        }
    }

    void warn(const std::string& what) {
        logWarning("skeleton " + form_.file + ": animation '" + name_ + "': " + what);
    }

    const std::string& name_;
    const SkeletonData& data_;
    const ExportForm& form_;
};

} // namespace

SkeletonAnimation parseAnimationJson(const nlohmann::json& json, const std::string& name, const SkeletonData& data,
                             const ExportForm& form) {
    return AnimationReader(name, data, form).read(json);
}

} // namespace tb
