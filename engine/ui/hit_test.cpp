/*
 * Answers hit questions from a node's transform and its chain of parents; the tests are
 * independent and callers combine them.
 */
#include "engine/ui/hit_test.h"

#include "engine/scene/node.h"
#include "engine/ui/widget.h"

namespace tb {

bool contentContains(const Node& node, Vec2 world) {
    Affine toWorld = node.nodeToWorldTransform();
    // A zero determinant means the matrix has no inverse, so this check must come before
    // inverse().
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    const Size& size = node.getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(toWorld.inverse().apply(world));
}

bool isShownWithAncestors(const Node& node) {
    for (const Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool insideClippingAncestors(const Node& node, Vec2 world) {
    // Starts at the parent, so the node's own clipping is not asked.
    for (const Node* n = node.getParent(); n; n = n->getParent())
        if (auto* widget = dynamic_cast<const Widget*>(n); widget && !widget->clipAllowsTouch(world)) return false;
    return true;
}

} // namespace tb
