#include "engine/skeleton/skeleton_json.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/skeleton/animation_json.h"
#include "engine/skeleton/attachment_json.h"
#include "engine/skeleton/constraint_json.h"
#include "engine/skeleton/json_depth.h"
#include "engine/skeleton/json_fields.h"

namespace tb {

namespace {

using json_fields::Json;
using json_fields::number;
using json_fields::text;

template <class Enum, size_t N>
std::optional<Enum> lookup(const std::pair<const char*, Enum> (&table)[N], const std::string& name) {
    for (const auto& [key, value] : table)
        if (name == key) return value;
    return std::nullopt;
}

constexpr std::pair<const char*, BoneInherit> kInherits[] = {
    {"normal", BoneInherit::Normal},
    {"onlyTranslation", BoneInherit::OnlyTranslation},
    {"noRotationOrReflection", BoneInherit::NoRotationOrReflection},
    {"noScale", BoneInherit::NoScale},
    {"noScaleOrReflection", BoneInherit::NoScaleOrReflection},
};

constexpr std::pair<const char*, BlendMode> kBlends[] = {
    {"normal", BlendMode::Normal},
    {"additive", BlendMode::Additive},
    {"multiply", BlendMode::Multiply},
    {"screen", BlendMode::Screen},
};

// Reads one export into `data`; false when it is not one (the reason is logged).
class SkeletonReader {
public:
    SkeletonReader(const std::string& file, float scale, const Atlas* atlas, SkeletonData& data)
        : file_(file), scale_(scale), data_(data),
          attachments_(scale, atlas, data, [this](const std::string& what) { warn(what); }) {}

    bool read(const Json& root) {
        const Json& header = json_fields::field(root, "skeleton");
        data_.version = text(header, "spine").value_or("");
        data_.width = number(header, "width", 0);
        data_.height = number(header, "height", 0);
        // Without a version, the skins' form tells the generation: an object up to 3.7.
        bool legacy = data_.version.empty() ? json_fields::field(root, "skins").is_object()
                                            : std::atoi(data_.version.c_str()) < 4;
        if (!readBones(json_fields::field(root, "bones")) || !readSlots(json_fields::field(root, "slots")))
            return false;
        readSkins(json_fields::field(root, "skins"));
        data_.defaultSkin = data_.findSkin("default");
        auto warnFn = [this](const std::string& what) { warn(what); };
        readIkConstraints(json_fields::field(root, "ik"), data_, warnFn);
        readTransformConstraints(json_fields::field(root, "transform"), data_, scale_, warnFn);
        auto& unsupported = attachments_.unsupported();
        for (const char* kind : {"path", "physics"}) {
            const Json& list = json_fields::field(root, kind);
            if (list.is_array() && !list.empty())
                unsupported[std::string(kind) + " constraints"] += static_cast<int>(list.size());
        }
        readEvents(json_fields::field(root, "events"));
        const Json& animations = json_fields::field(root, "animations");
        if (animations.is_object()) {
            ExportForm form{file_, scale_, legacy, &unsupported};
            for (const auto& [name, animation] : animations.items())
                data_.animations.push_back(parseAnimationJson(animation, name, data_, form));
        }
        reportUnsupported(unsupported);
        return true;
    }

private:
    bool readBones(const Json& bones) {
        if (!bones.is_array() || bones.empty()) return refuse("it has no 'bones' list");
        for (const Json& json : bones) {
            BoneData bone;
            auto name = text(json, "name");
            if (!name) return refuse("a bone has no name");
            bone.name = *name;
            if (auto parent = text(json, "parent")) {
                bone.parent = data_.findBone(*parent);
                if (bone.parent < 0)
                    return refuse("bone '" + bone.name + "' names parent '" + *parent + "' before it is defined");
            }
            bone.length = number(json, "length", 0) * scale_;
            bone.x = number(json, "x", 0) * scale_;
            bone.y = number(json, "y", 0) * scale_;
            bone.rotation = number(json, "rotation", 0);
            bone.scaleX = number(json, "scaleX", 1);
            bone.scaleY = number(json, "scaleY", 1);
            bone.shearX = number(json, "shearX", 0);
            bone.shearY = number(json, "shearY", 0);
            auto inherit = text(json, "inherit"); // 4.2; earlier exports call it `transform`
            if (!inherit) inherit = text(json, "transform");
            if (inherit) {
                auto mode = lookup(kInherits, *inherit);
                if (!mode) warn("bone '" + bone.name + "' has unknown inheritance '" + *inherit + "'; taken as normal");
                bone.inherit = mode.value_or(BoneInherit::Normal);
            }
            data_.bones.push_back(std::move(bone));
        }
        return true;
    }

