/*
 * Both functions make new corners with the same lerp, so position, colour and texture coordinates
 * stay in step. clipTriangle cuts one triangle against the four sides in turn, each pass taking
 * the polygon the last one left, and fans the result into triangles. splitLargeTriangles works
 * through a stack, quartering what is too large, and then replaces its caller's list.
 */
#include "engine/platform/sdl/triangle_clip.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

SDL_Vertex lerp(const SDL_Vertex& p, const SDL_Vertex& q, float t) {
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    // The difference is taken in float because it may be negative: from 200 to 100 at t = 0.25
    // gives 175. With t in 0..1 the result stays within a byte.
    auto mixByte = [t](Uint8 a, Uint8 b) { return Uint8(std::lround(a + (float(b) - a) * t)); };
    return {{mix(p.position.x, q.position.x), mix(p.position.y, q.position.y)},
            {mixByte(p.color.r, q.color.r), mixByte(p.color.g, q.color.g), mixByte(p.color.b, q.color.b),
             mixByte(p.color.a, q.color.a)},
            {mix(p.tex_coord.x, q.tex_coord.x), mix(p.tex_coord.y, q.tex_coord.y)}};
}

// One Sutherland-Hodgman pass: keeps the side where distance(v) >= 0.
template <class Distance>
std::vector<SDL_Vertex> keepInside(const std::vector<SDL_Vertex>& polygon, Distance distance) {
    std::vector<SDL_Vertex> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const SDL_Vertex& p = polygon[i];
        const SDL_Vertex& q = polygon[(i + 1) % polygon.size()];
        float dp = distance(p), dq = distance(q);
        if (dp >= 0) kept.push_back(p);
        // Exactly one end is inside here, so dp - dq cannot be zero. With dp = 3 and dq = -1 the
        // cut lies at t = 0.75.
        if ((dp >= 0) != (dq >= 0)) kept.push_back(lerp(p, q, dp / (dp - dq)));
    }
    return kept;
}

} // namespace

void clipTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float x0, float y0, float x1, float y1,
                  std::vector<SDL_Vertex>& out) {
    auto inside = [&](const SDL_Vertex& v) {
        return v.position.x >= x0 && v.position.x <= x1 && v.position.y >= y0 && v.position.y <= y1;
    };
    if (inside(a) && inside(b) && inside(c)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    std::vector<SDL_Vertex> polygon = {a, b, c};
    polygon = keepInside(polygon, [x0](const SDL_Vertex& v) { return v.position.x - x0; });
    polygon = keepInside(polygon, [x1](const SDL_Vertex& v) { return x1 - v.position.x; });
    polygon = keepInside(polygon, [y0](const SDL_Vertex& v) { return v.position.y - y0; });
    polygon = keepInside(polygon, [y1](const SDL_Vertex& v) { return y1 - v.position.y; });
    // A fan from the first corner: five corners give three triangles, fewer than three give none.
    // Written as i + 1 < size because size - 1 would wrap round on an empty polygon.
    for (size_t i = 1; i + 1 < polygon.size(); ++i) out.insert(out.end(), {polygon[0], polygon[i], polygon[i + 1]});
}

void splitLargeTriangles(std::vector<SDL_Vertex>& triangles, float maxEdge) {
    auto longest = [](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        auto edge = [](const SDL_Vertex& p, const SDL_Vertex& q) {
            return std::hypot(q.position.x - p.position.x, q.position.y - p.position.y);
        };
        return std::max({edge(a, b), edge(b, c), edge(c, a)});
    };
    std::vector<SDL_Vertex> out;
    std::vector<SDL_Vertex> pending(triangles.rbegin(), triangles.rend()); // popped from the back in order
    // One or two vertices left over at the end of the list are dropped.
    while (pending.size() >= 3) {
        SDL_Vertex a = pending.back();
        pending.pop_back();
        SDL_Vertex b = pending.back();
        pending.pop_back();
        SDL_Vertex c = pending.back();
        pending.pop_back();
        // Each split halves the edges, so with maxEdge 30 an edge of 100 takes two rounds (50,
        // 25). maxEdge must be well above zero for this to end.
        if (longest(a, b, c) <= maxEdge) {
            out.insert(out.end(), {a, b, c});
            continue;
        }
        const SDL_Vertex ab = lerp(a, b, 0.5f), bc = lerp(b, c, 0.5f), ca = lerp(c, a, 0.5f);
        // Pushed in reverse, so they come back in drawing order.
        for (const SDL_Vertex& v : {ab, bc, ca, bc, c, ca, ca, ab, a, ab, b, bc}) pending.push_back(v);
    }
    triangles.swap(out);
}

} // namespace tb
