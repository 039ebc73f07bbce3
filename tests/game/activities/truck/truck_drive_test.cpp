// The truck drive itself: its build and bodies, the endless road, the lane rule, the bays with
// the delivery man and the bar, the guards on touches, and the way back to the street.

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "game/core/views.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"
#include "tests/game/activities/truck/truck_fixture.h"
#include "tests/support/case_names.h"

namespace {

TEST_F(TruckScenario, BuildsTheRoadTheTruckAndTheFrame) {
    EXPECT_EQ(TRV_STN->getParent(), truck);
    EXPECT_EQ(TRV_Hand->getParent(), truck);
    EXPECT_EQ(TRV_STN->getLocalZOrder(), 3);
    EXPECT_EQ(TRV_Hand->getLocalZOrder(), 3);
    EXPECT_NE(dynamic_cast<tb::PhysicsWorld*>(harness.scene()->getWorld()), nullptr);

    for (int i = 1; i <= Truck_View::kTiles; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(truck->Road_Tile[i]->getPictureName(), "TRV_BG_" + std::to_string(i) + ".png");
        EXPECT_EQ(truck->Road_Tile[i]->getName(), "TRV_BG_" + std::to_string(i));
        EXPECT_NE(tb::PhysicsBody::of(*truck->Road_Tile[i]), nullptr);
    }
    // The stops lie on their tiles measured from the tile's lower-left corner, hidden.
    for (int i = 1; i <= Truck_View::kStops; ++i) {
        EXPECT_EQ(truck->Stop_Truck[i]->getParent(), truck->Road_Tile[Truck_View::Stops[i].Tile]);
        EXPECT_FALSE(truck->Stop_Truck[i]->isVisible());
        EXPECT_EQ(truck->Stop_Truck[i]->getTag(), -1);
    }
    const tb::Vec2 stop1 = truck->Road_Tile[1]->convertToWorldSpace(truck->Stop_Truck[1]->getPosition());
    EXPECT_NEAR(stop1.x, 568 - 700 + 1032, 0.01);
    EXPECT_NEAR(stop1.y, tileY(1) - 320 + 414, 0.01);

    // The truck's body is found under its picture's name without ".png".
    EXPECT_EQ(truck->Truck_Sprite->getName(), "TRV_Truck.png");
    EXPECT_NE(tb::PhysicsBody::of(*truck->Truck_Sprite), nullptr);
    EXPECT_TRUE(truck->Lane_No == 2 || truck->Lane_No == 3);
    EXPECT_EQ(truck->Truck_Sprite->getPosition(), truck->Truck_Lane_Pos[truck->Lane_No]);
    EXPECT_EQ(truck->Truck_Sprite->getLocalZOrder(), 1);

    EXPECT_EQ(analytics("screen"), std::vector<std::string>{"Truck_View_Screen"});
    EXPECT_EQ(analytics("event"), std::vector<std::string>{"Truck_View_Start"});
    const auto engine = effects("busrunning_SFX.mp3");
    ASSERT_EQ(engine.size(), 1u);
    EXPECT_TRUE(engine[0].value("loop", false));
    std::string music;
    for (const auto& record : harness.trace("music"))
        if (record.value("op", "") == "play") music = record.value("name", "");
    EXPECT_EQ(music, "MainScreen_Music.mp3");

    // The bar waits 1000 points right of its place until the entrance slides it in; then it
    // stands upright by the right edge with its rim just inside it.
    EXPECT_FALSE(truck->Progress_Back->isVisible());
    EXPECT_EQ(truck->Progress_Back->getLocalZOrder(), 1);
    const float place = truck->Progress_Back->getPositionX() - 1000;
    harness.advance(1.1);
    EXPECT_TRUE(truck->Progress_Back->isVisible());
    EXPECT_NEAR(truck->Progress_Back->getPositionX(), place, 0.01);
    EXPECT_LE(truck->Progress_Back->getBoundingBox().maxX(), 1136 - 4);
    EXPECT_GE(truck->Progress_Back->getBoundingBox().maxX(), 1136 - 20);
    EXPECT_FLOAT_EQ(truck->Progress_Bar->getPercentage(), 0);
    EXPECT_EQ(played("PanelIn.mp3"), 1u);
    EXPECT_TRUE(harness.trace("missing_asset").empty()) << harness.trace("missing_asset").front().dump();
}

TEST_F(TruckScenario, TheBodiesLeaveEverythingWhereTheSceneMovesIt) {
    putInLane(1);
    stopCarTimer();
    tb::Sprite* car = carAt(1, -300);
    // The car's body sets the anchor its picture is drawn around.
    EXPECT_NEAR(car->getAnchorPoint().x, 1.0 / 3, 1e-4);
    EXPECT_NEAR(car->getAnchorPoint().y, 0.5, 1e-4);
    const float tile1 = tileY(1);
    harness.advance(2);
    EXPECT_EQ(car->getPosition(), (tb::Vec2{321, -300}));
    EXPECT_EQ(truck->Truck_Sprite->getPosition(), truck->Truck_Lane_Pos[1]);
    EXPECT_FLOAT_EQ(tileY(1), tile1 - 120 * truck->kRoadStep);
}

TEST_F(TruckScenario, TheRoadScrollsTenPointsAFrameAndLoopsWithoutGaps) {
    // Lane 1 meets no bay, so the road never stops.
    putInLane(1);
    stopCarTimer();
    const float start = tileY(5);
    harness.step(30);
    EXPECT_FLOAT_EQ(tileY(5), start - 300);
    // Well past the first lifts (tile 1 reaches -7000 after 732 frames).
    harness.step(1700);
    std::vector<float> ys;
    for (int i = 1; i <= Truck_View::kTiles; ++i) ys.push_back(tileY(i));
    std::sort(ys.begin(), ys.end());
    for (size_t i = 1; i < ys.size(); ++i) EXPECT_FLOAT_EQ(ys[i] - ys[i - 1], 640) << i;
    EXPECT_GT(ys.front(), truck->kTileWrapY);
    // The screen is always covered.
    EXPECT_LE(ys.front() - 320, 0);
    EXPECT_GE(ys.back() + 320, 640);
    // The loop keeps its order: every tile lies just above the one before it.
    for (int i = 2; i <= Truck_View::kTiles; ++i) {
        const float gap = std::fmod(tileY(i) - tileY(i - 1) + 8320, 8320.0f);
        EXPECT_FLOAT_EQ(gap, 640) << i;
    }
}

struct LaneCase {
    int lane;
    float touchX;
    int expected;
};

class TruckLaneScenario : public TruckScenario, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(TruckLaneScenario, ATapTenPointsOrMoreBesideTheTruckChangesOneLane) {
    waitUntilReady();
    stopCarTimer();
    const LaneCase c = GetParam();
    putInLane(c.lane);
    tapAtX(c.touchX);
    EXPECT_EQ(truck->Lane_No, c.expected);
    EXPECT_EQ(truck->Truck_Sprite->getPosition(), truck->Truck_Lane_Pos[c.expected]);
    EXPECT_EQ(truck->Lane_Pos, truck->Truck_Lane_Pos[c.expected]);
}

INSTANTIATE_TEST_SUITE_P(Lanes, TruckLaneScenario,
                         ::testing::Values(LaneCase{2, 370, 1},  // 131 left of 501
                                           LaneCase{2, 400, 2},  // left to 365, then 35 right of it
                                           LaneCase{2, 520, 3},  // 19 right
                                           LaneCase{2, 495, 2},  // under 10 points either way
                                           LaneCase{2, 1100, 3}, // one lane per touch
                                           LaneCase{1, 20, 1}, LaneCase{4, 1100, 4},
                                           // Going left, the touch must not lie 10 or more
                                           // right of the new lane.
                                           LaneCase{3, 600, 3}, LaneCase{3, 510, 2}, LaneCase{4, 700, 4},
                                           LaneCase{4, 669, 3}),
                         [](const auto& p) {
                             return "from_lane_" + std::to_string(p.param.lane) + "_a_tap_at_" +
                                    tb::test::numberText(p.param.touchX);
                         });

TEST_F(TruckScenario, TheFirstTouchHidesTheHintAndEachChangeIsLogged) {
    stopCarTimer();
    // The hint starts 1 s after the entrance at 0.5 s.
    harness.advance(1.6);
    EXPECT_EQ(TRV_Hand->Hand_Sprite->getOpacity(), 255);
    putInLane(2);
    tapAtX(400);
    EXPECT_EQ(TRV_Hand->Hand_Sprite->getOpacity(), 0);
    std::vector<std::string> lines;
    for (const auto& line : harness.trace("log")) lines.push_back(line.value("message", ""));
    // Left to lane 1 and straight back to 2.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "1"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2"), 1);
    // A second touch in the same frame finds the truck still busy with its change.
    harness.touchDown({900, 143}, 1);
    harness.touchUp({900, 143}, 1);
    tapAtX(900);
    EXPECT_EQ(truck->Lane_No, 2);
    harness.step();
    tapAtX(900);
    EXPECT_EQ(truck->Lane_No, 3);
}

TEST_F(TruckScenario, TouchesWaitForTheBarAndThePopup) {
    putInLane(2);
    stopCarTimer();
    harness.advance(0.6); // the bar is sliding in
    tapAtX(900);
    EXPECT_EQ(truck->Lane_No, 2);
    harness.advance(0.5);
    PopupOpen = true;
    tapAtX(900);
    EXPECT_EQ(truck->Lane_No, 2);
    PopupOpen = false;
    tapAtX(900);
    EXPECT_EQ(truck->Lane_No, 3);
}

TEST_F(TruckScenario, ABayParksTheTruckSendsTheDeliveryManAndFillsTheBar) {
    waitUntilReady();
    putInLane(2);
    truck->Car_Generate();
    const int carsBefore = truck->Car_CNT;
    // Lane 2 reaches stop 3 first (x 572 on the road).
    ASSERT_TRUE(driveUntilParked());
    EXPECT_EQ(truck->Stop_No, 3);
    EXPECT_GE(truck->Stop_Pos[3].y, 100);
    EXPECT_TRUE(truck->Stop_Truck[3]->isVisible());
    EXPECT_EQ(truck->Stop_Truck[3]->getTag(), 1);
    EXPECT_FALSE(truck->Truck_Sprite->isVisible());
    EXPECT_EQ(played("GrabBtn_Tap.mp3"), 1u);
    EXPECT_EQ(played("manfootstep_sfx.mp3"), 1u);
    // Every car goes; the generator starts over.
    for (int tag = 1; tag <= carsBefore; ++tag) EXPECT_EQ(truck->getChildByTag(tag), nullptr);
    EXPECT_TRUE(truck->isScheduled(Truck_View::kCarKey));
    EXPECT_FALSE(truck->isScheduled(Truck_View::kBridgeKey));
    EXPECT_TRUE(truck->isScheduled(Truck_View::kHeliKey));

    // The man of stop 3 comes from the left, facing right, and walks 500 right.
    const tb::Vec2 stop = truck->Stop_Pos[3];
    EXPECT_FALSE(truck->Char_Sprite->isFlippedX());
    EXPECT_NEAR(truck->Char_Sprite->getPositionX(), stop.x - 600, 5);
    EXPECT_NEAR(truck->Char_Sprite->getPositionY(), stop.y + 100, 0.01);

    const float tile = tileY(1);
    harness.advance(0.2);
    EXPECT_FLOAT_EQ(truck->Progress_Bar->getPercentage(), 20);
    EXPECT_FLOAT_EQ(tileY(1), tile); // the road stands

    // A touch during the walk does nothing.
    tapAtX(900);
    EXPECT_FALSE(truck->Truck_Sprite->isVisible());
    // At the truck after 2 s he waits a second, then hands the parcel over and turns round.
    harness.advance(2.3);
    EXPECT_NEAR(truck->Char_Sprite->getPositionX(), stop.x - 100, 0.5);
    EXPECT_NE(truck->Char_Sprite->getPictureName(), "TRV_Char_3.png");
    EXPECT_FALSE(truck->Char_Sprite->isFlippedX());
    harness.advance(0.55);
    EXPECT_EQ(truck->Char_Sprite->getPictureName(), "TRV_Char_3.png");
    EXPECT_TRUE(truck->Char_Sprite->isFlippedX());
    EXPECT_EQ(played("tool_particle.mp3"), 0u); // the sparkle starts 0.1 s after the hand-over
    harness.advance(0.1);
    EXPECT_EQ(played("tool_particle.mp3"), 1u);
    waitForDeliveryMan();
    EXPECT_NEAR(truck->Char_Sprite->getPositionX(), stop.x - 600, 0.5);
    EXPECT_EQ(played("manfootstep_sfx.mp3"), 2u);
    EXPECT_TRUE(truck->Is_Parked);

    // The next touch drives on, and may change lane as it does.
    tapAtX(900);
    EXPECT_FALSE(truck->Is_Parked);
    EXPECT_TRUE(truck->Truck_Sprite->isVisible());
    EXPECT_EQ(truck->Lane_No, 3);
    EXPECT_FALSE(truck->Stop_Truck[3]->isVisible());
    EXPECT_EQ(effects("busrunning_SFX.mp3").size(), 2u);
    EXPECT_TRUE(truck->isScheduled(Truck_View::kBridgeKey));
    harness.step();
    EXPECT_FLOAT_EQ(tileY(1), tile - truck->kRoadStep);
    // The bay counts again only once it has gone by below the truck.
    while (truck->Stop_Pos[3].y >= 100) {
        EXPECT_EQ(truck->Stop_Truck[3]->getTag(), 1);
        harness.step();
    }
    harness.step();
    EXPECT_EQ(truck->Stop_Truck[3]->getTag(), -1);
}

TEST_F(TruckScenario, AfterADeliveryTheHandShowsThatATapDrivesOn) {
    waitUntilReady();
    stopCarTimer();
    putInLane(2);
    ASSERT_TRUE(driveUntilParked());
    waitForDeliveryMan();
    ASSERT_TRUE(truck->Is_Parked);
    harness.advance(1.0);
    const tb::Sprite* hand = TRV_Hand->Hand_Sprite;
    ASSERT_TRUE(tb::test::Harness::isShown(*hand)) << "no hint while the truck waits in the bay";
    EXPECT_GT(hand->getOpacity(), 0);
    // Where the hand taps, a tap drives on in the same lane.
    const tb::Vec2 at = TRV_Hand->convertToWorldSpace(TRV_Hand->Hand_Sprite->getPosition());
    EXPECT_NEAR(at.x, truck->convertToWorldSpace(truck->Lane_Pos).x, 60);
    const int lane = truck->Lane_No;
    tapAtX(truck->convertToNodeSpace(at).x);
    EXPECT_FALSE(truck->Is_Parked);
    EXPECT_EQ(truck->Lane_No, lane);
    harness.step();
    EXPECT_FALSE(tb::test::Harness::isShown(*hand) && hand->getOpacity() > 0);
}

// A crash right after driving on stops the road with the bay still beside the truck; the bay
// does not count a second time on the same pass.
TEST_F(TruckScenario, ABayCountsOncePerPassEvenWhenACrashStopsTheRoadBesideIt) {
    waitUntilReady();
    stopCarTimer();
    putInLane(2);
    ASSERT_TRUE(driveUntilParked());
    const int bay = truck->Stop_No;
    waitForDeliveryMan();
    tapAtX(truck->Lane_Pos.x);
    harness.step();
    carAt(2, 160);
    harness.step();
    ASSERT_EQ(played("CarCrash_SFX.mp3"), 1u);
    // Past the crash pause, with no more cars to meet.
    harness.advance(1.0);
    stopCarTimer();
    harness.advance(2.0);
    EXPECT_FALSE(truck->Is_Parked) << "parked in bay " << truck->Stop_No << " again after bay " << bay;
    EXPECT_FLOAT_EQ(truck->Progress_Bar->getPercentage(), 20);
}

TEST_F(TruckScenario, ABayTooLowWhenTheTruckComesAlongIsPassed) {
    waitUntilReady();
    stopCarTimer();
    putInLane(1);
    const auto stop3Y = [&] { return truck->Road_Tile[7]->convertToWorldSpace(truck->Stop_Truck[3]->getPosition()).y; };
    while (stop3Y() > 95) harness.step();
    putInLane(2);
    harness.step();
    EXPECT_FALSE(truck->Is_Parked);
    // Stop 5, further up, is still to come in this lane.
    ASSERT_TRUE(driveUntilParked());
    EXPECT_EQ(truck->Stop_No, 5);
}

TEST_F(TruckScenario, FiveDeliveriesEndTheDriveAndGoBackToTheStreet) {
    waitUntilReady();
    putInLane(2);
    // Lane 2 meets stops 3 and 5 on every round of the road, so the fifth is a second visit.
    std::vector<int> reached;
    for (int n = 1; n <= 5; ++n) {
        ASSERT_NO_FATAL_FAILURE(deliver());
        reached.push_back(truck->Stop_No);
        EXPECT_FLOAT_EQ(truck->Progress_Bar->getPercentage(), 20 * n);
    }
    EXPECT_EQ(reached, (std::vector<int>{3, 5, 3, 5, 3}));

    // The bar slides out at once; the end comes a second later.
    EXPECT_EQ(truck->Progress_Back->getName(), "CLOSE");
    EXPECT_FALSE(truck->isScheduled(Truck_View::kCarKey));
    EXPECT_FALSE(truck->isScheduled(Truck_View::kHeliKey));
    // A touch now no longer resumes the drive.
    harness.advance(0.6);
    tapAtX(501);
    EXPECT_FALSE(truck->Truck_Sprite->isVisible());
    EXPECT_TRUE(analytics("event").size() == 1u);
    harness.advance(0.5);
    EXPECT_EQ(analytics("event"), (std::vector<std::string>{"Truck_View_Start", "Truck_View_End"}));
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(Enter_View);
    EXPECT_TRUE(std::none_of(std::begin(Done_View), std::end(Done_View), [](bool done) { return done; }));
    EXPECT_FALSE(TRV_STN->Level_Button->isVisible());
    bool stoppedAll = false;
    for (const auto& record : harness.trace("effect")) stoppedAll |= record.value("op", "") == "stop_all";
    EXPECT_TRUE(stoppedAll);

    harness.advance(0.3);
    EXPECT_EQ(played("Phase_complete.mp3"), 1u);
    harness.advance(4.3);
    EXPECT_EQ(runningClass(), "Truck_View");
    harness.advance(0.4);
    EXPECT_EQ(scenes("pop").size(), 1u);
    EXPECT_NE(runningClass(), "Truck_View");
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(harness.trace("missing_asset").empty()) << harness.trace("missing_asset").front().dump();
}

TEST_F(TruckScenario, ConfirmingTheExitPopupGoesToTheTitleScene) {
    waitUntilReady();
    TRV_STN->Replace_Sceen();
    harness.advance(1.2);
    ASSERT_EQ(scenes("replace").size(), 1u);
    EXPECT_EQ(scenes("replace")[0].value("class", ""), "MainScreen");
}

} // namespace

