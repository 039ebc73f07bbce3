// The pizza from the dough's entrance to the way back to the hub: the layout, the hint and
// voice of each step, what every good drop leaves behind, and the end.

#include <cmath>

#include "engine/fx/particle_system.h"
#include "game/core/views.h"
#include "tests/game/activities/pizza/pizza_fixture.h"

using tb::Vec2;

// These values are read straight after open(), before the test moves the clock, so they are the
// starting state that every later step changes.
TEST_F(PizzaScenario, BuildLaysTheKitchenOutWithPanelAndHandAboveIt) {
    open();
    EXPECT_EQ(PM_STN->getParent(), pizza);
    EXPECT_EQ(PM_Hand->getParent(), pizza);
    EXPECT_EQ(PM_STN->getLocalZOrder(), 5);
    EXPECT_EQ(PM_Hand->getLocalZOrder(), 5);
    EXPECT_EQ(Direction, 1);

    // The text in what is streamed into both checks, so a failure names its row; shown is compared
    // with the node's own visible flag.
    struct Placed {
        const char* what;
        const tb::Node* node;
        Vec2 at;
        bool shown;
    };
    const Placed table[] = {
        {"oven pizza", pizza->Oven_Pizza, {242, 381}, false},
        {"smoke", pizza->Oven_Smoke, {237, 439}, true},
        {"spatula", pizza->Spatula, {175, 60}, true},
        {"pizza on the spatula", pizza->Spatula_Pizza, {219, 474}, false},
        {"plate", pizza->Plate, {509, 192}, true},
        {"box, off screen", pizza->Pizza_Box, {-343, 226}, false},
        {"pizza in the box", pizza->Box_Pizza, {271, 165}, false},
        {"thumb 1", pizza->Topping_Thumb[1], {770, 277}, true},
        {"thumb 4", pizza->Topping_Thumb[4], {968, 75}, true},
        {"thumb 6", pizza->Topping_Thumb[6], {1035, 171}, true},
    };
    for (const Placed& p : table) {
        EXPECT_EQ(p.node->getPosition(), p.at) << p.what;
        EXPECT_EQ(p.node->isVisible(), p.shown) << p.what;
    }
    // The smoke is already visible in the table, yet nothing rises from it: what later steps
    // switch is whether the emitter is active, not whether the node is shown.
    EXPECT_FALSE(pizza->Oven_Smoke->isActive());
    EXPECT_TRUE(pizza->Lamp_Particle->isActive());
    // The toppings are numbered from 1 and are children of the dough, so they move, scale and hide
    // with it.
    for (int k = 1; k <= Pizza_Making::kToppings; ++k) {
        EXPECT_EQ(pizza->Topping[k]->getParent(), pizza->Base_Pizza);
        EXPECT_FALSE(pizza->Topping[k]->isVisible());
    }
    // The carried picture is drawn above the box it goes into.
    const auto order = pizza->sortedChildren();
    // Later in the sorted list means drawn later, and so on top.
    EXPECT_GT(std::find(order.begin(), order.end(), pizza->Tool_Sprite),
              std::find(order.begin(), order.end(), pizza->Pizza_Box));
    EXPECT_EQ(pizza->Dim_Screen->getOpacity(), 0);
    EXPECT_EQ(pizza->Rays->getOpacity(), 0);
    EXPECT_EQ(analytics(), (std::vector<std::string>{"Pizza_View_Screen", "Pizza_View_Start"}));
}

TEST_F(PizzaScenario, EntranceSquashesTheDoughThenSpeaksAndPointsFromTheFirstBowl) {
    open();
    harness->step(); // the scene's first frame of its own
    EXPECT_TRUE(pizza->Base_Pizza->isVisible());
    // A quarter of a second in, the two scales differ; at 0.65 s both are back at Item_Scale, and
    // only then has the voice started.
    advance(0.25);
    EXPECT_NE(pizza->Base_Pizza->getScaleX(), pizza->Base_Pizza->getScaleY()); // mid-squash
    EXPECT_TRUE(voices().empty());
    advance(0.4);
    EXPECT_FLOAT_EQ(pizza->Base_Pizza->getScaleX(), Item_Scale);
    EXPECT_FLOAT_EQ(pizza->Base_Pizza->getScaleY(), Item_Scale);
    EXPECT_EQ(voices(), std::vector<std::string>{"BV_Vocal_5.mp3"});
    EXPECT_NE(pizza->Vocal_Id, 0u);

    // The hand glides from bowl 1 towards the dough, turned and shrunk.
    advance(1.2);
    const tb::Sprite* hand = PM_Hand->Hand_Sprite;
    EXPECT_EQ(hand->getOpacity(), 255);
    EXPECT_FLOAT_EQ(hand->getRotation(), 45);
    EXPECT_FLOAT_EQ(hand->getScaleX(), 0.45f);
    // The bowl at x 770 lies to the right of the plate, so a hand in mid-glide has an x strictly
    // between the two.
    const Vec2 from = pizza->Topping_Thumb[1]->getPosition(), to = Pizza_Making::Plate_Point;
    EXPECT_LT(hand->getPositionX(), from.x);
    EXPECT_GT(hand->getPositionX(), to.x);
}

