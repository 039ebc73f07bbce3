/*
 * Drives a MotionStreak that hangs under a parent at (100, 0), so its local positions and the
 * world points it samples differ by 100 in x. A move sets the node's position and then runs one
 * update of a sixtieth of a second, in which the new place is judged and the older points age. The
 * cases follow points from birth by distance, through fading by age, to the strip drawn from them.
 */
#include "engine/fx/motion_streak.h"

#include "tests/engine/fx/fx_fixture.h"

namespace tb {
namespace {

class MotionStreakTest : public test::FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        parent = Node::create();
        parent->setPosition(100, 0);
        streak = MotionStreak::create(1.f, 10.f, 15.f, {0, 165, 255}, "Motionstreak_img.png");
        parent->addChild(streak);
        streak->startAt({0, 0});
    }
    void moveTo(Vec2 p) {
        streak->setPosition(p);
        streak->update(1.f / 60.f);
    }
    Node* parent = nullptr;
    MotionStreak* streak = nullptr;
};

TEST_F(MotionStreakTest, GrowsASegmentOnlyOnceMovedAtLeastTheMinimumSegment) {
    EXPECT_EQ(streak->points(), std::vector<Vec2>{Vec2(100, 0)}) << "sampled in world units, at the start point";
    struct Case {
        Vec2 to;
        size_t segments;
    };
    // The distance counts from the last kept point, not from the last position: 5 and 9 fall short
    // of 10, 12 adds a segment, 15 lies only 3 past 12, and the final jump of 28 adds one segment,
    // not two.
    for (Case c :
         {Case{{5, 0}, 0}, Case{{9, 0}, 0}, Case{{12, 0}, 1}, Case{{15, 0}, 1}, Case{{12, 12}, 2}, Case{{12, 40}, 3}}) {
        moveTo(c.to);
        EXPECT_EQ(streak->segmentCount(), c.segments) << c.to.x << "," << c.to.y;
    }
    EXPECT_EQ(streak->points().back(), Vec2(112, 40));
}

TEST_F(MotionStreakTest, LosesItsPointsOnceTheyHaveFaded) {
    for (int i = 1; i <= 5; ++i) moveTo({20.f * i, 0});
    EXPECT_EQ(streak->segmentCount(), 5u);
    runFor(streak, 0.5f);
    EXPECT_EQ(streak->segmentCount(), 5u) << "half faded, still there";
    // Against a fade time of 1 s, the start point is now 5/60 + 0.95 = 1.03 s old and the newest
    // 0.95 s, so the ribbon shortens from the tail.
    runFor(streak, 0.45f);
    EXPECT_LT(streak->segmentCount(), 5u) << "the oldest points are past the fade time";
    runFor(streak, 0.1f);
    EXPECT_EQ(streak->segmentCount(), 0u);
    EXPECT_EQ(streak->points(), std::vector<Vec2>{Vec2(200, 0)}) << "only where the node stands now";
}

TEST_F(MotionStreakTest, StartAtJumpsWithoutJoiningTheOldPlaceAndResetForgetsTheRibbon) {
    for (int i = 1; i <= 3; ++i) moveTo({20.f * i, 0});
    streak->startAt({500, 300});
    EXPECT_EQ(streak->points(), std::vector<Vec2>{Vec2(600, 300)});
    moveTo({500, 330});
    EXPECT_EQ(streak->segmentCount(), 1u);
    streak->reset();
    EXPECT_TRUE(streak->points().empty());
}

TEST_F(MotionStreakTest, DrawsAStripOfTheStrokeWidthFadingTowardsTheTail) {
    useRenderer();
    // The first streak stays under the parent but holds one point, so only this one yields a
    // batch. Its minimum of 1 lets each 4 px step add a point, 31 with the start.
    streak = MotionStreak::create(1.f, 1.f, 15.f, {0, 165, 255}, "Motionstreak_img.png");
    parent->addChild(streak);
    streak->startAt({0, 0});
    for (int i = 1; i <= 30; ++i) moveTo({float(i) * 4, 0});
    parent->visit(renderer, Affine::identity());
    ASSERT_EQ(renderer.batches.size(), 1u);
    const auto& batch = renderer.batches[0];
    const size_t points = streak->points().size();
    ASSERT_EQ(points, 31u);
    EXPECT_EQ(batch.vertices.size(), points * 2);
    EXPECT_EQ(batch.indices.size(), (points - 1) * 6);
    EXPECT_EQ(batch.texture, streak->getTexture().get());
    EXPECT_TRUE(batch.texture->isPlaceholder()) << "the picture is not in the scratch folder";
    const Vertex& tailTop = batch.vertices[0];
    const Vertex& tailBottom = batch.vertices[1];
    const Vertex& head = batch.vertices.back();
    EXPECT_NEAR(tailTop.position.distance(tailBottom.position), 15.f, 1e-3);
    EXPECT_NEAR(tailTop.position.x, 100, 1e-3);
    EXPECT_EQ(head.color.a, 255);
    EXPECT_LT(tailTop.color.a, head.color.a);
    // Thirty updates of 1/60 s make the tail 0.5 s old, half of its 1 s fade.
    EXPECT_NEAR(tailTop.color.a, 255 * (1 - 30 / 60.0), 3);
    EXPECT_EQ((Color3B{head.color.r, head.color.g, head.color.b}), (Color3B{0, 165, 255}));
}

} // namespace
} // namespace tb
