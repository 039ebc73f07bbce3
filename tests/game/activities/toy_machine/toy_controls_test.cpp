// Steering and grabbing: the joystick moves the carriage a fixed step per frame between its two
// stops, the grab lowers the claw for two seconds, a toy under the grip is caught, and the gates
// that keep one control from starting while another runs.

#include <string>

#include <gtest/gtest.h>

#include "game/shell/hand_indication.h"
#include "tests/game/activities/toy_machine/toy_fixture.h"
#include "tests/support/case_names.h"

namespace {

using tb::PhysicsBody;
using tb::Vec2;

class ToyControls : public ToyScenario {
protected:
    ToyControls() { harness.advance(kArrived); }

    // Whether the bridge was asked to vibrate for `ms`.
    bool vibrated(int ms) const {
        for (const auto& record : harness.trace("bridge"))
            if (record.value("call", "") == "vibrate" && record["args"] == nlohmann::json::array({ms})) return true;
        return false;
    }
    // Grabs and steps until the claw is back up.
    void grabAndWait() {
        tapGrab();
        harness.advance(2.2);
    }
};

struct Steering {
    const char* name;
    float pushTo;
    int frames;
    float expectedX;
    float expectedTilt;
};

class ToySteering : public ToyControls, public ::testing::WithParamInterface<Steering> {};

TEST_P(ToySteering, CarriageMovesAFixedStepUntilItsStop) {
    const Steering& c = GetParam();
    const Vec2 stick = centreOf(view->Stick);
    harness.touchDown(stick);
    EXPECT_TRUE(view->Stick_Held);
    EXPECT_TRUE(view->Tool_Active);
    harness.touchMove(onScreen({c.pushTo, 150}));
    harness.step(c.frames);
    EXPECT_FLOAT_EQ(view->Stick->getRotation(), c.expectedTilt);
    EXPECT_FLOAT_EQ(carriageX(), c.expectedX);
    // All four pictures travel together, at the rest height.
    for (tb::Sprite* part : {view->Machine_Claw, view->Machine_4, view->Machine_5}) {
        EXPECT_FLOAT_EQ(part->getPositionX(), c.expectedX);
        EXPECT_FLOAT_EQ(part->getPositionY(), Toy_Collect_View::kCarriageRestY);
    }

    harness.touchUp(onScreen({c.pushTo, 150}));
    harness.step(3);
    EXPECT_FLOAT_EQ(carriageX(), c.expectedX) << "letting go stops the carriage";
    EXPECT_FLOAT_EQ(view->Stick->getRotation(), 0);
    EXPECT_FALSE(view->Stick_Held || view->Move_Left || view->Move_Right || view->Tool_Active);
    EXPECT_EQ(view->Tool_Sprite->getPosition(), Toy_Collect_View::kParked);
}

INSTANTIATE_TEST_SUITE_P(Stick, ToySteering,
                         ::testing::Values(Steering{"left_five_frames", 700, 5, 439, -15},
                                           Steering{"left_to_the_stop", 300, 40, 239, -15},
                                           Steering{"right_to_the_stop", 1000, 40, 759, 15},
                                           // The middle of the stick starts nothing.
                                           Steering{"held_at_the_middle", 827, 20, 489, 0}),
                         tb::test::ownName);

TEST_F(ToyControls, FirstTouchOnTheStickHidesTheHint) {
    harness.advance(1.5);
    ASSERT_EQ(TCV_Hand->Hand_Sprite->getOpacity(), 255);
    harness.touchDown(centreOf(view->Stick));
    EXPECT_EQ(TCV_Hand->Hand_Sprite->getOpacity(), 0);
    EXPECT_EQ(played("Button_Press.mp3"), 1u);
    harness.touchUp(centreOf(view->Stick));
}

TEST_F(ToyControls, EmptyGrabComesBackAfterTwoSeconds) {
    clearPit();
    tapGrab();
    EXPECT_EQ(view->Grab_Button->getTag(), 1);
    EXPECT_EQ(picture(view->Grab_Button), "TCV_Grab_On.png");
    EXPECT_EQ(played("GrabBtn_Tap.mp3"), 1u);

    harness.advance(1.0);
    EXPECT_NEAR(view->Machine_1->getPositionY(), Toy_Collect_View::kCarriageRestY - Toy_Collect_View::kClawDrop, 4);
    harness.advance(1.05);
    EXPECT_EQ(view->Grab_Button->getTag(), -1);
    EXPECT_EQ(picture(view->Grab_Button), "TCV_Grab_Off.png");
    EXPECT_EQ(picture(view->Machine_Claw), "TCV_ToyMachine_3.png");
    EXPECT_FLOAT_EQ(view->Machine_1->getPositionY(), Toy_Collect_View::kCarriageRestY);
    EXPECT_FALSE(view->Toy_Held);
    EXPECT_EQ(view->Caught_Toy, 0);
}

TEST_F(ToyControls, ClawCatchesTheToyUnderItAndCarriesItUp) {
    clearPit();
    layUnderClaw(6);
    tapGrab();
    harness.advance(1.0);
    ASSERT_TRUE(view->Toy_Held);
    EXPECT_EQ(played("Pickup_Toy.mp3"), 1u);
    // A fifth of a second later the fingers close on it.
    harness.advance(0.25);
    tb::Sprite* toy = view->Toy_Sprite[6];
    EXPECT_EQ(view->Caught_Toy, 6);
    EXPECT_FALSE(toy->isVisible());
    EXPECT_EQ(PhysicsBody::of(*toy), nullptr);
    EXPECT_TRUE(view->Held_Toy->isVisible());
    EXPECT_EQ(picture(view->Held_Toy), "Toy6.png");
    EXPECT_FLOAT_EQ(view->Held_Toy->getRotation(), toy->getRotation());
    EXPECT_EQ(picture(view->Machine_Claw), "TCV_ToyMachine_2.png");
    EXPECT_TRUE(vibrated(35));
    // The stick hint: push it towards the chute.
    EXPECT_GT(TCV_Hand->Hand_Sprite->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(TCV_Hand->Hand_Sprite->getRotation(), 180);

    harness.advance(1.0);
    EXPECT_EQ(view->Grab_Button->getTag(), -1);
    EXPECT_EQ(picture(view->Grab_Button), "TCV_Grab_Off.png");
    EXPECT_EQ(picture(view->Machine_Claw), "TCV_ToyMachine_2.png");
    EXPECT_FLOAT_EQ(view->Machine_1->getPositionY(), Toy_Collect_View::kCarriageRestY);
    EXPECT_FLOAT_EQ(carriageX(), Toy_Collect_View::kCarriageX);
    EXPECT_FALSE(PhysicsBody::of(*view->Machine_Claw)->isEnabled());
    EXPECT_TRUE(view->Toy_Held);
}

TEST_F(ToyControls, AGrabOnAToyTouchingTheClawAtRestCatchesIt) {
    // A toy piled so high that the claw touches it at rest: the catch starts on the frame after
    // the tap, before the grab's own call comes, which then must not let go of a toy the
    // fingers have not closed on yet.
    clearPit();
    layUnderClaw(6);
    view->Toy_Sprite[6]->setPositionY(view->Grip_Area().midY() - 10);
    tapGrab();
    harness.advance(1.5);
    EXPECT_EQ(view->Caught_Toy, 6);
    EXPECT_TRUE(view->Held_Toy->isVisible());
    EXPECT_FALSE(view->Toy_Sprite[6]->isVisible());
}

TEST_F(ToyControls, OfTwoToysUnderTheGripTheLowerNumberedIsCaught) {
    clearPit();
    layUnderClaw(9);
    layUnderClaw(4, 3);
    grabAndWait();
    EXPECT_EQ(view->Caught_Toy, 4);
    EXPECT_TRUE(view->Toy_Sprite[9]->isVisible());
}

TEST_F(ToyControls, OneControlAtATime) {
    clearPit();
    // Holding the stick: the grab button does nothing.
    harness.touchDown(centreOf(view->Stick));
    harness.tap(centreOf(view->Grab_Button), 1);
    harness.step();
    EXPECT_EQ(view->Grab_Button->getTag(), -1);
    harness.touchUp(centreOf(view->Stick));
    harness.step();

    // The same second finger grabs once the stick is let go. While the claw is on its way
    // nothing reacts: not the stick, not a second grab.
    harness.tap(centreOf(view->Grab_Button), 1);
    EXPECT_EQ(view->Grab_Button->getTag(), 1);
    harness.step(10);
    harness.touchDown(centreOf(view->Stick));
    EXPECT_FALSE(view->Stick_Held);
    harness.touchMove(onScreen({300, 150}));
    harness.step(5);
    harness.touchUp(onScreen({300, 150}));
    tapGrab();
    EXPECT_EQ(played("GrabBtn_Tap.mp3"), 1u);
    harness.advance(2.1);
    EXPECT_FLOAT_EQ(carriageX(), Toy_Collect_View::kCarriageX);
    EXPECT_EQ(view->Grab_Button->getTag(), -1);
}

TEST_F(ToyControls, NothingReactsWhileAPopupIsOpen) {
    PopupOpen = true;
    tapGrab();
    harness.touchDown(centreOf(view->Stick));
    EXPECT_FALSE(view->Stick_Held);
    EXPECT_EQ(view->Grab_Button->getTag(), -1);
    EXPECT_EQ(played("Button_Press.mp3"), 0u);
    harness.touchUp(centreOf(view->Stick));
    PopupOpen = false;
}

} // namespace
