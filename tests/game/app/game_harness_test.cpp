// The game harness starts every test from a new game: what an earlier test left in the game's
// globals is back at its start value, and an activity is pushed the way a shop tap opens it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "game/activities/burger/burger_view.h"
#include "game/bridge/ad_timing.h"
#include "game/shell/main_screen.h"
#include "tests/support/game_harness.h"

namespace {

TEST(GameHarness, WhatAnEarlierTestLeftIsBackAtItsStartValue) {
    {
        tb::test::GameHarness earlier(1, 1024, 768);
        earlier.pushActivity(views::kBurger);
        earlier.step();
        ASSERT_NE(BV_STN, nullptr);
        Done_View[views::kBurger] = true;
        CheckList_Tag[2] = views::kPizza;
        PopupOpen = Enter_View = true;
        Direction = 4;
        Trolly_No = 3;
        Full_Ad_CNT = 99;
        Full_Ad_Delay = 5;
    }
    tb::test::GameHarness harness;
    EXPECT_EQ(Selected_Level, 1);
    EXPECT_FALSE(Done_View[views::kBurger]);
    EXPECT_EQ(CheckList_Tag[2], 0);
    EXPECT_FALSE(PopupOpen);
    EXPECT_FALSE(Enter_View);
    EXPECT_EQ(Direction, 1);
    EXPECT_EQ(Trolly_No, 1);
    EXPECT_EQ(Full_Ad_CNT, 0);
    EXPECT_EQ(Full_Ad_Delay, 120);
    EXPECT_EQ(BV_STN, nullptr) << "a panel of a scene that is gone";
    EXPECT_EQ(BV_Hand, nullptr);
    // The metrics are this screen's, not the earlier 4:3 one's.
    EXPECT_FLOAT_EQ(Max_Gap_HEIGHT, 0);
    EXPECT_TRUE(harness.trace().empty());
}

TEST(GameHarness, PushesAShopOverAStandInForTheHub) {
    tb::test::GameHarness harness;
    auto* burger = harness.pushActivity<Burger_View>(views::kBurger, 1.0f);
    ASSERT_NE(burger, nullptr);
    EXPECT_EQ(Selected_Level, views::kBurger);
    ASSERT_NE(harness.standIn(), nullptr);
    harness.advance(1.1);
    EXPECT_EQ(harness.scene(), burger->getParent());
    tb::Director::get().popScene();
    harness.step();
    EXPECT_EQ(harness.scene(), harness.standIn());
}

TEST(GameHarness, PushesAnActivityThatIsNoViewOverTheRunningScene) {
    tb::test::GameHarness harness;
    tb::Scene* title = MainScreen::createScene();
    harness.run(title);
    ASSERT_NE(harness.pushActivity("FoodPacking_View"), nullptr);
    // No shop opened it: Selected_Level is the hub's, as after the truck tap.
    EXPECT_EQ(Selected_Level, views::kHub);
    EXPECT_EQ(harness.standIn(), nullptr);
    harness.step();
    tb::Director::get().popScene();
    harness.step();
    EXPECT_EQ(harness.scene(), title);
}

TEST(GameHarness, AViewWithoutAnActivityFailsTheTest) {
    tb::test::GameHarness harness;
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(harness.pushActivity(7), nullptr), "view 7 opens no activity");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(harness.pushActivity("LevelScreen"), nullptr), "no activity");
    EXPECT_NONFATAL_FAILURE(harness.pushActivity<Burger_View>(views::kCandy), "another class");
}

} // namespace
