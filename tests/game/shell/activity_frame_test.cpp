// The activity frame, through a small activity of its own pushed over a stand-in hub scene:
// input gating, picking up and swapping tools, the progress bar, and the three ways out.

#include <algorithm>

#include "engine/action/interval_actions.h"
#include "engine/fx/particle_system.h"
#include "game/core/views.h"
#include "game/shell/activity_frame.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"
#include "tests/game/shell/shell_fixture.h"
#include "tests/support/case_names.h"

namespace {

// Both globals are handed to the frame by address through Frame_Setup, and a build fills them with
// the hand and panel it shows. They are static state shared by every copy of the activity, so a
// test can rely on them only after open() has built one.
Setting_Panel* TST_STN = nullptr;
Hand_Indication* TST_Hand = nullptr;

// Taps on its tool pick it up; everything else is the frame's.
class Test_Activity : public Activity_Frame {
public:
    // Static because createScene<Test_Activity>() takes no arguments: the constructor reads this
    // value, so a test must finish changing it before it calls open() or createScene().
    static Frame_Setup Next_Setup;
    static bool Next_Build_Fails;
    Test_Activity() : Activity_Frame(Next_Setup) {}

    tb::Sprite* Tool = nullptr;
    tb::Sprite* Next_Tool = nullptr;
    // Counts every touch the frame lets through, including those that miss the tool, because it
    // goes up before the hit check. That lets a touch on an empty spot such as (800, 200) show
    // whether input was gated.
    int Actions = 0;
    int Indications = 0;

