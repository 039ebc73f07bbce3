/*
 * Prepares the game for one test and puts activities on screen. Construction runs from the engine
 * harness through resetGame() to the screen metrics and settings, and ends with an emptied trace.
 * Both pushActivity() overloads look up an Activity_Link, set Selected_Level and hand over to
 * push(), which builds the scene and returns its layer. A failed lookup or build is reported to
 * GoogleTest and yields nullptr, so callers must check the pointer.
 */
#include "tests/support/game_harness.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/base/trace.h"
#include "engine/io/key_value_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/activities/burger/burger_view.h"
#include "game/activities/candy/candy_collect_view.h"
#include "game/activities/checkout/cash_counter.h"
#include "game/activities/dressup/dressup_view.h"
#include "game/activities/food_packing/food_packing_view.h"
#include "game/activities/pizza/pizza_making.h"
#include "game/activities/toy_machine/toy_collect_view.h"
#include "game/activities/truck/truck_view.h"
#include "game/activities/vegetables/food_collect_view.h"
#include "game/bot/bot_strategy.h"
#include "game/bridge/ad_timing.h"
#include "game/core/activity_links.h"
#include "game/core/screen_metrics.h"
#include "game/core/settings_keys.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/hub/level_screen.h"
#include "game/physics/gb2_shape_cache.h"
#include "game/physics/physics_shape_cache.h"
#include "game/shell/main_screen.h"

namespace tb::test {

void resetGame() {
    Selected_Level = 1;
    std::fill(std::begin(Done_View), std::end(Done_View), false);
    std::fill(std::begin(SHOP_ITEM_PRICE), std::end(SHOP_ITEM_PRICE), 0);
    std::fill(std::begin(CheckList_Tag), std::end(CheckList_Tag), 0);
    Total_Checklist_View = 0;
    Enter_View = false;
    PopupOpen = false;
    Trolly_No = 1;
    Direction = 1;
    Item_Scale = 0.6f;

    Full_Ad_Delay = Banner_Ad_Delay = 120;
    Full_Ad_CNT = Banner_Ad_CNT = 0;

    // The scenes they pointed into are gone with the engine's state.
    MS_STN = nullptr;
    Lvl_Stn = nullptr;
    Lvl_Hnd = nullptr;
    for (Setting_Panel** panel :
         {&BV_STN, &CCV_STN, &CC_STN, &Dressup_STN, &FPV_STN, &FCV_STN, &PM_STN, &TCV_STN, &TRV_STN})
        *panel = nullptr;
    for (Hand_Indication** hand :
         {&BV_Hand, &CCV_Hand, &CC_Hand, &Dressup_Hand, &FPV_Hand, &FCV_Hand, &PM_Hand, &TCV_Hand, &TRV_Hand})
        *hand = nullptr;
    Pixel_Detect = nullptr;

    Bot_Forget_Trip();
    GB2ShapeCache::sharedGB2ShapeCache()->reset();
    PhysicsShapeCache::getInstance()->removeAllShapes();
}

GameHarness::GameHarness(uint64_t seed, int width, int height) : Harness(seed, width, height) {
    resetGame();
    Compute_Screen_Metrics(float(width), float(height));
    // The base constructor has already replaced the store with an empty one, so these settings
    // must be written after it.
    KeyValueStore& store = KeyValueStore::get();
    store.setBool(settings::kSoundOn, true);
    store.setBool(settings::kMusicOn, true);
    // Last, so that a test's trace holds nothing recorded by the set-up above.
    Trace::get().clear();
}

Activity_Frame* GameHarness::pushActivity(int view, float fade) {
    const Activity_Link* activity = Activity_Of_View(view);
    if (!activity) {
        fail("pushActivity: view " + std::to_string(view) + " opens no activity");
        return nullptr;
    }
    // Set before the scene is built, so that code run by Create_Scene() already sees the new
    // level.
    Selected_Level = view;
    return push(*activity, fade);
}

Activity_Frame* GameHarness::pushActivity(const std::string& sceneClass, float fade) {
    const Activity_Link* activity = Activity_Of_Class(sceneClass);
    if (!activity) {
        fail("pushActivity: no activity's layer is of class " + sceneClass);
        return nullptr;
    }
    Selected_Level = activity->View;
    return push(*activity, fade);
}

Activity_Frame* GameHarness::push(const Activity_Link& activity, float fade) {
    if (!scene()) {
        standIn_ = Scene::create();
        run(standIn_);
    }
    Scene* built = activity.Create_Scene();
    // The scene is pushed before its layer is checked, so after a failed build it is still on the
    // director's stack.
    Director::get().pushScene(built, fade);
    // The layer is the scene's first child; no children, or a first child of another type, gives
    // nullptr.
    auto* layer = built->getChildren().empty() ? nullptr : dynamic_cast<Activity_Frame*>(built->getChildren().front());
    if (!layer) fail(std::string("pushActivity: the build of ") + activity.Scene_Class + " failed (see the log)");
    return layer;
}

// ADD_FAILURE() marks the test as failed without leaving the function, so callers still return
// their nullptr and the test runs on.
void GameHarness::fail(const std::string& what) const { ADD_FAILURE() << what; }

} // namespace tb::test
