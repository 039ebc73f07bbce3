// Letting the held toy go: over the chute it drops through, comes out at the side and is taken
// (counted once, never caught again); anywhere else it falls back among the others. From the
// fifth delivery on the done button shows; its tap ends the visit and goes back to the street.

#include <string>

#include <gtest/gtest.h>

#include "game/core/views.h"
#include "game/shell/setting_panel.h"
#include "tests/game/activities/toy_machine/toy_fixture.h"
#include "tests/support/case_names.h"

namespace {

using tb::PhysicsBody;
using tb::Vec2;

class ToyDelivery : public ToyScenario {
protected:
    ToyDelivery() {
        harness.advance(kArrived);
        clearPit();
    }

    // Catches toy k where the carriage stands.
    void catchToy(int k) {
        layUnderClaw(k);
        tapGrab();
        harness.advance(2.3);
        ASSERT_EQ(view->Caught_Toy, k);
        ASSERT_TRUE(view->Toy_Held);
    }
    void release() {
        tapGrab();
        harness.step();
    }
    // Counts `n` deliveries through the chute's way out, without the claw.
    void deliverThroughTheSide(int n) {
        for (int i = 0; i < n; ++i) view->Toy_Genrate_Pipe2(1 + i % Toy_Collect_View::kToys);
        harness.advance(4);
    }
};

TEST_F(ToyDelivery, ToyLetGoOverTheChuteIsTakenAndCountedOnce) {
    catchToy(2);
    moveCarriageTo(Toy_Collect_View::kCarriageRightX);
    ASSERT_FLOAT_EQ(carriageX(), Toy_Collect_View::kCarriageRightX);
    const Vec2 drop = view->convertToNodeSpace(view->Machine_Claw->convertToWorldSpace(view->Held_Toy->getPosition()));
    release();
    tb::Sprite* toy = view->Toy_Sprite[2];
    EXPECT_FALSE(view->Held_Toy->isVisible());
    EXPECT_EQ(picture(view->Machine_Claw), "TCV_ToyMachine_3.png");
    EXPECT_NEAR(toy->getPositionX(), drop.x, 1);
    EXPECT_TRUE(toy->isVisible());
    EXPECT_NE(PhysicsBody::of(*toy), nullptr);
    harness.advance(0.5);
    EXPECT_FALSE(view->Toy_Held);
    EXPECT_EQ(view->Grab_Button->getTag(), -1);

    // It falls into the chute and sinks out of the machine.
    harness.advance(1.5);
    EXPECT_EQ(played("Put_Item.mp3"), 1u);
    EXPECT_EQ(toy->getTag(), 1);
    EXPECT_EQ(PhysicsBody::of(*toy), nullptr);
    EXPECT_FALSE(toy->isVisible());
    // Out at the side, taken by the hand, which goes back to its place.
    harness.advance(3.5);
    EXPECT_EQ(view->Toy_CNT, 1);
    EXPECT_EQ(view->Take_Hand->getPosition(), Vec2(1613, 194));
    EXPECT_GE(played("tool_particle.mp3"), 1u);

    // Gone for good: laid under the claw again it is not caught, and it never counts again.
    layUnderClaw(2);
    tapGrab();
    harness.advance(2.3);
    EXPECT_FALSE(view->Toy_Held);
    harness.advance(5);
    EXPECT_EQ(view->Toy_CNT, 1);
    EXPECT_EQ(played("Put_Item.mp3"), 1u);
}

TEST_F(ToyDelivery, ToyLetGoOverThePitFallsBackAndCanBeCaughtAgain) {
    catchToy(5);
    release();
    harness.advance(3);
    tb::Sprite* toy = view->Toy_Sprite[5];
    EXPECT_TRUE(toy->isVisible());
    EXPECT_EQ(toy->getTag(), -1);
    ASSERT_NE(PhysicsBody::of(*toy), nullptr);
    EXPECT_LT(toy->getPositionY(), 300) << "it fell to the pit's floor";
    EXPECT_EQ(played("Put_Item.mp3"), 0u);
    EXPECT_EQ(view->Toy_CNT, 0);

    catchToy(5);
    EXPECT_FALSE(toy->isVisible());
}

TEST_F(ToyDelivery, HeldToyCountsOnlyOnceItIsInTheChute) {
    // Caught right beside the chute: its hidden box touches the chute's, but it is in the claw.
    view->Toy_Sprite[3]->setPosition(view->Pipe_Front->getPosition() + Vec2(-40, 40));
    view->Toy_Sprite[3]->setVisible(false);
    view->Caught_Toy = 3;
    harness.advance(1);
    EXPECT_EQ(view->Toy_Sprite[3]->getTag(), -1);
    EXPECT_EQ(played("Put_Item.mp3"), 0u);
}

// Let go just left of the divider (x 700), a toy turned by its release comes to rest against
// it, its picture's box reaching towards the chute: it stays in the pit, uncounted. Round toys
// and the boxy robot and car, which lean on the divider differently.
class ToyBesideTheDivider : public ToyDelivery, public ::testing::WithParamInterface<int> {};

TEST_P(ToyBesideTheDivider, RestsInThePitUncounted) {
    const int k = GetParam();
    catchToy(k);
    moveCarriageTo(649);
    ASSERT_FLOAT_EQ(carriageX(), 649);
    release();
    harness.advance(4);
    tb::Sprite* toy = view->Toy_Sprite[k];
    ASSERT_TRUE(toy->isVisible());
    ASSERT_GE(toy->getPositionX(), 639) << "it rests by the divider, not at " << toy->getPositionX();
    ASSERT_LT(toy->getPositionX(), 700);
    EXPECT_EQ(toy->getTag(), -1);
    EXPECT_NE(PhysicsBody::of(*toy), nullptr) << "it is still in the machine";
    EXPECT_EQ(played("Put_Item.mp3"), 0u);
    harness.advance(4);
    EXPECT_EQ(view->Toy_CNT, 0);
}

INSTANTIATE_TEST_SUITE_P(Toys, ToyBesideTheDivider, ::testing::Values(2, 3, 4, 5, 10), tb::test::printedName);

struct Deliveries {
    int count;
    bool doneShown;
};

class ToyDoneButton : public ToyDelivery, public ::testing::WithParamInterface<Deliveries> {};

TEST_P(ToyDoneButton, ShowsFromTheFifthDeliveryOn) {
    deliverThroughTheSide(GetParam().count);
    EXPECT_EQ(view->Toy_CNT, GetParam().count);
    EXPECT_EQ(view->Done_Btn->isVisible(), GetParam().doneShown);
}

INSTANTIATE_TEST_SUITE_P(Counts, ToyDoneButton,
                         ::testing::Values(Deliveries{4, false}, Deliveries{5, true}, Deliveries{7, true}),
                         [](const auto& p) { return "after_" + std::to_string(p.param.count) + "_deliveries"; });

TEST_F(ToyDelivery, DoneTapEndsTheVisitAndGoesBackToTheStreet) {
    deliverThroughTheSide(5);
    ASSERT_TRUE(view->Done_Btn->isVisible());
    const Vec2 done = centreOf(view->Done_Btn);
    harness.tap(done);
    EXPECT_EQ(view->Done_Btn->getOpacity(), 254);
    harness.tap(done);
    EXPECT_EQ(played("Button_Press.mp3"), 1u) << "a second tap does nothing";

    harness.advance(0.55);
    EXPECT_EQ(view->Tool_Step, 1);
    // Nothing of the machine reacts any more.
    tapGrab();
    harness.touchDown(centreOf(view->Stick));
    EXPECT_EQ(view->Grab_Button->getTag(), -1);
    EXPECT_FALSE(view->Stick_Held);
    harness.touchUp(centreOf(view->Stick));
    EXPECT_FALSE(Done_View[views::kToyMachine]);

    harness.advance(1.4);
    EXPECT_TRUE(Done_View[views::kToyMachine]);
    EXPECT_TRUE(Enter_View);
    EXPECT_EQ(analytics("event").back(), "ToyCollect_View_End");
    EXPECT_FALSE(inputOn());
    // The corner buttons stay up; the toy bag is presented on a darkened screen.
    EXPECT_TRUE(TCV_STN->Level_Button->isVisible());
    harness.advance(1);
    EXPECT_EQ(view->Dim_Screen->getOpacity(), 200);
    EXPECT_EQ(view->Toy_Bag->getOpacity(), 255);
    EXPECT_EQ(view->Rays->getOpacity(), 255);
    EXPECT_EQ(played("Phase_complete.mp3"), 1u);

    harness.advance(4.1);
    EXPECT_EQ(tb::Director::get().getRunningScene(), hub);
    EXPECT_TRUE(inputOn());
    size_t ends = 0;
    for (const auto& name : analytics("event")) ends += name == "ToyCollect_View_End";
    EXPECT_EQ(ends, 1u);
}

} // namespace
