// What a child does at the awkward moments of a shop visit: the back key or the exit button just
// before the shop ends, "yes" followed at once by the exit button, the back key during the
// settings button's pulse, home. Whatever happened, the popup goes with the scene that opened it
// and the street takes the next shop tap.

#include <string>
#include <vector>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "game/activities/food_packing/food_packing_view.h"
#include "game/bridge/ad_timing.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/shell/main_screen.h"
#include "game/shell/setting_panel.h"
#include "tests/support/hub_scenario.h"

using namespace tb;

namespace {

// One thing the child does while a shop is open; each ends back on the street.
enum class Way { Back_Key_Then_End, Exit_Button_Then_End, Yes_Then_Exit_Button, Back_Key_In_Settings_Pulse };

const char* nameOf(Way way) {
    switch (way) {
    case Way::Back_Key_Then_End: return "back key, then the shop's end";
    case Way::Exit_Button_Then_End: return "exit button, then the shop's end";
    case Way::Yes_Then_Exit_Button: return "yes, then the exit button at once";
    case Way::Back_Key_In_Settings_Pulse: return "back key during the settings pulse";
    }
    return "";
}

// The street with helpers for the moments these tests are about.
class Seam_Scenario : public Hub_Scenario {
protected:
    // The overlay panel of the running scene.
    Setting_Panel* Running_Panel() const {
        return dynamic_cast<Setting_Panel*>(
            h->findIf([](const Node& n) { return dynamic_cast<const Setting_Panel*>(&n) != nullptr; }));
    }
    // After a shop's bag: the list a listed shop opens 2 s later is closed by the child.
    void Settle_On_Street() {
        h->advance(4.8);
        if (hub->CheckList_Open) {
            h->tap({568, 40});
            h->advance(0.7);
        }
    }
    // Food packing over the street, as the parked truck opens it, ready for input.
    FoodPacking_View* Open_Food_Packing() {
        h->pushActivity("FoodPacking_View", 0);
        h->advance(1.6);
        return dynamic_cast<FoodPacking_View*>(Running_Activity());
    }
};

class Seams : public Seam_Scenario, public ::testing::WithParamInterface<int> {
protected:
    Setting_Panel* Shop_Panel() const { return Running_Panel(); }
    int Popups_Shown(const Setting_Panel* panel) const {
        return int(panel->Setting_Popup->getScaleX() > 0) + int(panel->Exit_Popup->getScaleX() > 0);
    }
    // The shop's own end, as its last step starts it, then the wait until the street is back.
    void End_Shop_And_Return() {
        Running_Activity()->View_Done();
        ASSERT_TRUE(Advance_Until([this] { return Running() == "LevelScreen"; }, 7));
    }

