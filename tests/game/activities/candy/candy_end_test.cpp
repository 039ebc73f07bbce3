// The end of the candy machine: the last counted ball, balls that land after it, the
// presentation of the bag, and the way back to the street; and one whole game played by taps.

#include <cstdlib>

#include <box2d/b2_world.h>

#include "game/core/views.h"
#include "game/shell/setting_panel.h"
#include "tests/game/activities/candy/candy_fixture.h"

namespace {

using tb::Vec2;

class CandyEnd : public CandyScenario {
protected:
    // One candy left, then it lands: the counter is out from this frame.
    void catchTheLast() {
        view->Remaining_Candy = 1;
        dropInto(1, view->Glass_Colour[1]);
        harness.step();
        ASSERT_EQ(view->Remaining_Candy, 0);
        outAt = harness.time();
    }
    void advanceTo(double sinceOut) { harness.advance(sinceOut - (harness.time() - outAt)); }
    size_t endEvents() const {
        size_t n = 0;
        for (const std::string& name : analytics("event")) n += name == "Candy_View_End";
        return n;
    }

    double outAt = 0;
};

TEST_F(CandyEnd, TheLastCandyStopsTheBeltAndTwoSecondsLaterTheBagIsPresented) {
    catchTheLast();
    EXPECT_EQ(view->Count_Label->getString(), "0");
    EXPECT_EQ(view->Track_Sprite->getNumberOfRunningActions(), 0u);
    const std::string trackPicture = view->Track_Sprite->getPictureName();
    const float x = view->Glass_Up[1]->getPositionX();
    advanceTo(1.9);
    EXPECT_FLOAT_EQ(view->Glass_Up[1]->getPositionX(), x);
    EXPECT_EQ(view->Track_Sprite->getPictureName(), trackPicture);
    EXPECT_FALSE(Done_View[views::kCandy]);
    EXPECT_EQ(endEvents(), 0u);
    EXPECT_TRUE(inputOn());

    advanceTo(2.05);
    EXPECT_TRUE(Done_View[views::kCandy]);
    EXPECT_TRUE(Enter_View);
    EXPECT_EQ(analytics("event"), (std::vector<std::string>{"Candy_View_Start", "Candy_View_End"}));
    EXPECT_EQ(played("CCV_View_End_Vocal.mp3"), 1u);
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(CCV_STN->Setting_Button->isVisible());
    EXPECT_FALSE(CCV_STN->Level_Button->isVisible());

    advanceTo(2.4);
    EXPECT_EQ(view->Dim_Screen->getOpacity(), 200);
    EXPECT_EQ(view->Shop_Item->getOpacity(), 255);
    EXPECT_EQ(view->Rays->getOpacity(), 255);
    EXPECT_NE(view->Shop_Item->getScaleX(), view->Shop_Item->getScaleY()); // the jelly is on
    EXPECT_EQ(played("Phase_complete.mp3"), 1u);
    advanceTo(3.5);
    EXPECT_FLOAT_EQ(view->Shop_Item->getScaleX(), 1);
    EXPECT_FLOAT_EQ(view->Shop_Item->getScaleY(), 1);
    const float turned = view->Rays->getRotation();
    harness.advance(0.5);
    EXPECT_NEAR(view->Rays->getRotation() - turned, 60, 1); // a turn every 3 s

    // Back to the street 5 s after the end, with input on again.
    advanceTo(6.9);
    EXPECT_EQ(harness.scene(), view->getScene());
    advanceTo(7.2);
    EXPECT_EQ(harness.scene(), hub);
    EXPECT_TRUE(inputOn());
}

TEST_F(CandyEnd, NoTapReachesTheMachineOnceTheCounterIsOut) {
    catchTheLast();
    tapButton(2);
    harness.step();
    EXPECT_EQ(view->Ball_Count, 1);
    EXPECT_EQ(played("Button_Press.mp3"), 0u);
}

TEST_F(CandyEnd, TheWorldGoesOnWhileTheBagIsPresented) {
    catchTheLast();
    advanceTo(2.1);
    ASSERT_TRUE(Done_View[views::kCandy]);
    // A ball still in the air keeps falling behind the darkened screen.
    view->Generate_Ball(3);
    const int n = view->Ball_Count;
    harness.advance(0.3);
    EXPECT_LT(ball(n)->getPositionY(), Candy_Collect_View::Ball_Start.y - 50);
}

TEST_F(CandyEnd, BallsLandingAfterTheEndSparkleBelowZeroAndDoNotEndItAgain) {
    catchTheLast();
    const int colour = view->Glass_Colour[1];
    // Right behind the last one, while the counter still swells: no sparkle.
    dropInto(1, colour);
    harness.step();
    EXPECT_EQ(view->Remaining_Candy, -1);
    EXPECT_EQ(played("Sparkle_4.mp3"), 0u);
    // Once the counter is at rest: a sparkle and one breath, the label stays at 0.
    advanceTo(0.5);
    dropInto(1, colour);
    harness.step();
    EXPECT_EQ(view->Remaining_Candy, -2);
    EXPECT_EQ(view->Count_Label->getString(), "0");
    EXPECT_EQ(played("Sparkle_4.mp3"), 1u);
    harness.advance(0.2);
    EXPECT_LT(view->Count_Label->getScale(), 1.0f);
    // A ball of the wrong colour neither counts nor sparkles.
    dropInto(1, otherColour(colour));
    harness.advance(1);
    EXPECT_EQ(view->Remaining_Candy, -2);
    EXPECT_EQ(played("Sparkle_4.mp3"), 1u);

    // After the end has begun, another one lands: the end is not started a second time.
    advanceTo(2.5);
    dropInto(1, colour);
    harness.step();
    EXPECT_EQ(view->Remaining_Candy, -3);
    advanceTo(5.0);
    EXPECT_EQ(endEvents(), 1u);
    EXPECT_EQ(played("CCV_View_End_Vocal.mp3"), 1u);
    EXPECT_EQ(played("Phase_complete.mp3"), 1u);
}

// ------------------------------------------------------------------ a whole game

class CandyPlaythrough : public CandyFixture, public ::testing::TestWithParam<Screen> {
protected:
    CandyPlaythrough() : CandyFixture(GetParam(), 21) {}
};

TEST_P(CandyPlaythrough, FiftyCaughtCandiesEndTheGameAndLeadBackToTheStreet) {
    const int taps = playByTaps(harness, view);
    ASSERT_EQ(view->Remaining_Candy, 0) << "after " << taps << " taps";
    // Most balls aimed at a glass end up counted.
    EXPECT_LT(taps, 50 * 3 / 2);
    EXPECT_EQ(view->Count_Label->getString(), "0");

    if (const char* dir = std::getenv("CANDY_SCREENSHOT_DIR")) {
        harness.saveScreenshot(std::string(dir) + "/candy_play_" + std::to_string(GetParam().width) + ".png");
        harness.advance(2.6);
        harness.saveScreenshot(std::string(dir) + "/candy_end_" + std::to_string(GetParam().width) + ".png");
    }
    harness.advance(8);
    EXPECT_EQ(harness.scene(), hub);
    EXPECT_TRUE(Done_View[views::kCandy]);
    EXPECT_TRUE(Enter_View);
}

INSTANTIATE_TEST_SUITE_P(Screens, CandyPlaythrough, ::testing::Values(Screen{1136, 640}, Screen{2340, 1080}),
                         [](const auto& screen) {
                             return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

} // namespace
