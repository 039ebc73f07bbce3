#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/platform/sdl/textured_triangles.h"

namespace tb {
namespace {

// Pixels of our own, cleared to transparent black.
struct Canvas {
    int width, height;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(width * height), 0u);
    ArgbPixels view() { return {reinterpret_cast<uint8_t*>(pixels.data()), width, height, width * 4}; }
    uint32_t at(int x, int y) const { return pixels[size_t(y * width + x)]; }
};

constexpr SDL_Color kOpaque{255, 255, 255, 255};

SDL_Vertex corner(float x, float y, SDL_Color color = kOpaque, float u = 0.5f, float v = 0.5f) {
    return {{x, y}, color, {u, v}};
}

TEST(TexturedTriangles, AFanSharingEdgesThroughPixelCentresCoversEachPixelOnce) {
    // Eight triangles around a pixel centre, their spokes running through pixel centres across,
    // down and diagonally, at half alpha: a pixel drawn twice would show 192, one left out 0.
    Canvas white{1, 1, {0xFFFFFFFFu}};
    const float cx = 20.5f, cy = 20.5f, r = 12;
    const float spoke[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    std::vector<SDL_Vertex> fan;
    const SDL_Color half{255, 255, 255, 128};
    for (int i = 0; i < 8; ++i) {
        const float* a = spoke[i];
        const float* b = spoke[(i + 1) % 8];
        fan.push_back(corner(cx, cy, half));
        fan.push_back(corner(cx + a[0] * r, cy + a[1] * r, half));
        fan.push_back(corner(cx + b[0] * r, cy + b[1] * r, half));
    }
    Canvas target{41, 41};
    drawTexturedTriangles(fan.data(), fan.size(), white.view(), Sampling::Nearest, target.view(), 0, 0);
    int covered = 0;
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x) {
            const uint32_t alpha = target.at(x, y) >> 24;
            // Together the triangles cover the square of corners (cx +- r, cy +- r).
            const float dx = std::abs(x + 0.5f - cx), dy = std::abs(y + 0.5f - cy);
            const bool inside = dx < r && dy < r;
            if (inside) {
                EXPECT_EQ(alpha, 128u) << "pixel " << x << ", " << y;
                ++covered;
            } else {
                EXPECT_TRUE(alpha == 0 || alpha == 128) << "pixel " << x << ", " << y << " alpha " << alpha;
            }
        }
    EXPECT_EQ(covered, 23 * 23);
}

TEST(TexturedTriangles, SamplesThePictureAsAskedAndClampsAtItsEdges) {
    // A picture of two texels, black then white, over a strip 8 px wide: 4 px a texel, pixel k's
    // centre at (k + 0.5) / 4 texels, a quarter texel past the first centre at k = 2.
    Canvas ramp{2, 1, {0xFF000000u, 0xFFFFFFFFu}};
    struct Case {
        Sampling sampling;
        uint32_t red[8];
    };
    const Case cases[] = {
        {Sampling::Linear, {0, 0, 32, 96, 159, 223, 255, 255}},
        {Sampling::Nearest, {0, 0, 0, 0, 255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        std::vector<SDL_Vertex> strip = {corner(0, 0, kOpaque, 0, 0), corner(8, 0, kOpaque, 1, 0),
                                         corner(8, 1, kOpaque, 1, 1), corner(0, 0, kOpaque, 0, 0),
                                         corner(8, 1, kOpaque, 1, 1), corner(0, 1, kOpaque, 0, 1)};
        Canvas target{8, 1};
        drawTexturedTriangles(strip.data(), strip.size(), ramp.view(), c.sampling, target.view(), 0, 0);
        for (int k = 0; k < 8; ++k) {
            const int red = int((target.at(k, 0) >> 16) & 255u);
            EXPECT_NEAR(red, int(c.red[k]), 1)
                << "pixel " << k << (c.sampling == Sampling::Linear ? " linear" : " nearest");
        }
    }
}

TEST(TexturedTriangles, ColoursBlendBetweenCornersAndLayOverWhatIsThere) {
    // Red, green and blue corners over opaque white: the middle of the right triangle's long
    // side is half red, half blue; a corner colour at half alpha lays half over the white.
    Canvas white{1, 1, {0xFFFFFFFFu}};
    Canvas target{33, 33};
    for (uint32_t& p : target.pixels) p = 0xFFFFFFFFu;
    std::vector<SDL_Vertex> triangle = {corner(0, 0, {255, 0, 0, 255}), corner(32, 0, {0, 255, 0, 255}),
                                        corner(0, 32, {0, 0, 255, 255})};
    drawTexturedTriangles(triangle.data(), 3, white.view(), Sampling::Linear, target.view(), 0, 0);
    // Pixel (0, 15)'s centre (0.5, 15.5): 15.5/32 of the way to blue, 0.5/32 to green.
    const uint32_t side = target.at(0, 15);
    EXPECT_NEAR(int((side >> 16) & 255u), 255 * 16 / 32, 2);
    EXPECT_NEAR(int((side >> 8) & 255u), 4, 2);
    EXPECT_NEAR(int(side & 255u), 255 * 15.5 / 32, 2);
    EXPECT_EQ(target.at(32, 32), 0xFFFFFFFFu) << "beyond the long side stays white";

    Canvas over{4, 4};
    for (uint32_t& p : over.pixels) p = 0xFFFFFFFFu;
    std::vector<SDL_Vertex> halfRed = {corner(0, 0, {255, 0, 0, 128}), corner(8, 0, {255, 0, 0, 128}),
                                       corner(0, 8, {255, 0, 0, 128})};
    drawTexturedTriangles(halfRed.data(), 3, white.view(), Sampling::Nearest, over.view(), 0, 0);
    EXPECT_EQ(over.at(0, 0) >> 24, 255u);
    EXPECT_NEAR(int((over.at(0, 0) >> 8) & 255u), 127, 1) << "green: white's half left";
    EXPECT_EQ((over.at(0, 0) >> 16) & 255u, 255u);
}

TEST(TexturedTriangles, OnlyTheTargetIsTouchedWhateverThePositions) {
    Canvas white{1, 1, {0xFFFFFFFFu}};
    struct Case {
        const char* what;
        std::vector<SDL_Vertex> triangles;
        uint32_t everywhere;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"far larger than the target", {corner(-1e5f, -1e5f), corner(1e5f, -1e5f), corner(0, 1e5f)}, 0xFFFFFFFFu},
        {"a corner not a number", {corner(nan, 0), corner(10, 0), corner(0, 10)}, 0},
        {"a corner beyond a million pixels", {corner(-3e6f, 0), corner(10, 0), corner(0, 10)}, 0},
        {"no area", {corner(0, 0), corner(5, 5), corner(10, 10)}, 0},
        {"beside the target", {corner(20, 0), corner(30, 0), corner(20, 10)}, 0},
    };
    for (const Case& c : cases) {
        // The target is the middle of a larger buffer: what lies around it must stay untouched.
        Canvas buffer{16, 16};
        ArgbPixels inner{reinterpret_cast<uint8_t*>(&buffer.pixels[4 * 16 + 4]), 8, 8, 16 * 4};
        drawTexturedTriangles(c.triangles.data(), c.triangles.size(), white.view(), Sampling::Linear, inner, 0, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool inTarget = x >= 4 && x < 12 && y >= 4 && y < 12;
                EXPECT_EQ(buffer.at(x, y), inTarget ? c.everywhere : 0u) << c.what << ": pixel " << x << ", " << y;
            }
    }
}

} // namespace
} // namespace tb
