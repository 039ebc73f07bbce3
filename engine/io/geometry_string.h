#pragma once
// Points, sizes and rectangles written as text in property lists: "{x,y}", "{w,h}" and
// "{{x,y},{w,h}}". Spaces are allowed around every number and brace. Anything else (a missing
// brace, a wrong count, a non-number, infinity) reads as all zeros, which is what the files'
// authoring tools do as well; a reader that refuses such files asks parsePoint instead.

#include <optional>
#include <string_view>

#include "engine/base/geometry.h"

namespace tb {

// The point, or nullopt when the text is not one ("{abc}", "1,2", "{nan,1}").
std::optional<Vec2> parsePoint(std::string_view text);
Vec2 pointFromString(std::string_view text);
Size sizeFromString(std::string_view text);
Rect rectFromString(std::string_view text);

} // namespace tb
