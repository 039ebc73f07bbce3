// The candy shop reached from the street as on a real trip: the hub opens it for its sign, the
// child plays it by taps, and the candy bag lands in the trolley.

#include "game/activities/candy/candy_collect_view.h"
#include "game/bot/autoplay_bot.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "tests/game/activities/candy/candy_fixture.h"
#include "tests/support/hub_scenario.h"

namespace {

TEST_F(Hub_Scenario, TheCandySignOpensTheMachineAndItsBagGoesIntoTheTrolley) {
    Boot(4);
    Play_Opening();
    Open_Shop(views::kCandy);
    auto* candy = dynamic_cast<Candy_Collect_View*>(Running_Activity());
    ASSERT_NE(candy, nullptr) << Running();

    const int taps = playByTaps(*h, candy);
    ASSERT_EQ(candy->Remaining_Candy, 0) << "after " << taps << " taps";
    ASSERT_TRUE(Advance_Until([this] { return Running() == "LevelScreen"; }, 9));
    h->advance(2.5);
    EXPECT_TRUE(Done_View[views::kCandy]);
    EXPECT_EQ(hub->Trolly_Slot_CNT, 1);
    EXPECT_EQ(hub->Trolly_Bag_Name[1], "CC_SHOP_Item_1_1.png");
}

class Candy_Trip : public Hub_Scenario {
protected:
    void TearDown() override { Autoplay_Bot::get().stop(); }
};

TEST_F(Candy_Trip, TheAutoplayBotFillsTheGlassesUntilTheCounterIsOut) {
    Boot(6);
    Play_Opening();
    Open_Shop(views::kCandy);
    auto* candy = dynamic_cast<Candy_Collect_View*>(Running_Activity());
    ASSERT_NE(candy, nullptr);
    Autoplay_Bot::get().start();
    // Read while the shop still runs; it is gone once the hub shows again.
    int balls = 0;
    ASSERT_TRUE(Advance_Until(
        [&] {
            if (Running() != "Candy_Collect_View") return Running() == "LevelScreen";
            balls = candy->Ball_Count;
            return false;
        },
        150));
    Autoplay_Bot::get().stop();
    EXPECT_TRUE(Done_View[views::kCandy]);
    // Aimed taps: most of them end up counted.
    EXPECT_GE(balls, 50);
    EXPECT_LT(balls, 75);
}

} // namespace
