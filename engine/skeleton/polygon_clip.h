#pragma once
// Cutting drawn triangles to a clipping attachment's polygon. The polygon may be concave, so it
// is cut into triangles first; each drawn triangle is then clipped against each of those (convex)
// pieces, keeping texture coordinates in step with the positions.

#include <vector>

#include "engine/base/geometry.h"

namespace tb {

struct ClipVertex {
    Vec2 position, uv;
};

// Triangles (three corners each, counter-clockwise) covering a simple polygon given in order
// (either winding), written to `out`. Fewer than three corners, or a polygon that crosses itself,
// give what could be cut; nothing for a polygon without area. `ring` is working space.
void triangulatePolygon(const std::vector<Vec2>& polygon, std::vector<Vec2>& out, std::vector<Vec2>& ring);

// Appends to `out` the triangles (three vertices each) of triangle (a, b, c) inside `pieces`
// (counter-clockwise triangles, as triangulatePolygon gives). `polygon` and `next` are working
// space, passed in so a caller cutting many triangles allocates once.
void clipTriangleToPieces(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                          const std::vector<Vec2>& pieces, std::vector<ClipVertex>& out,
                          std::vector<ClipVertex>& polygon, std::vector<ClipVertex>& next);

} // namespace tb
