// The pizza as the hub opens it: the shop sign of view 5 pushes it over the street, and the
// box it ends with comes back as the pizza bag in the trolley.

#include "game/core/views.h"
#include "tests/game/activities/pizza/pizza_player.h"
#include "tests/support/hub_scenario.h"

class Pizza_From_Hub : public Hub_Scenario, public Pizza_Player {};

TEST_F(Pizza_From_Hub, PizzaShopOpensThePizzaAndItsEndPutsThePizzaBagInTheTrolley) {
    Boot(1);
    Play_Opening();
    Scroll_To(hub->Shop_Button[views::kPizza]);
    h->tap(World_Centre(hub->Shop_Button[views::kPizza]));
    ASSERT_EQ(Selected_Level, views::kPizza);
    ASSERT_TRUE(Advance_Until([this] { return Running() == "Pizza_Making"; }, 2));
    screen = h.get();
    pizza = dynamic_cast<Pizza_Making*>(h->scene()->getChildren().front());
    ASSERT_NE(pizza, nullptr);
    h->advance(1.0); // the rest of the fade

    playUntil(Pizza_Making::kLastStep);
    ASSERT_TRUE(Advance_Until([this] { return Running() == "LevelScreen"; }, 12));
    ASSERT_TRUE(Advance_Until([this] { return hub->Trolly_Slot_CNT == 1; }, 3));
    EXPECT_TRUE(Done_View[views::kPizza]);
    EXPECT_EQ(hub->Trolly_Bag_Name[1], "CC_SHOP_Item_5_1.png");
}
