/*
 * Turns a view number into the matching activity's scene, which the hub pushes over itself. Food
 * packing has its own function because it belongs to no shop view and so has no number to switch
 * on.
 */
#include "game/hub/activity_scenes.h"

#include "game/activities/burger/burger_view.h"
#include "game/activities/candy/candy_collect_view.h"
#include "game/activities/checkout/cash_counter.h"
#include "game/activities/dressup/dressup_view.h"
#include "game/activities/food_packing/food_packing_view.h"
#include "game/activities/pizza/pizza_making.h"
#include "game/activities/toy_machine/toy_collect_view.h"
#include "game/activities/vegetables/food_collect_view.h"

tb::Scene* Create_View_Scene(int view) {
    switch (view) {
    case 1: return Candy_Collect_View::createScene();
    case 2: return Toy_Collect_View::createScene();
    case 3: return Food_Collect_View::createScene();
    case 4: return Burger_View::createScene();
    case 5: return Pizza_Making::createScene();
    case 6: return Dressup_View::createScene();
    case 8: return Cash_Counter::createScene();
    // The hub's 0 and the unused 7 land here; Open_Shop then pushes nothing.
    default: return nullptr;
    }
}

tb::Scene* Create_FoodPacking_Scene() { return FoodPacking_View::createScene(); }
