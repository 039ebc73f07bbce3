/*
 * Builds a curve timeline from a JSON list of keys in two passes, first the times and values, then
 * the curves. A curve is solved against the key after it, so none can be set until all the keys
 * are in. The CurveForm supplies what differs between timelines: how a key's values are read and
 * how its curve numbers are meant. A bad key gives up the whole timeline, while a bad curve only
 * leaves its step linear.
 */
#include "engine/skeleton/curve_json.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/skeleton/json_fields.h"

namespace tb {

namespace {

using json_fields::Json;
using json_fields::number;

// Takes off the nearest whole number of turns, leaving -180 to 180: 350 becomes -10, and 190
// becomes -170.
float shortestTurn(float degrees) { return degrees - 360.0f * std::round(degrees / 360.0f); }

void readCurve(const Json& key, size_t k, const CurveForm& form, CurveTimeline& timeline, const std::string& what,
               const std::function<void(const std::string&)>& warn) {
    const Json& curve = json_fields::field(key, "curve");
    // A key with no curve keeps the linear kind addKey gave it.
    if (curve.is_null()) return;
    if (curve.is_string()) {
        if (curve == "stepped") timeline.setStepped(k);
        else if (curve != "linear")
            warn(what + " has an unknown curve '" + curve.get<std::string>() + "'; taken as linear");
        return;
    }
    if (curve.is_number()) { // 3.8: the first control value, its siblings in c2..c4
        timeline.setNormalisedBezier(k, curve.get<float>(), number(key, "c2", 0), number(key, "c3", 1),
                                     number(key, "c4", 1));
        return;
    }
    std::vector<float> c;
    if (curve.is_array())
        for (const Json& v : curve)
            if (v.is_number()) c.push_back(v.get<float>());
    // Entries that are not numbers were skipped above, so a size that differs from the array's
    // shows it held one.
    if (!curve.is_array() || c.size() != curve.size()) {
        warn(what + " has a malformed curve; taken as linear");
    } else if (c.size() < 4) {
        warn(what + " has a curve with too few numbers; taken as linear");
    } else if (form.legacy) {
        timeline.setNormalisedBezier(k, c[0], c[1], c[2], c[3]);
    } else {
        // Four numbers per channel; channels past the numbers given stay straight.
        float base = form.progress ? static_cast<float>(k) : 0;
        // Whole groups of four only: six numbers on a two-channel timeline shape channel 0 and
        // leave channel 1 straight.
        int shaped = std::min(timeline.channels(), static_cast<int>(c.size() / 4));
        for (int ch = 0; ch < shaped; ++ch) {
            const float* p = &c[static_cast<size_t>(ch) * 4];
            // For progress keys the base lifts the 0..1 control values to the index range the keys
            // hold: at key 3, a control of 0.25 becomes 3.25.
            timeline.setBezier(k, ch, p[0], base + p[1], p[2], base + p[3]);
        }
    }
}

} // namespace

std::optional<CurveTimeline> readCurveTimeline(const Json& keys, const CurveForm& form, const std::string& what,
                                               const std::function<void(const std::string&)>& warn) {
    if (!keys.is_array()) {
        warn(what + " is not a list of keys; timeline left out");
        return std::nullopt;
    }
    CurveTimeline timeline(form.channels);
    for (size_t k = 0; k < keys.size(); ++k) {
        const Json& key = keys[k];
        // Room for eight channels, the most a form may ask for.
        float values[8] = {};
        if (!key.is_object() || !form.read(key, k, values)) {
            warn(what + " has a malformed key; timeline left out");
            return std::nullopt;
        }
        if (form.shortestArc && timeline.keyCount() > 0) {
            float previous = timeline.keyValues(timeline.keyCount() - 1)[0];
            // The previous value is the stored one, already unwrapped, so turns add up past 180.
            // After 170, a key of -170 differs by -340, which shortens to 20, and is stored as
            // 190.
            values[0] = previous + shortestTurn(values[0] - previous);
        }
        timeline.addKey(number(key, "time", 0), values);
    }
    for (size_t k = 0; k < keys.size(); ++k) readCurve(keys[k], k, form, timeline, what, warn);
    return timeline;
}

// Keeps the single default channel. A timeline value of 2.5 then means halfway between keys 2 and
// 3.
CurveForm progressForm(bool legacy) {
    CurveForm form;
    form.legacy = legacy;
    form.progress = true;
    form.read = [](const Json&, size_t index, float* out) {
        out[0] = static_cast<float>(index);
        return true;
    };
    return form;
}

} // namespace tb
