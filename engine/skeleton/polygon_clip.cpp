/*
 * Splits a clipping polygon into triangles by cutting ears, then clips drawn triangles against
 * each of them, one edge at a time. Both halves rest on the sign of cross, which tells the side of
 * a line a point lies on, so the pieces must be counter-clockwise. The pieces of a simple polygon
 * do not overlap, so their clipped parts can be appended one after another.
 */
#include "engine/skeleton/polygon_clip.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

// Twice the signed area of triangle o, a, b: positive when b is left of the line from o to a. For
// (0,0), (1,0), (0,1) it is 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float signedArea(const std::vector<Vec2>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 &a = p[i], &b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// Needs a, b, c counter-clockwise; points on an edge count as inside.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

ClipVertex between(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of `polygon` on the left of the edge from `e0` to `e1`.
void clipToEdge(const std::vector<ClipVertex>& polygon, Vec2 e0, Vec2 e1, std::vector<ClipVertex>& out) {
    out.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const ClipVertex& cur = polygon[i];
        const ClipVertex& next = polygon[(i + 1) % polygon.size()];
        float dc = cross(e0, e1, cur.position), dn = cross(e0, e1, next.position);
        if (dc >= 0) out.push_back(cur);
        // The signs differ here, so dc - dn is never zero. With dc 2 and dn -1 the crossing lies
        // at t = 2/3 of the way from cur to next.
        if ((dc >= 0) != (dn >= 0)) out.push_back(between(cur, next, dc / (dc - dn)));
    }
}

} // namespace

void triangulatePolygon(const std::vector<Vec2>& polygon, std::vector<Vec2>& triangles, std::vector<Vec2>& ring) {
    triangles.clear();
    ring = polygon;
    if (ring.size() < 3) return;
    if (signedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
    // Ear cutting: a convex corner with no other corner inside its triangle can be cut off.
    while (ring.size() > 3) {
        bool cut = false;
        for (size_t i = 0; i < ring.size() && !cut; ++i) {
            size_t prev = (i + ring.size() - 1) % ring.size(), next = (i + 1) % ring.size();
            const Vec2 &a = ring[prev], &b = ring[i], &c = ring[next];
            if (cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t k = 0; k < ring.size() && empty; ++k)
                if (k != prev && k != i && k != next && insideTriangle(ring[k], a, b, c)) empty = false;
            if (!empty) continue;
            // Copied out before the erase, which shifts the corners that a, b and c refer to.
            triangles.insert(triangles.end(), {a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) return; // crosses itself: keep what was cut
    }
    if (cross(ring[0], ring[1], ring[2]) > 0) triangles.insert(triangles.end(), ring.begin(), ring.end());
}

void clipTriangleToPieces(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                          const std::vector<Vec2>& pieces, std::vector<ClipVertex>& out,
                          std::vector<ClipVertex>& polygon, std::vector<ClipVertex>& next) {
    for (size_t p = 0; p + 3 <= pieces.size(); p += 3) {
        polygon.assign({a, b, c});
        for (int edge = 0; edge < 3 && !polygon.empty(); ++edge) {
            clipToEdge(polygon, pieces[p + static_cast<size_t>(edge)], pieces[p + static_cast<size_t>((edge + 1) % 3)],
                       next);
            polygon.swap(next);
        }
        // Clipping by straight edges leaves the polygon convex, so a fan from corner 0 covers it:
        // five corners give three triangles, fewer than three give none.
        for (size_t i = 1; i + 1 < polygon.size(); ++i) out.insert(out.end(), {polygon[0], polygon[i], polygon[i + 1]});
    }
}

} // namespace tb
