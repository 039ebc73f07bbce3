// The checkout pushed over a plain scene standing in for the hub: the notes the mother pays,
// the order of the steps, a note refused by the wrong compartment, and a whole checkout.

#include <functional>
#include <optional>

#include "engine/base/random.h"
#include "game/activities/checkout/cash_counter.h"
#include "game/core/views.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"
#include "tests/game/shell/shell_fixture.h"
#include "tests/support/case_names.h"

namespace {

class CheckoutScenario : public ShellScenario {
protected:
    // Builds checkouts for the finished shops `done` with seeds 1, 2, ... until `wanted` holds,
    // then opens that one over a plain scene and waits until the first bag is up.
    void open(std::initializer_list<int> done, const std::function<bool(const Cash_Counter&)>& wanted = {}) {
        harness.run(tb::Scene::create());
        for (int view : done) Done_View[view] = true;
        Selected_Level = views::kCheckout;
        tb::Scene* scene = nullptr;
        for (uint64_t seed = 1; seed < 200 && !scene; ++seed) {
            tb::Random::get().seed(seed);
            tb::Scene* candidate = Cash_Counter::createScene();
            auto* built = dynamic_cast<Cash_Counter*>(candidate->getChildren().front());
            if (!wanted || wanted(*built)) {
                scene = candidate;
                counter = built;
            }
        }
        ASSERT_NE(scene, nullptr) << "no seed gives the wanted basket";
        tb::Director::get().pushScene(scene);
        harness.advance(4.7);
        ASSERT_EQ(runningClass(), "Cash_Counter");
    }

    tb::Vec2 worldCentre(const tb::Node* node) const {
        const tb::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace({box.midX(), box.midY()});
    }
    tb::Vec2 world(tb::Vec2 inLayer) const { return counter->convertToWorldSpace(inLayer); }

    // Picks up `node` and moves the finger so the carried picture's centre reaches `centre`
    // (layer coordinates), passing over `via` first if given; the finger stays down.
    void carry(const tb::Node* node, tb::Vec2 centre, std::optional<tb::Vec2> via = {}) {
        const tb::Vec2 from = worldCentre(node);
        harness.touchDown(from);
        harness.step();
        const tb::Vec2 lift = worldCentre(counter->Tool_Sprite) - from;
        finger = from;
        if (via) moveFinger(world(*via) - lift);
        moveFinger(world(centre) - lift);
    }
    void moveFinger(tb::Vec2 to) {
        const tb::Vec2 from = finger;
        for (int i = 1; i <= 8; ++i) {
            harness.touchMove(from + (to - from) * (float(i) / 8));
            harness.step();
        }
        finger = to;
    }
    void lift() { harness.touchUp(finger); }
    void tapLayer(tb::Vec2 at) { harness.tap(world(at)); }

    void liftAndScan(int k) {
        ASSERT_EQ(counter->Current_Item, k);
        carry(counter->Trolly_Item[k], {168, 190});
        lift();
        EXPECT_EQ(counter->Trolly_Item[k]->getTag(), 1);
        harness.advance(1.2);
        tapLayer({705, 120});
        EXPECT_EQ(counter->Trolly_Item[k]->getTag(), 2);
        harness.advance(k < counter->Basket_CNT ? 3.8 : 2.2);
    }
    void printAndHandOverTheBill() {
        tapLayer(counter->Bill_Button->getPosition());
        harness.advance(1.6);
        carry(counter->Bill, {275, 230});
        lift();
        harness.advance(0.7 + 0.15 * counter->Note_CNT);
        tapLayer(counter->Drawer_Button->getPosition());
        harness.advance(0.7);
    }
    tb::Sprite* compartmentFor(const tb::Sprite* note) const {
        for (int c = 1; c <= Cash_Counter::kCompartments; ++c)
            if (counter->Compartment[c]->getName() == note->getName()) return counter->Compartment[c];
        return nullptr;
    }
    void sortNotes() {
        for (int i = counter->Note_CNT; i >= 1; --i) {
            tb::Sprite* note = counter->Note[size_t(i)];
            carry(note, compartmentFor(note)->getPosition());
            lift();
            harness.advance(0.3);
        }
    }

