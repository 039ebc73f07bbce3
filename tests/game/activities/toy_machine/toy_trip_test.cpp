// The toy shop as the hub opens it: tapped on the street, a claw machine with its own physics
// world, finished through its done button, and back in the hub with the toy bag in the trolley.

#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/scene/director.h"
#include "game/activities/toy_machine/toy_collect_view.h"
#include "game/core/activity_links.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "tests/game/activities/toy_machine/toy_fixture.h"
#include "tests/support/hub_scenario.h"

namespace {

class Toy_Trip : public Hub_Scenario {};

TEST_F(Toy_Trip, TheShopOpensTheClawMachineAndItsBagComesBackInTheTrolley) {
    Boot(4);
    Play_Opening();
    Open_Shop(views::kToyMachine);
    ASSERT_EQ(Running(), "Toy_Collect_View");
    auto* view = dynamic_cast<Toy_Collect_View*>(Running_Activity());
    ASSERT_NE(view, nullptr);
    auto* world = dynamic_cast<tb::PhysicsWorld*>(tb::Director::get().getRunningScene()->getWorld());
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->getGravity(), Toy_Collect_View::kGravity);

    // Five toys out of the chute, then the done button by touch.
    for (int k = 1; k <= Toy_Collect_View::kToysForDone; ++k) view->Toy_Genrate_Pipe2(k);
    h->advance(4);
    ASSERT_TRUE(view->Done_Btn->isVisible());
    h->tap(World_Centre(view->Done_Btn));
    ASSERT_TRUE(Advance_Until([this] { return Running() == "LevelScreen"; }, 9));
    h->advance(2.5);

    EXPECT_TRUE(Done_View[views::kToyMachine]);
    ASSERT_EQ(hub->Trolly_Slot_CNT, 1);
    EXPECT_EQ(hub->Trolly_Bag_Name[1], "CC_Toy_Bag.png");
}

TEST_F(ToyScenario, TheHubDispatchOpensTheClawMachineForViewTwo) {
    tb::Scene* opened = Create_View_Scene(views::kToyMachine);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<Toy_Collect_View*>(opened->getChildren().front()), nullptr);
    EXPECT_NE(dynamic_cast<tb::PhysicsWorld*>(opened->getWorld()), nullptr);
}

} // namespace
