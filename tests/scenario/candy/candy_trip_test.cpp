// The candy shop reached from the street as on a real trip: the hub opens it for its sign, the
// child plays it by taps, and the candy bag lands in the trolley.

#include "game/activities/candy/candy_collect_view.h"
#include "game/core/trip_state.h"
#include "tests/scenario/candy/candy_fixture.h"
#include "tests/scenario/hub/hub_fixture.h"

namespace {

constexpr int kCandyView = 1;

TEST_F(Hub_Scenario, TheCandySignOpensTheMachineAndItsBagGoesIntoTheTrolley) {
    Boot(4);
    Play_Opening();
    Open_Shop(kCandyView);
    auto* candy = dynamic_cast<Candy_Collect_View*>(Running_Activity());
    ASSERT_NE(candy, nullptr) << Running();

    const int taps = playByTaps(*h, candy);
    ASSERT_EQ(candy->Remaining_Candy, 0) << "after " << taps << " taps";
    ASSERT_TRUE(Advance_Until([this] { return Running() == "LevelScreen"; }, 9));
    h->advance(2.5);
    EXPECT_TRUE(Done_View[kCandyView]);
    EXPECT_EQ(hub->Trolly_Slot_CNT, 1);
    EXPECT_EQ(hub->Trolly_Bag_Name[1], "CC_SHOP_Item_1_1.png");
}

} // namespace
