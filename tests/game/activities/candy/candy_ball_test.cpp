// Taps on the colour buttons and the balls they drop: the press, the ball's body and life, the
// judging in the glasses, and the taps that are refused.

#include <algorithm>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "tests/game/activities/candy/candy_fixture.h"
#include "tests/support/case_names.h"

namespace {

using tb::Vec2;

TEST_F(CandyScenario, ATapOnAButtonPressesItAndDropsABallOfItsColour) {
    tapButton(2);
    ASSERT_EQ(view->Ball_Count, 1);
    tb::Sprite* made = ball(1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getName(), "CM_Candy_Body");
    EXPECT_EQ(made->getPictureName(), "CM_Candy_Body.png");
    EXPECT_EQ(made->getOpacity(), 0);
    EXPECT_EQ(made->getColor(), Candy_Collect_View::kNotJudged);
    EXPECT_EQ(made->getLocalZOrder(), 2);
    EXPECT_EQ(made->getPosition(), Candy_Collect_View::Ball_Start);
    const tb::Node* candy = made->getChildByTag(1);
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(candy->getName(), "CM_Candy_Use_2.png");
    EXPECT_EQ(static_cast<const tb::Sprite*>(candy)->getPictureName(), "CM_Candy_Use_2.png");
    EXPECT_EQ(candy->getOpacity(), 255);
    EXPECT_EQ(played("Button_Press.mp3"), 1u);

    b2Body* body = view->Body_Of(made);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_FALSE(body->IsFixedRotation());
    EXPECT_FLOAT_EQ(body->GetAngularDamping(), 0);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 572.0f / 32);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 387.0f / 32);
    ASSERT_NE(body->GetFixtureList(), nullptr);
    EXPECT_EQ(body->GetFixtureList()->GetType(), b2Shape::e_circle);
    EXPECT_FLOAT_EQ(body->GetFixtureList()->GetShape()->m_radius, 20.0f / 32);

    // The button shows its pressed picture for a tenth of a second; the base bobs 10 up and back.
    harness.step();
    EXPECT_EQ(view->Candy_Button[2]->getPictureName(), "CM_Candy_Button_Tap_2.png");
    float highest = 0;
    for (int frame = 0; frame < 15; ++frame) {
        harness.step();
        highest = std::max(highest, view->Machine_Bottom->getPositionY());
    }
    EXPECT_EQ(view->Candy_Button[2]->getPictureName(), "CM_Candy_Button_2.png");
    EXPECT_NEAR(highest, 571, 1e-3);
    EXPECT_NEAR(view->Machine_Bottom->getPositionY(), 561, 1e-3);

    // The ball falls, spinning out of the chute for a second, then its spin is damped.
    EXPECT_LT(made->getPositionY(), 387);
    EXPECT_FLOAT_EQ(body->GetAngularDamping(), 0);
    harness.advance(0.8);
    EXPECT_FLOAT_EQ(body->GetAngularDamping(), 1);
}

TEST_F(CandyScenario, EveryTapOnAButtonDropsABallButOnlyAnIdleButtonClicks) {
    tapButton(5);
    harness.step(2);
    tapButton(5); // still pressed in
    tapButton(1); // a different, idle button while the base still bobs
    harness.step(2);
    EXPECT_EQ(view->Ball_Count, 3);
    EXPECT_EQ(played("Button_Press.mp3"), 2u);
    EXPECT_EQ(ball(2)->getChildByTag(1)->getName(), "CM_Candy_Use_5.png");
    EXPECT_EQ(ball(3)->getChildByTag(1)->getName(), "CM_Candy_Use_1.png");
    EXPECT_EQ(ball(3)->getTag(), 3);
    // The bob did not start again on top of itself.
    harness.advance(0.3);
    EXPECT_NEAR(view->Machine_Bottom->getPositionY(), 561, 1e-3);
}

TEST_F(CandyScenario, TapsBesideTheButtonsDropNothing) {
    for (Vec2 at : {Vec2{568, 320}, Vec2{932, 425}, Vec2{200, 100}, Vec2{1136 - 5, 560}}) {
        harness.tap(onScreen(at));
        harness.step();
    }
    EXPECT_EQ(view->Ball_Count, 0);
    EXPECT_EQ(played("Button_Press.mp3"), 0u);
}

struct RefusedTap {
    const char* why;
    bool popupOpen;
    int remaining;
};

class CandyRefusedTap : public CandyFixture, public ::testing::TestWithParam<RefusedTap> {
protected:
    CandyRefusedTap() : CandyFixture({1136, 640}, 3) {}
};

TEST_P(CandyRefusedTap, DropsNoBallAndPlaysNothing) {
    PopupOpen = GetParam().popupOpen;
    view->Remaining_Candy = GetParam().remaining;
    tapButton(3);
    harness.step(3);
    EXPECT_EQ(view->Ball_Count, 0);
    EXPECT_EQ(played("Button_Press.mp3"), 0u);
    EXPECT_EQ(view->Candy_Button[3]->getPictureName(), "CM_Candy_Button_3.png");
    EXPECT_FLOAT_EQ(view->Machine_Bottom->getPositionY(), 561);
    PopupOpen = false;
}

INSTANTIATE_TEST_SUITE_P(Candy, CandyRefusedTap,
                         ::testing::Values(RefusedTap{"PopupOpen", true, 50}, RefusedTap{"CounterOut", false, 0},
                                           RefusedTap{"CounterBelowZero", false, -3}),
                         [](const auto& refused) { return std::string(refused.param.why); });

