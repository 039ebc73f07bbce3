#pragma once
// Reading what the child sees from headless screenshots: where a node or a skeleton's part is
// on screen (design coordinates), and whether two pictures differ at a point. Tests find where
// something is drawn by taking the picture with and without it.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_node.h"
#include "tests/support/harness.h"

namespace tb::test {

// The box of a part of `node` given in its own coordinates, on screen.
inline Rect boxOnScreen(const Node* node, const Rect& local) {
    const Vec2 a = node->convertToWorldSpace({local.minX(), local.minY()});
    const Vec2 b = node->convertToWorldSpace({local.maxX(), local.maxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// A node's bounding box on screen.
inline Rect onScreen(const Node* node) { return boxOnScreen(node->getParent(), node->getBoundingBox()); }

// The box of the picture a skeleton's slot shows now, on screen; empty if it draws nothing.
inline Rect slotOnScreen(SkeletonNode* who, const std::string& slotName) {
    const Slot* slot = who->findSlot(slotName);
    if (!slot) return {};
    const int index = int(slot - who->player().skeleton().slots().data());
    const DrawList& list = who->player().drawList();
    bool drawn = false;
    Vec2 low, high;
    for (const DrawItem& item : list.items) {
        if (item.slot != index) continue;
        for (int v = item.firstVertex; v < item.firstVertex + item.vertexCount; ++v) {
            const Vec2 p = list.positions[size_t(v)];
            low = drawn ? Vec2{std::min(low.x, p.x), std::min(low.y, p.y)} : p;
            high = drawn ? Vec2{std::max(high.x, p.x), std::max(high.y, p.y)} : p;
            drawn = true;
        }
    }
    if (!drawn) return {};
    return boxOnScreen(who, {low.x, low.y, high.x - low.x, high.y - low.y});
}

// The picture as it is and without `nodes`, in the same frame.
struct WithAndWithout {
    RgbaImage with, without;
};
inline WithAndWithout withAndWithout(Harness& h, std::initializer_list<Node*> nodes) {
    WithAndWithout pictures{h.screenshot(), {}};
    for (Node* node : nodes) node->setVisible(false);
    pictures.without = h.screenshot();
    for (Node* node : nodes) node->setVisible(true);
    return pictures;
}

// Visits a box's design points one screen pixel apart, on a screen `screenWidth` pixels wide.
template <typename Visit> void forEachPixel(const Rect& box, int screenWidth, Visit&& visit) {
    const float step = 1136.0f / float(screenWidth);
    for (float y = box.minY(); y < box.maxY(); y += step)
        for (float x = box.minX(); x < box.maxX(); x += step) visit(Vec2{x, y});
}

inline bool differs(const RgbaImage& a, const RgbaImage& b, Vec2 at) {
    return !(Harness::pixelAt(a, at) == Harness::pixelAt(b, at));
}

} // namespace tb::test
