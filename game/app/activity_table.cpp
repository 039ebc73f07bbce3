/*
 * Pairs what the lower layers need to open an activity's scene with the maker of the bot strategy
 * that plays it, and hands out both halves at start-up. One walk over the table registers each bot
 * maker under its layer class name and gathers the links, which then go down together in a single
 * call. The class name must match what the running scene reports as its className(), since
 * Bot_Strategy::forScene looks the maker up by that string.
 */
#include "game/app/activity_table.h"

#include "game/activities/burger/burger_view.h"
#include "game/activities/candy/candy_collect_view.h"
#include "game/activities/checkout/cash_counter.h"
#include "game/activities/dressup/dressup_view.h"
#include "game/activities/food_packing/food_packing_view.h"
#include "game/activities/pizza/pizza_making.h"
#include "game/activities/toy_machine/toy_collect_view.h"
#include "game/activities/truck/truck_view.h"
#include "game/activities/vegetables/food_collect_view.h"
#include "game/core/views.h"

// clang-format off
const Activity_Row kActivityTable[] = {
    // view               layer class           analytics name       scene                            bot
    {{views::kCandy,      "Candy_Collect_View", "Candy_View",        Candy_Collect_View::createScene}, Make_Candy_Strategy},
    {{views::kToyMachine, "Toy_Collect_View",   "ToyCollect_View",   Toy_Collect_View::createScene},   Make_Toy_Machine_Strategy},
    {{views::kVegetables, "Food_Collect_View",  "Food_Collect_View", Food_Collect_View::createScene},  Make_Vegetables_Strategy},
    {{views::kBurger,     "Burger_View",        "Burger_View",       Burger_View::createScene},        Make_Burger_Strategy},
    {{views::kPizza,      "Pizza_Making",       "Pizza_View",        Pizza_Making::createScene},       Make_Pizza_Strategy},
    {{views::kDressup,    "Dressup_View",       "Dressup_View",      Dressup_View::createScene},       Make_Dressup_Strategy},
    {{views::kCheckout,   "Cash_Counter",       "CashCounter_View",  Cash_Counter::createScene},       Make_Checkout_Strategy},
    // Reached through the truck at the mall doors; being no views, they log their own names.
    {{views::kHub,        "FoodPacking_View",   nullptr,             FoodPacking_View::createScene},   Make_Food_Packing_Strategy},
    {{views::kHub,        "Truck_View",         nullptr,             Truck_View::createScene},         Make_Truck_Strategy},
};
// clang-format on
const int kActivityCount = int(std::size(kActivityTable));

// The class name is the key here, not the view: two rows share views::kHub.
void Link_Activity_Table() {
    std::vector<Activity_Link> links;
    for (const Activity_Row& row : kActivityTable) {
        // Copied, because the table is const; the copies are moved on below.
        links.push_back(row.Link);
        // Linking a class again replaces its maker.
        Bot_Strategy::link(row.Link.Scene_Class, row.Bot);
    }
    Link_Activities(std::move(links));
}
