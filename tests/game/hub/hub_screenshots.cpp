// Review pictures of the hub (not a test of the suite): the locker wall zoomed in, the trolley
// carousel, the open list popup and the street with a filled trolley, at 16:9 and at 4:3.
//   HUB_SCREENSHOT_DIR=/tmp/shots ./hub_screenshots
// Each state is reached through the same play helpers as the scenario tests.

#include <string>

#include "game/core/trip_state.h"
#include "tests/support/case_names.h"
#include "tests/support/hub_scenario.h"
#include "tests/support/review_folder.h"
#include "tests/support/screen_shapes.h"

namespace {

using Shape = tb::test::ScreenShape;

class Hub_Screenshots : public Hub_Scenario, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        if (!Folder.Open()) GTEST_SKIP() << Folder.Hint();
    }
    void Save(const std::string& state) {
        const std::string path = Folder.PathOf(state, GetParam().name);
        ASSERT_TRUE(h->saveScreenshot(path)) << path;
    }
    tb::test::Review_Folder Folder{"HUB_SCREENSHOT_DIR", "hub_"};
};

TEST_P(Hub_Screenshots, Save) {
    Boot(Seed_For_List_Of(4), GetParam().width, GetParam().height);
    Play_Zoom_In();
    h->advance(0.5);
    Save("locker_wall");
    Press_Dispenser();
    Hand_Over_Ticket();
    Save("locker_bag");
    Drop_Bag_On(hub->Locker_No);
    Wait_For_Carousel();
    h->advance(0.8);
    Save("carousel");
    Pick_Trolley(3);

    Play_Shop(CheckList_Tag[1]);
    h->advance(3.2);
    ASSERT_TRUE(hub->CheckList_Open);
    Save("list_popup");
    h->tap({568, 30});
    h->advance(1);
    Play_Shop(CheckList_Tag[2]);
    h->advance(2.7);
    h->tap({568, 30});
    h->advance(1);
    Play_Shop(CheckList_Tag[5]);
    h->advance(2);
    hub->Lvl_Scroll->setInnerContainerPosition({-300, 0});
    h->step();
    Save("street_trolley");
    h->tap(World_Centre(hub->Arrow_Item));
    h->advance(0.8);
    Save("side_panel");
}

INSTANTIATE_TEST_SUITE_P(Shapes, Hub_Screenshots, ::testing::Values(Shape{"16x9", 1280, 720}, Shape{"4x3", 1024, 768}),
                         tb::test::ownName);

} // namespace
