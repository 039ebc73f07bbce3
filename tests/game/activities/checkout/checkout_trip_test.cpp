// The shops that show the trolley, reached from the street: the family brings the trolley the
// child picked at the carousel, as the street showed it, not the first one.

#include "engine/io/asset_root.h"
#include "engine/platform/sdl/png_file.h"
#include "game/activities/checkout/cash_counter.h"
#include "game/activities/vegetables/food_collect_view.h"
#include "game/core/trip_state.h"
#include "tests/support/hub_scenario.h"

namespace {

constexpr int kPickedTrolley = 3;
constexpr int kCheckout = 8, kVegetables = 3;

// The opening with trolley 3 picked at the carousel.
class Picked_Trolley : public Hub_Scenario {
protected:
    void SetUp() override {
        Boot(4);
        Play_Zoom_In();
        Press_Dispenser();
        Hand_Over_Ticket();
        Drop_Bag_On(hub->Locker_No);
        Wait_For_Carousel();
        Pick_Trolley(kPickedTrolley);
    }
};

TEST_F(Picked_Trolley, TheVegetableShopShowsIt) {
    Open_Shop(kVegetables);
    auto* shop = dynamic_cast<Food_Collect_View*>(Running_Activity());
    ASSERT_NE(shop, nullptr) << Running();
    EXPECT_EQ(shop->Trolley_Up->getPictureName(), "TS_Trolly_Up_3.png");
    EXPECT_EQ(shop->Trolley_Back->getPictureName(), "TS_Trolly_Back_3.png");
}

TEST_F(Picked_Trolley, TheCheckoutShowsIt) {
    Play_Shop(4);
    // A listed shop opens the list 2 s later to tick it; a tap beside it closes it.
    h->advance(2.7);
    if (hub->CheckList_Open) {
        h->tap({568, 40});
        h->advance(0.7);
    }
    Open_Shop(kCheckout);
    auto* counter = dynamic_cast<Cash_Counter*>(Running_Activity());
    ASSERT_NE(counter, nullptr) << Running();
    EXPECT_EQ(counter->Trolly->getPictureName(), "TS_Trolly_Up_3.png");

    // In, beside the mother: the screen shows the picked trolley's own colours where it stands.
    ASSERT_TRUE(Advance_Until([&] { return counter->Trolly->getNumberOfRunningActions() == 0; }, 5));
    const tb::RgbaImage shot = h->screenshot();
    const tb::RgbaImage picked = tb::loadPng(tb::AssetRoot::get().resolve("TS_Trolly_Up_3.png").value_or(""));
    const tb::RgbaImage first = tb::loadPng(tb::AssetRoot::get().resolve("TS_Trolly_Up_1.png").value_or(""));
    ASSERT_GT(picked.width, 0);
    ASSERT_EQ(first.width, picked.width);
    // Over the points where the two trolleys differ plainly, the screen looks like the picked
    // one far more often than like the first (the mother and the bags cover some of it).
    auto distance = [](tb::Color4B a, tb::Color4B b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    int likePicked = 0, likeFirst = 0;
    for (int y = 2; y < picked.height - 2; y += 6)
        for (int x = 2; x < picked.width - 2; x += 6) {
            const tb::Color4B want = tb::test::Harness::pixel(picked, x, y);
            const tb::Color4B other = tb::test::Harness::pixel(first, x, y);
            if (want.a < 255 || other.a < 255 || distance(want, other) < 90) continue;
            const tb::Vec2 local{float(x) + 0.5f, float(picked.height - y) - 0.5f};
            const tb::Color4B drawn = tb::test::Harness::pixelAt(shot, counter->Trolly->convertToWorldSpace(local));
            likePicked += distance(drawn, want) < 40;
            likeFirst += distance(drawn, other) < 40;
        }
    EXPECT_GT(likePicked, 10);
    EXPECT_GT(likePicked, 4 * likeFirst) << likePicked << " points like the picked trolley, " << likeFirst
                                         << " like the first";
}

} // namespace
