// The burger shop pushed over a plain scene standing in for the hub: the fixed stacking order,
// the sauce bottle that pours, drops taken during the drag, and the end.

#include "game/activities/burger/burger_view.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"
#include "tests/game/shell/shell_fixture.h"

namespace {

class BurgerScenario : public ShellScenario {
protected:
    void SetUp() override {
        burger = harness.pushActivity<Burger_View>(views::kBurger);
        ASSERT_NE(burger, nullptr);
        harness.advance(0.5);
        ASSERT_EQ(runningClass(), "Burger_View");
    }

    tb::Vec2 worldCentre(const tb::Node* node) const {
        const tb::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace({box.midX(), box.midY()});
    }

    // Picks up ingredient `item` and moves the finger until the carried picture's centre lies
    // on slot `slot`, without lifting it.
    void carryOnto(int item, int slot) {
        const tb::Vec2 from = worldCentre(burger->Item_Thumb[item]);
        harness.touchDown(from);
        harness.step();
        const tb::Vec2 lift = worldCentre(burger->Tool_Sprite) - from;
        const tb::Vec2 to = worldCentre(burger->Item_Use[slot]) - lift;
        for (int i = 1; i <= 8; ++i) {
            harness.touchMove(from + (to - from) * (float(i) / 8));
            harness.step();
        }
        fingerAt = to;
    }
    void lift() { harness.touchUp(fingerAt); }
    // Stacks the current step's ingredient and waits until every animation of the drop is over.
    void stackCurrent() {
        const int step = burger->Burger_Step;
        carryOnto(Burger_View::Burger_Order[step], step);
        lift();
        harness.advance(step == 8 ? 5.0 : 0.7);
        ASSERT_EQ(burger->Burger_Step, step + 1);
    }
    size_t praises() const {
        size_t n = 0;
        for (const char* voice : {"Well_Done", "Superb", "perfect", "good_job", "fantastic"})
            n += played(std::string("Appriciation_") + voice + ".mp3");
        return n;
    }
    bool shown(int slot) const { return burger->Item_Use[slot]->isVisible(); }

