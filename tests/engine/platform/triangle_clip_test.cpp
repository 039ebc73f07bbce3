#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/sdl/triangle_clip.h"

namespace tb {
namespace {

SDL_Vertex vertex(float x, float y, float u, float v) { return {{x, y}, {255, 255, 255, 255}, {u, v}}; }

double area(const std::vector<SDL_Vertex>& triangles) {
    double sum = 0;
    for (size_t i = 0; i + 3 <= triangles.size(); i += 3) {
        const auto &a = triangles[i].position, &b = triangles[i + 1].position, &c = triangles[i + 2].position;
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

TEST(TriangleClip, KeepsWhatIsInsideAndDropsWhatIsOutside) {
    std::vector<SDL_Vertex> out;
    clipTriangle(vertex(10, 10, 0, 0), vertex(50, 10, 1, 0), vertex(10, 50, 0, 1), 0, 0, 100, 100, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].position.x, 50);

    out.clear();
    clipTriangle(vertex(-50, -50, 0, 0), vertex(-10, -50, 1, 0), vertex(-50, -10, 0, 1), 0, 0, 100, 100, out);
    EXPECT_TRUE(out.empty());
}

TEST(TriangleClip, ABackgroundLargerThanTheTargetIsCutToItWithItsPictureInPlace) {
    // The two halves of a 200 x 200 picture centred on a 100 x 100 target, as a full-screen
    // background with margins is drawn.
    SDL_Vertex bl = vertex(-50, 150, 0, 1), br = vertex(150, 150, 1, 1), tr = vertex(150, -50, 1, 0),
               tl = vertex(-50, -50, 0, 0);
    std::vector<SDL_Vertex> out;
    clipTriangle(bl, br, tr, 0, 0, 100, 100, out);
    clipTriangle(bl, tr, tl, 0, 0, 100, 100, out);
    EXPECT_NEAR(area(out), 100.0 * 100.0, 1e-2);
    for (const SDL_Vertex& v : out) {
        EXPECT_GE(v.position.x, -1e-4);
        EXPECT_LE(v.position.x, 100 + 1e-4);
        // The picture stays where it was: u grows with x from 0 at x = -50 to 1 at x = 150.
        EXPECT_NEAR(v.tex_coord.x, (v.position.x + 50) / 200, 1e-5);
        EXPECT_NEAR(v.tex_coord.y, (v.position.y + 50) / 200, 1e-5);
    }
}

} // namespace
} // namespace tb
