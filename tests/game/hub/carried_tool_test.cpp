// A tool carried in the shops where the child drags: it belongs to the finger that picked it up,
// and a popup opened by the back key mid-drag sends it back. Opened from the street, as a child
// opens them.

#include <functional>
#include <string>

#include "game/activities/burger/burger_view.h"
#include "game/activities/pizza/pizza_making.h"
#include "game/activities/toy_machine/toy_collect_view.h"
#include "game/core/trip_state.h"
#include "tests/support/case_names.h"
#include "tests/support/hub_scenario.h"

using namespace tb;

namespace {

struct Drag_Shop {
    const char* name;
    int view;
    // Where a finger picks up the shop's first tool.
    std::function<const Node*(Activity_Frame*)> tool;
};

void PrintTo(const Drag_Shop& shop, std::ostream* os) { *os << shop.name; }

class Carried_Tool : public Hub_Scenario, public ::testing::WithParamInterface<Drag_Shop> {
protected:
    void SetUp() override {
        Boot(3);
        Play_Opening();
        Open_Shop(GetParam().view);
        activity = Running_Activity();
        ASSERT_NE(activity, nullptr);
        pickUp = World_Centre(GetParam().tool(activity));
    }
    Activity_Frame* activity = nullptr;
    Vec2 pickUp;
};

TEST_P(Carried_Tool, ASecondFingerNeitherMovesNorDropsIt) {
    h->touchDown(pickUp, 1);
    ASSERT_TRUE(activity->Tool_Active);
    const Vec2 held = pickUp + Vec2{30, 20};
    h->touchMove(held, 1);
    const Vec2 toolAt = activity->Tool_Sprite->getPosition();
    h->tap({1000, 80}, 2);
    h->drag({900, 500}, {200, 100}, 5, 3);
    EXPECT_TRUE(activity->Tool_Active);
    EXPECT_EQ(activity->Tool_Sprite->getPosition(), toolAt);
    h->touchUp(held, 1);
    EXPECT_FALSE(activity->Tool_Active);
}

TEST_P(Carried_Tool, TheBackKeyMidDragSendsItBackAndTheFingerDoesNothingMore) {
    h->touchDown(pickUp, 1);
    h->touchMove(pickUp + Vec2{40, 0}, 1);
    ASSERT_TRUE(activity->Tool_Active);
    h->key();
    EXPECT_FALSE(activity->Tool_Active);
    h->advance(0.8);
    ASSERT_TRUE(PopupOpen);
    h->touchMove({568, 320}, 1);
    h->touchUp({568, 320}, 1);
    EXPECT_FALSE(activity->Tool_Active);
    // After the popup the tool can be picked up again.
    h->advance(1.3);
    h->key();
    h->advance(1.0);
    ASSERT_FALSE(PopupOpen);
    h->touchDown(pickUp, 4);
    EXPECT_TRUE(activity->Tool_Active);
    h->touchUp(pickUp, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Shops, Carried_Tool,
    ::testing::Values(
        Drag_Shop{"burger", 4, [](Activity_Frame* a) { return dynamic_cast<Burger_View*>(a)->Item_Thumb[1]; }},
        Drag_Shop{"pizza", 5, [](Activity_Frame* a) { return dynamic_cast<Pizza_Making*>(a)->Topping_Thumb[1]; }},
        Drag_Shop{"claw_machine", 2, [](Activity_Frame* a) { return dynamic_cast<Toy_Collect_View*>(a)->Stick; }}),
    tb::test::ownName);

} // namespace
