// The game from its start-up: the loading screen hands over to the title scene 6 s after its
// build with the bar full, and reads the two ad delays on the way.

#include "engine/io/key_value_store.h"
#include "game/app/app_delegate.h"
#include "game/bridge/ad_timing.h"
#include "game/bridge/bridge_settings.h"
#include "game/shell/loading_screen.h"
#include "game/shell/main_screen.h"
#include "tests/game/shell/shell_fixture.h"
#include "tests/support/case_names.h"

namespace {

class LoadingScreenScenario : public ShellScenario {
protected:
    void boot() {
        harness.boot([](const tb::RunOptions&) {
            static AppDelegate app;
            app.applicationDidFinishLaunching();
        });
        loading = dynamic_cast<Loading_Screen*>(harness.scene()->getChildren().front());
        ASSERT_NE(loading, nullptr);
    }
    Loading_Screen* loading = nullptr;
};

TEST_F(LoadingScreenScenario, HandsOverToTheTitleSixSecondsAfterItsBuildWithTheBarFull) {
    boot();
    harness.tap({568, 220}); // touches do not hurry it
    harness.advance(Loading_Screen::kHandOverDelay - 1.0 / 60);
    EXPECT_EQ(runningClass(), "Loading_Screen");
    EXPECT_LT(loading->Load_Bar->getPercentage(), 100);

    // The loading screen stays alive through the fade, so its bar can be read at the hand-over.
    harness.step();
    ASSERT_EQ(scenes("replace").size(), 1u);
    EXPECT_EQ(scenes("replace").front().value("class", ""), "MainScreen");
    EXPECT_NEAR(scenes("replace").front().value("t", 0.0), 6.0, 1e-3);
    EXPECT_FLOAT_EQ(loading->Load_Bar->getPercentage(), 100);
    const tb::Size back = loading->Load_Bar_Back->getContentSize();
    EXPECT_NEAR(loading->Load_Marker->getPositionX(), back.width, 1e-3);
    EXPECT_TRUE(tb::Director::get().isInTransition());
    harness.advance(1.0);
    EXPECT_FALSE(tb::Director::get().isInTransition());
    EXPECT_EQ(runningClass(), "MainScreen");
}

struct DelayCase {
    const char* fullText;
    const char* bannerText;
    float full, banner;
};
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.fullText << " / " << c.bannerText; }

class AdDelayTexts : public LoadingScreenScenario, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(AdDelayTexts, BecomeTheDelaysOnlyWhenTheyAreDecimalNumbers) {
    const DelayCase& c = GetParam();
    tb::KeyValueStore::get().setString(bridge_settings::kFullAdDelayKey, c.fullText);
    tb::KeyValueStore::get().setString(bridge_settings::kBannerAdDelayKey, c.bannerText);
    boot();
    harness.advance(Loading_Screen::kHandOverDelay - 1.0 / 60);
    EXPECT_FLOAT_EQ(Full_Ad_Delay, 120); // read at the hand-over, not before
    harness.step();
    EXPECT_FLOAT_EQ(Full_Ad_Delay, c.full);
    EXPECT_FLOAT_EQ(Banner_Ad_Delay, c.banner);
}

INSTANTIATE_TEST_SUITE_P(Texts, AdDelayTexts,
                         ::testing::Values(DelayCase{"45", "30.5", 45, 30.5f}, DelayCase{"abc", "60", 120, 60},
                                           DelayCase{"", "", 120, 120}, DelayCase{"12s", "7", 120, 7},
                                           DelayCase{"90", "nan", 90, 120}),
                         tb::test::printedName);

} // namespace
