#pragma once
// Reads one animation of a skeleton export, in every form from 3.6 to 4.2.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/skeleton/skeleton_data.h"

namespace tb {

struct ExportForm {
    const std::string& file;                           // named in messages
    float scale = 1;                                   // loader scale, applied to translations
    bool legacy = false;                               // 3.x: normalised curve arrays, rotation along the shorter arc
    std::map<std::string, int>* unsupported = nullptr; // counts what is read but not played
};

// Timelines naming unknown bones or slots, or holding malformed keys, are warned about and left out.
SkeletonAnimation parseAnimationJson(const nlohmann::json& json, const std::string& name, const SkeletonData& data,
                                     const ExportForm& form);

} // namespace tb
