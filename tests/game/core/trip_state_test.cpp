/*
 * Checks which trip globals Reset_Data clears, which it keeps and how long a list it draws, then
 * the starting values of two others.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/random.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"

namespace {

TEST(TripState, ResetClearsTheTripAndDrawsAListOfThreeToSixShops) {
    tb::Random::get().seed(11);
    std::set<int> drawn;
    for (int trip = 0; trip < 200; ++trip) {
        // Everything is dirtied before each reset, so values left over from the previous pass
        // cannot satisfy the checks.
        for (int v = 1; v <= 8; ++v) Done_View[v] = true;
        Selected_Level = views::kPizza;
        Enter_View = true;
        CheckList_Tag[1] = 3;
        SHOP_ITEM_PRICE[1] = 9;
        Reset_Data();
        for (int v = 1; v <= 8; ++v) ASSERT_FALSE(Done_View[v]);
        EXPECT_EQ(Selected_Level, views::kHub);
        EXPECT_FALSE(Enter_View);
        // The total runs one above the number of shops: three to six shops give 4 to 7.
        ASSERT_GE(Total_Checklist_View, 4);
        ASSERT_LE(Total_Checklist_View, 7);
        drawn.insert(Total_Checklist_View);
        // What the reset leaves alone.
        EXPECT_EQ(CheckList_Tag[1], 3);
        EXPECT_EQ(SHOP_ITEM_PRICE[1], 9);
    }
    // With 200 draws from a fixed seed, a length missing here means it is not being drawn.
    EXPECT_EQ(drawn, (std::set<int>{4, 5, 6, 7}));
}

TEST(TripState, FixedGlobalsStartAsTheGameExpects) {
    EXPECT_FLOAT_EQ(Item_Scale, 0.6f);
    EXPECT_EQ(Trolly_No, 1);
}

} // namespace
