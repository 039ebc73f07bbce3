/*
 * Checks how much of a picture a progress bar shows, how that part is drawn and how actions move
 * its percentage over time. Midpoint, change rate and percentage together give a shown rectangle
 * in fractions of the picture, which drawing turns into one quad with matching picture
 * coordinates. The action tests step the fixture's clock frame by frame and read the percentage
 * back.
 */
#include "engine/ui/progress_timer.h"

#include <gtest/gtest.h>

#include "engine/action/composite_actions.h"
#include "engine/ui/progress_actions.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tb {
namespace {

class ProgressTest : public test::UiTest {
protected:
    // A 64 x 64 bar centred on (100, 100).
    ProgressTimer* addBar(Vec2 midpoint, Vec2 rate, float percentage) {
        // The bar takes its picture and its size from the sprite.
        ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
        bar->setMidpoint(midpoint);
        bar->setBarChangeRate(rate);
        bar->setPercentage(percentage);
        bar->setPosition(100, 100);
        scene->addChild(bar);
        return bar;
    }
};

TEST_F(ProgressTest, MidpointAndRateSayWhereTheBarGrowsFrom) {
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        float percentage;
        Rect shown;
    };
    // On an axis with rate 1 the shown share equals the percentage, and on an axis with rate 0 it
    // is the whole. The share begins at midpoint * (1 - share): right to left at 25 percent begins
    // at 1 * 0.75, and growth from the centre at 50 percent begins at 0.5 * 0.5 = 0.25.
    const Case cases[] = {
        {"left to right", {0, 0.5f}, {1, 0}, 25, {0, 0, 0.25f, 1}},
        {"left to right, midpoint at the top", {0, 1}, {1, 0}, 60, {0, 0, 0.6f, 1}},
        {"right to left", {1, 0}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}},
        {"bottom up", {1, 0}, {0, 1}, 40, {0, 0, 1, 0.4f}},
        {"from the centre outwards", {0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
        {"full", {0, 0.5f}, {1, 0}, 100, {0, 0, 1, 1}},
        {"empty", {0, 0.5f}, {1, 0}, 0, {0, 0, 0, 1}},
        {"no growing axis is always whole", {0.3f, 0.3f}, {0, 0}, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* bar = addBar(c.midpoint, c.rate, c.percentage);
        Rect shown = bar->shownPart();
        // The rectangle is in fractions of the picture, from 0 to 1, not in design units.
        EXPECT_NEAR(shown.minX(), c.shown.minX(), 1e-5);
        EXPECT_NEAR(shown.minY(), c.shown.minY(), 1e-5);
        EXPECT_NEAR(shown.size.width, c.shown.size.width, 1e-5);
        EXPECT_NEAR(shown.size.height, c.shown.size.height, 1e-5);
        bar->removeFromParent();
    }
}

TEST_F(ProgressTest, PercentageMidpointAndRateAreClamped) {
    // Each value lies outside its range on purpose. Midpoint and rate are limited to 0..1
    // separately on each axis, and the percentage to 0..100.
    ProgressTimer* bar = addBar({-1, 2}, {3, -1}, 150);
    EXPECT_EQ(bar->getPercentage(), 100);
    EXPECT_EQ(bar->getMidpoint(), Vec2(0, 1));
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0));
    bar->setPercentage(-5);
    EXPECT_EQ(bar->getPercentage(), 0);
}

