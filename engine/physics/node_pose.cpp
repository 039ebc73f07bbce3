/*
 * Converts between a node's place among its parents and its place in the world. Both directions
 * treat rotation as a plain sum over the parent chain, so the sum poseOf adds is the one placeNode
 * takes off.
 */
#include "engine/physics/node_pose.h"

#include "engine/scene/node.h"

namespace tb {

namespace {
float parentRotation(const Node& node) {
    float sum = 0;
    for (const Node* p = node.getParent(); p; p = p->getParent()) sum += p->getRotation();
    return sum;
}
} // namespace

NodePose poseOf(const Node& node) {
    NodePose pose;
    pose.position = node.convertToWorldSpaceAR({0, 0});
    pose.rotation = node.getRotation() + parentRotation(node);
    for (const Node* n = &node; n; n = n->getParent()) {
        pose.scale.x *= n->getScaleX();
        pose.scale.y *= n->getScaleY();
    }
    return pose;
}

void placeNode(Node& node, Vec2 worldPosition) {
    Vec2 inParent = node.getParent() ? node.getParent()->convertToNodeSpace(worldPosition) : worldPosition;
    // A node that ignores its anchor for positioning is placed by its lower-left corner.
    if (node.isIgnoreAnchorPointForPosition()) inParent -= node.getAnchorPointInPoints();
    node.setPosition(inParent);
}

void placeNode(Node& node, Vec2 worldPosition, float worldRotation) {
    placeNode(node, worldPosition);
    // With parents turned by 30 degrees in sum, a world rotation of 90 leaves 60 for the node
    // itself.
    node.setRotation(worldRotation - parentRotation(node));
}

} // namespace tb
