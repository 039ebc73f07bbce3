#pragma once
// Reads the IK and transform constraints of a skeleton export (3.6 to 4.2 names).

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/skeleton/skeleton_data.h"

namespace tb {

using ConstraintWarn = std::function<void(const std::string&)>;

// Constraints naming unknown bones are warned about and left out; `scale` is the loader scale.
void readIkConstraints(const nlohmann::json& list, SkeletonData& data, const ConstraintWarn& warn);
// The six mixes (rotate, x, y, scale x, scale y, shear y) of a transform constraint or of one of
// its keys: 4.x names each, 3.x shares one per kind; each defaults to 1.
void readTransformMixes(const nlohmann::json& json, float* out);

void readTransformConstraints(const nlohmann::json& list, SkeletonData& data, float scale, const ConstraintWarn& warn);

} // namespace tb
