#pragma once
// Reads a list of keyed values with their curves, as every curved timeline of an export writes it.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/skeleton/curve_timeline.h"

namespace tb {

struct CurveForm {
    int channels = 1;
    // Reads the channel values of one key (its index given) into `out`; false when malformed.
    std::function<bool(const nlohmann::json& key, size_t index, float* out)> read;
    bool legacy = false;      // 3.x: curves as fractions of the step
    bool shortestArc = false; // 3.x rotations: each key turns the short way from the one before
    // Deform keys hold their index as the value; a 4.x curve's values run 0..1 across the step.
    bool progress = false;
};

// Null (warned through `warn` with `what`) when the list or a key is malformed; a malformed curve
// is warned about and taken as linear.
std::optional<CurveTimeline> readCurveTimeline(const nlohmann::json& keys, const CurveForm& form,
                                               const std::string& what,
                                               const std::function<void(const std::string&)>& warn);

// The key index as the single value: the form deform keys are read in.
CurveForm progressForm(bool legacy);

} // namespace tb
