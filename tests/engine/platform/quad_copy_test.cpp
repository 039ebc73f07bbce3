// Which quads the software renderer draws with one copy, and the copy that draws them.

#include "engine/platform/sdl/quad_copy.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tb {
namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};

// A 40 x 20 rectangle centred on (30, 20) in target pixels (y down), turned `degrees` clockwise,
// corners in drawing order (bottom-left, bottom-right, top-right, top-left) with the picture's
// corners given by `u0..u1` and `v0..v1`.
struct Quad {
    SDL_Vertex corners[4];
};

Quad rectangle(double degrees, float u0 = 0, float u1 = 1, float v0 = 0, float v1 = 1) {
    const float c = float(std::cos(degrees * M_PI / 180)), s = float(std::sin(degrees * M_PI / 180));
    const float offsets[4][2] = {{-20, 10}, {20, 10}, {20, -10}, {-20, -10}};
    const float uvs[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        const float x = offsets[i][0], y = offsets[i][1];
        quad.corners[i] = {{30 + x * c - y * s, 20 + x * s + y * c}, kWhite, {uvs[i][0], uvs[i][1]}};
    }
    return quad;
}

struct CopyCase {
    const char* name;
    Quad quad;
    bool copies;
    double angle;
    int flip;
    SDL_Rect source; // of a 200 x 100 picture
};

Quad withCorner(Quad quad, int corner, float dx, float dy) {
    quad.corners[corner].position.x += dx;
    quad.corners[corner].position.y += dy;
    return quad;
}

Quad withColor(Quad quad, int corner, SDL_Color color) {
    quad.corners[corner].color = color;
    return quad;
}

Quad sheared() {
    Quad quad = rectangle(0);
    quad.corners[2].position.x += 8; // top edge moved right: a parallelogram
    quad.corners[3].position.x += 8;
    return quad;
}

const CopyCase kCases[] = {
    {"Upright", rectangle(0), true, 0, SDL_FLIP_NONE, {0, 0, 200, 100}},
    {"Turned", rectangle(30), true, 30, SDL_FLIP_NONE, {0, 0, 200, 100}},
    {"TurnedBack", rectangle(-75), true, -75, SDL_FLIP_NONE, {0, 0, 200, 100}},
    {"QuarterTurn", rectangle(90), true, 90, SDL_FLIP_NONE, {0, 0, 200, 100}},
    {"HalfTurnIsBothFlips", rectangle(180), true, 0, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL, {0, 0, 200, 100}},
    {"MirroredAcross", rectangle(0, 1, 0), true, 0, SDL_FLIP_HORIZONTAL, {0, 0, 200, 100}},
    {"MirroredUpsideDown", rectangle(0, 0, 1, 1, 0), true, 0, SDL_FLIP_VERTICAL, {0, 0, 200, 100}},
    {"MirroredAndTurned", rectangle(40, 1, 0), true, 40, SDL_FLIP_HORIZONTAL, {0, 0, 200, 100}},
    {"PartOfThePicture", rectangle(0, 0.25f, 0.75f, 0.5f, 1), true, 0, SDL_FLIP_NONE, {50, 50, 100, 50}},
    {"Sheared", sheared(), false, 0, 0, {}},
    {"NotAParallelogram", withCorner(rectangle(0), 2, 5, 0), false, 0, 0, {}},
    {"TwoColours", withColor(rectangle(0), 1, {255, 0, 0, 255}), false, 0, 0, {}},
};

class QuadCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(QuadCopyTest, CopiesExactlyTheQuadsACopyDraws) {
    const CopyCase& c = GetParam();
    std::optional<QuadCopy> copy = quadAsCopy(c.quad.corners, 200, 100);
    ASSERT_EQ(copy.has_value(), c.copies);
    if (!copy) return;
    EXPECT_NEAR(copy->angle, c.angle, 1e-3);
    EXPECT_EQ(int(copy->flip), c.flip);
    EXPECT_EQ(copy->source.x, c.source.x);
    EXPECT_EQ(copy->source.y, c.source.y);
    EXPECT_EQ(copy->source.w, c.source.w);
    EXPECT_EQ(copy->source.h, c.source.h);
    // The rectangle before the turn: 40 x 20, centred where the quad is.
    EXPECT_NEAR(copy->target.w, 40, 1e-3);
    EXPECT_NEAR(copy->target.h, 20, 1e-3);
    EXPECT_NEAR(copy->target.x + copy->target.w / 2, 30, 1e-3);
    EXPECT_NEAR(copy->target.y + copy->target.h / 2, 20, 1e-3);
}

// An upright picture from (x0, y0) to (x1, y1) in target pixels (y down).
Quad upright(float x0, float y0, float x1, float y1) {
    return {{{{x0, y1}, kWhite, {0, 1}},
             {{x1, y1}, kWhite, {1, 1}},
             {{x1, y0}, kWhite, {1, 0}},
             {{x0, y0}, kWhite, {0, 0}}}};
}

// Two pictures stacked with their shared edge between pixels (as a screen's shape scales them):
// both copies end on that edge's nearest whole pixel, so no row is left between them.
TEST(QuadCopyEdges, PicturesMeetingBetweenPixelsMeetOnOneWholePixel) {
    for (float edge : {50.3f, 50.5f, 50.7f, 626.9f}) {
        const std::optional<QuadCopy> upper = quadAsCopy(upright(10.4f, 2.6f, 90.6f, edge).corners, 200, 100);
        const std::optional<QuadCopy> lower = quadAsCopy(upright(10.4f, edge, 90.6f, edge + 576.9f).corners, 200, 100);
        ASSERT_TRUE(upper && lower) << edge;
        EXPECT_EQ(upper->target.y + upper->target.h, lower->target.y) << edge;
        EXPECT_NEAR(lower->target.y, edge, 0.5f) << edge;
        for (const SDL_FRect& r : {upper->target, lower->target}) {
            EXPECT_EQ(r.y, std::round(r.y)) << edge;
            EXPECT_EQ(r.h, std::round(r.h)) << edge;
            EXPECT_EQ(r.x, 10) << edge;
            EXPECT_EQ(r.w, 81) << edge;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Quads, QuadCopyTest, ::testing::ValuesIn(kCases), tb::test::ownName);

} // namespace
} // namespace tb
