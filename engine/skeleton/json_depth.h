#pragma once
// A skeleton file is read into a tree and then walked; a file nesting arrays or objects without
// end would take the stack with it. Exports nest about ten deep, so anything far deeper is refused
// before the tree is built, by a pass that keeps no stack of its own.

#include <string_view>

namespace tb {

constexpr int kSkeletonJsonDepthLimit = 64;

// True when no array or object in `text` nests deeper than `limit`, and when `text` is not JSON
// at all (the tree parse then says why).
bool jsonNestingWithin(std::string_view text, int limit);

} // namespace tb