    Cash_Counter* counter = nullptr;
    tb::Vec2 finger;
};

struct NoteCase {
    int price;
    int tens, fives, ones;
};

class CheckoutNotes : public CheckoutScenario, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(CheckoutNotes, TheMotherPaysWithTheFewestNotes) {
    const NoteCase& c = GetParam();
    open({4});
    counter->Price_Sum = c.price;
    counter->Money_Calculation();
    EXPECT_EQ(counter->Ten_CNT, c.tens);
    EXPECT_EQ(counter->Five_CNT, c.fives);
    EXPECT_EQ(counter->One_CNT, c.ones);
    EXPECT_EQ(counter->Fifty_CNT, 0);
    EXPECT_EQ(counter->Note_CNT, c.tens + c.fives + c.ones);
}

INSTANTIATE_TEST_SUITE_P(Sums, CheckoutNotes,
                         ::testing::Values(NoteCase{2 + 6 + 5, 1, 0, 3}, NoteCase{25, 2, 1, 0}, NoteCase{36, 3, 1, 1},
                                           NoteCase{2, 0, 0, 2}, NoteCase{10, 1, 0, 0}),
                         [](const auto& p) { return "price_" + std::to_string(p.param.price); });

TEST_F(CheckoutScenario, PricesOneBagPerFinishedViewAndLaysOutTheNotesItNeeds) {
    open({1, 4, 6});
    ASSERT_EQ(counter->Basket_CNT, 3);
    EXPECT_EQ(counter->Basket_Name[1], "CC_SHOP_Item_1_1.png");
    EXPECT_EQ(counter->Basket_Name[2], "CC_SHOP_Item_4_1.png");
    EXPECT_EQ(counter->Basket_Name[3], "CC_Dress_Bag.png");
    int sum = 0;
    for (int k = 1; k <= 3; ++k) {
        EXPECT_GE(SHOP_ITEM_PRICE[k], 2);
        EXPECT_LE(SHOP_ITEM_PRICE[k], 6);
        sum += SHOP_ITEM_PRICE[k];
    }
    EXPECT_EQ(counter->Price_Sum, sum);
    const Cash_Counter::Notes notes = Cash_Counter::Notes_For(sum);
    ASSERT_EQ(counter->Note_CNT, notes.Total());
    // Ones first, then fives, then tens; all hidden until the bill is handed over.
    for (int i = 1; i <= counter->Note_CNT; ++i) {
        const char* want = i <= notes.One                ? "CC_Money_1.png"
                           : i <= notes.One + notes.Five ? "CC_Money_5.png"
                                                         : "CC_Money_10.png";
        EXPECT_EQ(counter->Note[size_t(i)]->getName(), want) << i;
        EXPECT_FALSE(counter->Note[size_t(i)]->isVisible());
    }
    EXPECT_EQ(counter->Current_Item, 1);
    EXPECT_EQ(counter->Tool_Step, 0);
}

TEST_F(CheckoutScenario, ScannerAndBillButtonIgnoreTapsBeforeTheirStep) {
    open({4, 5});
    tapLayer({705, 120}); // bag 1 is not on the belt yet
    EXPECT_EQ(counter->Trolly_Item[1]->getTag(), -1);
    EXPECT_EQ(played("CC_scanning.mp3"), 0u);
    tapLayer(counter->Bill_Button->getPosition());
    EXPECT_EQ(counter->Bill_Button->getTag(), -1);
    EXPECT_FALSE(counter->Bill->isVisible());

    liftAndScan(1);
    EXPECT_EQ(counter->Tool_Step, 2);
    tapLayer(counter->Bill_Button->getPosition()); // bag 2 is still to scan
    EXPECT_EQ(counter->Bill_Button->getTag(), -1);
    EXPECT_EQ(played("Bill_Out_Sfx.mp3"), 0u);
    tapLayer({705, 120}); // and it is not on the belt either
    EXPECT_EQ(played("CC_scanning.mp3"), 1u);

    liftAndScan(2);
    EXPECT_EQ(counter->Tool_Step, 4);
    EXPECT_EQ(counter->Bill_Total, SHOP_ITEM_PRICE[1] + SHOP_ITEM_PRICE[2]);
    EXPECT_EQ(counter->Display->getString(), std::to_string(counter->Bill_Total) + "$");
    tapLayer(counter->Bill_Button->getPosition());
    EXPECT_EQ(counter->Bill_Button->getTag(), 1);
    EXPECT_EQ(played("Bill_Out_Sfx.mp3"), 1u);
}

TEST_F(CheckoutScenario, ABagLetGoOffTheBeltGoesBackIntoTheTrolley) {
    open({4});
    tb::Sprite* entry = counter->Trolly_Item[1];
    const tb::Vec2 home = entry->getPosition();
    carry(entry, {500, 400});
    EXPECT_TRUE(counter->Tool_Active);
    EXPECT_TRUE(counter->Belt_Item[1]->isVisible()); // the blinking ghost on the belt
    lift();
    EXPECT_FALSE(counter->Belt_Item[1]->isVisible());
    harness.advance(0.3);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->getPosition(), home);
    EXPECT_EQ(entry->getTag(), -1);
    EXPECT_FALSE(counter->Tool_Sprite->isVisible());
}

