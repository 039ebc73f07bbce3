// The traffic of the truck drive: where cars come from, which of them go quietly and which are
// a crash, the crash itself, and the bridges, trains and helicopters crossing over on their
// own timers.

#include <set>

#include "engine/scene/scene.h"
#include "tests/scenario/truck/truck_fixture.h"

namespace {

// One parking state with the exact set of start lanes expected from it.
struct ParkedLaneCase {
    bool parked;
    int stop;
    std::set<float> lanes; // the x of every lane a car may start in
};

class TruckCarLaneScenario : public TruckScenario, public ::testing::WithParamInterface<ParkedLaneCase> {};

// The sets are compared for equality, so a forbidden lane fails the test and so does an allowed
// lane that never turns up. Sixty cars make it very unlikely that one of three or four lanes, or
// one of the four pictures, is missed by chance.
TEST_P(TruckCarLaneScenario, CarsKeepAwayFromTheSideOfTheBay) {
    const ParkedLaneCase c = GetParam();
    stopCarTimer();
    truck->Is_Parked = c.parked;
    truck->Stop_No = c.stop;
    std::set<float> seen;
    std::set<std::string> pictures;
    for (int n = 0; n < 60; ++n) {
        truck->Car_Generate();
        // Car_CNT is read after the call because by then it holds the tag of the car just made.
        const tb::Node* car = truck->getChildByTag(truck->Car_CNT);
        ASSERT_NE(car, nullptr);
        EXPECT_FLOAT_EQ(car->getPositionY(), -800);
        EXPECT_EQ(car->getLocalZOrder(), 0);
        seen.insert(car->getPositionX());
        pictures.insert(car->getName());
    }
    EXPECT_EQ(seen, c.lanes);
    EXPECT_EQ(pictures, (std::set<std::string>{"TRV_Car_1", "TRV_Car_2", "TRV_Car_3", "TRV_Car_4"}));
}

// Away from a bay the four lanes are open. Parked at stop 1 or 4 the lane at x 750 is closed, and
// at stop 3 or 5 the one at 321.
INSTANTIATE_TEST_SUITE_P(Bays, TruckCarLaneScenario,
                         ::testing::Values(ParkedLaneCase{false, 0, {321, 446, 612, 750}},
                                           ParkedLaneCase{true, 1, {321, 446, 612}},
                                           ParkedLaneCase{true, 4, {321, 446, 612}},
                                           ParkedLaneCase{true, 3, {446, 612, 750}},
                                           ParkedLaneCase{true, 5, {446, 612, 750}}));

// The drive covers 2000 units in 15 s. Halfway, at 7.5 s, the car should be at -800 + 1000 = 200;
// it is still there at 14.9 s and gone at 15.1 s.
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

// The opacity doubles as the car's state: 255 is a live car, while 254 already counts as crashed.
struct CarRuleCase {
    const char* what;
    int lane;
    float y;
    uint8_t opacity;
    bool staysAfter;
    bool crash;
};

class TruckCarRuleScenario : public TruckScenario, public ::testing::WithParamInterface<CarRuleCase> {};

// The car is placed by hand and a single frame is run, so the result shows one pass of the rule.
TEST_P(TruckCarRuleScenario, OnlyALiveCarHighEnoughUnderTheTrucksCentreIsACrash) {
    const CarRuleCase c = GetParam();
    waitUntilReady();
    stopCarTimer();
    putInLane(2);
    tb::Sprite* car = carAt(c.lane, c.y);
    car->setOpacity(c.opacity);
    harness.step();
    // The tag lookup comes first because a removed car may already be destroyed; the short circuit
    // keeps isVisible() from being called on it.
    EXPECT_EQ(present(truck->Car_CNT) && car->isVisible(), c.staysAfter) << c.what;
    EXPECT_EQ(played("CarCrash_SFX.mp3"), c.crash ? 1u : 0u) << c.what;
}

// With the truck in lane 2, a live car there is dropped quietly at y -60, left alone at 0 and
// crashes at 60. A crashed car is left alone at both -60 and 60, so it neither crashes twice nor
// gets cleared by this rule.
INSTANTIATE_TEST_SUITE_P(Cars, TruckCarRuleScenario,
                         ::testing::Values(CarRuleCase{"behind the truck, off the screen", 2, -60, 255, false,
                                                       false},
                                           CarRuleCase{"just below the screen edge", 2, 0, 255, true, false},
                                           CarRuleCase{"in the truck's lane", 2, 60, 255, true, true},
                                           CarRuleCase{"beside the truck's centre", 3, 60, 255, true, false},
                                           CarRuleCase{"already crashed", 2, 60, 254, true, false},
                                           CarRuleCase{"crashed, behind", 2, -60, 254, true, false}));

// The car behind is made first and is dealt with in the first frame, which leaves the crash to the
// second. Its tag is kept instead of a pointer, since the node is gone after that frame.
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
    // The layer's resting place, kept to show that the shake moves it and later puts it back
    // exactly.
    const tb::Vec2 layerAt = truck->getPosition();
    tapAtX(300); // into lane 1, onto the car
    harness.step();
    EXPECT_EQ(truck->Lane_No, 1);
    ASSERT_EQ(played("CarCrash_SFX.mp3"), 1u);

