// The six topping cards as the child sees them, read from headless screenshots at four screen
// shapes: every card is drawn whole (no neighbour lies over any part of it), and a touch
// anywhere on a card picks that card.

#include <string>
#include <vector>

#include "tests/game/activities/pizza/pizza_fixture.h"
#include "tests/support/picture_reading.h"
#include "tests/support/screen_shapes.h"

namespace {

using tb::Vec2;

using Shape = tb::test::ScreenShape;

class PizzaCards : public PizzaScenario, public ::testing::WithParamInterface<Shape> {
protected:
    // How far in from a card's box its rounded corners are filled.
    static constexpr float kInset = 12;

    void SetUp() override {
        open(GetParam().width, GetParam().height);
        advance(1.0); // the dough's entrance
    }
    // Points of card k's picture, clear of its rounded corners, in the layer's coordinates.
    std::vector<Vec2> insideCard(int k, float step) const {
        const tb::Rect box = pizza->Topping_Thumb[k]->getBoundingBox();
        std::vector<Vec2> points;
        for (float y = box.minY() + kInset; y <= box.maxY() - kInset; y += step)
            for (float x = box.minX() + kInset; x <= box.maxX() - kInset; x += step) points.push_back({x, y});
        return points;
    }
};

TEST_P(PizzaCards, EveryCardIsDrawnWhole) {
    PM_Hand->setVisible(false); // the hint points at a card; only the cards are looked at here
    for (int k = 1; k <= Pizza_Making::kToppings; ++k) {
        // Where the card is drawn on top, hiding it changes the picture.
        const auto card = tb::test::withAndWithout(*screen, {pizza->Topping_Thumb[k]});
        int covered = 0;
        std::vector<Vec2> points = insideCard(k, 4);
        for (Vec2 at : points) covered += !tb::test::differs(card.with, card.without, world(at));
        EXPECT_EQ(covered, 0) << "card " << k << " is hidden at " << covered << " of " << points.size()
                              << " points inside it";
    }
}

TEST_P(PizzaCards, ATouchAnywhereOnACardPicksThatCard) {
    for (int k = 1; k <= Pizza_Making::kToppings; ++k) {
        const tb::Rect box = pizza->Topping_Thumb[k]->getBoundingBox();
        // Its four corners and its middle.
        for (Vec2 at : {Vec2{box.minX() + kInset, box.minY() + kInset}, Vec2{box.maxX() - kInset, box.minY() + kInset},
                        Vec2{box.minX() + kInset, box.maxY() - kInset}, Vec2{box.maxX() - kInset, box.maxY() - kInset},
                        Vec2{box.midX(), box.midY()}}) {
            pizza->Picked_Topping = 0;
            tap(at);
            EXPECT_EQ(pizza->Picked_Topping, k) << "a touch at (" << at.x << ", " << at.y << ") on card " << k;
            advance(0.7); // the spoonful flies back and the card's shade ends
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PizzaCards, ::testing::ValuesIn(tb::test::kScreenShapes), tb::test::shapeName);

} // namespace
