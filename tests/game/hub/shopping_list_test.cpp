// The shopping list, the ticks and the counter, and the bags in the trolley.

#include "engine/event/event_dispatcher.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/shell/setting_panel.h"
#include "tests/support/case_names.h"
#include "tests/support/hub_scenario.h"

using namespace tb;

namespace {

// The rows sit at indices 1 to 6 of a seven-slot array, so slot 0 is never read. Each visible row
// adds 1 to the sum and each hidden one 0.
int shownRows(Sprite* const (&rows)[7]) {
    int shown = 0;
    for (int row = 1; row <= 6; ++row) shown += rows[row]->isVisible();
    return shown;
}

class List_Length : public Hub_Scenario, public ::testing::WithParamInterface<int> {};

TEST_P(List_Length, ShowsTotalChecklistViewMinusOneRowsAndTheCounterStartsAtZero) {
    const int rows = GetParam();
    Boot(Seed_For_List_Of(rows));
    // Stops the test here if the seed gave another length, since every check below counts on it: 3
    // rows need a total of 4.
    ASSERT_EQ(Total_Checklist_View, rows + 1);
    EXPECT_EQ(hub->List_Total_CNT, rows);
    EXPECT_EQ(shownRows(hub->Popup_Row), rows);
    EXPECT_EQ(shownRows(hub->Side_Row), rows);
    for (int row = 1; row <= 6; ++row) {
        // The count alone would accept gaps. With 3 rows, rows 1 to 3 must show and 4 to 6 must be
        // hidden.
        EXPECT_EQ(hub->Popup_Row[row]->isVisible(), row <= rows) << "row " << row;
        EXPECT_EQ(hub->Side_Row[row]->getName(), hub->Popup_Row[row]->getName());
    }
    EXPECT_EQ(hub->Counter_Label->getString(), "0/" + std::to_string(rows));

    // Six tags, each from 1 to 6, that between them hit all six views can hold no duplicate. The
    // range checks must abort, because the tag is used as an index into this array.
    bool seen[7] = {};
    for (int row = 1; row <= 6; ++row) {
        ASSERT_GE(CheckList_Tag[row], 1);
        ASSERT_LE(CheckList_Tag[row], 6);
        seen[CheckList_Tag[row]] = true;
    }
    for (int view = 1; view <= 6; ++view) EXPECT_TRUE(seen[view]) << "view " << view << " missing from the list";
}

INSTANTIATE_TEST_SUITE_P(ThreeToSix, List_Length, ::testing::Values(3, 4, 5, 6), tb::test::printedName);

struct Shop_Visits {
    const char* name;
    bool listed;
    int visits;
    int ticks;
};

class Trolley_Goods : public Hub_Scenario, public ::testing::WithParamInterface<Shop_Visits> {
protected:
    // The trolley has one child that is not a bag, so three children mean two bags.
    int Bags_In_Trolley() const { return int(hub->Mom_Trolly->getChildrenCount()) - 1; }
};

TEST_P(Trolley_Goods, EveryVisitAddsABagAndAListedShopTicksOnce) {
    const Shop_Visits& visits = GetParam();
    const int rows = 3;
    Boot(Seed_For_List_Of(rows));
    Play_Opening();
    // With 3 rows shown, the tag at index 4 is the first view left off the list.
    const int view = visits.listed ? CheckList_Tag[1] : CheckList_Tag[rows + 1];

    for (int visit = 1; visit <= visits.visits; ++visit) {
        Play_Shop(view);
        EXPECT_EQ(hub->Trolly_Slot_CNT, visit);
        // Slots fill in visit order from 1, so a second visit to the same shop puts the same
        // picture in slot 2.
        EXPECT_EQ(hub->Trolly_Bag_Name[visit], LevelScreen::Bag_Picture(view));
        EXPECT_EQ(Bags_In_Trolley(), visit);
        // The checkout sign has come to the street.
        EXPECT_EQ(hub->Shop_Button[views::kCheckout]->getPosition(), (Vec2{8200, 370}));
        EXPECT_TRUE(hub->Shop_Button[views::kCheckout]->isEnabled());

        // A listed shop opens the list popup 2 s later, to tick it the first time; an unlisted
        // one leaves it shut.
        h->advance(2.7);
        EXPECT_EQ(hub->CheckList_Open, visits.listed) << "visit " << visit;
        // Shop taps do nothing while the list is open, so it must be shut before the next visit.
        if (hub->CheckList_Open) {
            EXPECT_TRUE(hub->Popup_Tick[1]->isVisible());
            h->tap({568, 40});
            h->advance(0.7);
            ASSERT_FALSE(hub->CheckList_Open);
        }
    }
    // Two visits to a listed shop leave two bags but one tick, and the counter reads "1/3".
    EXPECT_EQ(hub->List_Done_CNT, visits.ticks);
    EXPECT_EQ(hub->Counter_Label->getString(), std::to_string(visits.ticks) + "/" + std::to_string(rows));
    int row = LevelScreen::List_Row_Of(view);
    EXPECT_EQ(hub->Side_Tick[row]->isVisible(), visits.ticks > 0);
    EXPECT_EQ(hub->Popup_Tick[row]->isVisible(), visits.ticks > 0);
}

INSTANTIATE_TEST_SUITE_P(Visits, Trolley_Goods,
                         ::testing::Values(Shop_Visits{"listed_once", true, 1, 1},
                                           Shop_Visits{"listed_twice", true, 2, 1},
                                           Shop_Visits{"unlisted", false, 1, 0}),
                         tb::test::ownName);

TEST_F(Hub_Scenario, LeavingAShopThroughItsExitPopupAddsNothing) {
    Boot(2);
    Play_Opening();
    const int view = CheckList_Tag[1];
    Open_Shop(view);
    auto* panel = dynamic_cast<Setting_Panel*>(
        h->findIf([](const Node& n) { return dynamic_cast<const Setting_Panel*>(&n) != nullptr; }));
    ASSERT_NE(panel, nullptr);
    // The key brings up the exit popup, which gets a second to open before its button is tapped.
    h->key();
    h->advance(1);
    ASSERT_TRUE(panel->Exit_Open);
    h->tap(World_Centre(panel->Exit_Yes));
    ASSERT_TRUE(Advance_Until([this] { return Running() == "LevelScreen"; }, 2));
    // Longer than the 2.7 s in which a completed visit opens the list, so a late bag or tick would
    // be caught.
    h->advance(3);

    EXPECT_EQ(Selected_Level, views::kHub);
    EXPECT_FALSE(Done_View[view]);
    EXPECT_EQ(hub->Trolly_Slot_CNT, 0);
    EXPECT_EQ(hub->List_Done_CNT, 0);
    EXPECT_TRUE(EventDispatcher::get().isEnabled());
}

} // namespace