// addTopping() waits 0.5 s after each drop, so the checks in the loop see the topping settled in
// colour and opacity, though not yet its final position.
TEST_F(PizzaScenario, ToppingsGoOnInOrderEachWithItsPraiseAndNextVoice) {
    open();
    advance(1.0);
    for (int k = 1; k <= Pizza_Making::kToppings; ++k) {
        addTopping(k);
        EXPECT_TRUE(pizza->Topping[k]->isVisible()) << k;
        EXPECT_EQ(pizza->Topping[k]->getOpacity(), 255) << k;
        EXPECT_EQ(pizza->Topping[k]->getColor(), tb::Color3B(255, 255, 255)) << k;
        // The step names the next bowl wanted. After the sixth topping it is 7, one past the last,
        // and Pizza_Step has moved on to 2.
        EXPECT_EQ(pizza->Topping_Step, k + 1);
        EXPECT_TRUE(pizza->Topping_Thumb[k]->isVisible()) << "the bowl stays";
        EXPECT_FALSE(pizza->Tool_Sprite->isVisible());
        EXPECT_FALSE(pizza->Tool_Active);
    }
    EXPECT_EQ(pizza->Pizza_Step, 2);
    // The last hop needs a little longer to end. All the toppings rest at one shared position, so
    // the first serves as the measure for the others.
    advance(0.6);
    for (int k = 1; k <= Pizza_Making::kToppings; ++k)
        EXPECT_EQ(pizza->Topping[k]->getPosition(), pizza->Topping[1]->getPosition()) << k << ": the hop ends in place";
    EXPECT_EQ(played("Put_Item.mp3"), 6u);
    EXPECT_EQ(played("tool_particle.mp3"), 6u);
    // One voice comes from the entrance, then topping k brings the voice numbered k + 1, and the
    // sixth brings the first voice of step 2 instead.
    EXPECT_EQ(voices(),
              (std::vector<std::string>{"BV_Vocal_5.mp3", "PM_Vocal_1_2.mp3", "PM_Vocal_1_3.mp3", "PM_Vocal_1_4.mp3",
                                        "PM_Vocal_1_5.mp3", "PM_Vocal_1_6.mp3", "PM_Vocal_2.mp3"}));
}

TEST_F(PizzaScenario, SpatulaInTheOvenCountsWhileTheFingerStillMoves) {
    open();
    playUntil(3);
    // The finger takes the handle at (175, 20); the move below goes only 5 across and 40 up, which
    // is enough to bring the pizza's box into the oven mouth.
    harness->touchDown(world(kSpatulaHandle));
    EXPECT_TRUE(pizza->Tool_Active);
    EXPECT_EQ(pizza->Spatula->getLocalZOrder(), 2);
    harness->step();
    harness->touchMove(world({180, 60}));
    EXPECT_TRUE(pizza->Spatula_Pizza_Rect().intersectsRect(Pizza_Making::Oven_Mouth));
    // The step changes inside the move itself, with the finger still down. The drag is over by
    // then, so the release that follows must not count as anything more.
    EXPECT_EQ(pizza->Pizza_Step, 4);
    EXPECT_FALSE(pizza->Tool_Active);
    harness->touchUp(world({180, 60}));

    // The spatula lays the pizza in and comes home; the pizza bakes in smoke for 5 s.
    advance(0.5);
    EXPECT_FALSE(pizza->Spatula_Pizza->isVisible());
    // The picture is hidden and put back at its built position, because the same node carries the
    // baked pizza out again in step 5.
    EXPECT_EQ(pizza->Spatula_Pizza->getPosition(), Vec2(219, 474));
    EXPECT_TRUE(pizza->Oven_Pizza->isVisible());
    EXPECT_EQ(pizza->Oven_Pizza->getPosition(), Vec2(242, 431));
    EXPECT_TRUE(pizza->Oven_Smoke->isActive());
    EXPECT_EQ(pizza->Oven_Pizza->getPictureName(), "PM_Base_Pizza_Move.png");
    advance(0.3);
    EXPECT_EQ(pizza->Spatula->getPosition(), Pizza_Making::Spatula_Home);
    EXPECT_EQ(voices().back(), "PM_Vocal_4.mp3");
    // This makes 5.6 s since the drop, safely past the 5 s bake: the picture has changed and no
    // action is left running on it.
    advance(4.8);
    EXPECT_EQ(pizza->Oven_Pizza->getPictureName(), "PM_Backed_Pizza.png");
    EXPECT_EQ(pizza->Oven_Pizza->getNumberOfRunningActions(), 0u);
}

