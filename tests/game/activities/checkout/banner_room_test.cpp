// The checkout's room beside a banner, from the bridge's answer: the banner's share of the
// screen in pixels over pixels, never below half the height.

#include <gtest/gtest.h>

#include "game/activities/checkout/banner_room.h"

namespace {

struct Case {
    const char* what;
    float bannerPixels, screenPixels, room;
};

TEST(BannerRoom, IsTheShareOfTheScreenTheBannerLeaves) {
    const Case cases[] = {
        {"no banner", 0, 640, 1},
        {"64 on a 640 screen", 64, 640, 0.9f},
        {"64 on a 720 screen", 64, 720, 1 - 64.0f / 720},
        {"100 on a 1536 screen", 100, 1536, 1 - 100.0f / 1536},
        {"a third of the screen", 360, 1080, 2.0f / 3},
        {"as tall as the design height", 640, 720, kLeastBannerRoom},
        {"taller than the screen", 2000, 1080, kLeastBannerRoom},
    };
    for (const Case& c : cases) {
        // The bridge's answer divides the banner's pixels by the 640 design units.
        const float scaleMyView = 1 - c.bannerPixels / 640;
        EXPECT_NEAR(Banner_Room(scaleMyView, 640, c.screenPixels), c.room, 1e-5) << c.what;
    }
}

TEST(BannerRoom, AnAnswerAboveOneOrNoScreenLeavesTheWholeHeight) {
    EXPECT_FLOAT_EQ(Banner_Room(1.2f, 640, 720), 1);
    EXPECT_FLOAT_EQ(Banner_Room(0.9f, 640, 0), 1);
}

} // namespace