    // The vibration has to be the last bridge call made up to this frame.
    const auto bridge = harness.trace("bridge");
    ASSERT_FALSE(bridge.empty());
    EXPECT_EQ(bridge.back().value("call", ""), "vibrate");
    EXPECT_EQ(bridge.back()["args"], nlohmann::json::array({35}));
    EXPECT_EQ(car->getOpacity() < 255, true);
    EXPECT_EQ(truck->Crash_Particle->getPosition(), truck->Truck_Lane_Pos[1]);
    // The crash stops the three spawn timers, so nothing new enters the road while it stands
    // still.
    for (const char* key : {Truck_View::kCarKey, Truck_View::kBridgeKey, Truck_View::kHeliKey})
        EXPECT_FALSE(truck->isScheduled(key)) << key;

    // The road stands and the truck takes no touch while it blinks.
    const float tile = tileY(1);
    harness.step(10);
    EXPECT_FLOAT_EQ(tileY(1), tile);
    tapAtX(900);
    EXPECT_EQ(truck->Lane_No, 1);
    EXPECT_NE(truck->getPosition(), layerAt); // the screen shakes
    // The crashed car goes before the drive resumes: the engine sound has still been started just
    // once here, and its second start below marks the restart.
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
    // Cars are due 1, 3 and 5 s after the restart. The restart fell somewhere in the 0.35 s
    // advanced above, so by now at most 5.45 s have passed and the fourth car, due at 7 s, is not
    // out yet.
    const int cars = truck->Car_CNT;
    harness.advance(5.1);
    EXPECT_EQ(truck->Car_CNT, cars + 3);
    EXPECT_LT(tileY(1), tile);
}

TEST_F(TruckScenario, BridgesAndTrainsTakeTurnsAndHelicoptersFlyBothWays) {
    putInLane(1); // no bay, so the timers run on undisturbed
    stopCarTimer();
    // Advances to a moment counted from when the truck scene was built, so small overshoots do not
    // add up over the test. The moments have to be given in rising order.
    const auto at = [&](double seconds) { harness.advance(builtAt + seconds - now()); };

    // Checks sit just before and just after each expected moment, here 15 s, to pin the timer down
    // without depending on the exact frame.
    at(14.8);
    EXPECT_TRUE(withPicture("TRV_Helicopter.png").empty());
    at(15.2);
    auto helis = withPicture("TRV_Helicopter.png");
    ASSERT_EQ(helis.size(), 1u);
    // The first helicopter enters from the upper left, turned by 180 degrees; the second, further
    // down, comes from the lower right unturned.
    EXPECT_FLOAT_EQ(helis[0]->getRotation(), 180);
    EXPECT_FLOAT_EQ(helis[0]->getScaleX(), Item_Scale - 0.3f);
    EXPECT_LT(helis[0]->getPositionX(), 0);
    EXPECT_GT(helis[0]->getPositionY(), 800);
    EXPECT_EQ(played("Helicopter_Sfx.mp3"), 1u);
    ASSERT_EQ(helis[0]->getChildrenCount(), 1u);
    const float fanTurn = helis[0]->getChildren().front()->getRotation();

    at(19.8);
    EXPECT_TRUE(withPicture("TRV_Bridge.png").empty());
    // The helicopter that came at 15 s flies for 7 s, so its pointer is still good here; after 22
    // s it must be looked up again.
    EXPECT_NE(helis[0]->getChildren().front()->getRotation(), fanTurn);
    at(20.2);
    auto bridges = withPicture("TRV_Bridge.png");
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0]->getLocalZOrder(), 1);
    ASSERT_EQ(bridges[0]->getChildrenCount(), 2u);
    std::set<float> turns;
    for (const tb::Node* car : bridges[0]->getChildren())
        turns.insert(car->getRotation());
    // Two children and two different angles mean one car faces each way across the bridge.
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

    // The first crossing was a bridge, so no train has been heard so far; the second brings a
    // track with the train as its child.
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
    // Bridge and train share one counter: one of each makes 2.
    EXPECT_EQ(truck->Bridge_CNT, 2);
    EXPECT_EQ(truck->Heli_CNT, 2);
    EXPECT_EQ(played("CarCrash_SFX.mp3"), 0u);
}

} // namespace