    Burger_View* burger = nullptr;
    tb::Vec2 fingerAt;
};

TEST_F(BurgerScenario, BuildsTheCounterAndHintsTheFirstIngredient) {
    EXPECT_EQ(BV_STN->getParent(), burger);
    EXPECT_EQ(BV_Hand->getParent(), burger);
    EXPECT_EQ(BV_STN->getLocalZOrder(), 3);
    for (int n = 1; n <= Burger_View::kItems; ++n) {
        EXPECT_TRUE(burger->Item_Thumb[n]->isVisible());
        EXPECT_FALSE(shown(n));
        EXPECT_EQ(burger->Item_Use[n]->getPictureName(),
                  "BV_Item_Use_" + std::to_string(Burger_View::Burger_Order[n]) + ".png");
    }
    EXPECT_EQ(played("BV_Vocal_1.mp3"), 1u);
    EXPECT_EQ(analytics("screen"), std::vector<std::string>{"Burger_View_Screen"});
    // The glide from thumb 5 towards the plate starts 0.2 + 1 s after the hint.
    harness.advance(1.0);
    EXPECT_EQ(BV_Hand->Hand_Sprite->getOpacity(), 255);
    EXPECT_NEAR(BV_Hand->Hand_Sprite->getPositionX(), 550 + 50, 60);
}

TEST_F(BurgerScenario, OnlyTheCurrentIngredientLands) {
    // Ingredient 1 is last in the order: over the plate it gets no preview and does not land.
    carryOnto(1, 1);
    EXPECT_TRUE(burger->Tool_Active);
    EXPECT_FALSE(shown(1));
    EXPECT_EQ(burger->Burger_Step, 1);
    lift();
    EXPECT_EQ(played("Tool_Exit.mp3"), 1u);
    EXPECT_EQ(burger->Tool_Sprite->getNumberOfRunningActions(), 1u);
    // A touch while the ingredient flies back does nothing.
    harness.touchDown(worldCentre(burger->Item_Thumb[5]));
    EXPECT_FALSE(burger->Tool_Active);
    harness.touchUp(worldCentre(burger->Item_Thumb[5]));
    harness.advance(0.3);
    EXPECT_FALSE(burger->Tool_Sprite->isVisible());
    EXPECT_EQ(burger->Burger_Step, 1);

    // The right one lands on the plate, white and squashing.
    carryOnto(5, 1);
    EXPECT_FALSE(burger->Tool_Active);
    EXPECT_FALSE(burger->Tool_Sprite->isVisible());
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(burger->Item_Use[1]->getColor(), tb::Color3B::white());
    EXPECT_EQ(burger->Burger_Step, 2);
    EXPECT_EQ(played("Put_Item.mp3"), 1u);
    lift();
    harness.advance(1.1);
    EXPECT_EQ(played("BV_Vocal_2.mp3"), 1u);
    EXPECT_FLOAT_EQ(burger->Item_Use[1]->getScaleX(), 0.6f);
}

TEST_F(BurgerScenario, TheRightIngredientBlinksAsAPreviewUntilItIsLetGoOffTheSlot) {
    const tb::Vec2 thumb = worldCentre(burger->Item_Thumb[5]);
    harness.touchDown(thumb);
    EXPECT_TRUE(burger->Tool_Active);
    EXPECT_TRUE(burger->Item_Thumb[5]->isVisible()); // a copy is dragged
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(burger->Item_Use[1]->getColor(), tb::Color3B(70, 70, 70));
    harness.advance(0.3);
    EXPECT_NE(burger->Item_Use[1]->getColor(), tb::Color3B(70, 70, 70));
    harness.touchUp(thumb + tb::Vec2{0, 5});
    EXPECT_FALSE(shown(1));
    EXPECT_EQ(burger->Item_Use[1]->getColor(), tb::Color3B::white());
}

TEST_F(BurgerScenario, TheDropIsTakenDuringTheDragWithoutALift) {
    carryOnto(5, 1);
    EXPECT_EQ(burger->Burger_Step, 2);
    EXPECT_FALSE(burger->Tool_Active);
    // Lifting afterwards sends nothing back.
    lift();
    EXPECT_EQ(played("Tool_Exit.mp3"), 0u);
    EXPECT_EQ(praises(), 0u);
    harness.advance(0.25);
    EXPECT_EQ(praises(), 1u); // 0.2 s after the drop
}

TEST_F(BurgerScenario, TheSauceBottleLeavesTheCounterWhileDraggedAndPours) {
    for (int step = 1; step < 8; ++step) stackCurrent();
    ASSERT_EQ(Burger_View::Burger_Order[burger->Burger_Step], Burger_View::kSauce);

    harness.touchDown(worldCentre(burger->Item_Thumb[9]));
    EXPECT_FALSE(burger->Item_Thumb[9]->isVisible());
    EXPECT_EQ(burger->Tool_Sprite->getPictureName(), "BV_Item_Saurce.png");
    harness.touchUp(worldCentre(burger->Item_Thumb[9]));
    EXPECT_FALSE(burger->Item_Thumb[9]->isVisible()); // still flying back
    harness.advance(0.25);
    EXPECT_TRUE(burger->Item_Thumb[9]->isVisible());

    carryOnto(9, 8);
    EXPECT_FALSE(burger->Tool_Active);
    EXPECT_FALSE(burger->Item_Thumb[9]->isVisible());
    EXPECT_TRUE(shown(8));
    EXPECT_FLOAT_EQ(burger->Item_Use[8]->getScaleX(), 0);
    lift();
    harness.advance(0.25);
    EXPECT_EQ(burger->Tool_Sprite->getPosition(), tb::Vec2(420, 420));
    harness.advance(0.2);
    EXPECT_FLOAT_EQ(burger->Tool_Sprite->getRotation(), -120);
    EXPECT_EQ(played("NEW_CreamSFX.mp3"), 1u);
    EXPECT_TRUE(burger->Sauce_Stream->getTexture() != nullptr); // the stream is flowing
    EXPECT_EQ(burger->Burger_Step, 8);
    // A touch during the pour does nothing.
    harness.tap(worldCentre(burger->Item_Thumb[1]));
    EXPECT_FALSE(burger->Tool_Active);

    harness.advance(3.5);
    EXPECT_EQ(burger->Burger_Step, 9);
    EXPECT_TRUE(burger->Item_Thumb[9]->isVisible());
    EXPECT_FALSE(burger->Tool_Sprite->isVisible());
    EXPECT_FALSE(burger->Sauce_Stream->isVisible());
    EXPECT_FLOAT_EQ(burger->Item_Use[8]->getScaleX(), Item_Scale);
    // No instruction is spoken after the sauce.
    harness.advance(2.0);
    EXPECT_EQ(played("BV_Vocal_9.mp3"), 0u);
}

TEST_F(BurgerScenario, EndsTwoSecondsAfterTheNinthLayerAndGoesBackToTheHub) {
    for (int step = 1; step < 9; ++step) stackCurrent();
    carryOnto(Burger_View::Burger_Order[9], 9);
    lift();
    EXPECT_EQ(burger->Burger_Step, Burger_View::kDone);
    harness.advance(1.9);
    EXPECT_FALSE(Done_View[views::kBurger]);
    EXPECT_TRUE(analytics("event").empty() || analytics("event").back() != "Burger_View_End");
    harness.advance(0.15);
    EXPECT_TRUE(Done_View[views::kBurger]);
    EXPECT_TRUE(Enter_View);
    EXPECT_EQ(analytics("event"), (std::vector<std::string>{"Burger_View_Start", "Burger_View_End"}));
    EXPECT_EQ(played("BV_Vocal_10.mp3"), 1u);
    EXPECT_EQ(played("Trash_Object.mp3"), 1u);
    EXPECT_FALSE(inputOn());
    harness.advance(0.35);
    EXPECT_EQ(burger->Plate->getPosition(), tb::Vec2(568, 320));
    EXPECT_EQ(burger->Burger_Layer->getPosition(), tb::Vec2(288, 115));
    EXPECT_EQ(burger->Dim_Screen->getOpacity(), 200);
    for (int n = 1; n <= Burger_View::kItems; ++n) EXPECT_TRUE(shown(n)) << n;

    harness.advance(4.6);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(runningClass(), "Scene");
}

// An ingredient taken in the two seconds between the ninth layer and the end: let go just
// before the end, or still held when the end switches input off, it flies back to the counter
// and is not left hanging over the presented burger.
struct LateRelease {
    const char* what;
    int item;
    double heldFor; // seconds after the ninth layer the finger lets go
};
void PrintTo(const LateRelease& c, std::ostream* out) { *out << c.what; }

class BurgerLateRelease : public BurgerScenario, public ::testing::WithParamInterface<LateRelease> {};

TEST_P(BurgerLateRelease, FliesBackToItsThumbBeforeTheEndScreen) {
    const LateRelease& c = GetParam();
    for (int step = 1; step < 9; ++step) stackCurrent();
    carryOnto(Burger_View::Burger_Order[9], 9);
    lift();
    ASSERT_EQ(burger->Burger_Step, Burger_View::kDone);

    const tb::Vec2 thumb = worldCentre(burger->Item_Thumb[c.item]);
    const tb::Vec2 air = thumb + tb::Vec2{-150, 120};
    harness.touchDown(thumb);
    harness.step();
    ASSERT_TRUE(burger->Tool_Active);
    harness.touchMove(air);
    harness.advance(c.heldFor);
    harness.touchUp(air);
    harness.advance(2.6 - c.heldFor);
    ASSERT_TRUE(Done_View[views::kBurger]);

    EXPECT_FALSE(burger->Tool_Active);
    EXPECT_FALSE(burger->Tool_Sprite->isVisible());
    EXPECT_TRUE(burger->Item_Thumb[c.item]->isVisible()) << "the counter spot is empty";
    EXPECT_NE(harness.nodeAt(air), burger->Tool_Sprite);
}

INSTANTIATE_TEST_SUITE_P(Items, BurgerLateRelease,
                         ::testing::Values(LateRelease{"sauce_let_go_before_the_end", Burger_View::kSauce, 1.8},
                                           LateRelease{"bun_let_go_before_the_end", 3, 1.8},
                                           LateRelease{"sauce_held_past_the_end", Burger_View::kSauce, 2.3}),
                         [](const auto& p) { return std::string(p.param.what); });

} // namespace
