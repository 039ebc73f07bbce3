#include "engine/platform/sdl/textured_triangles.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tb {

namespace {

constexpr int kSubpixelBits = 4;
constexpr int64_t kSubpixels = 1 << kSubpixelBits;
// Farther out than this a triangle is left out: its edge products would leave 64 bits. The
// renderer cuts triangles to its target first, so only broken positions ever come near it.
constexpr float kFarthest = float(1 << 20);
// Texture coordinates and colours step across a row in 16.16 fixed point.
constexpr int kFractionBits = 16;
constexpr double kOne = double(1 << kFractionBits);

int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// a * b / 255, rounded, for bytes.
uint32_t mul255(uint32_t a, uint32_t b) {
    uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

// a + (b - a) * f / 256 on all four bytes at once, f in 0..255.
uint32_t lerpBytes(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    uint32_t rb = (((a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f + 0x800080u) >> 8) & 0xFF00FFu;
    uint32_t ag = ((((a >> 8) & 0xFF00FFu) * g + ((b >> 8) & 0xFF00FFu) * f + 0x800080u)) & 0xFF00FF00u;
    return rb | ag;
}

// The picture at texel-space (s, t), 16.16 fixed, texel centres at whole numbers.
template <Sampling kSampling> uint32_t sample(const ArgbPixels& picture, int64_t s, int64_t t);

template <> uint32_t sample<Sampling::Nearest>(const ArgbPixels& picture, int64_t s, int64_t t) {
    const int64_t half = int64_t(1) << (kFractionBits - 1);
    const int x = int(std::clamp<int64_t>((s + half) >> kFractionBits, 0, picture.width - 1));
    const int y = int(std::clamp<int64_t>((t + half) >> kFractionBits, 0, picture.height - 1));
    return picture.row(y)[x];
}

template <> uint32_t sample<Sampling::Linear>(const ArgbPixels& picture, int64_t s, int64_t t) {
    const int64_t ix = s >> kFractionBits, iy = t >> kFractionBits;
    const uint32_t fx = uint32_t(s >> (kFractionBits - 8)) & 255u, fy = uint32_t(t >> (kFractionBits - 8)) & 255u;
    const int lastX = picture.width - 1, lastY = picture.height - 1;
    const int x0 = int(std::clamp<int64_t>(ix, 0, lastX)), x1 = int(std::clamp<int64_t>(ix + 1, 0, lastX));
    const int y0 = int(std::clamp<int64_t>(iy, 0, lastY)), y1 = int(std::clamp<int64_t>(iy + 1, 0, lastY));
    const uint32_t* above = picture.row(y0);
    const uint32_t* below = picture.row(y1);
    return lerpBytes(lerpBytes(above[x0], above[x1], fx), lerpBytes(below[x0], below[x1], fx), fy);
}

uint32_t modulate(uint32_t texel, const uint32_t shade[4]) {
    return mul255(texel >> 24, shade[3]) << 24 | mul255((texel >> 16) & 255u, shade[0]) << 16 |
           mul255((texel >> 8) & 255u, shade[1]) << 8 | mul255(texel & 255u, shade[2]);
}

// `source` laid over `dest`, both with straight (not premultiplied) colours.
void layOver(uint32_t& dest, uint32_t source) {
    const uint32_t sa = source >> 24;
    if (sa == 0) return;
    const uint32_t da = dest >> 24;
    if (sa == 255 || da == 0) {
        dest = source;
        return;
    }
    const uint32_t kept = mul255(da, 255 - sa), outA = sa + kept;
    uint32_t out = outA << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t s = (source >> shift) & 255u, d = (dest >> shift) & 255u;
        out |= ((s * sa + d * kept + outA / 2) / outA) << shift;
    }
    dest = out;
}

struct Point {
    int64_t x, y;
};

// The edge from a to b as seen from the triangle's inside (which lies to its positive side):
// a pixel centre on it belongs to this triangle only on a top or left edge.
struct Edge {
    int64_t dx, dy, ax, ay, bias;
    Edge(Point a, Point b) : dx(b.x - a.x), dy(b.y - a.y), ax(a.x), ay(a.y) {
        bias = (dy > 0 || (dy == 0 && dx < 0)) ? 0 : -1;
    }
    // Narrows [first, last] to the pixels of row `py` on the inside of this edge.
    void narrow(int64_t py, int64_t& first, int64_t& last) const {
        // E(px) = dx * (Py - ay) - dy * (Px - ax), Px and Py the pixel centre in subpixels.
        const int64_t centreY = py * kSubpixels + kSubpixels / 2;
        const int64_t k = dx * (centreY - ay) - dy * (kSubpixels / 2 - ax) + bias;
        const int64_t step = dy * kSubpixels; // E(px) = k - step * px, inside where >= 0
        if (step == 0) {
            if (k < 0) last = first - 1;
        } else if (step > 0) {
            last = std::min(last, floorDiv(k, step));
        } else {
            first = std::max(first, ceilDiv(-k, -step));
        }
    }
};

// A value interpolated over the triangle: at (x, y) in pixels it is at + dx * x + dy * y.
struct Plane {
    double at = 0, dx = 0, dy = 0;
};

class TriangleFill {
public:
    TriangleFill(const SDL_Vertex* v, const ArgbPixels& picture, const ArgbPixels& target, int originX, int originY)
        : picture_(picture), target_(target) {
        for (int i = 0; i < 3; ++i) {
            const float x = v[i].position.x - float(originX), y = v[i].position.y - float(originY);
            if (!(std::abs(x) < kFarthest && std::abs(y) < kFarthest)) return;
            corner_[i] = {std::llround(double(x) * kSubpixels), std::llround(double(y) * kSubpixels)};
        }
        const int64_t area = cross(corner_[0], corner_[1], corner_[2]);
        if (area == 0) return;
        if (area < 0) {
            std::swap(corner_[1], corner_[2]);
            std::swap(v1_, v2_);
        }
        flat_ = sameColor(v[0].color, v[1].color) && sameColor(v[0].color, v[2].color);
        double values[kValues][3];
        for (int i = 0; i < 3; ++i) {
            const SDL_Vertex& corner = v[i == 0 ? 0 : i == 1 ? v1_ : v2_];
            values[0][i] = double(corner.tex_coord.x) * picture.width - 0.5;
            values[1][i] = double(corner.tex_coord.y) * picture.height - 0.5;
            values[2][i] = corner.color.r;
            values[3][i] = corner.color.g;
            values[4][i] = corner.color.b;
            values[5][i] = corner.color.a;
        }
        for (int i = 0; i < kValues; ++i)
            if (!makePlane(values[i], planes_[i])) return;
        drawable_ = true;
    }

    template <Sampling kSampling> void fill() const {
        if (!drawable_) return;
        const Point a = corner_[0], b = corner_[1], c = corner_[2];
        const Edge edges[3] = {Edge(a, b), Edge(b, c), Edge(c, a)};
        const int64_t half = kSubpixels / 2;
        const int64_t left = std::max<int64_t>(0, ceilDiv(std::min({a.x, b.x, c.x}) - half, kSubpixels));
        const int64_t right =
            std::min<int64_t>(target_.width - 1, floorDiv(std::max({a.x, b.x, c.x}) - half, kSubpixels));
        const int64_t top = std::max<int64_t>(0, ceilDiv(std::min({a.y, b.y, c.y}) - half, kSubpixels));
        const int64_t bottom =
            std::min<int64_t>(target_.height - 1, floorDiv(std::max({a.y, b.y, c.y}) - half, kSubpixels));
        for (int64_t py = top; py <= bottom; ++py) {
            int64_t first = left, last = right;
            for (const Edge& edge : edges) edge.narrow(py, first, last);
            if (first > last) continue;
            if (flat_) fillRow<kSampling, true>(py, first, last);
            else fillRow<kSampling, false>(py, first, last);
        }
    }

private:
    // Texel-space s and t (texel centres at whole numbers), then red, green, blue and alpha.
    static constexpr int kValues = 6;
    // Values and their steps across a pixel stay far inside 64-bit fixed point below these.
    static constexpr double kLargestValue = double(1 << 24), kLargestStep = double(1 << 30);

    static bool sameColor(const SDL_Color& p, const SDL_Color& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
    static int64_t cross(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

    // The plane through the corners' values; false when they are too large to step through.
    bool makePlane(const double f[3], Plane& p) const {
        for (int i = 0; i < 3; ++i)
            if (!(std::abs(f[i]) < kLargestValue)) return false;
        const double x1 = double(corner_[1].x - corner_[0].x) / kSubpixels;
        const double y1 = double(corner_[1].y - corner_[0].y) / kSubpixels;
        const double x2 = double(corner_[2].x - corner_[0].x) / kSubpixels;
        const double y2 = double(corner_[2].y - corner_[0].y) / kSubpixels;
        const double det = x1 * y2 - x2 * y1;
        p.dx = ((f[1] - f[0]) * y2 - (f[2] - f[0]) * y1) / det;
        p.dy = ((f[2] - f[0]) * x1 - (f[1] - f[0]) * x2) / det;
        p.at = f[0];
        return std::abs(p.dx) < kLargestStep && std::abs(p.dy) < kLargestStep;
    }

    // The plane's value at the centre of pixel (px, py) and its step to the next pixel, fixed
    // point. Pixel centres drawn lie inside the triangle, so the value lies between the corners'.
    void start(const Plane& p, int64_t px, int64_t py, int64_t& value, int64_t& step) const {
        const double x = double(px) + 0.5 - double(corner_[0].x) / kSubpixels;
        const double y = double(py) + 0.5 - double(corner_[0].y) / kSubpixels;
        value = std::llround((p.at + p.dx * x + p.dy * y) * kOne);
        step = std::llround(p.dx * kOne);
    }

    template <Sampling kSampling, bool kFlat> void fillRow(int64_t py, int64_t first, int64_t last) const {
        int64_t value[kValues], step[kValues];
        for (int i = 0; i < kValues; ++i) start(planes_[i], first, py, value[i], step[i]);
        uint32_t shade[4];
        auto shadeAt = [&] {
            for (int i = 0; i < 4; ++i)
                shade[i] = uint32_t(
                    std::clamp<int64_t>((value[2 + i] + (int64_t(1) << (kFractionBits - 1))) >> kFractionBits, 0, 255));
        };
        shadeAt();
        uint32_t* row = target_.row(int(py));
        // A flat colour steps only the texture coordinates; flat opaque white changes nothing.
        const int stepped = kFlat ? 2 : kValues;
        const bool white = kFlat && (shade[0] & shade[1] & shade[2] & shade[3]) == 255;
        for (int64_t px = first; px <= last; ++px) {
            if (!kFlat) shadeAt();
            const uint32_t texel = sample<kSampling>(picture_, value[0], value[1]);
            layOver(row[px], white ? texel : modulate(texel, shade));
            for (int i = 0; i < stepped; ++i) value[i] += step[i];
        }
    }

    const ArgbPixels& picture_;
    const ArgbPixels& target_;
    Point corner_[3] = {};
    int v1_ = 1, v2_ = 2; // the vertices at corners 1 and 2 (swapped to make the area positive)
    Plane planes_[kValues];
    bool flat_ = true, drawable_ = false;
};

} // namespace

void drawTexturedTriangles(const SDL_Vertex* vertices, size_t count, const ArgbPixels& picture, Sampling sampling,
                           const ArgbPixels& target, int originX, int originY) {
    if (picture.width <= 0 || picture.height <= 0 || target.width <= 0 || target.height <= 0) return;
    for (size_t i = 0; i + 3 <= count; i += 3) {
        TriangleFill triangle(&vertices[i], picture, target, originX, originY);
        if (sampling == Sampling::Linear) triangle.fill<Sampling::Linear>();
        else triangle.fill<Sampling::Nearest>();
    }
}

} // namespace tb
