#pragma once
// Points, sizes and rectangles written as text in property lists: "{x,y}", "{w,h}" and
// "{{x,y},{w,h}}". Spaces are allowed around every number and brace. Anything else (a missing
// brace, a wrong count, a non-number, infinity) reads as all zeros, which is what the files'
// authoring tools do as well.

#include <string_view>

#include "engine/base/geometry.h"

namespace tb {

Vec2 pointFromString(std::string_view text);
Size sizeFromString(std::string_view text);
Rect rectFromString(std::string_view text);

} // namespace tb
