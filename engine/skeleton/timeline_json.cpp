#include "engine/skeleton/timeline_json.h"

#include <algorithm>

#include "engine/skeleton/constraint_json.h"
#include "engine/skeleton/curve_json.h"
#include "engine/skeleton/json_fields.h"

namespace tb {

using json_fields::boolean;
using json_fields::Json;
using json_fields::number;
using json_fields::text;

void TimelineReader::read(const Json& animation, SkeletonAnimation& out) {
    readDeforms(json_fields::field(animation, "deform"), false, out);     // 3.x
    readDeforms(json_fields::field(animation, "attachments"), true, out); // 4.x
    const Json& drawOrder = json_fields::field(animation, "drawOrder");
    readDrawOrder(drawOrder.is_null() ? json_fields::field(animation, "draworder") : drawOrder, out);
    readEvents(json_fields::field(animation, "events"), out);
    readIk(json_fields::field(animation, "ik"), out);
    readTransforms(json_fields::field(animation, "transform"), out);
    for (const char* feature : {"path", "physics"}) {
        const Json& timelines = json_fields::field(animation, feature);
        if (timelines.is_object() && !timelines.empty())
            countUnsupported(std::string(feature) + " constraint timelines", static_cast<int>(timelines.size()));
    }
}

void TimelineReader::countUnsupported(const std::string& feature, int count) {
    if (form_.unsupported) (*form_.unsupported)[feature] += count;
}

void TimelineReader::readDeforms(const Json& skins, bool nested, SkeletonAnimation& out) {
    if (!skins.is_object()) return;
    for (const auto& [skinName, slots] : skins.items()) {
        int skin = data_.findSkin(skinName);
        if (skin < 0 || !slots.is_object()) {
            warn_("deforms unknown skin '" + skinName + "'; left out");
            continue;
        }
        for (const auto& [slotName, attachments] : slots.items()) {
            int slot = data_.findSlot(slotName);
            if (slot < 0 || !attachments.is_object()) {
                warn_("deforms unknown slot '" + slotName + "'; left out");
                continue;
            }
            for (const auto& [key, timelines] : attachments.items()) {
                std::string what = "deform of '" + key + "' in slot '" + slotName + "'";
                const Attachment* attachment = data_.skins[static_cast<size_t>(skin)].find(slot, key);
                if (!attachment ||
                    (attachment->type != AttachmentType::Mesh && attachment->type != AttachmentType::LinkedMesh)) {
                    warn_(what + " names no mesh; left out");
                    continue;
                }
                if (!nested) {
                    readDeform(timelines, slot, *attachment, what, out);
                    continue;
                }
                if (!timelines.is_object()) continue;
                for (const auto& [type, keys] : timelines.items()) {
                    if (type == "deform") readDeform(keys, slot, *attachment, what, out);
                    else countUnsupported("attachment '" + type + "' timelines", 1);
                }
            }
        }
    }
}

void TimelineReader::readDeform(const Json& keys, int slot, const Attachment& attachment, const std::string& what,
                                SkeletonAnimation& out) {
    auto progress = readCurveTimeline(keys, progressForm(form_.legacy), what, warn_);
    if (!progress || progress->keyCount() == 0) return;
    DeformTimeline timeline;
    timeline.slot = slot;
    timeline.attachment = &attachment;
    const size_t length = attachment.vertices.deformLength();
    for (const Json& key : keys) {
        std::vector<float> offsets(length, 0.0f);
        const Json& vertices = json_fields::field(key, "vertices");
        size_t at = static_cast<size_t>(std::max(0.0f, number(key, "offset", 0)));
        if (vertices.is_array()) {
            if (at + vertices.size() > length) {
                warn_(what + " has a key with more numbers than the mesh; left out");
                return;
            }
            for (const Json& v : vertices) offsets[at++] = v.is_number() ? v.get<float>() * form_.scale : 0.0f;
        }
        timeline.offsets.push_back(std::move(offsets));
    }
    timeline.progress = std::move(*progress);
    out.deforms.push_back(std::move(timeline));
}

void TimelineReader::readDrawOrder(const Json& keys, SkeletonAnimation& out) {
    if (!keys.is_array()) return;
    const int count = static_cast<int>(data_.slots.size());
    for (const Json& key : keys) {
        DrawOrderKey order{number(key, "time", 0), {}};
        const Json& offsets = json_fields::field(key, "offsets");
        if (offsets.is_array() && !offsets.empty()) {
            // Listed slots take their new places first; the rest fill the gaps in setup order.
            order.order.assign(static_cast<size_t>(count), -1);
            std::vector<char> listed(static_cast<size_t>(count), 0);
            bool ok = true;
            for (const Json& move : offsets) {
                int slot = data_.findSlot(text(move, "slot").value_or(""));
                int place = slot + static_cast<int>(number(move, "offset", 0));
                if (slot < 0 || listed[static_cast<size_t>(slot)] || place < 0 || place >= count ||
                    order.order[static_cast<size_t>(place)] >= 0) {
                    ok = false;
                    break;
                }
                order.order[static_cast<size_t>(place)] = slot;
                listed[static_cast<size_t>(slot)] = 1;
            }
            if (!ok) {
                warn_("a draw order key moves an unknown slot or two into one place; key left out");
                continue;
            }
            int next = 0;
            for (int& place : order.order) {
                if (place >= 0) continue;
                while (listed[static_cast<size_t>(next)]) ++next;
                place = next++;
            }
        }
        out.drawOrder.push_back(std::move(order));
    }
    std::stable_sort(out.drawOrder.begin(), out.drawOrder.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

void TimelineReader::readEvents(const Json& keys, SkeletonAnimation& out) {
    if (!keys.is_array()) return;
    for (const Json& key : keys) {
        int event = data_.findEvent(text(key, "name").value_or(""));
        if (event < 0) {
            warn_("an event key names an event the export does not define; key left out");
            continue;
        }
        const EventData& e = data_.events[static_cast<size_t>(event)];
        out.events.push_back({number(key, "time", 0), event,
                              static_cast<int>(number(key, "int", static_cast<float>(e.intValue))),
                              number(key, "float", e.floatValue), text(key, "string").value_or(e.stringValue)});
    }
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

void TimelineReader::readIk(const Json& timelines, SkeletonAnimation& out) {
    if (!timelines.is_object()) return;
    for (const auto& [name, keys] : timelines.items()) {
        int constraint = data_.findIk(name);
        if (constraint < 0) {
            warn_("keys unknown IK constraint '" + name + "'; left out");
            continue;
        }
        auto read = [](const Json& key, size_t, float* v) {
            v[0] = number(key, "mix", 1);
            v[1] = number(key, "softness", 0);
            return true;
        };
        auto curve = readCurveTimeline(keys, {2, read, form_.legacy}, "IK constraint '" + name + "'", warn_);
        if (!curve) continue;
        IkTimeline timeline{constraint, std::move(*curve), {}};
        for (const Json& key : keys)
            timeline.switches.push_back({boolean(key, "bendPositive", true) ? 1 : -1, boolean(key, "compress", false),
                                         boolean(key, "stretch", false)});
        out.ik.push_back(std::move(timeline));
    }
}

void TimelineReader::readTransforms(const Json& timelines, SkeletonAnimation& out) {
    if (!timelines.is_object()) return;
    for (const auto& [name, keys] : timelines.items()) {
        int constraint = data_.findTransform(name);
        if (constraint < 0) {
            warn_("keys unknown transform constraint '" + name + "'; left out");
            continue;
        }
        auto read = [](const Json& key, size_t, float* v) {
            readTransformMixes(key, v);
            return true;
        };
        if (auto curve = readCurveTimeline(keys, {6, read, form_.legacy}, "transform constraint '" + name + "'", warn_))
            out.transforms.push_back({constraint, std::move(*curve)});
    }
}

} // namespace tb
