// The claw machine as it is built and as it comes to life: the layout the game reads, the bodies
// from the body file, the toys falling into the pit on every screen shape, the carriage coming
// down and its hint.

#include <string>

#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"
#include "tests/game/activities/toy_machine/toy_fixture.h"

namespace {

using tb::PhysicsBody;
using tb::Vec2;

TEST_F(ToyScenario, BuildPlacesTheControlsAndOpensTheView) {
    ASSERT_NE(view, nullptr);
    auto* world = dynamic_cast<tb::PhysicsWorld*>(scene->getWorld());
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->getGravity(), Toy_Collect_View::kGravity);

    ASSERT_NE(TCV_STN, nullptr);
    ASSERT_NE(TCV_Hand, nullptr);
    EXPECT_EQ(TCV_STN->getParent(), view);
    EXPECT_EQ(TCV_STN->getLocalZOrder(), 3);
    EXPECT_EQ(TCV_Hand->getLocalZOrder(), 3);

    // The done button takes the third place of the panel's corner row.
    const Vec2 level = TCV_STN->Level_Button->getPosition();
    EXPECT_EQ(view->Done_Btn->getPosition(), Vec2(level.x + float(TCV_STN->Button_Row_Step.x), level.y));
    EXPECT_FALSE(view->Done_Btn->isVisible());
    EXPECT_FALSE(view->Progress_Back->isVisible());
    EXPECT_EQ(picture(view->Center_Node), "TCV_BG.png");
    EXPECT_EQ(view->Grab_Button->getTag(), -1);
    EXPECT_EQ(view->Tool_Step, -1);

    EXPECT_EQ(analytics("screen"), std::vector<std::string>{"ToyCollect_View_Screen"});
    EXPECT_EQ(analytics("event"), std::vector<std::string>{"ToyCollect_View_Start"});
    EXPECT_TRUE(harness.trace("missing_asset").empty());
}

TEST_F(ToyScenario, BodiesComeFromTheBodyFileByNodeName) {
    EXPECT_EQ(view->Ground->getName(), "ground");
    EXPECT_FALSE(view->Ground->isVisible());
    PhysicsBody* ground = PhysicsBody::of(*view->Ground);
    ASSERT_NE(ground, nullptr);
    EXPECT_FALSE(ground->isDynamic());
    EXPECT_TRUE(ground->isInWorld());

    // The claw has its body but never takes part.
    EXPECT_EQ(view->Machine_Claw->getName(), "other");
    PhysicsBody* claw = PhysicsBody::of(*view->Machine_Claw);
    ASSERT_NE(claw, nullptr);
    EXPECT_FALSE(claw->isEnabled());

    // The toys wait above the machine without bodies until 0.1 s.
    for (int k = 1; k <= Toy_Collect_View::kToys; ++k) {
        tb::Sprite* toy = view->Toy_Sprite[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(toy->getName(), "Toy" + std::to_string(k));
        EXPECT_EQ(picture(toy), "Toy" + std::to_string(k) + ".png");
        EXPECT_EQ(toy->getTag(), -1);
        EXPECT_GE(toy->getPositionX(), 400);
        EXPECT_LT(toy->getPositionX(), 450);
        EXPECT_GE(toy->getPositionY(), 700);
        EXPECT_LT(toy->getPositionY(), 900);
        EXPECT_EQ(PhysicsBody::of(*toy), nullptr);
    }
    harness.advance(0.1);
    for (int k = 1; k <= Toy_Collect_View::kToys; ++k) {
        PhysicsBody* body = PhysicsBody::of(*view->Toy_Sprite[k]);
        ASSERT_NE(body, nullptr) << k;
        EXPECT_TRUE(body->isDynamic());
        EXPECT_TRUE(body->isInWorld());
    }
}

TEST_F(ToyScenario, CarriageComesDownAndPointsAtTheGrabButton) {
    harness.advance(0.9);
    EXPECT_EQ(played("Tool_Exit.mp3"), 0u);
    // A grab before the carriage is down does nothing.
    tapGrab();
    harness.step();
    EXPECT_EQ(view->Grab_Button->getTag(), -1);
    harness.advance(0.2);
    EXPECT_EQ(played("Tool_Exit.mp3"), 1u);
    EXPECT_EQ(view->Tool_Step, 0);
    tapGrab();
    harness.step();
    EXPECT_EQ(view->Grab_Button->getTag(), -1) << "the carriage is still coming down";

    harness.advance(0.5);
    for (tb::Sprite* part : {view->Machine_1, view->Machine_Claw, view->Machine_4, view->Machine_5}) {
        EXPECT_EQ(part->getPosition(), Vec2(Toy_Collect_View::kCarriageX, Toy_Collect_View::kCarriageRestY));
        EXPECT_EQ(part->getNumberOfRunningActions(), 0u);
    }
    // The tap hint shows a second later, above the button, and stays.
    harness.advance(1.2);
    const tb::Sprite* hand = TCV_Hand->Hand_Sprite;
    const Vec2 grab = view->Grab_Button->getPosition();
    EXPECT_EQ(hand->getPosition(), Vec2(grab.x, grab.y + 100));
    EXPECT_EQ(hand->getOpacity(), 255);
    EXPECT_FLOAT_EQ(hand->getRotation(), -180);
    harness.advance(10);
    EXPECT_EQ(hand->getPosition(), Vec2(grab.x, grab.y + 100));
}

// The pit holds every toy, whatever the screen's shape (the layer is scaled to it, and the
// bodies with it).
class ToyScreens : public ToyFixture, public ::testing::TestWithParam<Screen> {
protected:
    ToyScreens() : ToyFixture(GetParam(), 11) {}
};

TEST_P(ToyScreens, ToysStayInsideTheMachine) {
    harness.advance(8);
    for (int k = 1; k <= Toy_Collect_View::kToys; ++k) {
        const tb::Sprite* toy = view->Toy_Sprite[k];
        SCOPED_TRACE(k);
        // Between the pit's outer walls and above the chute's floor.
        EXPECT_GT(toy->getPositionX(), 150);
        EXPECT_LT(toy->getPositionX(), 884);
        EXPECT_GT(toy->getPositionY(), 60);
        EXPECT_LT(toy->getPositionY(), 600);
    }
    const Vec2 level = TCV_STN->Level_Button->getPosition();
    EXPECT_EQ(view->Done_Btn->getPosition(), Vec2(level.x + float(TCV_STN->Button_Row_Step.x), level.y));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ToyScreens,
                         ::testing::Values(Screen{1136, 640}, Screen{1024, 768}, Screen{1280, 640}, Screen{1560, 720}),
                         [](const auto& p) {
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

} // namespace