    // Counts the hints and still runs the frame's own version, so the hint behaves as it would
    // without the counter.
    void Tool_Indication() override {
        ++Indications;
        Activity_Frame::Tool_Indication();
    }

protected:
    bool Build_Content() override {
        // Fails before anything is created, so Tool and Next_Tool stay null after a failed build.
        if (Next_Build_Fails) return false;
        Tool = tb::Sprite::create("BV_Item_Thumb_1.png");
        Tool->setPosition(300, 300);
        addChild(Tool, 1);
        Next_Tool = tb::Sprite::create("BV_Item_Thumb_2.png");
        Next_Tool->setPosition(-700, 300); // 1000 left of its place, as a swap expects
        Next_Tool->setVisible(false);
        addChild(Next_Tool, 1);
        return true;
    }
    void Touch_Began_Action() override {
        ++Actions;
        // The visibility check matters because picking the tool up hides it but leaves its
        // bounding box in place; without it, a later touch there would pick up the hidden tool
        // again.
        if (Tool->isVisible() && Tool->getBoundingBox().containsPoint(Touch_Point))
            Click_Common_Action(Tool, "BV_Item_Use_1.png", Touch_Point);
    }
};
Frame_Setup Test_Activity::Next_Setup;
bool Test_Activity::Next_Build_Fails = false;

class ActivityFrameScenario : public ShellScenario {
protected:
    ActivityFrameScenario() {
        // Statics outlive a test, so each one starts from a default setup; otherwise a progress
        // bar or exit kind chosen by one test would carry over into the next. The fresh value also
        // drops the two addresses, so they are set again.
        Test_Activity::Next_Setup = Frame_Setup{};
        Test_Activity::Next_Setup.Panel_Global = &TST_STN;
        Test_Activity::Next_Setup.Hand_Global = &TST_Hand;
        Test_Activity::Next_Build_Fails = false;
    }
    // A plain hub-like scene underneath, then the activity pushed over it for view `level`.
    void open(int level = views::kBurger) {
        // This scene lies at the bottom of the stack and is what a pop returns to; the pop test
        // counts on one scene being left.
        harness.run(tb::Scene::create());
        Selected_Level = level;
        tb::Scene* scene = Activity_Frame::createScene<Test_Activity>();
        // Needs a successful build: after a failed one the scene has no children, and there is no
        // front element to take.
        activity = dynamic_cast<Test_Activity*>(scene->getChildren().front());
        tb::Director::get().pushScene(scene);
        harness.advance(1.6); // past Enter_Effect, the first Tool_Entry_Exit and its hint
        // ASSERT_EQ works only in a function returning void, so open() leaves its result in the
        // activity member instead of returning it.
        ASSERT_EQ(runningClass(), "Test_Activity");
    }
    size_t phaseParticles() const {
        return harness
            .findAll([](const tb::Node& n) {
                auto* p = dynamic_cast<const tb::ParticleSystem*>(&n);
                // The height tells the end-of-view effect apart from other active particle
                // systems. Comparing floats exactly works here because 690 has an exact float
                // value.
                return p && p->isActive() && n.getPositionY() == 690;
            })
            .size();
    }
    Test_Activity* activity = nullptr;
};

TEST_F(ActivityFrameScenario, BuildPutsHandAndPanelInTheirGlobalsAboveTheContent) {
    open();
    EXPECT_EQ(TST_Hand->getParent(), activity);
    EXPECT_EQ(TST_STN->getParent(), activity);
    EXPECT_EQ(TST_STN->getLocalZOrder(), 3);
    EXPECT_EQ(TST_Hand->getLocalZOrder(), 3);
    auto order = activity->sortedChildren();
    // Both have z-order 3, so the z-order alone does not settle which comes first; the sorted list
    // must put the hand before the panel.
    EXPECT_LT(std::find(order.begin(), order.end(), TST_Hand), std::find(order.begin(), order.end(), TST_STN));
    EXPECT_EQ(activity->Tool_Step, 0);
    EXPECT_EQ(activity->Indications, 1); // 0.51 s after the first Tool_Entry_Exit
    EXPECT_EQ(activity->Progress_Back, nullptr);
}

// A second copy built while the first runs and never shown (the director dropped its push) goes
// away at once; the running copy's hand and panel, and its globals, are still its own.
TEST_F(ActivityFrameScenario, ACopyBuiltAndDroppedLeavesTheRunningActivityItsHandAndGlobals) {
    open();
    tb::Scene* copy = Activity_Frame::createScene<Test_Activity>();
    // This retain and the release below play the part of a director that takes the scene and then
    // drops it. The release alone does not destroy the copy, as the autorelease pool still holds
    // it until the next step.
    copy->retain();
    EXPECT_NE(TST_Hand->getParent(), activity); // the build shows its parts, as every build does
    copy->release();
    harness.step(); // the copy goes with the step's autorelease pool
    EXPECT_EQ(TST_Hand->getParent(), activity);
    EXPECT_EQ(TST_STN->getParent(), activity);

    harness.touchDown({300, 300}); // picking up hides the hand's marks
    EXPECT_TRUE(activity->Tool_Active);
    harness.touchUp({300, 300});
}

TEST_F(ActivityFrameScenario, AnActivityWhoseBuildFailsSaysSoInTheLog) {
    Test_Activity::Next_Build_Fails = true;
    // Calls createScene directly, since open() would look for a child that a failed build does not
    // leave.
    tb::Scene* scene = Activity_Frame::createScene<Test_Activity>();
    EXPECT_TRUE(scene->getChildren().empty());
    bool named = false;
    // One matching error record is enough: once named is true it stays true. The empty defaults
    // let records without a level or message pass by as non-matches.
    for (const auto& record : harness.trace("log"))
        named = named || (record.value("level", "") == "error" &&
                          record.value("message", "").find("Test_Activity") != std::string::npos);
    EXPECT_TRUE(named);
}

enum class Gate { None, Popup, ToolMoving, ToolInOtherHand };

struct GateCase {
    const char* what;
    Gate gate;
    bool acts;      // a touch down starts the activity's action
    bool moveHeard; // and its move reaches the activity
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.what; }

class TouchGates : public ActivityFrameScenario, public ::testing::WithParamInterface<GateCase> {};

// Each case closes at most one gate, then plays the same down, move and up on an empty spot, so
// differences in the result come from the gate.
TEST_P(TouchGates, LetATouchActOnlyWhenNothingHoldsIt) {
    const GateCase& c = GetParam();
    open();
    constexpr int kOtherFinger = 7;
    switch (c.gate) {
    case Gate::None: break;
    case Gate::Popup:
        harness.key();
        harness.advance(0.6);
        ASSERT_TRUE(TST_STN->Exit_Open);
        break;
    // A delay moves nothing but keeps an action running on the sprite for a second, and that alone
    // is expected to hold back the touch down.
    case Gate::ToolMoving: activity->Tool_Sprite->runAction(tb::DelayTime::create(1)); break;
    case Gate::ToolInOtherHand:
        harness.touchDown({300, 300}, kOtherFinger);
        ASSERT_TRUE(activity->Tool_Active);
        break;
    }
    // Taken after the gate is set up, because the other finger's pick-up has already added one
    // action; an absolute count would read 1 where 0 is expected.
    const int actionsBefore = activity->Actions;
    harness.touchDown({800, 200});
    EXPECT_EQ(activity->Actions - actionsBefore, c.acts ? 1 : 0) << c.what;
    harness.touchMove({810, 220});
    // Touch_Point shows whether the move got through. A moving tool blocks the action yet still
    // lets the move update it, while a popup or a tool in another finger blocks both.
    EXPECT_EQ(activity->Touch_Point == tb::Vec2(810, 220), c.moveHeard) << c.what;
    harness.touchUp({810, 220});
}

INSTANTIATE_TEST_SUITE_P(Gates, TouchGates,
                         ::testing::Values(GateCase{"nothing", Gate::None, true, true},
                                           GateCase{"popup open", Gate::Popup, false, false},
                                           GateCase{"tool still moving", Gate::ToolMoving, false, true},
                                           GateCase{"tool in another finger", Gate::ToolInOtherHand, false, false}),
                         tb::test::printedName);

// The tool belongs to the finger that picked it up: a second finger neither moves nor drops it.
TEST_F(ActivityFrameScenario, ASecondFingerNeitherMovesNorDropsTheToolInHand) {
    open();
    harness.touchDown({300, 300}, 1);
    ASSERT_TRUE(activity->Tool_Active);
    harness.touchMove({400, 320}, 1);
    // These touches stay away from (400, 320), so a tool that followed either finger would end up
    // somewhere else and fail the position check.
    harness.tap({900, 100}, 2);
    harness.drag({700, 500}, {100, 100}, 5, 3);
    EXPECT_TRUE(activity->Tool_Active);
    EXPECT_EQ(activity->Tool_Sprite->getPosition(), tb::Vec2(400, 320));
    harness.touchUp({420, 330}, 1);
    EXPECT_FALSE(activity->Tool_Active);
}

// A popup is modal: a drag in progress when the back key opens one is let go at once (the corner
// buttons are away while a tool is in hand), and the finger's later moves and lift do nothing.
TEST_F(ActivityFrameScenario, TheBackKeyMidDragLetsTheToolGo) {
    open();
    harness.touchDown({300, 300}, 1);
    harness.touchMove({450, 320}, 1);
    ASSERT_TRUE(activity->Tool_Active);
    harness.key();
    EXPECT_FALSE(activity->Tool_Active);
    harness.advance(0.6);
    ASSERT_TRUE(TST_STN->Exit_Open);
    harness.touchMove({600, 200}, 1);
    harness.touchUp({600, 200}, 1);
    EXPECT_NE(activity->Tool_Sprite->getPosition(), tb::Vec2(600, 200));
}

TEST_F(ActivityFrameScenario, PickedToolFollowsTheFingerWithThePanelButtonsAway) {
    open();
    const int hintsBefore = activity->Indications;
    harness.touchDown({300, 300});
    EXPECT_TRUE(activity->Tool_Active);
    EXPECT_FALSE(activity->Tool->isVisible());
    EXPECT_EQ(activity->Tool_Sprite->getPictureName(), "BV_Item_Use_1.png");
    // The anchor is the middle of the bottom edge, so the picture stands above the finger while
    // its position equals the touch point exactly.
    EXPECT_EQ(activity->Tool_Sprite->getAnchorPoint(), tb::Vec2(0.5f, 0));
    EXPECT_FALSE(TST_STN->Setting_Button->isVisible());
    EXPECT_FALSE(TST_STN->Level_Button->isVisible());
    EXPECT_EQ(played("Button_Press.mp3"), 1u);

    harness.step();
    harness.touchMove({500, 250});
    EXPECT_EQ(activity->Tool_Sprite->getPosition(), tb::Vec2(500, 250));
    harness.touchUp({520, 260});
    EXPECT_FALSE(activity->Tool_Active);
    EXPECT_TRUE(TST_STN->Level_Button->isVisible());
    EXPECT_TRUE(TST_STN->Sound_Toggle->isVisible());
    harness.advance(0.15);
    // The two checks bracket the delay: no new hint 0.15 s after the lift, exactly one by 0.25 s.
    // Counting from hintsBefore leaves out the hint that open() waited for.
    EXPECT_EQ(activity->Indications, hintsBefore);
    harness.advance(0.1);
    EXPECT_EQ(activity->Indications, hintsBefore + 1);
}

TEST_F(ActivityFrameScenario, TouchDurationKeepsInputOffUntilAfterTheLastCall) {
    open();
    activity->Touch_Duration(1.0f);
    harness.advance(0.5);
    activity->Touch_Duration(1.0f);
    // At about 1.4 s the first call's second is over but the second call, made at 0.5 s, runs
    // until about 1.5 s. Input must still be off here and on again by 1.55 s.
    harness.advance(0.9);
    EXPECT_FALSE(inputOn()); // the first call's re-enable was cancelled
    harness.advance(0.15);
    EXPECT_TRUE(inputOn());
}

TEST_F(ActivityFrameScenario, SwapSendsTheFinishedToolOutAndBringsTheNextIn) {
    open();
    const int hintsBefore = activity->Indications;
    activity->Commom_Tool_Done(activity->Tool, activity->Next_Tool);
    EXPECT_EQ(played("Tool_Exit.mp3"), 1u);
    // By now the first half is over: the old tool has gone from x 300 to -700 and is hidden, and
    // the next one is visible with its own sound played. It then covers the same 1000 from -700 to
    // 300.
    harness.advance(0.75);
    EXPECT_FALSE(activity->Tool->isVisible());
    EXPECT_NEAR(activity->Tool->getPositionX(), 300 - 1000, 1e-3);
    EXPECT_TRUE(activity->Next_Tool->isVisible());
    EXPECT_EQ(played("Tool_Exit.mp3"), 2u);
    harness.advance(0.5);
    EXPECT_NEAR(activity->Next_Tool->getPositionX(), 300, 1e-3);
    EXPECT_EQ(activity->Indications, hintsBefore + 1); // 1.21 s after the call
}

TEST_F(ActivityFrameScenario, ProgressBarSlidesInEmptyAndOutAgain) {
    Test_Activity::Next_Setup.Has_Progress_Bar = true;
    open();
    tb::Sprite* back = activity->Progress_Back;
    ASSERT_NE(back, nullptr);
    // The name carries the bar's state: the same Progress_Entry_Exit call turns CLOSE into OPEN
    // and, the next time, OPEN back into CLOSE.
    EXPECT_EQ(back->getName(), "CLOSE");
    EXPECT_FALSE(back->isVisible());
    EXPECT_FLOAT_EQ(back->getRotation(), 90);
    // A non-zero value first, so that the later check for 0 proves that sliding in empties the
    // bar.
    activity->Progress_Bar->setPercentage(40);

    activity->Progress_Entry_Exit();
    EXPECT_EQ(back->getName(), "OPEN");
    EXPECT_TRUE(back->isVisible());
    EXPECT_FLOAT_EQ(activity->Progress_Bar->getPercentage(), 0);
    harness.touchDown({800, 200}); // the sliding bar holds touches
    harness.touchUp({800, 200});
    EXPECT_EQ(activity->Actions, 0);
    harness.advance(0.55);
    EXPECT_NEAR(back->getPositionX(), 620, 1e-3);

    activity->Progress_Entry_Exit();
    EXPECT_EQ(back->getName(), "CLOSE");
    harness.advance(0.55);
    EXPECT_NEAR(back->getPositionX(), 1620, 1e-3);
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(played("PanelIn.mp3"), 1u);
    EXPECT_EQ(played("PanelOut.mp3"), 1u);
}

TEST_F(ActivityFrameScenario, ViewDoneReportsPausesWithInputOffAndPopsBackToTheHub) {
    open(views::kBurger);
    activity->View_Done();
    EXPECT_TRUE(Enter_View);
    EXPECT_TRUE(Done_View[views::kBurger]);
    EXPECT_EQ(analytics("event").back(), "Burger_View_End");
    EXPECT_FALSE(TST_STN->Level_Button->isVisible());
    EXPECT_FALSE(inputOn());
    harness.advance(0.25);
    EXPECT_EQ(phaseParticles(), 1u);
    EXPECT_EQ(played("Phase_complete.mp3"), 1u);

    harness.key(); // nothing reaches the panel during the pause
    harness.tap(TST_STN->Level_Button->getPosition());
    // With the earlier 0.25 s this makes about 4.95 s without a pop; the next 0.1 s crosses the 5
    // s pause, so the pop must come then and not sooner.
    harness.advance(4.7);
    EXPECT_FALSE(TST_STN->Exit_Open);
    EXPECT_TRUE(scenes("pop").empty());
    harness.advance(0.1);
    EXPECT_EQ(scenes("pop").size(), 1u);
    // Input has to come back with the pop, or the scene underneath would be left unable to take
    // touches.
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(tb::Director::get().sceneStackSize(), 1u);
    EXPECT_EQ(Selected_Level, views::kBurger); // the hub reads which view came back
}

TEST_F(ActivityFrameScenario, CheckoutEndStartsANewTripAfterTwoSeconds) {
    Test_Activity::Next_Setup.Exit = View_Exit::New_Trip;
    open(views::kCheckout);
    activity->View_Done();
    EXPECT_EQ(analytics("event").back(), "CashCounter_View_End");
    // Brackets the two-second wait: nothing replaced at 1.95 s, one replacement by 2.05 s. The
    // scene is replaced here, not popped.
    harness.advance(1.95);
    EXPECT_TRUE(scenes("replace").empty());
    harness.advance(0.1);
    ASSERT_EQ(scenes("replace").size(), 1u);
    EXPECT_EQ(scenes("replace")[0].value("class", ""), "LevelScreen");
}

TEST_F(ActivityFrameScenario, FoodPackingStyleEndLogsItsOwnEventAndGoesOnWithInputOn) {
    Test_Activity::Next_Setup.Exit = View_Exit::Next_Activity;
    // With an event of its own, the activity logs that name and skips the usual end report, so
    // Enter_View and Done_View stay false even though View_Done was called.
    Test_Activity::Next_Setup.Own_End_Event = "FoodPacking_View_End";
    Test_Activity::Next_Setup.Next_Scene = [] { return tb::Scene::create(); };
    open(views::kHub);
    activity->View_Done();
    EXPECT_EQ(analytics("event").back(), "FoodPacking_View_End");
    EXPECT_FALSE(Enter_View); // no end report
    EXPECT_FALSE(Done_View[views::kHub]);
    EXPECT_TRUE(inputOn());
    harness.advance(2.05);
    ASSERT_EQ(scenes("replace").size(), 1u);
    EXPECT_TRUE(tb::Director::get().isInTransition()); // the 0.5 s fade
    harness.advance(0.5);
    EXPECT_FALSE(tb::Director::get().isInTransition());
}

TEST_F(ActivityFrameScenario, ExitConfirmationInsideTheActivityPopsWithoutMarkingIt) {
    open(views::kPizza);
    harness.key();
    harness.advance(0.6);
    tapOn(TST_STN->Exit_Yes);
    harness.advance(0.55);
    EXPECT_EQ(scenes("pop").size(), 1u);
    // Leaving through the popup resets the selection to the hub, whereas a finished view keeps its
    // own number so the hub can tell which one came back.
    EXPECT_EQ(Selected_Level, views::kHub);
    EXPECT_FALSE(Done_View[views::kPizza]);
    EXPECT_FALSE(Enter_View);
}

} // namespace
