// Food packing as the street opens it: through the parked truck while the mall doors stand
// open, played by touches only, then the truck drive above the same hub; or left through the
// exit popup for the title scene.

#include <optional>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/shell/setting_panel.h"
#include "tests/game/activities/food_packing/packing_player.h"
#include "tests/support/case_names.h"
#include "tests/support/hub_scenario.h"

using namespace tb;

namespace {

class Packing_Trip : public Hub_Scenario {
protected:
    bool Truck_Parked() const { return hub->Truck->getTag() == 1; }

    // Opens the doors while the truck stands in front of them and taps it.
    void Open_Food_Packing() {
        ASSERT_TRUE(Advance_Until([this] { return Truck_Parked() && !hub->Doors_Open; }, 20));
        Scroll_To(hub->Door[1]);
        h->tap(World_Centre(hub->Door[1]));
        h->advance(1);
        ASSERT_TRUE(hub->Doors_Open);
        Scroll_To(hub->Truck);
        h->tap(World_Centre(hub->Truck));
        ASSERT_TRUE(Advance_Until([this] { return Running() == "FoodPacking_View"; }, 3));
        player.emplace(*h);
        player->packing = dynamic_cast<FoodPacking_View*>(Running_Activity());
        ASSERT_NE(player->packing, nullptr);
    }

    std::optional<Packing_Player> player;
};

struct Shape {
    const char* name;
    int width, height;
};

class Packing_Trip_On : public Packing_Trip, public ::testing::WithParamInterface<Shape> {};

TEST_P(Packing_Trip_On, TheTruckOpensFoodPackingWhichHandsOverToTheTruckDriveAboveTheSameHub) {
    Boot(4, GetParam().width, GetParam().height);
    Play_Opening();
    Open_Food_Packing();
    EXPECT_EQ(Selected_Level, views::kHub);
    EXPECT_EQ(Director::get().sceneStackSize(), 2u);
    // The fade lets in the input that the truck tap switched off.
    h->advance(1.2);
    EXPECT_TRUE(EventDispatcher::get().isEnabled());

    for (int done = 0; done < FoodPacking_View::kPackings; ++done)
        ASSERT_NE(player->packOne(), 0) << "packing " << done + 1;
    ASSERT_TRUE(Advance_Until([this] { return Running() == "Truck_View"; }, 4));
    EXPECT_EQ(Director::get().sceneStackSize(), 2u);
    EXPECT_EQ(Selected_Level, views::kHub);
    EXPECT_EQ(hub->Trolly_Slot_CNT, 0);
    for (const auto& missing : h->trace("missing_asset")) ADD_FAILURE() << "missing asset: " << missing.dump();
}

INSTANTIATE_TEST_SUITE_P(Shapes, Packing_Trip_On,
                         ::testing::Values(Shape{"design", 1136, 640}, Shape{"4x3", 1024, 768},
                                           Shape{"19x9", 1560, 720}),
                         tb::test::ownName);

TEST_F(Packing_Trip, ConfirmingTheExitPopupLeavesForTheTitleScene) {
    Boot(4);
    Play_Opening();
    Open_Food_Packing();
    h->advance(1.2);
    h->key();
    h->advance(1);
    ASSERT_TRUE(PopupOpen);
    h->tap(World_Centre(FPV_STN->Exit_Yes));
    ASSERT_TRUE(Advance_Until([this] { return Running() == "MainScreen"; }, 3));
    // The hub under it goes too.
    EXPECT_EQ(Director::get().sceneStackSize(), 1u);
}

} // namespace
