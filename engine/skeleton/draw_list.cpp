/*
 * Turns a skeleton's current pose into shared vertex, UV and index arrays, with one item for each
 * slot that draws. Builder walks the slots in draw order, so the items come out in that order too.
 * A clipping attachment draws nothing but switches on a clip, and the slots after it have their
 * triangles cut until its end slot has passed. Working buffers live in the DrawList, so passing
 * the same list again reuses them.
 */
#include "engine/skeleton/draw_list.h"

#include <algorithm>

namespace tb {

namespace {

float clampUnit(float v) { return std::clamp(v, 0.0f, 1.0f); }

SkeletonColor tintOf(const Skeleton& skeleton, const Slot& slot, const Attachment& a) {
    // The three colours multiply, then the dark colour is added on top and capped at 1: 0.8 with a
    // dark 0.5 gives 1. Alpha stays the plain product.
    SkeletonColor tint = skeleton.color * slot.color * a.color;
    if (slot.dark) {
        tint.r = clampUnit(tint.r + slot.dark->r);
        tint.g = clampUnit(tint.g + slot.dark->g);
        tint.b = clampUnit(tint.b + slot.dark->b);
    }
    return tint;
}

bool draws(const Attachment* a, const Atlas& atlas) {
    if (!a ||
        (a->type != AttachmentType::Region && a->type != AttachmentType::Mesh && a->type != AttachmentType::LinkedMesh))
        return false;
    // Positions and UVs are copied side by side and share indices, so their counts must match. A
    // negative region means there is no atlas image to draw from.
    return a->region >= 0 && static_cast<size_t>(a->region) < atlas.regions.size() && a->vertices.count > 0 &&
           a->pageUVs.size() == static_cast<size_t>(a->vertices.count);
}

class Builder {
public:
    Builder(const Skeleton& skeleton, const Atlas& atlas, DrawList& out)
        : skeleton_(skeleton), atlas_(atlas), out_(out), work_(out.scratch) {}

    void run() {
        const auto& slots = skeleton_.slots();
        for (int index : skeleton_.drawOrder()) {
            const Slot& slot = slots[static_cast<size_t>(index)];
            const Attachment* a = slot.attachment;
            if (a && a->type == AttachmentType::Clipping) startClip(slot, *a);
            else if (draws(a, atlas_)) emit(index, slot, *a);
            // Tested after the slot is handled, so the end slot is still clipped itself, and
            // outside the branches, so an end slot with an empty attachment still ends the clip.
            // If no later slot matches, the clip lasts to the end of the draw order.
            if (clipping_ && (index == clipEnd_)) clipping_ = false;
        }
    }

private:
    // The polygon is placed in the world and cut into pieces once, then reused for every triangle
    // under the clip. Clips do not nest: a second one replaces the first, along with its end slot.
    void startClip(const Slot& slot, const Attachment& a) {
        work_.polygon.resize(static_cast<size_t>(a.vertices.count));
        computeWorldVertices(skeleton_, slot.data->bone, a.vertices, slot.deform, work_.polygon.data());
        triangulatePolygon(work_.polygon, work_.pieces, work_.ring);
        clipping_ = true;
        clipEnd_ = a.clipEnd;
    }

    void emit(int index, const Slot& slot, const Attachment& a) {
        SkeletonColor tint = tintOf(skeleton_, slot, a);
        // Leaves before anything is appended, so an invisible slot adds neither vertices nor an
        // item.
        if (tint.a <= 0) return;
        const AtlasRegion& region = atlas_.regions[static_cast<size_t>(a.region)];
        const AtlasPage& page = atlas_.pages[static_cast<size_t>(region.page)];
        DrawItem item;
        item.texture = page.path;
        item.linearFilter = page.linearFilter;
        item.tint = tint;
        item.blend = slot.data->blend;
        item.slot = index;
        // Taken before this slot's data is added, so the counts below are simple differences. The
        // indices count from the item's own first vertex, not from the start of the shared array.
        item.firstVertex = static_cast<int>(out_.positions.size());
        item.firstIndex = static_cast<int>(out_.indices.size());
        std::vector<Vec2>& world = work_.world;
        world.resize(static_cast<size_t>(a.vertices.count));
        computeWorldVertices(skeleton_, slot.data->bone, a.vertices, slot.deform, world.data());
        if (clipping_) {
            std::vector<ClipVertex>& clipped = work_.clipped;
            clipped.clear();
            // The bound skips an incomplete triangle at the end of the list.
            for (size_t t = 0; t + 3 <= a.triangles.size(); t += 3) {
                auto corner = [&](size_t k) {
                    uint16_t v = a.triangles[t + k];
                    return ClipVertex{world[v], a.pageUVs[v]};
                };
                clipTriangleToPieces(corner(0), corner(1), corner(2), work_.pieces, clipped, work_.cut, work_.cutNext);
            }
            // Past 16-bit indices a clipped item would wrap; such a cut is dropped whole.
            if (clipped.empty() || clipped.size() > 65535) return;
            // Cut triangles share no vertices, so the indices simply count up from 0.
            for (size_t i = 0; i < clipped.size(); ++i) {
                out_.positions.push_back(clipped[i].position);
                out_.uvs.push_back(clipped[i].uv);
                out_.indices.push_back(static_cast<uint16_t>(i));
            }
        } else {
            out_.positions.insert(out_.positions.end(), world.begin(), world.end());
            out_.uvs.insert(out_.uvs.end(), a.pageUVs.begin(), a.pageUVs.end());
            out_.indices.insert(out_.indices.end(), a.triangles.begin(), a.triangles.end());
        }
        item.vertexCount = static_cast<int>(out_.positions.size()) - item.firstVertex;
        item.indexCount = static_cast<int>(out_.indices.size()) - item.firstIndex;
        out_.items.push_back(item);
    }

    const Skeleton& skeleton_;
    const Atlas& atlas_;
    DrawList& out_;
    DrawList::Scratch& work_;
    bool clipping_ = false;
    int clipEnd_ = -1;
};

} // namespace

// The scratch buffers are left alone, and cleared vectors keep their capacity, so refilling the
// same list seldom allocates.
void DrawList::clear() {
    positions.clear();
    uvs.clear();
    indices.clear();
    items.clear();
}

void buildDrawList(const Skeleton& skeleton, const Atlas& atlas, DrawList& out) {
    out.clear();
    Builder(skeleton, atlas, out).run();
}

// Starts from a fresh list on each call; a caller that draws every frame reuses memory by passing
// its own list instead.
DrawList buildDrawList(const Skeleton& skeleton, const Atlas& atlas) {
    DrawList list;
    buildDrawList(skeleton, atlas, list);
    return list;
}

Rect drawListBounds(const DrawList& list) {
    if (list.positions.empty()) return {};
    // Starting from the first vertex rather than zero keeps the origin out of the bounds when the
    // skeleton lies away from it.
    Vec2 lo = list.positions.front(), hi = lo;
    for (Vec2 v : list.positions) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    return {lo, Size(hi.x - lo.x, hi.y - lo.y)};
}

} // namespace tb
