// Review pictures of food packing (not a test of the suite): a food in hand over its packet, a
// full packet leaving, and the end burst, on four screen shapes.
//   PACKING_SCREENSHOT_DIR=/tmp/shots ./packing_screenshots
// Each state is reached through the street and the same player as the scenario tests.

#include <optional>
#include <string>

#include "tests/game/activities/food_packing/packing_player.h"
#include "tests/support/case_names.h"
#include "tests/support/hub_scenario.h"
#include "tests/support/review_folder.h"
#include "tests/support/screen_shapes.h"

namespace {

using Shape = tb::test::ScreenShape;

class Packing_Screenshots : public Hub_Scenario, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        if (!Folder.Open()) GTEST_SKIP() << Folder.Hint();
    }
    void Save(const std::string& state) {
        const std::string path = Folder.PathOf(state, GetParam().name);
        ASSERT_TRUE(h->saveScreenshot(path)) << path;
    }
    tb::test::Review_Folder Folder{"PACKING_SCREENSHOT_DIR", "packing_"};
};

TEST_P(Packing_Screenshots, Save) {
    Boot(4, GetParam().width, GetParam().height);
    Play_Opening();
    ASSERT_TRUE(Advance_Until([this] { return hub->Truck->getTag() == 1 && !hub->Doors_Open; }, 20));
    Scroll_To(hub->Door[1]);
    h->tap(World_Centre(hub->Door[1]));
    h->advance(1);
    Scroll_To(hub->Truck);
    h->tap(World_Centre(hub->Truck));
    ASSERT_TRUE(Advance_Until([this] { return Running() == "FoodPacking_View"; }, 3));
    Packing_Player player(*h);
    player.packing = dynamic_cast<FoodPacking_View*>(Running_Activity());
    ASSERT_NE(player.packing, nullptr);
    h->advance(2.5);
    Save("start");

    tb::Sprite* food = player.waitForFood([&](const std::string& name) { return player.cornerWanting(name) != 0; });
    ASSERT_NE(food, nullptr);
    const int corner = player.cornerWanting(food->getName());
    // Half way from the belt to its packet.
    const tb::Vec2 over = player.fingerOver(corner, food);
    player.carry(food, (player.world(food->getPosition()) + over) / 2);
    Save("carried");
    h->touchMove(over);
    player.fingerAt = over;
    player.lift();
    h->advance(0.25);
    Save("leaving");
    h->advance(0.6);

    while (player.packing->Remain_CNT > 0) ASSERT_NE(player.packOne(), 0);
    h->advance(0.4);
    Save("end");
}

INSTANTIATE_TEST_SUITE_P(Shapes, Packing_Screenshots,
                         ::testing::Values(Shape{"16x9", 1280, 720}, Shape{"4x3", 1024, 768}, Shape{"2x1", 1280, 640},
                                           Shape{"19x9", 1560, 720}),
                         tb::test::ownName);

} // namespace