namespace {

struct Shape {
    const char* name;
    int width, height;
};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class Truck_Bar_Shapes : public ::testing::TestWithParam<Shape> {};

// The bar stands by the right edge on every screen; its dark outline shows on the right as on
// the left, inside the screen.
TEST_P(Truck_Bar_Shapes, TheBarsRimIsNotCutOffByTheEdge) {
    tb::test::GameHarness harness(3, GetParam().width, GetParam().height);
    auto* truck = harness.pushActivity<Truck_View>("Truck_View");
    ASSERT_NE(truck, nullptr);
    harness.advance(1.2);

    const tb::RgbaImage shot = harness.screenshot();
    const tb::Rect box = truck->Progress_Back->getBoundingBox();
    // Walks 12 units into the bar from one side of its box and reports whether the outline
    // (a dark blue well below the rim's own blue) is seen on the screen.
    auto outlineFrom = [&](float x, float inwards) {
        for (float d = 0; d <= 12; d += 0.5f) {
            const tb::Vec2 at = truck->convertToWorldSpace({x + inwards * d, box.midY()});
            if (at.x < 0 || at.x >= 1136) continue;
            const tb::Color4B c = tb::test::Harness::pixelAt(shot, at);
            if (c.b > 100 && c.b < 160 && c.r < 50 && c.g < 100) return true;
        }
        return false;
    };
    EXPECT_TRUE(outlineFrom(box.minX(), 1)) << "no outline on the left: is the bar drawn?";
    EXPECT_TRUE(outlineFrom(box.maxX(), -1)) << "the right side of the rim lies past the screen's edge";
}

INSTANTIATE_TEST_SUITE_P(Screens, Truck_Bar_Shapes,
                         ::testing::Values(Shape{"4_to_3", 1024, 768}, Shape{"16_to_9", 1280, 720},
                                           Shape{"2_to_1", 1280, 640}, Shape{"19_5_to_9", 2340, 1080}),
                         tb::test::ownName);

// Rows of a column of `shot` that belong to a line one or two pixels thin across it: rows that
// differ from the rows just above and below them, which agree with each other.
std::vector<int> thinLinesAcross(const tb::RgbaImage& shot, int x) {
    std::vector<int> rows;
    auto at = [&](int y) { return tb::test::Harness::pixel(shot, x, y); };
    for (int y = 1; y + 2 < shot.height; ++y)
        for (int thickness = 1; thickness <= 2; ++thickness) {
            const tb::Color4B above = at(y - 1), below = at(y + thickness);
            bool line = above == below;
            for (int row = y; row < y + thickness && line; ++row) line = !(at(row) == above);
            if (line) rows.push_back(y);
        }
    return rows;
}

// The road is thirteen pictures end to end. On a 4:3 screen a tile is 576.9 pixels tall, so
// where two tiles meet falls between pixels; while the road scrolls one whole tile's length, no
// thin line crosses the lanes there.
TEST(Truck_Road, NoLineCrossesTheRoadWhereItsTilesMeetOnA4To3Screen) {
    tb::test::GameHarness harness(3, 1024, 768);
    auto* truck = harness.pushActivity<Truck_View>("Truck_View");
    ASSERT_NE(truck, nullptr);
    harness.step();
    truck->unschedule(Truck_View::kCarKey); // the lanes stay empty
    // The truck in the left lane, which has no bay: the road never stops. The columns read run
    // down the middle of the other three lanes.
    truck->Lane_No = 1;
    truck->Truck_Sprite->setPosition(truck->Truck_Lane_Pos[1]);
    std::vector<std::string> lines;
    for (int frame = 0; frame < int(Truck_View::kTileHeight / Truck_View::kRoadStep); ++frame) {
        const tb::RgbaImage shot = harness.screenshot();
        for (int lane = 2; lane <= Truck_View::kLanes; ++lane) {
            const float designX = truck->convertToWorldSpace(truck->Truck_Lane_Pos[lane]).x;
            for (int row : thinLinesAcross(shot, int(designX / 1136 * float(shot.width))))
                lines.push_back("frame " + std::to_string(frame) + ", lane " + std::to_string(lane) + ", row " +
                                std::to_string(row));
        }
        harness.step();
    }
    EXPECT_TRUE(lines.empty()) << lines.size() << " line pixels, the first at " << lines.front();
}

} // namespace
