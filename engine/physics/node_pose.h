#pragma once
// Where a node stands in the world, as a physics body sees it: its anchor point in world
// points, its rotation summed up the parent chain (clockwise degrees, as nodes count), and its
// scale multiplied up the chain (shapes grow with it).

#include "engine/base/geometry.h"

namespace tb {

class Node;

struct NodePose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    bool operator==(const NodePose&) const = default;
};

NodePose poseOf(const Node& node);
// Moves and turns `node` so that its anchor point lands on `worldPosition` and its world rotation
// becomes `worldRotation`, both converted into its parent's space.
void placeNode(Node& node, Vec2 worldPosition, float worldRotation);
// Moves only; the node's own rotation stays as the game set it.
void placeNode(Node& node, Vec2 worldPosition);

} // namespace tb