    bool readSlots(const Json& slots) {
        if (slots.is_null()) return true;
        if (!slots.is_array()) return refuse("'slots' is not a list");
        for (const Json& json : slots) {
            SlotData slot;
            auto name = text(json, "name");
            auto bone = text(json, "bone");
            if (!name || !bone) return refuse("a slot has no name or no bone");
            slot.name = *name;
            slot.bone = data_.findBone(*bone);
            if (slot.bone < 0) return refuse("slot '" + slot.name + "' names unknown bone '" + *bone + "'");
            slot.color = readColor(json, "slot '" + slot.name + "'");
            slot.attachment = text(json, "attachment");
            if (auto dark = text(json, "dark")) {
                slot.dark = parseHexColor(*dark);
                if (!slot.dark) warn("slot '" + slot.name + "' has a bad dark colour '" + *dark + "'; left out");
            }
            if (auto blend = text(json, "blend")) {
                auto mode = lookup(kBlends, *blend);
                if (!mode) warn("slot '" + slot.name + "' has unknown blend '" + *blend + "'; taken as normal");
                slot.blend = mode.value_or(BlendMode::Normal);
            }
            data_.slots.push_back(std::move(slot));
        }
        return true;
    }

    void readSkins(const Json& skins) {
        if (skins.is_object()) { // 3.6/3.7: {skin: {slot: {key: attachment}}}
            for (const auto& [name, slots] : skins.items()) readSkin(name, slots);
        } else if (skins.is_array()) { // 3.8 and 4.x: [{name, attachments}]
            for (const Json& skin : skins) {
                auto name = text(skin, "name");
                if (!name) {
                    warn("a skin has no name; left out");
                    continue;
                }
                readSkin(*name, json_fields::field(skin, "attachments"));
            }
        }
        attachments_.resolveLinks(links_);
    }

    void readSkin(const std::string& name, const Json& slots) {
        Skin skin;
        skin.name = name;
        if (slots.is_object()) {
            for (const auto& [slotName, attachments] : slots.items()) {
                int slot = data_.findSlot(slotName);
                if (slot < 0) {
                    warn("skin '" + name + "' names unknown slot '" + slotName + "'; left out");
                    continue;
                }
                if (!attachments.is_object()) continue;
                for (const auto& [key, json] : attachments.items()) {
                    PendingLink link;
                    auto attachment = attachments_.read(key, json, link);
                    if (!attachment) continue;
                    auto placed = skin.attachments.emplace(std::pair(slot, key), std::move(*attachment)).first;
                    if (placed->second.type == AttachmentType::LinkedMesh) {
                        link.mesh = &placed->second;
                        link.slot = slot;
                        links_.push_back(std::move(link));
                    }
                }
            }
        }
        // Moving the map keeps its nodes where they are, so the links stay good.
        data_.skins.push_back(std::move(skin));
    }

    void readEvents(const Json& events) {
        if (!events.is_object()) return;
        for (const auto& [name, json] : events.items()) {
            EventData e;
            e.name = name;
            e.intValue = static_cast<int>(number(json, "int", 0));
            e.floatValue = number(json, "float", 0);
            e.stringValue = text(json, "string").value_or("");
            e.audio = text(json, "audio").value_or("");
            e.volume = number(json, "volume", 1);
            e.balance = number(json, "balance", 0);
            data_.events.push_back(std::move(e));
        }
    }

    // One line per export, so the artist sees at once what of it will not show.
    void reportUnsupported(const std::map<std::string, int>& unsupported) {
        if (unsupported.empty()) return;
        std::string list;
        for (const auto& [feature, count] : unsupported)
            list += (list.empty() ? "" : ", ") + std::to_string(count) + " " + feature;
        warn("not shown by this runtime: " + list);
    }

    SkeletonColor readColor(const Json& json, const std::string& owner) {
        auto hex = text(json, "color");
        if (!hex) return {};
        auto color = parseHexColor(*hex);
        if (!color) warn(owner + " has a bad color '" + *hex + "'; taken as white");
        return color.value_or(SkeletonColor{});
    }

    bool refuse(const std::string& why) {
        logWarning("skeleton " + file_ + " not loaded: " + why);
        return false;
    }

    void warn(const std::string& what) { logWarning("skeleton " + file_ + ": " + what); }

    const std::string& file_;
    float scale_;
    SkeletonData& data_;
    AttachmentReader attachments_;
    std::vector<PendingLink> links_;
};

} // namespace

std::shared_ptr<SkeletonData> parseSkeletonJson(std::string_view text, const std::string& file, float scale,
                                                const Atlas* atlas) {
    if (!jsonNestingWithin(text, kSkeletonJsonDepthLimit)) {
        logWarning("skeleton " + file + " not loaded: it nests arrays or objects deeper than " +
                   std::to_string(kSkeletonJsonDepthLimit) + " levels");
        return nullptr;
    }
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        logWarning("skeleton " + file + " not loaded: it is not a JSON object");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    if (!SkeletonReader(file, scale, atlas, *data).read(root)) return nullptr;
    return data;
}

} // namespace tb
