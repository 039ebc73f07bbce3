#pragma once
// What a renderer needs to draw a posed skeleton: textured triangles per visible region or mesh
// attachment, in draw order (later on top), already cut to any clipping attachment.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/polygon_clip.h"
#include "engine/skeleton/skeleton.h"

namespace tb {

struct DrawItem {
    std::string_view texture;  // the atlas page's path (AtlasPage::path); lives as long as the atlas
    bool linearFilter = false; // the page's filter
    // The item's vertices in DrawList::positions / uvs, and its triangles in DrawList::indices
    // (three per triangle, counted from firstVertex).
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    // skeleton * slot * attachment colour, not premultiplied. A slot's dark colour (two-colour
    // tint: texture * light + (1 - texture) * dark) cannot be drawn by a renderer that only
    // multiplies; it is added to the light colour instead, which is exact for mid-grey texels and
    // leaves slots without a dark colour as they were.
    SkeletonColor tint;
    BlendMode blend = BlendMode::Normal;
    int slot = 0;
};

struct DrawList {
    std::vector<Vec2> positions; // the skeleton's node space, y up
    std::vector<Vec2> uvs;       // page coordinates 0..1, v down from the page top
    std::vector<uint16_t> indices;
    std::vector<DrawItem> items;

    bool empty() const { return items.empty(); }
    size_t size() const { return items.size(); }
    const DrawItem& operator[](size_t i) const { return items[i]; }
    void clear();

    // Working space of the build, kept so a frame allocates nothing once the list has grown.
    struct Scratch {
        std::vector<Vec2> polygon, pieces, ring, world;
        std::vector<ClipVertex> clipped, cut, cutNext;
    } scratch;
};

// A slot draws when it shows a region or mesh attachment bound to a region of `atlas` and its
// tint's alpha is above zero. World transforms must be current (AnimationState::apply or
// Skeleton::updateWorldTransform). `out` is cleared first; its storage is reused.
void buildDrawList(const Skeleton& skeleton, const Atlas& atlas, DrawList& out);
DrawList buildDrawList(const Skeleton& skeleton, const Atlas& atlas);

// Axis-aligned bounds of every vertex; an empty rectangle at the origin when nothing draws.
Rect drawListBounds(const DrawList& list);

} // namespace tb
