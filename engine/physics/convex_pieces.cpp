#include "engine/physics/convex_pieces.h"

#include <algorithm>

namespace tb {

namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

std::vector<Vec2> welded(const std::vector<Vec2>& points, float weldDistance) {
    std::vector<Vec2> kept;
    for (Vec2 p : points) {
        bool near = std::any_of(kept.begin(), kept.end(), [&](Vec2 q) { return p.distance(q) < weldDistance; });
        if (!near) kept.push_back(p);
    }
    return kept;
}

// Andrew's monotone chain; strict turns only, so collinear points fall out.
std::vector<Vec2> convexHull(std::vector<Vec2> points) {
    if (points.size() < 3) return {};
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<Vec2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1); // the last point repeats the first
    return hull;
}

float area(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (size_t i = 1; i + 1 < polygon.size(); ++i) twice += cross(polygon[0], polygon[i], polygon[i + 1]);
    return twice / 2;
}

} // namespace

std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& points, float weldDistance, float minArea) {
    std::vector<Vec2> hull = convexHull(welded(points, weldDistance));
    if (hull.size() < 3 || area(hull) <= minArea) return {};
    std::vector<std::vector<Vec2>> pieces;
    // Fans from hull[0]: each piece takes up to seven consecutive rim points, and the next one
    // starts at the last rim point of the one before, so the pieces tile the hull.
    for (size_t first = 1; first + 1 < hull.size(); first += kMaxPieceVertices - 2) {
        size_t last = std::min(hull.size() - 1, first + kMaxPieceVertices - 2);
        std::vector<Vec2> piece{hull[0]};
        piece.insert(piece.end(), hull.begin() + long(first), hull.begin() + long(last) + 1);
        if (area(piece) > minArea) pieces.push_back(std::move(piece));
    }
    return pieces;
}

} // namespace tb
