#pragma once
// Builds SkeletonData from a skeleton JSON export (3.6 to 4.2).

#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"

namespace tb {

// `scale` multiplies bone positions and lengths, attachment offsets and sizes and translation
// keys, as an export scaled on loading would. Region attachments are bound to `atlas` regions by
// path when an atlas is given. Text that is not a skeleton export gives nullptr and a warning
// naming `file`; smaller faults (an unknown slot in a skin, a bad key) are warned about and skipped.
std::shared_ptr<SkeletonData> parseSkeletonJson(std::string_view text, const std::string& file, float scale,
                                                const Atlas* atlas);

} // namespace tb
