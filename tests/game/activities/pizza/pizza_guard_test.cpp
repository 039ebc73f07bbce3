// What the pizza refuses: toppings out of order, drops outside their areas (the dragged thing
// goes back and the step can still be done), touches while something it needs still moves,
// touches under an open popup, and everything once the box is closed.

#include "tests/game/activities/pizza/pizza_fixture.h"
#include "tests/support/case_names.h"

using tb::Vec2;

namespace {
// Puts touches to the pizza shop that it should turn down, then reads the outcome from the shop's
// own fields and from the trace. open() comes first in each test, because it creates the harness,
// the shop and the screen that the helpers use. Three parameterised suites take wrong topping
// picks, missed drops and touches made too early; plain PizzaScenario tests take the popup, the
// voices and the end. Where a sound may already have played, its count is read beforehand and
// compared afterwards.
const tb::Color3B kWhite{255, 255, 255};

// Counts the stop records for one sound id. A record without an id reads as 0, so the function
// only tells sounds apart for a nonzero id.
size_t effectStops(const tb::test::Harness& harness, unsigned id) {
    size_t n = 0;
    for (const auto& record : harness.trace("effect"))
        n += record.value("op", "") == "stop" && record.value("id", 0u) == id;
    return n;
}
} // namespace

// One pick from a bowl that must not count. `thumb` starts at 1, and `preview` is the expected
// result: true only for the bowl whose turn it is.
struct ToppingCase {
    const char* what;
    int thumb;
    bool overDough; // released on the dough rather than beside it
    bool preview;
};

class ToppingPicks : public PizzaScenario, public ::testing::WithParamInterface<ToppingCase> {};

TEST_P(ToppingPicks, OnlyTheExpectedToppingPreviewsAndAnyMissGoesBackToItsBowl) {
    const ToppingCase& c = GetParam();
    open();
    advance(1.0);
    tb::Sprite* thumb = pizza->Topping_Thumb[c.thumb];
    // The first case fails by its aim, the other two by their order although they are let go on
    // the dough.
    const Vec2 to = c.overDough ? holdOver(Pizza_Making::Plate_Point, pizza->Topping[c.thumb]) : Vec2{600, 520};

    // Pressed, moved and released by hand instead of through drag(), so that the state can be
    // checked while the topping is held.
    harness->touchDown(world(thumb->getPosition()));
    ASSERT_TRUE(pizza->Tool_Active) << c.what;
    EXPECT_EQ(pizza->Picked_Topping, c.thumb);
    EXPECT_EQ(pizza->Tool_Sprite->getPictureName(), "PM_Use_" + std::to_string(c.thumb) + ".png");
    EXPECT_EQ(pizza->Tool_Sprite->getAnchorPoint(), Vec2(0.5f, 0.3f));
    EXPECT_TRUE(thumb->isVisible()) << "the bowl stays";
    EXPECT_FALSE(PM_STN->Level_Button->isVisible());
    EXPECT_EQ(pizza->Topping[c.thumb]->isVisible(), c.preview) << c.what;
    if (c.preview) { EXPECT_EQ(pizza->Topping[c.thumb]->getOpacity(), 140); }

    // Ten equal moves with a frame before each: i = 5 is half way and i = 10 lands exactly on
    // `to`. The float divisor matters, as whole-number division would give 0 until the last move.
    for (int i = 1; i <= 10; ++i) {
        harness->step();
        harness->touchMove(world(thumb->getPosition() + (to - thumb->getPosition()) * (i / 10.0f)));
    }
    EXPECT_NE(thumb->getColor(), kWhite) << "the bowl darkens while it gives";
    EXPECT_TRUE(pizza->Tool_Active) << c.what << ": nothing was accepted";
    EXPECT_EQ(pizza->Topping_Step, 1);
    harness->touchUp(world(to));

    EXPECT_FALSE(pizza->Tool_Active);
    EXPECT_TRUE(PM_STN->Level_Button->isVisible());
    // The preview's see-through look has to be undone as well as hidden, or the topping would keep
    // it when it is really placed.
    EXPECT_FALSE(pizza->Topping[c.thumb]->isVisible()) << c.what;
    EXPECT_EQ(pizza->Topping[c.thumb]->getOpacity(), 255);
    EXPECT_EQ(pizza->Topping[c.thumb]->getColor(), kWhite);
    // The length of this wait matters: after 0.25 s the picture is home and hidden, yet a new pick
    // is still refused. The further 0.1 s below is what lets addTopping() succeed.
    advance(0.25);
    EXPECT_EQ(pizza->Tool_Sprite->getPosition(), thumb->getPosition()) << c.what;
    EXPECT_FALSE(pizza->Tool_Sprite->isVisible());
    EXPECT_EQ(thumb->getColor(), kWhite);
    EXPECT_EQ(played("Tool_Exit.mp3"), 1u);
    harness->touchDown(world(pizza->Topping_Thumb[1]->getPosition()));
    EXPECT_FALSE(pizza->Tool_Active) << "the picture is still on its way home";
    harness->touchUp(world(pizza->Topping_Thumb[1]->getPosition()));
    advance(0.1);

    addTopping(1);
    EXPECT_EQ(pizza->Topping_Step, 2) << "the right topping still goes on after a miss";
}