TEST_F(CheckoutScenario, AOneDollarNoteIsRefusedByTheTenCompartmentAndGoesBack) {
    open({1, 2, 3}, [](const Cash_Counter& c) { return c.One_CNT > 0 && c.Ten_CNT > 0; });
    for (int k = 1; k <= 3; ++k) liftAndScan(k);
    printAndHandOverTheBill();
    ASSERT_EQ(counter->Tool_Step, 2 * 3 + 3);

    // The notes lie on top of each other, the tens above the ones: sort the tens and fives first.
    int i = counter->Note_CNT;
    for (; counter->Note[size_t(i)]->getName() != "CC_Money_1.png"; --i) {
        carry(counter->Note[size_t(i)], compartmentFor(counter->Note[size_t(i)])->getPosition());
        lift();
        harness.advance(0.3);
    }
    const int placed = counter->Notes_Placed;
    const size_t puts = played("Put_Sfx.mp3");
    tb::Sprite* one = counter->Note[size_t(i)];
    const tb::Vec2 lying = one->getPosition();
    tb::Sprite* tens = counter->Compartment[4];
    ASSERT_EQ(tens->getName(), "CC_Money_10.png");
    // From above, so it passes over no other compartment on the way.
    carry(one, tens->getPosition(), tens->getPosition() + tb::Vec2{0, 150});
    EXPECT_TRUE(counter->Tool_Active);
    EXPECT_EQ(counter->Carried_Note, i);
    EXPECT_EQ(counter->Notes_Placed, placed);
    lift();
    harness.advance(0.3);
    EXPECT_TRUE(one->isVisible());
    EXPECT_EQ(one->getPosition(), lying);
    EXPECT_EQ(played("Put_Sfx.mp3"), puts);

    carry(one, counter->Compartment[1]->getPosition());
    EXPECT_FALSE(counter->Tool_Active);
    EXPECT_EQ(counter->Notes_Placed, placed + 1);
    lift();
}

// Every pick-up at the counter sounds like its taps.
TEST_F(CheckoutScenario, PickUpsPlayTheCheckoutsTapSound) {
    open({4});
    carry(counter->Trolly_Item[1], {400, 300});
    ASSERT_TRUE(counter->Tool_Active);
    EXPECT_EQ(played("Tap_Button.mp3"), 1u);
    EXPECT_EQ(played("Button_Press.mp3"), 0u);
    lift();
}

// While the notes wait to be sorted, a tap beside them still reaches the sliding doors, the
// last of the checks.
TEST_F(CheckoutScenario, TheDoorsSlideAlsoWhileTheNotesAreSorted) {
    open({4});
    liftAndScan(1);
    harness.advance(2.0);
    printAndHandOverTheBill();
    ASSERT_EQ(counter->Tool_Step, 2 + 3);
    const tb::Vec2 door = counter->Door[1]->getPosition();
    tapLayer(door);
    EXPECT_EQ(played("Door_Slider.mp3"), 1u);
    harness.advance(1.0);
    EXPECT_LT(counter->Door[1]->getPositionX(), door.x - 50);
    EXPECT_FALSE(counter->Tool_Active);
    // The notes are still to be sorted.
    sortNotes();
    EXPECT_EQ(counter->Tool_Step, 2 + 4);
}

TEST_F(CheckoutScenario, OneFinishedViewEndsAtStepSevenAndStartsANewTrip) {
    open({4});
    liftAndScan(1);
    EXPECT_EQ(counter->Tool_Step, 2);
    harness.advance(2.0); // the trolley leaves
    EXPECT_FALSE(counter->Trolly->isVisible());
    printAndHandOverTheBill();
    EXPECT_EQ(counter->Tool_Step, 5);
    sortNotes();
    EXPECT_EQ(counter->Notes_Placed, counter->Note_CNT);
    EXPECT_EQ(counter->Tool_Step, 6);
    harness.advance(0.7);

    carry(counter->Bag, {215, 235});
    lift();
    EXPECT_EQ(counter->Tool_Step, 7);
    EXPECT_FALSE(counter->Tool_Sprite->isVisible());
    harness.advance(5.9);
    EXPECT_TRUE(analytics("event").empty() || analytics("event").back() != "CashCounter_View_End");
    harness.advance(0.2);
    EXPECT_EQ(analytics("event").back(), "CashCounter_View_End");
    EXPECT_FALSE(inputOn());
    harness.advance(2.0 + 1.1);
    EXPECT_EQ(runningClass(), "LevelScreen");
    EXPECT_FALSE(Done_View[views::kBurger]); // the new hub began a new trip
}

} // namespace
