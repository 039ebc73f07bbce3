// The invariant checker: each rule, broken on purpose in a running game, is traced once as a
// violation when (and only when) it has been broken for as long as the rule allows.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/app_delegate.h"
#include "game/core/trip_state.h"
#include "game/monkey/invariant_checker.h"
#include "game/monkey/play_session.h"
#include "game/shell/main_screen.h"
#include "game/shell/setting_panel.h"
#include "tests/support/game_harness.h"

namespace {

using tb::test::Harness;

struct Broken_Rule {
    const char* rule;
    // Breaks the rule in the running title scene.
    std::function<void(Harness&)> breakIt;
    // Seconds the rule may stay broken before it counts.
    double allowed;
};

class InvariantCheckerTest : public ::testing::TestWithParam<Broken_Rule> {
protected:
    void SetUp() override {
        harness = std::make_unique<tb::test::GameHarness>(4);
        harness->options().checkInvariants = true;
        harness->boot([](const tb::RunOptions& options) {
            static AppDelegate app;
            app.applicationDidFinishLaunching();
            Start_Play_Session(options);
        });
        // The loading screen hands over to the title at 6 s, whose own lock ends 2 s later.
        harness->advance(8.5);
        ASSERT_EQ(harness->scene()->className(), "MainScreen");
        ASSERT_TRUE(tb::EventDispatcher::get().isEnabled());
    }
    void TearDown() override {
        Stop_Play_Session();
        tb::EventDispatcher::get().setEnabled(true);
    }
    size_t violations(const std::string& rule) const {
        size_t n = 0;
        for (const auto& record : harness->trace("violation")) n += record.value("rule", "") == rule;
        return n;
    }
    std::unique_ptr<tb::test::GameHarness> harness;
};

TEST_P(InvariantCheckerTest, IsTracedOnceWhenBrokenLongerThanAllowed) {
    const Broken_Rule& c = GetParam();
    EXPECT_TRUE(harness->trace("violation").empty()) << harness->trace("violation").front().dump();
    c.breakIt(*harness);
    harness->advance(c.allowed - 0.1);
    EXPECT_EQ(violations(c.rule), 0u) << "counted before its time";
    EXPECT_EQ(Invariant_Checker::get().violations(), 0);
    harness->advance(2);
    EXPECT_EQ(violations(c.rule), 1u);
    EXPECT_EQ(Play_Session_Status(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, InvariantCheckerTest,
    ::testing::Values(
        Broken_Rule{"popup_flag_without_popup", [](Harness&) { PopupOpen = true; }, Invariant_Checker::kFlagGrace},
        Broken_Rule{"input_off", [](Harness&) { tb::EventDispatcher::get().setEnabled(false); },
                    Invariant_Checker::kInputOffLimit},
        Broken_Rule{"popup_without_flag", [](Harness&) { MS_STN->Exit_Popup->setScale(1); },
                    Invariant_Checker::kDeadPopupGrace},
        Broken_Rule{"two_popups",
                    [](Harness&) {
                        MS_STN->Setting_Popup->setScale(1);
                        MS_STN->Exit_Popup->setScale(1);
                    },
                    0.1},
        Broken_Rule{"scene_stack",
                    [](Harness& harness) {
                        // Each from the scene then on top: a covered scene's change would be dropped.
                        tb::Director::get().pushScene(MainScreen::createScene());
                        harness.step();
                        tb::Director::get().pushScene(MainScreen::createScene());
                    },
                    0.1},
        Broken_Rule{"unknown_scene", [](Harness&) { tb::Director::get().replaceScene(tb::Scene::create()); }, 0.1}),
    [](const ::testing::TestParamInfo<Broken_Rule>& rule) { return std::string(rule.param.rule); });

TEST_F(InvariantCheckerTest, AnEndOfTheApplicationOutsideTheTitleIsAViolation) {
    tb::Director::get().replaceScene(tb::Scene::create());
    harness->step(2);
    tb::Director::get().popScene(); // the last scene: the application ends
    harness->step();
    ASSERT_TRUE(tb::Director::get().hasEnded());
    tb::Director::get().reset(); // as the program does when its loop stops
    EXPECT_EQ(violations("game_ended"), 1u);
}

TEST_F(InvariantCheckerTest, QuittingFromTheTitleIsNoViolation) {
    tb::Director::get().popScene();
    harness->step();
    ASSERT_TRUE(tb::Director::get().hasEnded());
    tb::Director::get().reset();
    EXPECT_EQ(violations("game_ended"), 0u);
    EXPECT_EQ(Play_Session_Status(), 0);
}

} // namespace