INSTANTIATE_TEST_SUITE_P(Toppings, ToppingPicks,
                         ::testing::Values(ToppingCase{"expected bowl, let go beside", 1, false, true},
                                           ToppingCase{"later bowl, let go on the dough", 3, true, false},
                                           ToppingCase{"last bowl, let go on the dough", 6, true, false}),
                         [](const auto& p) { return tb::test::caseName(p.param.what); });

// A drag of each later step let go far from its drop area.
struct MissCase {
    int step;
    Vec2 from, to;
};

// Both switches below treat any step without a case of its own as step 6, so a new step needs a
// case in each.
class MissedDrops : public PizzaScenario, public ::testing::WithParamInterface<MissCase> {
protected:
    // The node that was dragged and must come back, and where it belongs.
    std::pair<const tb::Node*, Vec2> returning(int step) const {
        switch (step) {
        case 2: return {pizza->Base_Pizza, Pizza_Making::Plate_Point};
        case 3:
        case 5: return {pizza->Spatula, Pizza_Making::Spatula_Home};
        // This home is wherever the pizza lies now, so returning() must be called before the drag
        // moves it.
        case 4: return {pizza->Oven_Pizza, pizza->Oven_Pizza->getPosition()};
        default: return {pizza->Base_Pizza, Pizza_Making::Plate_Point};
        }
    }
    void succeed(int step) {
        switch (step) {
        case 2: doughOntoSpatula(); break;
        case 3: spatulaIntoOven(); break;
        case 4: bakedOntoSpatula(); break;
        case 5: spatulaToPlate(); break;
        default: pizzaIntoBox(); break;
        }
    }
};

TEST_P(MissedDrops, SendTheDraggedThingBackAndLeaveTheStepOpen) {
    const MissCase& c = GetParam();
    open();
    playUntil(c.step);
    const auto [node, home] = returning(c.step);
    // The steps played so far may have left such sounds in the trace, so only the increase counts.
    const size_t exits = played("Tool_Exit.mp3");

    drag(c.from, c.to);
    EXPECT_FALSE(pizza->Tool_Active);
    EXPECT_EQ(pizza->Pizza_Step, c.step);
    EXPECT_EQ(played("Tool_Exit.mp3"), exits + 1);
    advance(0.6);
    EXPECT_EQ(node->getPosition(), home) << c.step;
    EXPECT_TRUE(node->isVisible()) << c.step;
    EXPECT_FALSE(pizza->Tool_Sprite->isVisible());
    EXPECT_GT(PM_Hand->Hand_Sprite->getNumberOfRunningActions(), 0u) << c.step << ": the hint is back";

    succeed(c.step);
    EXPECT_EQ(pizza->Pizza_Step, c.step + 1);
}

// The step alone names the test, so a second case for the same step would clash.
INSTANTIATE_TEST_SUITE_P(Steps, MissedDrops,
                         ::testing::Values(MissCase{2, Pizza_Making::Plate_Point, {800, 500}},
                                           MissCase{3, Pizza_Player::kSpatulaHandle, {700, 20}},
                                           MissCase{4, {242, 431}, {700, 500}},
                                           MissCase{5, Pizza_Player::kSpatulaHandle, {100, 20}},
                                           MissCase{6, Pizza_Making::Plate_Point, {800, 400}}),
                         [](const auto& p) { return "Step" + std::to_string(p.param.step); });

// Baking and the box's arrival hold the next pick until they are over.
struct WaitCase {
    const char* what;
    int step;
    void (Pizza_Player::*start)(); // the drag whose aftermath is waited for (without its wait)
    Vec2 target;
    // Seconds from the end of the drag until the target can be taken.
    double busyFor;
};

