#pragma once
// Where a finger lands, as buttons, menus and scroll views judge it.

#include "engine/base/geometry.h"

namespace tb {

class Node;

// Whether `world` falls inside the node's content rectangle, tested in the node's own space so
// rotated buttons are hit where they are drawn. A node scaled to nothing is hit nowhere.
bool contentContains(const Node& node, Vec2 world);

// Whether the node and every ancestor are visible.
bool isShownWithAncestors(const Node& node);

// Whether `world` lies inside the view of every clipping widget above the node: what a scroll
// view clips away cannot be touched.
bool insideClippingAncestors(const Node& node, Vec2 world);

} // namespace tb