TEST_F(CandyScenario, ABallLivesEighteenSecondsAndTakesItsBodyWithIt) {
    tapButton(6);
    tb::Sprite* made = ball(1);
    EXPECT_EQ(view->Candy_World->GetBodyCount(), 22);
    harness.advance(17.9);
    EXPECT_EQ(ball(1), made);
    EXPECT_NE(view->Body_Of(made), nullptr);
    harness.advance(0.2);
    EXPECT_EQ(ball(1), nullptr);
    EXPECT_EQ(view->Candy_World->GetBodyCount(), 21);
    // Judging goes on past the gap the ball left.
    const int next = dropInto(1, view->Glass_Colour[1]);
    harness.step(2);
    EXPECT_EQ(next, 2);
    EXPECT_TRUE(judged(2));
    EXPECT_EQ(view->Remaining_Candy, 49);
}

TEST_F(CandyScenario, ABallThatMissesEveryGlassRollsOnTheFloorUnjudged) {
    // Between two glasses under the chute: the ball falls onto the floor, not into a glass.
    for (int frame = 0; frame < 60 * 20 && !glassBetween(572 - 160, 572 - 159); ++frame) harness.step();
    ASSERT_TRUE(glassBetween(572 - 160, 572 - 159));
    tapButton(1);
    harness.advance(1.5);
    EXPECT_FALSE(judged(1));
    EXPECT_EQ(view->Remaining_Candy, 50);
    // On the floor: 3 m high at the left edge, falling gently, with the ball's 20-point radius.
    EXPECT_NEAR(ball(1)->getPositionY(), 96 - 7.0 * 32 * ball(1)->getPositionX() / (32 * 1136) + 20, 3);
}

// Two hands tapping as fast as they can: balls hit the floor and the glasses at full speed and
// pile up, and none of them ends up through the floor.
TEST_F(CandyScenario, UnderHeavyTappingNoBallFallsThroughTheFloor) {
    for (int tap = 0; tap < 72; ++tap) {
        tapButton(tap % Candy_Collect_View::kColours + 1);
        harness.step(tap % 2 ? 3 : 2);
    }
    harness.advance(2.0);
    ASSERT_EQ(view->Live_Balls.size(), 72u);
    for (const tb::Sprite* ball : view->Live_Balls) {
        const float floor = 96 - 7.0f * ball->getPositionX() / 1136;
        EXPECT_GT(ball->getPositionY(), floor + 20 - 6) << "a ball at x " << ball->getPositionX();
    }
}

// ------------------------------------------------------------------ judging

struct Landing {
    const char* name;
    bool sameColour;
};

class CandyLanding : public CandyFixture, public ::testing::TestWithParam<Landing> {
protected:
    CandyLanding() : CandyFixture({1136, 640}, 11) {}
};

TEST_P(CandyLanding, AGlassJudgesTheBallThatFallsInAndCountsItOnlyInItsOwnColour) {
    const int colour = GetParam().sameColour ? view->Glass_Colour[1] : otherColour(view->Glass_Colour[1]);
    tapButton(colour);
    for (int frame = 0; frame < 60 && !judged(1); ++frame) harness.step();
    ASSERT_TRUE(judged(1));
    const int left = GetParam().sameColour ? 49 : 50;
    EXPECT_EQ(view->Remaining_Candy, left);
    EXPECT_EQ(view->Count_Label->getString(), std::to_string(left));
    // A counted ball makes the counter swell; no sparkle while there is candy left to catch.
    harness.advance(0.15);
    if (GetParam().sameColour) EXPECT_GT(view->Count_Label->getScale(), 1.0f);
    else EXPECT_FLOAT_EQ(view->Count_Label->getScale(), 1.0f);
    harness.advance(0.2);
    EXPECT_FLOAT_EQ(view->Count_Label->getScale(), 1.0f);
    EXPECT_EQ(played("Sparkle_4.mp3"), 0u);
    // Still judged and still once counted after it settled.
    harness.advance(2);
    EXPECT_EQ(view->Remaining_Candy, left);
    EXPECT_NEAR(ball(1)->getPositionX(), view->Glass_Up[1]->getPositionX(), 64);
}

INSTANTIATE_TEST_SUITE_P(Candy, CandyLanding,
                         ::testing::Values(Landing{"SameColour", true}, Landing{"OtherColour", false}),
                         tb::test::ownName);

TEST_F(CandyScenario, TheFirstGlassABallReachesDecidesForGood) {
    const int other = otherColourGlass(1);
    ASSERT_GT(other, 0);
    const int colour = view->Glass_Colour[other];
    // Into glass 1 of another colour: judged, not counted.
    const int n = dropInto(1, colour);
    harness.step(2);
    ASSERT_TRUE(judged(n));
    EXPECT_EQ(view->Remaining_Candy, 50);
    // Moved on into a glass of its own colour, it still does not count.
    setIntoGlass(n, other);
    harness.step(5);
    EXPECT_EQ(view->Remaining_Candy, 50);
    // A fresh ball of that colour in that glass does.
    const int fresh = dropInto(other, colour);
    harness.step(2);
    EXPECT_TRUE(judged(fresh));
    EXPECT_EQ(view->Remaining_Candy, 49);
}

TEST_F(CandyScenario, SeveralBallsInOneFrameEachCountOnce) {
    const int colour = view->Glass_Colour[1];
    for (int k = 0; k < 3; ++k) dropInto(1, colour);
    harness.step();
    EXPECT_EQ(view->Remaining_Candy, 47);
    EXPECT_EQ(view->Count_Label->getString(), "47");
    harness.advance(1);
    EXPECT_EQ(view->Remaining_Candy, 47);
}

} // namespace
