/*
 * Checks the curve solver and the keyed timeline built on it, using values that can be worked out
 * by hand. bezierValueAt finds the height of a cubic curve at a given x, while CurveTimeline
 * stores keys with one value per channel and evaluates all channels at a time. Keys are added
 * first, in order of time; the curve or step set on a key by its index then shapes the stretch
 * from that key to the next.
 */
#include "engine/skeleton/curve_timeline.h"

#include <gtest/gtest.h>

namespace tb::test {
namespace {

TEST(BezierTest, HitsEndPointsAndIsSymmetricAtTheMiddle) {
    // Ease-in-out over [0, 1] x [0, 10].
    EXPECT_NEAR(bezierValueAt(0, 0, 0, 0.25f, 0, 0.75f, 10, 1, 10), 0, 1e-4f);
    // The first argument is the x to look up; the four points follow as x, y pairs: start, two
    // controls, end.
    EXPECT_NEAR(bezierValueAt(1, 0, 0, 0.25f, 0, 0.75f, 10, 1, 10), 10, 1e-4f);
    EXPECT_NEAR(bezierValueAt(0.5f, 0, 0, 0.25f, 0, 0.75f, 10, 1, 10), 5, 1e-4f);
    EXPECT_LT(bezierValueAt(0.25f, 0, 0, 0.25f, 0, 0.75f, 10, 1, 10), 2.5f);
    EXPECT_GT(bezierValueAt(0.75f, 0, 0, 0.25f, 0, 0.75f, 10, 1, 10), 7.5f);
}

// The controls (3, 6) and (4, 8) lie on the line from (2, 4) to (5, 10), so at x = 3.5 the value
// must be 7.
TEST(BezierTest, ControlsOnTheChordAreLinear) {
    for (float x : {0.1f, 0.3f, 0.5f, 0.9f})
        EXPECT_NEAR(bezierValueAt(2 + x * 3, 2, 4, 3, 6, 4, 8, 5, 10), 4 + x * 6, 1e-3f) << x;
}

TEST(BezierTest, OvershootingValuesArePassedThrough) {
    // A bounce past the end value in mid-step is a legitimate curve, not something to clamp.
    float middle = bezierValueAt(0.5f, 0, 0, 0.3f, 20, 0.7f, 20, 1, 10);
    // At the middle the curve stands at about 16.25, well past its end value of 10.
    EXPECT_GT(middle, 10);
}

// Each array must hold as many values as the timeline has channels. The uneven gaps, 1 s and then
// 2 s, show whether a time is scaled to its own stretch.
CurveTimeline twoChannelTimeline() {
    CurveTimeline timeline(2);
    const float a[] = {0, 100}, b[] = {10, 50}, c[] = {20, 0};
    timeline.addKey(1, a);
    timeline.addKey(2, b);
    timeline.addKey(4, c);
    return timeline;
}

TEST(CurveTimelineTest, LinearStepsAndTheEnds) {
    CurveTimeline timeline = twoChannelTimeline();
    float v[2] = {-1, -1};
    EXPECT_FALSE(timeline.evaluate(0.5f, v));
    EXPECT_EQ(v[0], -1); // nothing written before the first key
    struct Case {
        float time, x, y;
    } cases[] = {{1, 0, 100}, {1.5f, 5, 75}, {2, 10, 50}, {3, 15, 25}, {4, 20, 0}, {9, 20, 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(timeline.evaluate(c.time, v));
        EXPECT_NEAR(v[0], c.x, 1e-5f) << c.time;
        EXPECT_NEAR(v[1], c.y, 1e-5f) << c.time;
    }
}

TEST(CurveTimelineTest, SteppedKeyHoldsUntilTheNext) {
    CurveTimeline timeline = twoChannelTimeline();
    timeline.setStepped(1);
    float v[2];
    for (float t : {2.0f, 2.5f, 3.99f}) {
        ASSERT_TRUE(timeline.evaluate(t, v));
        EXPECT_EQ(v[0], 10) << t;
        EXPECT_EQ(v[1], 50) << t;
    }
    timeline.evaluate(4, v);
    EXPECT_EQ(v[0], 20);
}

TEST(CurveTimelineTest, NormalisedCurveMatchesItsAbsoluteForm) {
    CurveTimeline normalised = twoChannelTimeline(), absolute = twoChannelTimeline();
    // Fractions of the stretch apply to all channels at once. For x, (0.5, 0) becomes 2 + 0.5 * 2
    // = 3 s and the start value 10, and (1, 1) becomes 4 s and 20.
    normalised.setNormalisedBezier(1, 0.5f, 0, 1, 1);
    // Step 2..4 s: x 10..20, y 50..0.
    absolute.setBezier(1, 0, 3, 10, 4, 20);
    absolute.setBezier(1, 1, 3, 50, 4, 0);
    for (float t : {2.2f, 2.9f, 3.5f}) {
        float n[2], a[2];
        normalised.evaluate(t, n);
        absolute.evaluate(t, a);
        EXPECT_NEAR(n[0], a[0], 1e-4f) << t;
        EXPECT_NEAR(n[1], a[1], 1e-4f) << t;
        EXPECT_LT(n[0], 10 + (t - 2) * 5); // an ease-in lags behind the straight line
    }
}

TEST(CurveTimelineTest, ScalingGrowsValuesAndControlsAlike) {
    CurveTimeline timeline = twoChannelTimeline();
    // Controls are stored as absolute values, so scaling the keys alone would bend the curve
    // differently: the end value 10 becomes 20, and the control 4 has to become 8.
    timeline.setBezier(0, 0, 1.2f, 4, 1.8f, 6);
    timeline.setBezier(0, 1, 1.2f, 90, 1.8f, 60);
    float before[2], after[2];
    timeline.evaluate(1.4f, before);
    timeline.scaleValues(2);
    timeline.evaluate(1.4f, after);
    EXPECT_NEAR(after[0], before[0] * 2, 1e-4f);
    EXPECT_NEAR(after[1], before[1] * 2, 1e-4f);
}

TEST(CurveTimelineTest, CurveSolvedOnceStaysWithinATenthOfADegreeOfTheExactSolve) {
    // Eases of 90 degrees over 0.8 s, from gentle to steep: the precomputed steps against the
    // curve solved at each time.
    struct Case {
        float cx1, cy1, cx2, cy2;
    };
    // The last case has controls beyond both end values, so overshoot must survive the precomputed
    // steps too.
    const Case cases[] = {{0.2f, 0, 0.6f, 90}, {0.5f, 0, 0.5f, 90}, {0.05f, 0, 0.95f, 90}, {0.3f, 120, 0.5f, -30}};
    for (const Case& c : cases) {
        CurveTimeline timeline(1);
        const float from[] = {0}, to[] = {90};
        timeline.addKey(0, from);
        timeline.addKey(0.8f, to);
        timeline.setBezier(0, 0, c.cx1, c.cy1, c.cx2, c.cy2);
        for (int i = 0; i <= 80; ++i) {
            // With a single channel the address of one float serves as the output array.
            float t = 0.01f * static_cast<float>(i), v;
            ASSERT_TRUE(timeline.evaluate(t, &v));
            EXPECT_NEAR(v, bezierValueAt(t, 0, 0, c.cx1, c.cy1, c.cx2, c.cy2, 0.8f, 90), 0.1f)
                << "t=" << t << " cx1=" << c.cx1;
        }
    }
}

// Times must not run backwards or the search for a stretch would fail, so a late key is raised to
// the time before it. Both keys then stand at 2 s, and the one added last wins.
TEST(CurveTimelineTest, KeysOutOfOrderDoNotBreakTheSearch) {
    CurveTimeline timeline(1);
    const float a[] = {1}, b[] = {2};
    timeline.addKey(2, a);
    timeline.addKey(1, b); // moved up to 2 s
    float v;
    ASSERT_TRUE(timeline.evaluate(2, &v));
    EXPECT_EQ(v, 2);
}

} // namespace
} // namespace tb::test
