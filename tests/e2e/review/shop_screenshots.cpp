// Review pictures of the street and the shops (not a test of the suite), on four screen shapes:
// the mother beside the entrance's plant pot, the checkout's cat, the cars a while into the
// trip, the pizza's topping cards, the claw machine with its toys settled, and the candy and
// vegetable shops with their corner buttons and with the exit popup open.
//   SHOP_SCREENSHOT_DIR=/tmp/shots ./shop_screenshots
// Each state is reached through the street, by touches, with the hub scenario's helpers.

#include <string>

#include "tests/support/hub_scenario.h"
#include "tests/support/review_folder.h"
#include "tests/support/screen_shapes.h"

namespace {

using Shape = tb::test::ScreenShape;

class Shop_Screenshots : public Hub_Scenario, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        if (!Folder.Open()) GTEST_SKIP() << Folder.Hint();
    }
    void Save(const std::string& state) {
        const std::string path = Folder.PathOf(state, GetParam().name);
        ASSERT_TRUE(h->saveScreenshot(path)) << path;
    }
    // The shop's own pictures, then with its exit popup opened and
    // closed by the back key; then the shop ends and the street is back.
    void Visit(int view, const std::string& name, double settle) {
        Open_Shop(view);
        h->advance(settle);
        Save(name);
        h->key();
        h->advance(1.5);
        Save(name + "_exit_popup");
        h->advance(0.6); // the back key is taken at most every 2 s
        h->key();
        h->advance(2.5);
        Finish_Activity();
        // A shop of the list ticks its row in the list popup, which a tap beside it closes.
        if (Advance_Until([this] { return hub->CheckList_Open; }, 5)) {
            h->advance(1);
            h->tap({568, 30});
        }
        h->advance(1);
    }
    tb::test::Review_Folder Folder{"SHOP_SCREENSHOT_DIR", ""};
};

TEST_P(Shop_Screenshots, Save) {
    Boot(4, GetParam().width, GetParam().height);
    Play_Zoom_In();
    Press_Dispenser();
    Hand_Over_Ticket();
    Drop_Bag_On(hub->Locker_No);
    Wait_For_Carousel();
    h->advance(0.8);
    Save("street_mother_by_the_pot");
    Pick_Trolley(3);
    h->advance(1);
    Scroll_To(hub->Shop_Front[8]);
    h->step();
    Save("street_checkout_cat");
    Scroll_To(hub->Shop_Front[0]);
    h->advance(40);
    Save("street_cars_after_40s");

    Visit(5, "pizza", 0.5);
    Visit(2, "toy_machine", 3);
    Visit(1, "candy", 1);
    Visit(3, "vegetables", 4);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Shop_Screenshots, ::testing::ValuesIn(tb::test::kScreenShapes), tb::test::shapeName);

} // namespace
