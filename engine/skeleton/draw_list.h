#pragma once
// What a renderer needs to draw a posed skeleton: one textured quad per visible region
// attachment, in draw order (later on top).

#include <array>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton.h"

namespace tb {

struct DrawItem {
    std::string_view texture;  // the atlas page's path (AtlasPage::path); lives as long as the atlas
    // Corners bottom-left, bottom-right, top-right, top-left of the attachment, in the skeleton's
    // node space (y up); draw as triangles (0, 1, 2) and (0, 2, 3).
    std::array<Vec2, 4> vertices;
    // The same corners' page coordinates, normalised 0..1 with v counted down from the page top;
    // a rotated region's turn is already undone here.
    std::array<Vec2, 4> texCoords;
    SkeletonColor tint;  // skeleton * slot * attachment colour, not premultiplied
    BlendMode blend = BlendMode::Normal;
    int slot = 0;
};

// A slot draws when it shows a region attachment bound to a region of `atlas` and its tint's
// alpha is above zero. World transforms must be current (AnimationState::apply or
// Skeleton::updateWorldTransform).
std::vector<DrawItem> buildDrawList(const Skeleton& skeleton, const Atlas& atlas);

// Axis-aligned bounds of every quad; an empty rectangle at the origin when nothing draws.
Rect drawListBounds(const std::vector<DrawItem>& items);

} // namespace tb
