// The traffic of the truck drive: where cars come from, which of them go quietly and which are
// a crash, the crash itself, and the bridges, trains and helicopters crossing over on their
// own timers.

#include <ostream>
#include <set>

#include "engine/scene/scene.h"
#include "tests/game/activities/truck/truck_fixture.h"
#include "tests/support/case_names.h"

namespace {

// The truck parked in a bay, reached from a lane: bays 3 and 5 stand in the middle of the road.
struct BayCase {
    const char* name;
    int lane;
    int bay;
    bool passBayThreeFirst; // bay 5 lies beyond bay 3 in the same lane
};
void PrintTo(const BayCase& c, std::ostream* out) { *out << c.name; }

class TruckBayScenario : public TruckScenario, public ::testing::WithParamInterface<BayCase> {
protected:
    void parkInBay() {
        const BayCase& c = GetParam();
        waitUntilReady();
        stopCarTimer();
        putInLane(c.passBayThreeFirst ? 1 : c.lane);
        while (c.passBayThreeFirst &&
               truck->Road_Tile[7]->convertToWorldSpace(truck->Stop_Truck[3]->getPosition()).y > 95)
            harness.step();
        putInLane(c.lane);
        ASSERT_TRUE(driveUntilParked(40));
        ASSERT_EQ(truck->Stop_No, c.bay);
    }
};

TEST_P(TruckBayScenario, NoCarDrivesThroughTheParkedTruck) {
    parkInBay();
    const tb::Rect bay = truck->Stop_Truck[truck->Stop_No]->getBoundingBox();
    const tb::Rect bayBox{truck->Stop_Pos[truck->Stop_No].x - bay.size.width / 2, 0, bay.size.width, 1};
    const tb::Rect truckBox = truck->Truck_Sprite->getBoundingBox();
    std::set<std::string> pictures;
    int made = 0;
    for (int n = 0; n < 60; ++n) {
        truck->Car_Generate();
        const auto* car = dynamic_cast<const tb::Sprite*>(truck->getChildByTag(truck->Car_CNT));
        if (!car) continue;
        ++made;
        EXPECT_FLOAT_EQ(car->getPositionY(), -800);
        const tb::Rect box = car->getBoundingBox();
        EXPECT_TRUE(box.maxX() <= bayBox.minX() || box.minX() >= bayBox.maxX())
            << "a car at x " << car->getPositionX() << " drives through the bay";
        EXPECT_TRUE(box.maxX() <= truckBox.minX() || box.minX() >= truckBox.maxX())
            << "a car at x " << car->getPositionX() << " drives through the truck's place";
        pictures.insert(car->getName());
    }
    EXPECT_EQ(made, 60);
    EXPECT_EQ(pictures, (std::set<std::string>{"TRV_Car_1", "TRV_Car_2", "TRV_Car_3", "TRV_Car_4"}));
}

// Cars keep coming while the truck stands in the bay, and nothing removes them then. A child
// who looks around for a few seconds before driving on must not find one under the truck.
TEST_P(TruckBayScenario, DrivingOnFromTheBayMeetsNoCarThatCameMeanwhile) {
    parkInBay();
    for (int n = 0; n < 16; ++n) {
        truck->Car_Generate();
        harness.advance(0.5);
    }
    waitForDeliveryMan();
    tapAtX(truck->Lane_Pos.x);
    ASSERT_FALSE(truck->Is_Parked);
    stopCarTimer();
    harness.advance(3.0);
    EXPECT_EQ(played("CarCrash_SFX.mp3"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Bays, TruckBayScenario,
                         ::testing::Values(BayCase{"bay_2_from_lane_4", 4, 2, false},
                                           BayCase{"bay_3_from_lane_2", 2, 3, false},
                                           BayCase{"bay_5_from_lane_2", 2, 5, true}),
                         tb::test::ownName);

TEST_F(TruckScenario, DrivingCarsComeInEveryLane) {
    stopCarTimer();
    std::set<float> seen;
    for (int n = 0; n < 60; ++n) {
        truck->Car_Generate();
        seen.insert(truck->getChildByTag(truck->Car_CNT)->getPositionX());
    }
    EXPECT_EQ(seen, (std::set<float>{321, 446, 612, 750}));
}

// Cars that left the road are forgotten: the checks of a frame look at the cars on it only.
TEST_F(TruckScenario, CarsThatLeftTheRoadAreForgotten) {
    putInLane(1);
    stopCarTimer();
    for (int n = 0; n < 30; ++n) {
        truck->Car_Generate();
        truck->getChildByTag(truck->Car_CNT)->setPositionX(truck->Car_Lane_Pos[4]);
    }
    EXPECT_EQ(truck->Cars.size(), 30u);
    harness.advance(15.2);
    EXPECT_TRUE(truck->Cars.empty());
    EXPECT_EQ(truck->Car_CNT, 30);
    for (int tag = 1; tag <= 30; ++tag) EXPECT_FALSE(present(tag));
}

TEST_F(TruckScenario, ACarDrivesUpTheRoadAndLeavesOnItsOwn) {
    putInLane(1);
    stopCarTimer();
    truck->Car_Generate();
    const int tag = truck->Car_CNT;
    tb::Node* car = truck->getChildByTag(tag);
    // Lane 4, out of the way of the truck in lane 1.
    car->setPositionX(truck->Car_Lane_Pos[4]);
    harness.advance(7.5);
    ASSERT_TRUE(present(tag));
    EXPECT_NEAR(car->getPositionY(), -800 + 2000 * 7.5 / 15, 5);
    harness.advance(7.4);
    EXPECT_TRUE(present(tag));
    harness.advance(0.2);
    EXPECT_FALSE(present(tag));
    EXPECT_EQ(played("CarCrash_SFX.mp3"), 0u);
}

struct CarRuleCase {
    const char* what;
    int lane;
    float y;
    uint8_t opacity;
    bool staysAfter;
    bool crash;
};

class TruckCarRuleScenario : public TruckScenario, public ::testing::WithParamInterface<CarRuleCase> {};

TEST_P(TruckCarRuleScenario, OnlyALiveCarHighEnoughUnderTheTrucksCentreIsACrash) {
    const CarRuleCase c = GetParam();
    waitUntilReady();
    stopCarTimer();
    putInLane(2);
    tb::Sprite* car = carAt(c.lane, c.y);
    car->setOpacity(c.opacity);
    harness.step();
    EXPECT_EQ(present(truck->Car_CNT) && car->isVisible(), c.staysAfter) << c.what;
    EXPECT_EQ(played("CarCrash_SFX.mp3"), c.crash ? 1u : 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cars, TruckCarRuleScenario,
                         ::testing::Values(CarRuleCase{"behind the truck, off the screen", 2, -60, 255, false, false},
                                           CarRuleCase{"just below the screen edge", 2, 0, 255, true, false},
                                           CarRuleCase{"in the truck's lane", 2, 60, 255, true, true},
                                           CarRuleCase{"beside the truck's centre", 3, 60, 255, true, false},
                                           CarRuleCase{"already crashed", 2, 60, 254, true, false},
                                           CarRuleCase{"crashed, behind", 2, -60, 254, true, false}),
                         [](const auto& p) { return tb::test::caseName(p.param.what); });

TEST_F(TruckScenario, TwoCarsUnderTheTruckAreHandledOnePerFrameInTagOrder) {
    waitUntilReady();
    stopCarTimer();
    putInLane(2);
    const int behind = carAt(2, -60)->getTag();
    tb::Sprite* ahead = carAt(2, 60);
    harness.step();
    EXPECT_FALSE(present(behind));
    EXPECT_EQ(played("CarCrash_SFX.mp3"), 0u);
    harness.step();
    EXPECT_EQ(played("CarCrash_SFX.mp3"), 1u);
    EXPECT_EQ(ahead->getOpacity() < 255, true);
}

TEST_F(TruckScenario, ACrashCostsTimeAndMakesTheCarsComeThicker) {
    waitUntilReady();
    stopCarTimer();
    // Lane 1 meets no bay, so nothing but the crash sets the traffic's pace.
    putInLane(2);
    tb::Sprite* car = carAt(1, 143);
    const int carTag = car->getTag();
    const tb::Vec2 layerAt = truck->getPosition();
    tapAtX(300); // into lane 1, onto the car
    harness.step();
    EXPECT_EQ(truck->Lane_No, 1);
    ASSERT_EQ(played("CarCrash_SFX.mp3"), 1u);

    const auto bridge = harness.trace("bridge");
    ASSERT_FALSE(bridge.empty());
    EXPECT_EQ(bridge.back().value("call", ""), "vibrate");
    EXPECT_EQ(bridge.back()["args"], nlohmann::json::array({35}));
    EXPECT_EQ(car->getOpacity() < 255, true);
    EXPECT_EQ(truck->Crash_Particle->getPosition(), truck->Truck_Lane_Pos[1]);
    for (const char* key : {Truck_View::kCarKey, Truck_View::kBridgeKey, Truck_View::kHeliKey})
        EXPECT_FALSE(truck->isScheduled(key)) << key;

    // The road stands and the truck takes no touch while it blinks.
    const float tile = tileY(1);
    harness.step(10);
    EXPECT_FLOAT_EQ(tileY(1), tile);
    tapAtX(900);
    EXPECT_EQ(truck->Lane_No, 1);
    EXPECT_NE(truck->getPosition(), layerAt); // the screen shakes
    harness.advance(0.4);
    EXPECT_FALSE(present(carTag));
    EXPECT_EQ(effects("busrunning_SFX.mp3").size(), 1u);

    harness.advance(0.35);
    EXPECT_EQ(truck->getPosition(), layerAt);
    EXPECT_EQ(effects("busrunning_SFX.mp3").size(), 2u);
    EXPECT_EQ(truck->Truck_Sprite->getOpacity(), 255);
    EXPECT_TRUE(truck->isScheduled(Truck_View::kBridgeKey));
    EXPECT_TRUE(truck->isScheduled(Truck_View::kHeliKey));
    // No progress lost; a car every 2 s from 1 s after the restart.
    EXPECT_FLOAT_EQ(truck->Progress_Bar->getPercentage(), 0);
    const int cars = truck->Car_CNT;
    harness.advance(5.1);
    EXPECT_EQ(truck->Car_CNT, cars + 3);
    EXPECT_LT(tileY(1), tile);
}

TEST_F(TruckScenario, BridgesAndTrainsTakeTurnsAndHelicoptersFlyBothWays) {
    putInLane(1); // no bay, so the timers run on undisturbed
    stopCarTimer();
    const auto at = [&](double seconds) { harness.advance(builtAt + seconds - now()); };

    at(14.8);
    EXPECT_TRUE(withPicture("TRV_Helicopter.png").empty());
    at(15.2);
    auto helis = withPicture("TRV_Helicopter.png");
    ASSERT_EQ(helis.size(), 1u);
    EXPECT_FLOAT_EQ(helis[0]->getRotation(), 180);
    EXPECT_FLOAT_EQ(helis[0]->getScaleX(), Item_Scale - 0.3f);
    EXPECT_LT(helis[0]->getPositionX(), 0);
    EXPECT_GT(helis[0]->getPositionY(), 800);
    EXPECT_EQ(played("Helicopter_Sfx.mp3"), 1u);
    ASSERT_EQ(helis[0]->getChildrenCount(), 1u);
    const float fanTurn = helis[0]->getChildren().front()->getRotation();

    at(19.8);
    EXPECT_TRUE(withPicture("TRV_Bridge.png").empty());
    EXPECT_NE(helis[0]->getChildren().front()->getRotation(), fanTurn);
    at(20.2);
    auto bridges = withPicture("TRV_Bridge.png");
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0]->getLocalZOrder(), 1);
    ASSERT_EQ(bridges[0]->getChildrenCount(), 2u);
    std::set<float> turns;
    for (const tb::Node* car : bridges[0]->getChildren()) turns.insert(car->getRotation());
    EXPECT_EQ(turns, (std::set<float>{-90, 90}));
    at(22.2);
    EXPECT_TRUE(withPicture("TRV_Helicopter.png").empty()); // 7 s of flight are over

    at(30.4);
    EXPECT_TRUE(withPicture("TRV_Bridge.png").empty()); // 10 s down the screen, then gone

    at(40.2);
    helis = withPicture("TRV_Helicopter.png");
    ASSERT_EQ(helis.size(), 1u);
    EXPECT_FLOAT_EQ(helis[0]->getRotation(), 0);
    EXPECT_GT(helis[0]->getPositionX(), 1000);
    EXPECT_LT(helis[0]->getPositionY(), 0);

    EXPECT_EQ(played("TrainSFX.mp3"), 0u);
    at(50.2);
    EXPECT_TRUE(withPicture("TRV_Bridge.png").empty());
    const auto tracks = withPicture("TRV_Train_Track.png");
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(played("TrainSFX.mp3"), 1u);
    const auto trains = withPicture("TRV_Train.png");
    ASSERT_EQ(trains.size(), 1u);
    EXPECT_EQ(trains[0]->getParent(), tracks[0]);
    EXPECT_FLOAT_EQ(trains[0]->getScaleX(), 0.6f);
    // Out along the lower track, back turned round along the upper one.
    at(55.6);
    EXPECT_FLOAT_EQ(trains[0]->getPositionY(), 195);
    EXPECT_FLOAT_EQ(trains[0]->getRotation(), 180);
    EXPECT_EQ(truck->Bridge_CNT, 2);
    EXPECT_EQ(truck->Heli_CNT, 2);
    EXPECT_EQ(played("CarCrash_SFX.mp3"), 0u);
}

} // namespace
