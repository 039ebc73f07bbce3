// The checkout on screens of several shapes, with and without a banner: the counter keeps its
// proportions (the screen's own squash stays in its vertical scale) and a banner takes its share
// of the screen's height, never the whole of it.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/key_value_store.h"
#include "engine/scene/scene.h"
#include "game/activities/checkout/cash_counter.h"
#include "game/bridge/bridge_settings.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "tests/support/case_names.h"
#include "tests/support/game_harness.h"
#include "tests/support/harness.h"

namespace {

struct Screen_Case {
    const char* name;
    int width, height;
    const char* banner; // pixels, as the Android side reports them
    float bannerShare;  // of the screen's height
};
void PrintTo(const Screen_Case& c, std::ostream* out) { *out << c.name; }

class CheckoutScreens : public ::testing::TestWithParam<Screen_Case> {};

TEST_P(CheckoutScreens, TheCounterKeepsItsShapeAndLeavesTheBannerItsShare) {
    const Screen_Case& c = GetParam();
    tb::test::GameHarness harness(2, c.width, c.height);
    tb::KeyValueStore::get().setString(bridge_settings::kBannerHeightKey, c.banner);
    Done_View[views::kBurger] = true;
    auto* counter = harness.pushActivity<Cash_Counter>(views::kCheckout);
    ASSERT_NE(counter, nullptr);
    harness.step(2);

    const float room = 1 - c.bannerShare;
    EXPECT_NEAR(counter->getScaleY(), Max_ScaleY * room, 1e-4);
    EXPECT_FLOAT_EQ(counter->getScaleX(), Max_ScaleX);

    // The scanner as drawn, in screen pixels: its picture's proportions squashed by the
    // banner's share only.
    const tb::Rect box = counter->Scanner->getBoundingBox();
    const tb::Vec2 a = counter->convertToWorldSpace(box.origin);
    const tb::Vec2 b = counter->convertToWorldSpace({box.maxX(), box.maxY()});
    const float across = (b.x - a.x) * float(c.width) / 1136, up = (b.y - a.y) * float(c.height) / 640;
    ASSERT_GT(up, 0) << "the counter is drawn upside down";
    const tb::Size picture = counter->Scanner->getContentSize();
    EXPECT_NEAR(across / up, picture.width / picture.height / room, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Screens, CheckoutScreens,
                         ::testing::Values(Screen_Case{"4_to_3", 1024, 768, "0", 0},
                                           Screen_Case{"16_to_9", 1280, 720, "0", 0},
                                           Screen_Case{"2_to_1", 1280, 640, "0", 0},
                                           Screen_Case{"16_to_9_with_a_banner", 1280, 720, "64", 64.0f / 720},
                                           Screen_Case{"4_to_3_with_a_banner", 1024, 768, "100", 100.0f / 768},
                                           // Reported taller than the design height: the counter keeps half the screen.
                                           Screen_Case{"16_to_9_with_a_huge_banner", 1280, 720, "700", 0.5f}),
                         tb::test::ownName);

} // namespace
