// The street as the child sees it, read from headless screenshots at four screen shapes: the
// plant pot behind the mother stays below her head (it does not frame her face as if she grew
// out of it), and the cashier cat's head shows in the checkout's window, not behind its awning.
// And the street's cars: they keep passing once the street is open, and a car that stands
// still keeps its wheels still.

#include <cmath>
#include <string>

#include "tests/support/hub_scenario.h"
#include "tests/support/picture_reading.h"
#include "tests/support/screen_shapes.h"

namespace {

using tb::Vec2;
using tb::test::differs;

using Shape = tb::test::ScreenShape;

class Street_Picture : public Hub_Scenario, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override { Boot(4, GetParam().width, GetParam().height); }
};

TEST_P(Street_Picture, ThePotBehindTheMotherStaysBelowHerHead) {
    Play_Zoom_In();
    Press_Dispenser();
    Hand_Over_Ticket();
    Drop_Bag_On(hub->Locker_No);
    Wait_For_Carousel();
    h->advance(0.8); // the trolleys roll by in front of her, the street not yet scrolled
    const tb::Rect head = tb::test::slotOnScreen(hub->Side_Mom, "head");
    ASSERT_GT(head.size.width, 0) << "her head is drawn";
    // Beside her head and above her chin, nothing of the pot may show.
    const tb::Rect around{head.minX() - 40, head.minY(), head.size.width + 80, head.size.height};
    const auto pot = tb::test::withAndWithout(*h, {hub->Pot[1]});
    int shown = 0;
    tb::test::forEachPixel(around, GetParam().width, [&](Vec2 at) { shown += differs(pot.with, pot.without, at); });
    EXPECT_EQ(shown, 0) << "the pot shows at " << shown << " points around her head";
}

TEST_P(Street_Picture, TheCashierCatsHeadShowsInTheCheckoutWindow) {
    Play_Opening();
    Scroll_To(hub->Shop_Front[8]);
    h->step();
    // Only the checkout's front in front of the cat: the family and the trolley step aside.
    for (tb::Node* node : {static_cast<tb::Node*>(hub->Side_Mom), static_cast<tb::Node*>(hub->Side_Baby),
                           static_cast<tb::Node*>(hub->Mom_Trolly)})
        node->setVisible(false);
    const tb::Rect head = tb::test::slotOnScreen(hub->Cashier_Cat, "head");
    ASSERT_GT(head.size.width, 0) << "the cat's head is drawn";
    const auto cat = tb::test::withAndWithout(*h, {hub->Cashier_Cat});
    hub->Shop_Front[8]->setOpacity(0);
    const auto catAlone = tb::test::withAndWithout(*h, {hub->Cashier_Cat});
    hub->Shop_Front[8]->setOpacity(255);
    int drawn = 0, hidden = 0;
    tb::test::forEachPixel(head, GetParam().width, [&](Vec2 at) {
        if (!differs(catAlone.with, catAlone.without, at)) return;
        ++drawn;
        hidden += !differs(cat.with, cat.without, at);
    });
    ASSERT_GT(drawn, 0);
    EXPECT_EQ(hidden, 0) << "the front hides " << hidden << " of " << drawn << " points of the cat's head";
}

INSTANTIATE_TEST_SUITE_P(Shapes, Street_Picture, ::testing::ValuesIn(tb::test::kScreenShapes), tb::test::shapeName);

// Once the street is open the traffic runs without end: over a minute each car makes at least
// three passes, its wheels turning while it drives and standing still while it waits.
class Street_Traffic : public Hub_Scenario {};

TEST_F(Street_Traffic, CarsKeepPassingWithWheelsTurningOnlyWhileTheyDrive) {
    Boot(4);
    Play_Opening();
    int passes[3] = {}, spinningWhileStill[3] = {}, stillWhileDriving[3] = {};
    bool driving[3] = {};
    Vec2 was[3] = {{}, hub->Car[1]->getPosition(), hub->Car[2]->getPosition()};
    float turned[3] = {0, hub->Car_Wheel[1][0]->getRotation(), hub->Car_Wheel[2][0]->getRotation()};
    for (int look = 0; look < 120; ++look) {
        h->advance(0.5);
        for (int car = 1; car <= 2; ++car) {
            const Vec2 at = hub->Car[car]->getPosition();
            const float wheel = hub->Car_Wheel[car][0]->getRotation();
            // A jump back to the start is no drive; a move along the street is.
            const bool moved = at != was[car] && std::abs(at.x - was[car].x) < 100;
            const bool turning = wheel != turned[car];
            if (moved && !driving[car]) ++passes[car];
            driving[car] = moved;
            spinningWhileStill[car] += at == was[car] && turning;
            stillWhileDriving[car] += moved && !turning;
            was[car] = at;
            turned[car] = wheel;
        }
    }
    for (int car = 1; car <= 2; ++car) {
        EXPECT_GE(passes[car], 3) << "car " << car << " stops passing";
        EXPECT_EQ(spinningWhileStill[car], 0) << "car " << car << " stands with turning wheels";
        EXPECT_EQ(stillWhileDriving[car], 0) << "car " << car << " drives with still wheels";
    }
}

} // namespace
