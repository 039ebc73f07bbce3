/*
 * Feeds screen sizes to Compute_Screen_Metrics and compares the globals it sets with worked values
 * for equal, wider and narrower proportions.
 */
#include <gtest/gtest.h>

#include "game/core/screen_metrics.h"

namespace {

TEST(ScreenMetrics, ScalesAndGapsForTheScreensWeSupport) {
    struct Case {
        float w, h;
        float scaleX, scaleY, gapW, gapH;
    };
    // Gaps are in design units, per side. At 1280x640 the 640 design height spans 1280 units of
    // width: (1280 - 1136) / 2 = 72, and 1136 / 1280 = 0.8875. At 1024x768 the 1136 width spans
    // 852 of height: (852 - 640) / 2 = 106, and 640 / 852 = 0.751174.
    const Case cases[] = {
        {1136, 640, 1, 1, 0, 0},                  // design proportions: nothing to correct
        {2272, 1280, 1, 1, 0, 0},                 // same proportions, more pixels
        {1280, 640, 0.8875f, 1, 72, 0},           // 2:1, wider: gaps left and right
        {1024, 768, 1, 0.751174f, 0, 106.0f},     // 4:3, narrower: gaps above and below
        {2340, 1080, 0.819231f, 1, 125.3333f, 0}, // 19.5:9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Compute_Screen_Metrics(c.w, c.h);
        EXPECT_EQ(Device_SIZE.width, c.w);
        EXPECT_EQ(Device_SIZE.height, c.h);
        EXPECT_NEAR(Max_ScaleX, c.scaleX, 1e-4);
        EXPECT_NEAR(Max_ScaleY, c.scaleY, 1e-4);
        EXPECT_NEAR(Max_Gap_WIDTH, c.gapW, 1e-2);
        EXPECT_NEAR(Max_Gap_HEIGHT, c.gapH, 1e-2);
        EXPECT_TRUE(Max_ScaleX == 1.0f || Max_ScaleY == 1.0f) << "at most one axis is corrected";
    }
}

} // namespace
