#include "engine/skeleton/draw_list.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

// The quad of a region attachment in its bone's space, corners as in DrawItem. The attachment's
// size is the region's size before stripping; the packed part sits inside it at the offsets.
std::array<Vec2, 4> attachmentQuad(const Attachment& a, const AtlasRegion& region) {
    float origW = static_cast<float>(region.origWidth > 0 ? region.origWidth : region.width);
    float origH = static_cast<float>(region.origHeight > 0 ? region.origHeight : region.height);
    float toLocalX = origW > 0 ? a.width / origW : 0;
    float toLocalY = origH > 0 ? a.height / origH : 0;
    float left = -a.width / 2 + static_cast<float>(region.offsetX) * toLocalX;
    float bottom = -a.height / 2 + static_cast<float>(region.offsetY) * toLocalY;
    float right = left + static_cast<float>(region.width) * toLocalX;
    float top = bottom + static_cast<float>(region.height) * toLocalY;
    float rad = degToRad(a.rotation), c = std::cos(rad), s = std::sin(rad);
    Affine place{c * a.scaleX, s * a.scaleX, -s * a.scaleY, c * a.scaleY, a.x, a.y};
    return {place.apply({left, bottom}), place.apply({right, bottom}), place.apply({right, top}),
            place.apply({left, top})};
}

} // namespace

std::vector<DrawItem> buildDrawList(const Skeleton& skeleton, const Atlas& atlas) {
    std::vector<DrawItem> items;
    const auto& slots = skeleton.slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        const Attachment* a = slot.attachment;
        if (!a || a->type != AttachmentType::Region || a->region < 0 ||
            static_cast<size_t>(a->region) >= atlas.regions.size())
            continue;
        SkeletonColor tint = skeleton.color * slot.color * a->color;
        if (tint.a <= 0) continue;
        const AtlasRegion& region = atlas.regions[static_cast<size_t>(a->region)];
        const Affine& bone = skeleton.bones()[static_cast<size_t>(slot.data->bone)].world;
        DrawItem item;
        item.texture = atlas.pages[static_cast<size_t>(region.page)].path;
        item.vertices = attachmentQuad(*a, region);
        for (Vec2& v : item.vertices) v = bone.apply(v);
        item.texCoords = regionTexCoords(atlas, region);
        item.tint = tint;
        item.blend = slot.data->blend;
        item.slot = static_cast<int>(i);
        items.push_back(item);
    }
    return items;
}

Rect drawListBounds(const std::vector<DrawItem>& items) {
    if (items.empty()) return {};
    Vec2 lo = items.front().vertices[0], hi = lo;
    for (const DrawItem& item : items)
        for (Vec2 v : item.vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
    return {lo, Size(hi.x - lo.x, hi.y - lo.y)};
}

} // namespace tb
