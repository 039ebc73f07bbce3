#include "game/hub/activity_scenes.h"

#include "game/activities/dressup/dressup_view.h"
#include "game/activities/pizza/pizza_making.h"
#include "game/activities/vegetables/food_collect_view.h"
#include "game/hub/stand_in_activity.h"

tb::Scene* Create_View_Scene(int view) {
    switch (view) {
    case 3: return Food_Collect_View::createScene();
    case 5: return Pizza_Making::createScene();
    case 6: return Dressup_View::createScene();
    case 1: // Candy_Collect_View
    case 2: // Toy_Collect_View
    case 4: // Burger_View
    case 8: // Cash_Counter
        return Stand_In_Activity::createScene(view);
    default: return nullptr;
    }
}

// FoodPacking_View
tb::Scene* Create_FoodPacking_Scene() { return Stand_In_Activity::createScene(0); }
