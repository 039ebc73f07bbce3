// Review pictures of the truck drive (not a test of the suite): driving with traffic, a bridge
// and a helicopter overhead, parked in a bay with the delivery man, and the crash, at 16:9 and
// at 4:3.
//   TRUCK_SCREENSHOT_DIR=/tmp/shots ./truck_screenshots

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "game/activities/truck/truck_view.h"
#include "game/core/views.h"
#include "tests/support/game_harness.h"
#include "tests/support/review_folder.h"
#include "tests/support/screen_shapes.h"

namespace {

using Shape = tb::test::ScreenShape;

class Truck_Screenshots : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        if (!Folder.Open()) GTEST_SKIP() << Folder.Hint();
        harness = std::make_unique<tb::test::GameHarness>(3, GetParam().width, GetParam().height);
        truck = harness->pushActivity<Truck_View>("Truck_View");
        ASSERT_NE(truck, nullptr);
        harness->step();
    }
    void Save(const std::string& state) {
        const std::string path = Folder.PathOf(state, GetParam().name);
        ASSERT_TRUE(harness->saveScreenshot(path)) << path;
    }
    void PutInLane(int lane) {
        truck->Lane_No = lane;
        truck->Lane_Pos = truck->Truck_Lane_Pos[lane];
        truck->Truck_Sprite->setPosition(truck->Lane_Pos);
    }
    tb::test::Review_Folder Folder{"TRUCK_SCREENSHOT_DIR", "truck_"};
    std::unique_ptr<tb::test::GameHarness> harness;
    Truck_View* truck = nullptr;
};

TEST_P(Truck_Screenshots, Save) {
    PutInLane(1);
    harness->advance(1.8);
    Save("start");
    harness->advance(7);
    Save("cars");
    harness->advance(12);
    Save("bridge_helicopter");

    PutInLane(2);
    for (int frame = 0; frame < 1200 && !truck->Is_Parked; ++frame) harness->step();
    harness->advance(1.5);
    Save("bay_walk");
    harness->advance(1.6);
    Save("bay_parcel");
    harness->advance(3);
    harness->tap({501, 143});

    // A car held beside the truck, then a change of lane onto it.
    truck->Car_Generate();
    auto* car = truck->getChildByTag(truck->Car_CNT);
    car->stopAllActions();
    car->setPosition(truck->Car_Lane_Pos[1], 180);
    harness->tap({300, 143});
    harness->advance(0.3);
    Save("crash");
}

INSTANTIATE_TEST_SUITE_P(Shapes, Truck_Screenshots,
                         ::testing::Values(Shape{"16x9", 1280, 720}, Shape{"4x3", 1024, 768}));

} // namespace
