#include "engine/platform/sdl/quad_copy.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

bool sameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

struct Vec {
    float x, y;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }
float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
float cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
float length(Vec a) { return std::sqrt(dot(a, a)); }
Vec position(const SDL_Vertex& v) { return {v.position.x, v.position.y}; }
Vec texCoord(const SDL_Vertex& v) { return {v.tex_coord.x, v.tex_coord.y}; }

// Angles this close to a multiple of a quarter turn are taken as it: SDL turns those exactly.
constexpr double kAngleSnap = 1e-3;

double snapped(double degrees) {
    double quarter = std::round(degrees / 90) * 90;
    return std::abs(degrees - quarter) < kAngleSnap ? quarter : degrees;
}

// SDL's software copy cuts a target's corner and its size to whole pixels each on its own, so
// two pictures meeting at a fractional edge (the road's tiles, scaled by a screen's shape) can
// leave a row of pixels between them that neither covers. Each edge goes to its nearest pixel
// boundary instead: pictures that meet still meet, and neither grows over the other.
SDL_FRect onPixelEdges(const SDL_FRect& r) {
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

} // namespace

std::optional<QuadCopy> quadAsCopy(const SDL_Vertex quad[4], int textureWidth, int textureHeight) {
    for (int i = 1; i < 4; ++i)
        if (!sameColor(quad[0].color, quad[i].color)) return std::nullopt;

    // The affine map from texture coordinates to the screen, from corners 0, 1 and 3:
    // screen = origin + u * du + v * dv.
    const Vec e1 = position(quad[1]) - position(quad[0]), e2 = position(quad[3]) - position(quad[0]);
    const Vec t1 = texCoord(quad[1]) - texCoord(quad[0]), t2 = texCoord(quad[3]) - texCoord(quad[0]);
    const float det = cross(t1, t2);
    if (std::abs(det) < 1e-9f) return std::nullopt;
    const Vec du = (e1 * t2.y - e2 * t1.y) * (1 / det);
    const Vec dv = (e2 * t1.x - e1 * t2.x) * (1 / det);
    // The fourth corner must follow the same map (a parallelogram, not a general quad), and the
    // picture's part must be an axis-aligned rectangle whose corners are the quad's corners.
    auto mapped = [&](const SDL_Vertex& v) {
        Vec t = texCoord(v) - texCoord(quad[0]);
        return position(quad[0]) + du * t.x + dv * t.y;
    };
    const float scale = std::max(length(e1), length(e2));
    const float tolerance = 1e-3f * std::max(1.f, scale);
    if (length(mapped(quad[2]) - position(quad[2])) > tolerance) return std::nullopt;
    float u0 = quad[0].tex_coord.x, u1 = u0, v0 = quad[0].tex_coord.y, v1 = v0;
    for (int i = 1; i < 4; ++i) {
        u0 = std::min(u0, quad[i].tex_coord.x), u1 = std::max(u1, quad[i].tex_coord.x);
        v0 = std::min(v0, quad[i].tex_coord.y), v1 = std::max(v1, quad[i].tex_coord.y);
    }
    for (int i = 0; i < 4; ++i) {
        const float u = quad[i].tex_coord.x, v = quad[i].tex_coord.y;
        const bool corner = (std::abs(u - u0) < 1e-6f || std::abs(u - u1) < 1e-6f) &&
                            (std::abs(v - v0) < 1e-6f || std::abs(v - v1) < 1e-6f);
        if (!corner) return std::nullopt;
    }
    // The screen vectors along the picture's width and height: a copy needs them at right angles.
    const Vec across = du * (u1 - u0), down = dv * (v1 - v0);
    const float w = length(across), h = length(down);
    if (w < 1e-6f || h < 1e-6f || std::abs(dot(across, down)) > 1e-3f * w * h) return std::nullopt;

    // Unmirrored, "down" is "across" turned a quarter clockwise (screen y grows downwards); a
    // mirror image is a horizontal flip of the picture, then the turn.
    const bool mirrored = cross(across, down) < 0;
    const Vec alongWidth = mirrored ? across * -1 : across;
    double angle = snapped(std::atan2(alongWidth.y, alongWidth.x) * 180 / M_PI);
    int flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    // A half turn is both flips: SDL blits that without turning anything.
    if (std::abs(std::abs(angle) - 180) < kAngleSnap) {
        angle = 0;
        flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    }
    if (angle == -0.0) angle = 0;

    const Vec centre =
        position(quad[0]) + du * ((u0 + u1) / 2 - quad[0].tex_coord.x) + dv * ((v0 + v1) / 2 - quad[0].tex_coord.y);
    QuadCopy copy;
    copy.source = {int(std::lround(u0 * float(textureWidth))), int(std::lround(v0 * float(textureHeight))),
                   int(std::lround((u1 - u0) * float(textureWidth))),
                   int(std::lround((v1 - v0) * float(textureHeight)))};
    if (copy.source.w <= 0 || copy.source.h <= 0) return std::nullopt;
    copy.target = {centre.x - w / 2, centre.y - h / 2, w, h};
    if (angle == 0) copy.target = onPixelEdges(copy.target);
    copy.angle = angle;
    copy.flip = SDL_RendererFlip(flip);
    copy.color = quad[0].color;
    return copy;
}

} // namespace tb
