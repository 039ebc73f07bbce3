// The clothes shop as the hub opens it: tapped on the street, played by touches only, and back
// in the hub with its bag in the trolley.

#include <algorithm>
#include <iterator>

#include "game/bot/autoplay_bot.h"
#include "game/core/views.h"
#include "tests/game/activities/dressup/dressup_fixture.h"
#include "tests/support/hub_scenario.h"

using namespace dressup_test;

namespace {

class Dressup_Trip : public Hub_Scenario {
protected:
    void TearDown() override { Autoplay_Bot::get().stop(); }
};

TEST_F(Dressup_Trip, TheShopOpensFromTheStreetAndItsBagComesBackInTheTrolley) {
    Boot(3);
    Play_Opening();
    Open_Shop(views::kDressup);
    ASSERT_EQ(Running(), "Dressup_View");
    auto* view = dynamic_cast<Dressup_View*>(Running_Activity());
    ASSERT_NE(view, nullptr);

    h->tap(view->convertToWorldSpace(pickPoint(view, Dressup_View::Top, 10)));
    h->advance(2.8);
    ASSERT_TRUE(wornSlots(view).count("Top_10"));
    h->tap(view->convertToWorldSpace(view->Done_Button->getPosition()));
    ASSERT_TRUE(Advance_Until([this] { return Running() == "LevelScreen"; }, 8));
    h->advance(2.5);

    EXPECT_TRUE(Done_View[views::kDressup]);
    EXPECT_EQ(Selected_Level, views::kDressup);
    ASSERT_EQ(hub->Trolly_Slot_CNT, 1);
    EXPECT_EQ(hub->Trolly_Bag_Name[1], "CC_Dress_Bag.png");
}

TEST_F(Dressup_Trip, TheAutoplayBotDressesTheBabyInEveryCategoryAndFinishes) {
    Boot(3);
    Play_Opening();
    Open_Shop(views::kDressup);
    auto* view = dynamic_cast<Dressup_View*>(Running_Activity());
    ASSERT_NE(view, nullptr);
    Autoplay_Bot::get().start();
    // Read while the shop still runs; it is gone once the hub shows again.
    std::set<std::string> worn;
    int chosen[Dressup_View::kCategories + 1] = {};
    ASSERT_TRUE(Advance_Until(
        [&] {
            if (Running() != "Dressup_View") return Running() == "LevelScreen";
            worn = wornSlots(view);
            std::copy(std::begin(view->Chosen_Item), std::end(view->Chosen_Item), chosen);
            return false;
        },
        40));
    Autoplay_Bot::get().stop();
    EXPECT_TRUE(Done_View[views::kDressup]);
    for (int k = 1; k <= Dressup_View::kCategories; ++k)
        EXPECT_TRUE(worn.count(Dressup_View::Slot_Prefix(k) + std::to_string(chosen[k])))
            << "nothing of category " << k << " was put on";
}

} // namespace