TEST_F(PizzaScenario, BakedPizzaTravelsBackToThePlateAndTheBoxSlidesIn) {
    open();
    playUntil(4);
    bakedOntoSpatula();
    EXPECT_EQ(pizza->Pizza_Step, 5);
    EXPECT_FALSE(pizza->Oven_Pizza->isVisible());
    EXPECT_FALSE(pizza->Oven_Smoke->isActive());
    EXPECT_TRUE(pizza->Spatula_Pizza->isVisible());
    EXPECT_EQ(pizza->Spatula_Pizza->getPictureName(), "PM_Backed_Pizza.png");

    carrySpatulaToPlate();
    EXPECT_EQ(pizza->Pizza_Step, 6);
    EXPECT_EQ(pizza->Base_Pizza->getPictureName(), "PM_Backed_Pizza.png");
    // The baked picture stands for dough and toppings together. The toppings are still children
    // marked visible, so they are faded to 0 or they would be drawn over it.
    for (int k = 1; k <= Pizza_Making::kToppings; ++k) EXPECT_EQ(pizza->Topping[k]->getOpacity(), 0) << k;
    // The plate's pizza stays hidden at the drop and replaces the one on the spatula within the
    // next 1.3 s.
    EXPECT_FALSE(pizza->Base_Pizza->isVisible());
    advance(1.3);
    EXPECT_TRUE(pizza->Base_Pizza->isVisible());
    EXPECT_FALSE(pizza->Spatula_Pizza->isVisible());
    // Counted from the drop, the spatula is gone by 4.3 s, the box is still hidden then, shows by
    // 5.3 s and stands ready by 6.4 s. That is why spatulaToPlate() waits 6.5 s.
    advance(3.0);
    EXPECT_FALSE(pizza->Spatula->isVisible()) << "the spatula has left";
    EXPECT_FALSE(pizza->Pizza_Box->isVisible());
    advance(1.0);
    EXPECT_TRUE(pizza->Pizza_Box->isVisible());
    advance(1.1);
    EXPECT_EQ(pizza->Pizza_Box->getPosition(), Pizza_Making::Box_Ready_Point);
    EXPECT_EQ(voices().back(), "PM_Vocal_6.mp3");
}

// The whole visit on screens of different shapes: the layer is scaled, so every touch goes
// through its conversion into layer space.
struct Screen {
    int width, height;
};

// PizzaScenario is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PizzaOnScreens : public PizzaScenario, public ::testing::WithParamInterface<Screen> {};

