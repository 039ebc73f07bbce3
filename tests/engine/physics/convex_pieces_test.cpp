/*
 * Feeds point lists to convexPieces and checks the number of pieces, their corner limits, their
 * winding and their summed area. Expected areas come from geometry worked out here, so the pieces
 * are measured independently of the code that cuts them.
 */
#include "engine/physics/convex_pieces.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tb {
namespace {

constexpr float kWeld = 0.01f, kMinArea = 1e-4f;

// Shoelace sum, with the modulo closing the outline from the last point to the first. The result
// is positive for counter-clockwise corners and negative for clockwise ones, so one number serves
// for both winding and area.
float signedArea(const std::vector<Vec2>& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

std::vector<Vec2> regularPolygon(int corners, float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        float angle = 2 * kPi * float(i) / float(corners);
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return points;
}

struct PiecesCase {
    const char* name;
    std::vector<Vec2> points;
    size_t pieces;
    float area; // of all pieces together
};

class ConvexPiecesTest : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(ConvexPiecesTest, CoversTheHullWithCounterClockwisePiecesBox2DAccepts) {
    const PiecesCase& c = GetParam();
    auto pieces = convexPieces(c.points, kWeld, kMinArea);
    ASSERT_EQ(pieces.size(), c.pieces);
    float total = 0;
    for (const auto& piece : pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), size_t(kMaxPieceVertices));
        EXPECT_GT(signedArea(piece), 0) << "pieces wind counter-clockwise";
        total += signedArea(piece);
    }
    // The tolerance is a thousandth of the area, but never below 0.001, so the rows that expect 0
    // still have room for rounding.
    EXPECT_NEAR(total, c.area, 1e-3f * std::max(1.0f, c.area));
}

// A regular polygon is n triangles of area r * r * sin(2 pi / n) / 2; for twelve corners and
// radius 10 that makes 300.
const float kTwelveGonArea = 12 * 0.5f * 10 * 10 * std::sin(2 * kPi / 12);
const float kTwentyGonArea = 20 * 0.5f * 10 * 10 * std::sin(2 * kPi / 20);

// A hull of n corners holds n - 2 triangles: twenty corners give 18, which three pieces of eight
// corners cover at six each. The sliver has area 0.000025, under kMinArea, and its last two points
// also lie closer than kWeld.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvexPiecesTest,
    ::testing::Values(PiecesCase{"clockwise_square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 1, 4},
                      PiecesCase{"eight_corners_fit_one_piece", regularPolygon(8, 10), 1,
                                 8 * 0.5f * 100 * std::sin(kPi / 4)},
                      PiecesCase{"twelve_corners_make_two", regularPolygon(12, 10), 2, kTwelveGonArea},
                      PiecesCase{"twenty_corners_make_three", regularPolygon(20, 10), 3, kTwentyGonArea},
                      PiecesCase{"concave_takes_its_hull", {{0, 0}, {4, 0}, {2, 1}, {4, 4}, {0, 4}}, 1, 16},
                      PiecesCase{"duplicates_and_collinear_points_drop",
                                 {{0, 0}, {1, 0}, {2, 0}, {2, 0.001f}, {2, 2}, {0, 2}, {0, 2}},
                                 1,
                                 4},
                      PiecesCase{"collinear_only", {{0, 0}, {1, 1}, {2, 2}}, 0, 0},
                      PiecesCase{"two_points", {{0, 0}, {1, 1}}, 0, 0},
                      PiecesCase{"welded_to_a_point", {{0, 0}, {0.001f, 0}, {0, 0.001f}}, 0, 0},
                      PiecesCase{"sliver_below_min_area", {{0, 0}, {1, 0}, {1, 0.00005f}}, 0, 0}),
    tb::test::ownName);

} // namespace
} // namespace tb
