#pragma once
// Turns the points of a polygon shape into pieces Box2D accepts. Box2D takes at most 8 convex
// vertices and aborts on degenerate input, while our shape files may hold longer outlines and the
// odd sliver, so the outline is welded, wrapped in its convex hull and cut into fans.

#include <vector>

#include "engine/base/geometry.h"

namespace tb {

constexpr int kMaxPieceVertices = 8;

// Convex pieces of at most kMaxPieceVertices counter-clockwise vertices sharing the hull's first
// vertex. Points closer than `weldDistance` count as one, collinear points are dropped, and a hull
// with fewer than three corners or an area not above `minArea` gives no piece at all.
std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& points, float weldDistance, float minArea);

} // namespace tb