TEST_P(PizzaOnScreens, WholePizzaEndsWithTheBoxShownAndGoesBackToTheHub) {
    open(GetParam().width, GetParam().height);
    playUntil(6);
    // The drop happens at the release inside this call, and the times below count from it: closed
    // by 2.1 s, ended by 6.1 s.
    pizzaIntoBox();
    EXPECT_EQ(pizza->Pizza_Step, Pizza_Making::kLastStep);
    EXPECT_TRUE(pizza->Box_Pizza->isVisible());
    advance(2.1);
    EXPECT_FALSE(pizza->Box_Pizza->isVisible());
    EXPECT_EQ(pizza->Pizza_Box->getPictureName(), "PM_Close_Pizza_Box.png");
    EXPECT_EQ(played("HO_Box_Open.mp3"), 1u);
    EXPECT_FALSE(Done_View[views::kPizza]);

    advance(4.0); // 6 s after the box got its pizza
    EXPECT_TRUE(Done_View[views::kPizza]);
    EXPECT_TRUE(Enter_View);
    // Touches stay off from the end of the visit until the hub is the running scene again.
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(played("Trash_Object.mp3"), 1u);
    EXPECT_EQ(played("Phase_complete.mp3"), 0u) << "the end particle waits 0.2 s";
    advance(0.4);
    EXPECT_EQ(pizza->Dim_Screen->getOpacity(), 200);
    // Positions are in layer coordinates, so the same numbers hold on all three screen shapes.
    EXPECT_EQ(pizza->Pizza_Box->getPosition(), Vec2(568, 365));
    EXPECT_EQ(played("Phase_complete.mp3"), 1u);
    EXPECT_FALSE(PM_STN->Level_Button->isVisible());
    advance(1.5);
    EXPECT_NE(pizza->Rays->getRotation(), 0) << "the rays turn";

    advance(3.2); // 5 s after the end
    EXPECT_EQ(harness->scene(), hub);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(analytics(), (std::vector<std::string>{"Pizza_View_Screen", "Pizza_View_Start", "Pizza_View_End"}));
    EXPECT_EQ(voices(),
              (std::vector<std::string>{"BV_Vocal_5.mp3", "PM_Vocal_1_2.mp3", "PM_Vocal_1_3.mp3", "PM_Vocal_1_4.mp3",
                                        "PM_Vocal_1_5.mp3", "PM_Vocal_1_6.mp3", "PM_Vocal_2.mp3", "PM_Vocal_4.mp3",
                                        "PM_Vocal_6.mp3", "PM_Vocal_7.mp3"}));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty trace.
    EXPECT_TRUE(harness->trace("missing_asset").empty()) << harness->trace("missing_asset").front().dump();
}

INSTANTIATE_TEST_SUITE_P(Shapes, PizzaOnScreens,
                         ::testing::Values(Screen{1136, 640}, Screen{1024, 768}, Screen{2340, 1080}),
                         [](const auto& p) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so an x joins the sizes, as in 1136x640.
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

TEST_F(PizzaScenario, HintOfEachStepPointsFromWhatToDragToWhereItGoes) {
    open();
    struct Hint {
        int step;
        Vec2 from, to;
        double waits; // until the glide begins
    };
    // Step 1 is left out because the entrance test covers it. Step 6 waits longest, as the spatula
    // has to leave and the box slide in first.
    const Hint table[] = {
        {2, Pizza_Making::Plate_Point, {168, 168}, 1.0},
        {3, {168, 168}, {246, 417}, 1.0},
        {4, {246, 417}, {168, 168}, 1.1},
        {5, {168, 168}, Pizza_Making::Plate_Point, 1.0},
        {6, Pizza_Making::Plate_Point, {165, 159}, 6.0},
    };
    advance(1.0); // the entrance has shown its own hint
    for (const Hint& h : table) {
        // The step is set by hand, so each hint is tested without playing the drags before it.
        pizza->Pizza_Step = h.step;
        pizza->Indication_Call();
        advance(h.waits - 0.1);
        // From the second row on, the previous glide was stopped halfway with 1 s to run. After a
        // 1 s delay this check comes at 0.9 s, so it also shows that the new call took the old
        // hint away.
        EXPECT_EQ(PM_Hand->Hand_Sprite->getOpacity(), 0) << h.step << ": not before its delay";
        advance(1.1); // 1 s into the 2 s glide
        const Vec2 at = PM_Hand->Hand_Sprite->getPosition(), middle = (h.from + h.to) * 0.5f;
        // One frame of the glide either way.
        const float slack = 1 + (std::abs(h.to.x - h.from.x) + std::abs(h.to.y - h.from.y)) / 120;
        EXPECT_EQ(PM_Hand->Hand_Sprite->getOpacity(), 255) << h.step;
        // For step 3, from (168, 168) to (246, 417), the middle is (207, 292.5) and the slack 1 +
        // (78 + 249) / 120, about 3.7.
        EXPECT_NEAR(at.x, middle.x, slack) << h.step;
        EXPECT_NEAR(at.y, middle.y, slack) << h.step;
    }
    pizza->Pizza_Step = Pizza_Making::kLastStep;
    pizza->Indication_Call();
    // Seven seconds outlasts the longest delay in the table, 6 s, so a late hint would have
    // appeared by now.
    advance(7.0);
    EXPECT_TRUE(handParked()) << "nothing is left to show";
}