class BusyWaits : public PizzaScenario, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(BusyWaits, TouchesOnTheNextThingAreIgnoredUntilItIsReady) {
    const WaitCase& c = GetParam();
    open();
    playUntil(c.step);
    (this->*c.start)();
    // Read after the starting drag, whose own press must not be counted.
    const size_t presses = played("Button_Press.mp3");
    // Probes both sides of the limit: for 5.45 s the first touch comes at 5.15 s and the second at
    // 5.55 s.
    advance(c.busyFor - 0.3);
    harness->touchDown(world(c.target));
    EXPECT_FALSE(pizza->Tool_Active) << c.what;
    harness->touchUp(world(c.target));
    EXPECT_EQ(played("Button_Press.mp3"), presses);
    advance(0.4);
    harness->touchDown(world(c.target));
    EXPECT_TRUE(pizza->Tool_Active) << c.what;
    EXPECT_EQ(pizza->Tool_Sprite->getPictureName(), "PM_Backed_Pizza.png");
    harness->touchUp(world(c.target));
}

INSTANTIATE_TEST_SUITE_P(Waits, BusyWaits,
                         ::testing::Values(
                             // Counted from the end of the drag: 0.2 s wait, 0.25 s rise, 5 s bake.
                             WaitCase{"pizza baking", 3, &Pizza_Player::pushSpatulaIn, {242, 431}, 5.45},
                             // 5 s wait and a 1 s slide.
                             WaitCase{"box sliding in", 5, &Pizza_Player::carrySpatulaToPlate,
                                      Pizza_Making::Plate_Point, 6.0}),
                         [](const auto& p) { return "Step" + std::to_string(p.param.step); });

TEST_F(PizzaScenario, OpenPopupHoldsEveryTouchOfTheShop) {
    open();
    advance(1.0);
    harness->key(); // the back key opens the exit popup
    ASSERT_TRUE(PopupOpen);
    advance(1.0);
    harness->touchDown(world(pizza->Topping_Thumb[1]->getPosition()));
    EXPECT_FALSE(pizza->Tool_Active);
    harness->touchUp(world(pizza->Topping_Thumb[1]->getPosition()));
    // Clearing the flag is enough for the shop to take touches again; the popup's buttons are not
    // used.
    PopupOpen = false;
    addTopping(1);
    EXPECT_EQ(pizza->Topping_Step, 2);
}

TEST_F(PizzaScenario, PickingUpCutsTheVoiceShortAndCancelsTheNextOne) {
    open();
    advance(1.0);
    // Kept before the touch, since a later voice could replace the id.
    const unsigned intro = pizza->Vocal_Id;
    harness->touchDown(world(pizza->Topping_Thumb[1]->getPosition()));
    EXPECT_EQ(effectStops(*harness, intro), 1u);
    harness->touchUp(world(pizza->Topping_Thumb[1]->getPosition()));
    // Letting go on the bowl is a miss too, so the spoonful needs time to return before the next
    // pick.
    advance(0.5);

    // The first topping goes on; its voice is due 0.25 s later, but the next bowl is taken first.
    drag(pizza->Topping_Thumb[1]->getPosition(), holdOver(Pizza_Making::Plate_Point, pizza->Topping[1]));
    ASSERT_EQ(pizza->Topping_Step, 2);
    harness->step();
    harness->touchDown(world(pizza->Topping_Thumb[2]->getPosition()));
    EXPECT_TRUE(pizza->Tool_Active);
    // Runs well past the 0.25 s, so a voice that was not cancelled would show up in the trace.
    advance(1.0);
    EXPECT_EQ(voices(), std::vector<std::string>{"BV_Vocal_5.mp3"});
    harness->touchUp(world(pizza->Topping_Thumb[2]->getPosition()));
}

TEST_F(PizzaScenario, NothingCanBeTakenOnceTheBoxIsClosedNorDuringTheEnd) {
    open();
    playUntil(7);
    const size_t presses = played("Button_Press.mp3");
    const Vec2 spots[] = {pizza->Topping_Thumb[1]->getPosition(),
                          Pizza_Making::Plate_Point,
                          Pizza_Player::kSpatulaHandle,
                          pizza->Pizza_Box->getPosition(),
                          {242, 431}};
    // The first round comes right after the box closes, the second 3 s later, during the end.
    for (int round = 0; round < 2; ++round) {
        for (const Vec2& spot : spots) {
            drag(spot, spot + Vec2{-150, 40}, 4);
            EXPECT_FALSE(pizza->Tool_Active);
        }
        advance(3.0);
    }
    EXPECT_EQ(played("Button_Press.mp3"), presses);
    EXPECT_EQ(pizza->Pizza_Step, Pizza_Making::kLastStep);

    // In the pause before leaving no key reaches the panel either.
    ASSERT_FALSE(inputOn());
    // The same key opens the exit popup while input is on, so a closed panel here shows that the
    // key was held back.
    harness->key();
    EXPECT_FALSE(PM_STN->Exit_Open);
}
