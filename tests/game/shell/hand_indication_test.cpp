/*
 * Runs a Hand_Indication node inside a live scene and reads its sprites at chosen moments of an
 * effect. Each test starts one effect, lets the director tick at 60 frames a second, then checks
 * position, opacity, scale, rotation or the number of running actions. The director is reset
 * before and after each test, so hand is valid only between SetUp and TearDown.
 */
#include <gtest/gtest.h>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/shell/hand_indication.h"

namespace {

class HandTest : public ::testing::Test {
protected:
    void SetUp() override {
        tb::Director::get().reset();
        tb::Scene* scene = tb::Scene::create();
        hand = Hand_Indication::create();
        scene->addChild(hand);
        tb::Director::get().runWithScene(scene);
    }
    void TearDown() override { tb::Director::get().reset(); }
    void advance(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a sum of decimals that lands just under a
        // whole frame does not lose one: 1.5 s is 90 ticks.
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) tb::Director::get().tick(1 / 60.f);
    }
    bool parked(tb::Sprite* s) { return s->getPosition() == tb::Vec2(10000, 10000) && s->getOpacity() == 0; }
    Hand_Indication* hand = nullptr;
};

TEST_F(HandTest, OneWayMoveRepeatsItsCycleUntilHidden) {
    hand->OneWayMove({100, 100}, {300, 100}, 0, 0.5f, 0.6f, 4294967295u);
    tb::Sprite* s = hand->Hand_Sprite;
    advance(1.5); // d + 1 s: the first glide starts
    EXPECT_EQ(s->getOpacity(), 255);
    advance(2.0);
    EXPECT_FLOAT_EQ(s->getPositionX(), 300);
    advance(0.5 + 1.0); // faded, back at A, pausing
    EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_FLOAT_EQ(s->getPositionX(), 100);
    advance(4.0 + 1.0); // 7.5 s after the first cycle began: the second is 1 s into its glide
    EXPECT_EQ(s->getOpacity(), 255);
    EXPECT_NEAR(s->getPositionX(), 200, 1.0);
    // Glides start 7.5 s apart, at 1.5 s and 9 s, so this wait spans 60 whole cycles.
    advance(60 * 7.5); // many cycles later it still runs
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
    hand->HideHand();
    EXPECT_TRUE(parked(s));
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(HandTest, TapEffectLeavesTheHandVisibleAfterItsLastPulse) {
    hand->TapEffect({50, 60}, 0.2f, 0.6f, 2, 30);
    // The wait is the 0.2 s lead, 1.2 s for the two pulses and 0.1 s of margin.
    advance(0.2 + 1.2 + 0.1);
    tb::Sprite* s = hand->Hand_Sprite;
    EXPECT_EQ(s->getPosition(), tb::Vec2(50, 60));
    EXPECT_EQ(s->getOpacity(), 255);
    EXPECT_FLOAT_EQ(s->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(s->getRotation(), 30);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(HandTest, RoundIndicationParksItselfAfterItsRepeatsAndHidingAParkedMarkChangesNothing) {
    hand->Round1Indi1({10, 20}, 0, 0.6f, 1);
    advance(0.1);
    EXPECT_EQ(hand->Round_1->getOpacity(), 255);
    advance(0.8 + 0.1);
    EXPECT_TRUE(parked(hand->Round_1));
    hand->HideRound1();
    EXPECT_TRUE(parked(hand->Round_1));
    EXPECT_FLOAT_EQ(hand->Round_1->getScaleX(), 0.6f);
}

} // namespace