TEST_F(ProgressTest, DrawsTheShownPartOfThePictureWithMatchingPictureCoordinates) {
    ProgressTimer* bar = addBar({0, 0.5f}, {1, 0}, 50);
    EXPECT_EQ(bar->getContentSize(), Size(64, 64));
    auto drawn = drawScene();
    ASSERT_EQ(drawn.draws.size(), 1u);
    const auto& quad = drawn.draws[0];
    EXPECT_EQ(quad.texture->name(), "bar.png");
    // The whole bar spans 68 to 132 on both axes; half of it from the left is 32 wide at full
    // height.
    EXPECT_EQ(test::RecordingRenderer::bounds(quad), Rect(68, 68, 32, 64));
    // Corners BL, BR, TR, TL; picture rows run top down.
    EXPECT_EQ(quad.vertices[0].uv, Vec2(0, 1));
    // The picture coordinate stops at 0.5 with the quad, so the picture is cut off and not
    // squeezed.
    EXPECT_EQ(quad.vertices[1].uv, Vec2(0.5f, 1));
    EXPECT_EQ(quad.vertices[2].uv, Vec2(0.5f, 0));

    bar->setMidpoint({1, 0});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(25);
    auto rising = drawScene();
    ASSERT_EQ(rising.draws.size(), 1u);
    // A quarter of 64 is 16, growing from the bottom edge.
    EXPECT_EQ(test::RecordingRenderer::bounds(rising.draws[0]), Rect(68, 68, 64, 16));
    EXPECT_EQ(rising.draws[0].vertices[0].uv, Vec2(0, 1));
    // The top of the shown quarter lies at 1 - 0.25 in the picture, because v runs downwards.
    EXPECT_EQ(rising.draws[0].vertices[2].uv, Vec2(1, 0.75f));

    bar->setPercentage(0);
    // An empty bar issues no draw at all, not a quad without width.
    EXPECT_TRUE(drawScene().draws.empty());
}

TEST_F(ProgressTest, IndicatorWithoutAPictureDrawsNothing) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create());
    // Set to full, so that an empty percentage cannot be the reason why nothing is drawn.
    bar->setPercentage(100);
    scene->addChild(bar);
    EXPECT_TRUE(drawScene().draws.empty());
    // A null sprite must be accepted as well. The bar above is still in the scene, so the last
    // check covers both.
    ProgressTimer* none = ProgressTimer::create(nullptr);
    none->setPercentage(100);
    scene->addChild(none);
    EXPECT_TRUE(drawScene().draws.empty());
}

TEST_F(ProgressTest, ProgressActionsEndAtTheirTargetOnTheFrameTheirDurationSays) {
    struct Case {
        const char* name;
        std::shared_ptr<FiniteTimeAction> action;
        float halfway, end;
    };
    const Case cases[] = {
        {"progress to, from the current 20", ProgressTo::create(0.5, 70), 45, 70},
        {"progress from 100 to 0", ProgressFromTo::create(0.5, 100, 0), 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* bar = addBar({0, 0.5f}, {1, 0}, 20);
        bar->runAction(c.action);
        // Half a second is 30 frames, so this is the middle: 20 + 50 / 2 = 45 in the first case
        // and 100 - 100 / 2 = 50 in the second.
        tick(15);
        EXPECT_NEAR(bar->getPercentage(), c.halfway, 1e-3);
        tick(14);
        // After 29 frames the action must still be running; the first case stands at about 68.3.
        EXPECT_NE(bar->getPercentage(), c.end);
        EXPECT_EQ(bar->getNumberOfRunningActions(), 1u);
        tick();
        // Compared exactly, because the last step has to set the target itself and not a value
        // close to it.
        EXPECT_EQ(bar->getPercentage(), c.end);
        EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
        bar->removeFromParent();
    }
}

TEST_F(ProgressTest, ProgressToTakesItsStartWhenItStartsInsideASequence) {
    ProgressTimer* bar = addBar({0, 0.5f}, {1, 0}, 0);
    // Both actions are created while the bar is at 0, but the second must start from the 50 that
    // the first one reached.
    bar->runAction(Sequence::create({ProgressTo::create(0.5, 50), ProgressTo::create(0.5, 100)}));
    tick(30);
    EXPECT_NEAR(bar->getPercentage(), 50, 1e-3);
    tick(15);
    // Halfway from 50 to 100. Had the second action taken its start when it was created, the bar
    // would stand at 50 here.
    EXPECT_NEAR(bar->getPercentage(), 75, 1e-3);
    tick(15);
    EXPECT_EQ(bar->getPercentage(), 100);
}

TEST_F(ProgressTest, ProgressActionOnAnotherNodeDoesNothing) {
    Sprite* sprite = Sprite::create("x.png");
    scene->addChild(sprite);
    // The target is a plain sprite, which has no percentage to change.
    sprite->runAction(ProgressTo::create(0.1, 50));
    tick(10);
    // Ten frames are more than the 0.1 seconds need, so the action must have run out and been
    // removed like any other.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

} // namespace
} // namespace tb
