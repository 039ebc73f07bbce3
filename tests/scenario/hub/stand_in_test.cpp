// The stand-in activity ends the way the activity of its view ends.

#include <optional>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "game/core/trip_state.h"
#include "game/hub/stand_in_activity.h"
#include "tests/scenario/hub/hub_fixture.h"

using namespace tb;

namespace {

struct Stand_In_Case {
    const char* name;
    int view;
    std::optional<bool> marksDone; // unset: whatever the checkout's frame does, the trip ends

    const char* endEvent;
    double pause;      // from the tap to the way out
    bool newTrip;      // it leaves to a new hub instead of the one it came from
};

class Stand_In : public Hub_Scenario, public ::testing::WithParamInterface<Stand_In_Case> {};

TEST_P(Stand_In, EndsLikeTheActivityOfItsView) {
    const Stand_In_Case& c = GetParam();
    Boot(12);
    Selected_Level = c.view;
    Director::get().pushScene(Stand_In_Activity::createScene(c.view));
    h->step(2);
    auto* activity = dynamic_cast<Stand_In_Activity*>(Running_Activity());
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->View, c.view);

    // Its first hint lets input in, as a game's would after the hub switched it off.
    EventDispatcher::get().setEnabled(false);
    h->advance(0.6);
    ASSERT_TRUE(EventDispatcher::get().isEnabled());
    h->tap(World_Centre(activity->Done_Button));
    EXPECT_FALSE(activity->Done_Button->isVisible());
    if (c.marksDone) {
        EXPECT_EQ(Done_View[c.view], *c.marksDone);
    }

    bool logged = false;
    for (const auto& line : h->trace("analytics"))
        logged = logged || line.value("name", "") == c.endEvent;
    EXPECT_TRUE(logged) << c.endEvent;

    h->advance(c.pause - 0.1);
    EXPECT_EQ(Running_Activity(), activity) << "left before its pause was over";
    h->advance(1.2);
    EXPECT_EQ(Running(), "LevelScreen");
    // Either way nothing is left under the hub: a new trip releases the old one.
    EXPECT_EQ(Director::get().sceneStackSize(), 1u);
    Node* shown = h->scene()->getChildren().front();
    if (!c.newTrip) {
        // The same hub, with input back on.
        EXPECT_EQ(shown, hub);
        EXPECT_TRUE(EventDispatcher::get().isEnabled());
    } else {
        // A new hub: a new trip that starts at its lockers.
        EXPECT_NE(shown, hub);
        EXPECT_EQ(static_cast<LevelScreen*>(shown)->Intro_Step, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, Stand_In,
    ::testing::Values(Stand_In_Case{"burger", 4, true, "Burger_View_End", 5, false},
                      Stand_In_Case{"dress_up", 6, true, "Dressup_View_End", 5, false},
                      Stand_In_Case{"checkout_starts_a_new_trip", 8, std::nullopt, "CashCounter_View_End", 2, true},
                      Stand_In_Case{"food_packing", 0, false, "FoodPacking_View_End", 5, false}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