    void Act(Way way) {
        Setting_Panel* panel = Shop_Panel();
        ASSERT_NE(panel, nullptr);
        switch (way) {
        case Way::Back_Key_Then_End:
            h->key();
            h->advance(0.3);
            ASSERT_TRUE(PopupOpen);
            End_Shop_And_Return();
            break;
        case Way::Exit_Button_Then_End:
            h->tap(World_Centre(panel->Level_Button));
            h->advance(0.3);
            ASSERT_TRUE(PopupOpen);
            End_Shop_And_Return();
            break;
        case Way::Yes_Then_Exit_Button: {
            h->key();
            h->advance(0.8);
            h->tap(World_Centre(panel->Exit_Yes));
            const Vec2 exitButton = World_Centre(panel->Level_Button);
            h->advance(0.2);
            h->tap(exitButton);
            ASSERT_TRUE(Advance_Until([this] { return Running() == "LevelScreen"; }, 2));
            break;
        }
        case Way::Back_Key_In_Settings_Pulse:
            h->tap(World_Centre(panel->Setting_Button));
            h->advance(0.3);
            h->key();
            h->advance(1.0);
            EXPECT_EQ(Popups_Shown(panel), 1);
            ASSERT_TRUE(panel->Exit_Open);
            EXPECT_FALSE(panel->Setting_Open);
            h->tap(World_Centre(panel->Exit_No));
            h->advance(2.1);
            EXPECT_EQ(Popups_Shown(panel), 0);
            EXPECT_FALSE(PopupOpen);
            // The back key still answers.
            h->key();
            h->advance(0.8);
            EXPECT_TRUE(panel->Exit_Open);
            End_Shop_And_Return();
            break;
        }
    }
};

TEST_P(Seams, AfterEachAwkwardMomentTheStreetTakesTheNextShopTap) {
    const int view = GetParam();
    Boot(3);
    Play_Opening();
    for (Way way : {Way::Back_Key_Then_End, Way::Exit_Button_Then_End, Way::Yes_Then_Exit_Button,
                    Way::Back_Key_In_Settings_Pulse}) {
        SCOPED_TRACE(nameOf(way));
        // The tap proves the street answers after the previous way.
        Open_Shop(view);
        ASSERT_NE(Running_Activity(), nullptr);
        Act(way);
        Settle_On_Street();
        EXPECT_EQ(Running(), "LevelScreen");
        EXPECT_FALSE(PopupOpen);
        EXPECT_EQ(Director::get().sceneStackSize(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Shops, Seams, ::testing::Values(1, 2, 3, 4, 5, 6),
                         [](const auto& p) { return "view_" + std::to_string(p.param); });

// With an interstitial due the hub opens the shop without a fade; every shop still takes input
// from its entrance.
TEST_P(Seams, AShopOpenedBehindAnInterstitialTakesInput) {
    const int view = GetParam();
    Boot(3);
    Play_Opening();
    Full_Ad_CNT = Full_Ad_Delay;
    Scroll_To(hub->Shop_Button[view]);
    h->tap(World_Centre(hub->Shop_Button[view]));
    ASSERT_TRUE(Advance_Until([this] { return Running_Activity() != nullptr; }, 2));
    EXPECT_FALSE(Director::get().isInTransition()) << "opened without a fade";
    // At once, or when the shop's own short lock at its build ends (the dress-up's 1 s).
    EXPECT_TRUE(Advance_Until([] { return EventDispatcher::get().delivering(); }, 1.1));
    h->advance(3);
    EXPECT_TRUE(EventDispatcher::get().delivering());
}

// Home from a shop lands on the title, and the title keeps its own 2 s lock although the fade
// that brought it ends after 1 s.
TEST_F(Seam_Scenario, HomeFromAShopLandsOnTheTitleWhichTakesTapsFromTwoSeconds) {
    Boot(3);
    Play_Opening();
    Open_Shop(views::kBurger);
    Setting_Panel* panel = Running_Panel();
    ASSERT_NE(panel, nullptr);
    h->tap(World_Centre(panel->Setting_Button));
    h->advance(1.2);
    ASSERT_TRUE(panel->Setting_Open);
    h->tap(World_Centre(panel->Home_Button));
    ASSERT_TRUE(Advance_Until([this] { return Running() == "MainScreen"; }, 3));
    EXPECT_FALSE(PopupOpen);
    EXPECT_EQ(Director::get().sceneStackSize(), 1u);
    const double built = h->time();
    ASSERT_TRUE(Advance_Until([] { return !Director::get().isInTransition(); }, 2));
    EXPECT_LT(h->time() - built, MainScreen::kInputOffAtBuild);
    EXPECT_FALSE(EventDispatcher::get().delivering()) << "the fade's end let input in before 2 s";
    h->advance(MainScreen::kInputOffAtBuild - (h->time() - built) + 0.05);
    EXPECT_TRUE(EventDispatcher::get().delivering());
}

// "Yes" during food packing's hand-over to the truck drive: the title comes and stays, and the
// game does not end by itself.
TEST_F(Seam_Scenario, ExitDuringFoodPackingsHandOverLandsOnTheTitleForGood) {
    Boot(3);
    Play_Opening();
    FoodPacking_View* packing = Open_Food_Packing();
    ASSERT_NE(packing, nullptr);
    packing->View_Done(); // the hand-over to the drive is 2 s away
    h->advance(0.2);
    h->key();
    h->advance(0.8);
    Setting_Panel* panel = Running_Panel();
    ASSERT_TRUE(panel && panel->Exit_Open);
    h->tap(World_Centre(panel->Exit_Yes));
    h->advance(20);
    EXPECT_EQ(Running(), "MainScreen");
    EXPECT_EQ(Director::get().sceneStackSize(), 1u);
    EXPECT_FALSE(Director::get().hasEnded());
}

// The truck's way: the back key in food packing's last moments and in the drive's, each followed
// by the activity's end; the drive still comes, and the street answers afterwards.
TEST_F(Seam_Scenario, TheBackKeyBeforeTheEndsOfFoodPackingAndTheDriveLeavesTheStreetAnswering) {
    Boot(3);
    Play_Opening();
    ASSERT_NE(Open_Food_Packing(), nullptr);
    h->key();
    h->advance(0.3);
    ASSERT_TRUE(PopupOpen);
    Running_Activity()->View_Done();
    ASSERT_TRUE(Advance_Until([this] { return Running() == "Truck_View"; }, 4));
    EXPECT_FALSE(PopupOpen);
    h->advance(1.6);
    h->key();
    h->advance(0.3);
    ASSERT_TRUE(PopupOpen);
    Running_Activity()->View_Done();
    ASSERT_TRUE(Advance_Until([this] { return Running() == "LevelScreen"; }, 7));
    EXPECT_FALSE(PopupOpen);
    EXPECT_EQ(Director::get().sceneStackSize(), 1u);
    h->advance(2.5);
    Open_Shop(views::kBurger);
    EXPECT_NE(Running_Activity(), nullptr);
}

// The checkout's end builds a new trip: a popup opened just before it goes with the old scenes.
TEST_F(Seam_Scenario, TheBackKeyBeforeTheCheckoutsEndLeavesTheNewTripAnswering) {
    Boot(3);
    Play_Opening();
    // The checkout comes to the street with the first bag.
    Play_Shop(4);
    Settle_On_Street();
    Open_Shop(views::kCheckout);
    h->key();
    h->advance(0.3);
    ASSERT_TRUE(PopupOpen);
    Running_Activity()->View_Done();
    ASSERT_TRUE(Advance_Until([this] { return Running() == "LevelScreen" && !Director::get().isInTransition(); }, 5));
    EXPECT_FALSE(PopupOpen);
    EXPECT_EQ(Director::get().sceneStackSize(), 1u);
}

// "Yes" on the street after a shop leads to the title, whatever shop was played last (the hub's
// panel goes by its own scene, not by the number the last shop left behind).
TEST_F(Seam_Scenario, YesOnTheStreetAfterAShopLeadsToTheTitle) {
    Boot(3);
    Play_Opening();
    Play_Shop(4);
    Settle_On_Street();
    ASSERT_EQ(Selected_Level, views::kBurger);
    h->key();
    h->advance(0.8);
    ASSERT_TRUE(Lvl_Stn->Exit_Open);
    h->tap(World_Centre(Lvl_Stn->Exit_Yes));
    ASSERT_TRUE(Advance_Until([this] { return Running() == "MainScreen"; }, 3));
    EXPECT_FALSE(Director::get().hasEnded());
    EXPECT_EQ(Director::get().sceneStackSize(), 1u);
}

// The list that opens by itself 2 s after a listed shop's bag, and the exit popup: one at a time,
// whichever came first.
TEST_F(Seam_Scenario, TheShoppingListAndTheExitPopupNeverShowTogether) {
    for (bool exitFirst : {true, false}) {
        SCOPED_TRACE(exitFirst ? "exit popup first" : "list first");
        Boot(Seed_For_List_Of(3));
        Play_Opening();
        Open_Shop(CheckList_Tag[1]);
        Running_Activity()->View_Done();
        ASSERT_TRUE(Advance_Until([this] { return Running() == "LevelScreen"; }, 7));
        if (exitFirst) {
            // Back on the street, before the bag is shown.
            h->key();
            h->advance(4);
            EXPECT_TRUE(Lvl_Stn->Exit_Open);
            EXPECT_FALSE(hub->CheckList_Open);
        } else {
            h->advance(4);
            ASSERT_TRUE(hub->CheckList_Open);
            h->key();
            h->advance(1);
            EXPECT_FALSE(Lvl_Stn->Exit_Open);
            EXPECT_FALSE(PopupOpen);
        }
    }
}

// After "yes" the street is on its way to the title: the list icon opens nothing over the answer.
TEST_F(Seam_Scenario, TheListIconRightAfterYesOpensNothing) {
    Boot(3);
    Play_Opening();
    h->key();
    h->advance(0.8);
    ASSERT_TRUE(Lvl_Stn->Exit_Open);
    h->tap(World_Centre(Lvl_Stn->Exit_Yes));
    h->advance(0.1);
    h->tap(World_Centre(hub->List_Icon));
    h->advance(0.2);
    EXPECT_FALSE(hub->CheckList_Open);
    ASSERT_TRUE(Advance_Until([this] { return Running() == "MainScreen"; }, 3));
}

// A tap on another sign right after coming back from a finished shop does not take that shop's
// bag: the finished one gets its bag and its tick, and the other opens only afterwards.
TEST_F(Seam_Scenario, AQuickTapAfterAFinishedShopLeavesItsBagAndTickInPlace) {
    Boot(Seed_For_List_Of(3));
    Play_Opening();
    const int finished = CheckList_Tag[1], other = CheckList_Tag[2];
    Open_Shop(finished);
    Running_Activity()->View_Done();
    ASSERT_TRUE(Advance_Until([this] { return Running() == "LevelScreen"; }, 7));
    Scroll_To(hub->Shop_Button[other]);
    h->tap(World_Centre(hub->Shop_Button[other]));
    h->advance(2.2);
    EXPECT_EQ(hub->Trolly_Slot_CNT, 1);
    EXPECT_EQ(hub->Trolly_Bag_Name[1], LevelScreen::Bag_Picture(finished));
    EXPECT_TRUE(hub->Side_Tick[LevelScreen::List_Row_Of(finished)]->isVisible());
    EXPECT_FALSE(hub->Side_Tick[LevelScreen::List_Row_Of(other)]->isVisible());
}

} // namespace
