// Food packing from its build to the hand-over to the truck drive: the corners and their
// packets, the belt, right, wrong and missed drops, the input guards and the end.

#include <algorithm>
#include <ostream>

#include "engine/event/event_dispatcher.h"
#include "game/core/views.h"
#include "tests/game/activities/food_packing/food_packing_fixture.h"
#include "tests/support/case_names.h"

using tb::Sprite;
using tb::Vec2;

namespace {

std::string kindOf(const std::string& picture) {
    // "FPV_Food_3.png" and "FPV_Food_Packet_3_2.png" both name kind 3 after their prefix.
    const size_t digit = picture.find_first_of("1234567");
    return digit == std::string::npos ? "" : picture.substr(digit, 1);
}

class FoodPacking : public FoodPackingScenario {
protected:
    void SetUp() override {
        FoodPackingScenario::SetUp();
        // Past the fade in, which lets input back in.
        harness.advance(1.1);
        ASSERT_TRUE(inputOn());
    }
};

TEST_F(FoodPacking, BuildsFourCornersWhosePacketsAndDropAreasWantTheSameFood) {
    EXPECT_EQ(FPV_STN->getParent(), packing);
    EXPECT_EQ(FPV_Hand->getParent(), packing);
    EXPECT_EQ(FPV_STN->getLocalZOrder(), 3);
    EXPECT_EQ(FPV_Hand->getLocalZOrder(), 3);
    EXPECT_EQ(packing->Center_Node->getPictureName(), "FPV_BG.png");
    EXPECT_EQ(packing->Bg_Up_Sprite->getLocalZOrder(), 1);
    EXPECT_EQ(packing->Remain_Label->getString(), "15");
    EXPECT_FALSE(packing->Progress_Back->isVisible());

    for (int c = 1; c <= View::kCorners; ++c) {
        SCOPED_TRACE("corner " + std::to_string(c));
        const View::Corner& corner = View::Corners[c];
        EXPECT_EQ(packing->Packet_Tag[c], corner.Tag_Base + 1);
        Sprite* packet = packing->Corner_Packet(c);
        ASSERT_NE(packet, nullptr);
        Sprite* slot = packing->Packet_Slot[c];
        EXPECT_TRUE(packet->isVisible());
        EXPECT_FALSE(slot->isVisible());
        EXPECT_EQ(packet->getPosition(), corner.Position);
        EXPECT_EQ(packet->isFlippedX(), corner.Mirrored);
        EXPECT_EQ(slot->isFlippedX(), corner.Mirrored);
        EXPECT_FLOAT_EQ(packet->getScaleX(), 0.5f);
        // The drop area is the packet's picture; the packet keeps the picture of its full self.
        EXPECT_EQ(slot->getPictureName(), packet->getPictureName());
        const std::string kind = kindOf(slot->getName());
        EXPECT_EQ(slot->getName(), "FPV_Food_" + kind + ".png");
        EXPECT_EQ(packet->getPictureName(), "FPV_Food_Packet_" + kind + "_1.png");
        EXPECT_EQ(packet->getName(), "FPV_Food_Packet_" + kind + "_2.png");
        EXPECT_EQ(slot->getBoundingBox(), packet->getBoundingBox());
        const bool donut = kind == "6";
        EXPECT_EQ(packet->getChildrenCount(), donut ? 1u : 0u);
    }
    EXPECT_EQ(played("PanelIn.mp3"), 4u);

    // No shop of its own: the hub's music, and its own start instead of the panel's.
    EXPECT_EQ(analytics("screen"), std::vector<std::string>{"FoodPacking_View_Screen"});
    EXPECT_EQ(analytics("event"), std::vector<std::string>{"FoodPacking_View_Start"});
    bool hubMusic = false;
    for (const auto& record : harness.trace("music"))
        hubMusic = hubMusic || record.value("name", "") == "MainScreen_Music.mp3";
    EXPECT_TRUE(hubMusic);
    EXPECT_EQ(Selected_Level, views::kHub);
}

TEST_F(FoodPacking, FoodsEnterTheBeltEvery1_3SecondsAndTakeTenSecondsToLeave) {
    const int before = packing->Food_CNT;
    ASSERT_GE(before, 0);
    harness.advance(1.3 * 3);
    ASSERT_EQ(packing->Food_CNT, before + 3);
    ASSERT_EQ(packing->Foods.size(), size_t(packing->Food_CNT));
    for (int n = 1; n <= packing->Food_CNT; ++n) {
        Sprite* food = packing->Foods[n - 1];
        EXPECT_EQ(food->getTag(), n);
        EXPECT_EQ(food->getName(), food->getPictureName());
        EXPECT_EQ(food->getName(), "FPV_Food_" + kindOf(food->getName()) + ".png");
        EXPECT_FLOAT_EQ(food->getPositionX(), 575);
        EXPECT_EQ(food->getLocalZOrder(), 0);
    }
    // The newest has just come in at the top; its elder by one is 1.3 s = 195 points further.
    Sprite* newest = packing->Foods.back();
    Sprite* elder = packing->Foods[packing->Foods.size() - 2];
    EXPECT_NEAR(newest->getPositionY() - elder->getPositionY(), 195, 3);

    // Ten seconds on it stands at the bottom, still a child of the layer.
    harness.advance(10.1);
    EXPECT_EQ(newest->getPosition(), Vec2(575, -500));
    EXPECT_EQ(newest->getParent(), packing);
}

TEST_F(FoodPacking, TheHandGlidesFromTheBeltToTheTopRightPacketUntilAFoodIsTaken) {
    harness.advance(1.5);
    Sprite* hand = FPV_Hand->Hand_Sprite;
    EXPECT_EQ(hand->getOpacity(), 255);
    EXPECT_FLOAT_EQ(hand->getRotation(), 180);
    EXPECT_NEAR(hand->getPositionX(), 562, 460);
    EXPECT_GE(hand->getPositionY(), 60);

    Sprite* food = waitForFood([](const std::string&) { return true; });
    ASSERT_NE(food, nullptr);
    harness.touchDown(world(food->getPosition()));
    EXPECT_EQ(hand->getOpacity(), 0);
    harness.touchUp(world(food->getPosition()));
    // No hint ever comes back.
    harness.advance(10);
    EXPECT_EQ(hand->getOpacity(), 0);
}

TEST_F(FoodPacking, PickingUpAFoodPutsItInTheHandAndHidesTheCornerButtons) {
    Sprite* food = waitForFood([](const std::string&) { return true; });
    ASSERT_NE(food, nullptr);
    const Vec2 at = food->getPosition();
    harness.touchDown(world(at));
    ASSERT_TRUE(packing->Tool_Active);
    EXPECT_FALSE(food->isVisible());
    EXPECT_EQ(food->getNumberOfRunningActions(), 0u);
    Sprite* tool = packing->Tool_Sprite;
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(tool->getPictureName(), food->getPictureName());
    EXPECT_EQ(tool->getName(), food->getName());
    EXPECT_EQ(tool->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_NEAR(tool->getPositionX(), at.x, 0.5);
    EXPECT_NEAR(tool->getPositionY(), at.y, 0.5);
    EXPECT_EQ(played("Button_Press.mp3"), 1u);
    EXPECT_FALSE(FPV_STN->Level_Button->isVisible());

    // It follows the finger, and the stopped food stays where it was taken.
    harness.touchMove(world({400, 400}));
    harness.step(30);
    EXPECT_EQ(tool->getPosition(), Vec2(400, 400));
    EXPECT_EQ(food->getPosition(), at);
}

struct Corner_Case {
    const char* name;
    int corner;
    bool holdsTool; // no food can be taken until the new packet stands
};

class Right_Drop : public FoodPacking, public ::testing::WithParamInterface<Corner_Case> {};

TEST_P(Right_Drop, FillsThePacketWhichLeavesForANewOne) {
    const Corner_Case& c = GetParam();
    const View::Corner& corner = View::Corners[c.corner];
    Sprite* food = waitForFoodFor(c.corner);
    ASSERT_NE(food, nullptr) << "no food for corner " << c.corner << " came";
    Sprite* packet = packing->Corner_Packet(c.corner);
    const std::string kind = kindOf(wantedBy(c.corner));
    const size_t pops = played("PanelIn.mp3");

    dropOn(food, c.corner);
    EXPECT_EQ(packing->Remain_CNT, 14);
    EXPECT_EQ(packing->Remain_Label->getString(), "14");
    EXPECT_FALSE(packet->isVisible());
    EXPECT_FALSE(packing->Tool_Sprite->isVisible());
    EXPECT_EQ(packing->Tool_Sprite->getPositionX(), View::kParked);
    EXPECT_EQ(packing->Tool_Active, c.holdsTool);
    EXPECT_EQ(played("Trash_Object.mp3"), 1u);
    const std::vector<std::string> logs = logLines();
    const std::string line =
        "_Cnt_FoodPacket" + std::to_string(c.corner) + "========" + std::to_string(corner.Tag_Base + 1);
    EXPECT_NE(std::find(logs.begin(), logs.end(), line), logs.end()) << line;

    // The full packet takes the empty one's place and leaves sideways.
    const std::string fullPicture = "FPV_Food_Packet_" + kind + "_2.png";
    auto* full = dynamic_cast<Sprite*>(harness.findIf([&](const tb::Node& node) {
        auto* sprite = dynamic_cast<const Sprite*>(&node);
        return sprite && sprite->getPictureName() == fullPicture && sprite->isVisible();
    }));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getPosition(), corner.Position);
    EXPECT_EQ(full->isFlippedX(), corner.Mirrored);
    EXPECT_FLOAT_EQ(full->getScaleX(), 0.5f);
    EXPECT_EQ(full->getChildrenCount(), kind == "6" ? 1u : 0u);

    // Meanwhile the next food can be taken from the right-hand corners only.
    Sprite* next = foodOnBelt([](const std::string&) { return true; });
    ASSERT_NE(next, nullptr);
    harness.touchDown(world(next->getPosition()));
    EXPECT_EQ(next->isVisible(), c.holdsTool);
    harness.touchUp(world(next->getPosition()) + Vec2{300, 0});
    harness.step();

    harness.advance(0.55);
    EXPECT_FALSE(full->isVisible());
    EXPECT_FLOAT_EQ(full->getPositionX(), corner.Leave_X);
    EXPECT_FLOAT_EQ(full->getPositionY(), corner.Position.y);
    EXPECT_EQ(packing->Packet_Tag[c.corner], corner.Tag_Base + 2);
    Sprite* fresh = packing->Corner_Packet(c.corner);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, packet);
    EXPECT_EQ(fresh->getPictureName(), packing->Packet_Slot[c.corner]->getPictureName());
    EXPECT_EQ(played("PanelIn.mp3"), pops + 1);
    EXPECT_FALSE(packing->Tool_Active);
    EXPECT_TRUE(FPV_STN->Level_Button->isVisible());
    // Praise and the tool sparkle.
    harness.advance(0.2);
    EXPECT_EQ(played("tool_particle.mp3"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Corners, Right_Drop,
                         ::testing::Values(Corner_Case{"top_left", 1, true}, Corner_Case{"top_right", 2, false},
                                           Corner_Case{"bottom_left", 3, true}, Corner_Case{"bottom_right", 4, false}),
                         tb::test::ownName);

class Wrong_Drop : public FoodPacking, public ::testing::WithParamInterface<Corner_Case> {};

TEST_P(Wrong_Drop, BouncesTheFoodOutAtTheCornersSideAndCountsNothing) {
    const int c = GetParam().corner;
    const View::Corner& corner = View::Corners[c];
    // Best a food another corner wants: it is lost all the same.
    Sprite* food = waitForFood([this, c](const std::string& name) {
        const int wanting = cornerWanting(name);
        return wanting != 0 && wanting != c && name != wantedBy(c);
    });
    ASSERT_NE(food, nullptr);
    Sprite* packet = packing->Corner_Packet(c);

    dropOn(food, c);
    EXPECT_FALSE(packing->Tool_Active);
    EXPECT_EQ(packing->Remain_CNT, 15);
    EXPECT_TRUE(packet->isVisible());
    EXPECT_EQ(played("Wrong_tap.mp3"), 1u);
    EXPECT_EQ(played("Trash_Object.mp3"), 0u);
    EXPECT_EQ(bridgeCalls("vibrate"), 1u);
    EXPECT_EQ(packing->Tool_Sprite->getPosition(), corner.Position);

    // While it flies nothing can be taken.
    Sprite* other = foodOnBelt([](const std::string&) { return true; });
    ASSERT_NE(other, nullptr);
    harness.tap(world(other->getPosition()));
    EXPECT_TRUE(other->isVisible());
    EXPECT_FALSE(packing->Tool_Active);

    harness.advance(0.25);
    EXPECT_GT(packing->Tool_Sprite->getPositionY(), corner.Position.y) << "a jump goes up";
    harness.advance(0.3);
    EXPECT_EQ(packing->Tool_Sprite->getPosition(), Vec2(View::kParked, View::kParked));
    EXPECT_TRUE(packing->Tool_Sprite->isVisible());
    EXPECT_EQ(packing->Packet_Tag[c], corner.Tag_Base + 1);
    EXPECT_EQ(packing->Corner_Packet(c), packet);
}

INSTANTIATE_TEST_SUITE_P(Corners, Wrong_Drop,
                         ::testing::Values(Corner_Case{"top_left", 1, false}, Corner_Case{"bottom_right", 4, false}),
                         tb::test::ownName);

// The top-right corner lets the next food be taken while its full packet leaves.
class Leaving_Packet : public FoodPacking {
protected:
    // Packs corner 2 and takes the next food off the belt at once, made the kind the corner
    // wanted; returns with that food in hand.
    void packAndTakeAnother() {
        Sprite* food = waitForFoodFor(2);
        ASSERT_NE(food, nullptr);
        wanted = wantedBy(2);
        dropOn(food, 2);
        ASSERT_EQ(packing->Remain_CNT, 14);
        Sprite* next = foodOnBelt([](const std::string&) { return true; });
        ASSERT_NE(next, nullptr);
        next->setName(wanted);
        carry(next, world({700, 420}));
        ASSERT_TRUE(packing->Tool_Active);
    }
    std::string wanted;
};

TEST_F(Leaving_Packet, TakesNoSecondFoodOnItsWayOut) {
    packAndTakeAnother();
    harness.touchMove(fingerOver(2, packing->Tool_Sprite));
    fingerAt = fingerOver(2, packing->Tool_Sprite);
    lift();
    EXPECT_EQ(packing->Remain_CNT, 14);
    EXPECT_EQ(played("Trash_Object.mp3"), 1u);
    EXPECT_FALSE(packing->Tool_Active);
    harness.advance(0.6);
    // One new packet only.
    EXPECT_EQ(packing->Packet_Tag[2], View::Corners[2].Tag_Base + 2);
    EXPECT_EQ(played("PanelIn.mp3"), 5u);
}

TEST_F(Leaving_Packet, LetsTheFoodTakenMeanwhileStayInHandWhenTheNewPacketComes) {
    packAndTakeAnother();
    harness.advance(0.6);
    ASSERT_EQ(packing->Packet_Tag[2], View::Corners[2].Tag_Base + 2);
    EXPECT_TRUE(packing->Tool_Active);
    EXPECT_FALSE(FPV_STN->Level_Button->isVisible());
    harness.touchMove(world({650, 300}));
    harness.step();
    EXPECT_EQ(packing->Tool_Sprite->getPosition(), Vec2(650, 300));
}

// A food dropped on the packet while it slides out, of the kind that packet wanted: the packet
// is full already, so the food just goes, without the buzz of a wrong food or a miss's fall.
struct Leaving_Drop {
    const char* name;
    float along; // how far the finger follows the packet on its way out, 0..1 of its slide so far
};
void PrintTo(const Leaving_Drop& c, std::ostream* out) { *out << c.name; }

class Leaving_Packet_Drop : public Leaving_Packet, public ::testing::WithParamInterface<Leaving_Drop> {};

TEST_P(Leaving_Packet_Drop, TheRightFoodVanishesSilently) {
    packAndTakeAnother();
    harness.advance(0.2);
    Sprite* full = dynamic_cast<Sprite*>(harness.findIf([](const tb::Node& node) {
        auto* sprite = dynamic_cast<const Sprite*>(&node);
        return sprite && sprite->isVisible() && sprite->getNumberOfRunningActions() > 0 &&
               sprite->getPictureName().rfind("FPV_Food_Packet_", 0) == 0;
    }));
    ASSERT_NE(full, nullptr) << "no full packet on its way out";
    const Vec2 corner = View::Corners[2].Position;
    const Vec2 over =
        fingerOver(2, packing->Tool_Sprite) + (world(full->getPosition()) - world(corner)) * GetParam().along;
    harness.touchMove(over);
    harness.step();
    fingerAt = over;
    lift();
    EXPECT_EQ(played("Wrong_tap.mp3"), 0u);
    EXPECT_EQ(bridgeCalls("vibrate"), 0u);
    EXPECT_EQ(played("Tool_Exit.mp3"), 0u);
    EXPECT_EQ(packing->Remain_CNT, 14);
    EXPECT_FALSE(packing->Tool_Active);
    EXPECT_FALSE(packing->Tool_Sprite->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Where, Leaving_Packet_Drop,
                         ::testing::Values(Leaving_Drop{"on_its_corner", 0}, Leaving_Drop{"on_it_sliding", 1}),
                         tb::test::ownName);

// After packing into a left-hand corner the next food waits until the new packet stands. A
// finger that touches down meanwhile holds nothing, so lifting it drops nothing anywhere.
struct Empty_Hand {
    const char* name;
    int packed;
    Vec2 liftAt; // layer point
};
void PrintTo(const Empty_Hand& c, std::ostream* out) { *out << c.name; }

class Empty_Hand_During_Hold : public FoodPacking, public ::testing::WithParamInterface<Empty_Hand> {};

TEST_P(Empty_Hand_During_Hold, DropsNothing) {
    const Empty_Hand& c = GetParam();
    Sprite* food = waitForFoodFor(c.packed);
    ASSERT_NE(food, nullptr);
    // The packed corner's kind is what the hidden tool still carries.
    const std::string packedKind = wantedBy(c.packed);
    for (int other = 1; other <= View::kCorners; ++other)
        if (other != c.packed) packing->Packet_Slot[other]->setName(packedKind);
    dropOn(food, c.packed);
    ASSERT_EQ(packing->Remain_CNT, 14);
    ASSERT_TRUE(packing->Tool_Active);

    harness.touchDown(world({575, 600}), 1);
    harness.touchMove(world(c.liftAt), 1);
    harness.step(5);
    harness.touchUp(world(c.liftAt), 1);
    EXPECT_EQ(played("Wrong_tap.mp3"), 0u);
    EXPECT_EQ(bridgeCalls("vibrate"), 0u);
    EXPECT_EQ(played("Tool_Exit.mp3"), 0u);
    EXPECT_EQ(played("Trash_Object.mp3"), 1u);
    EXPECT_EQ(packing->Remain_CNT, 14);
    EXPECT_TRUE(packing->Tool_Active) << "the hold ends when the new packet stands, not at a lift";

    harness.advance(0.6);
    EXPECT_FALSE(packing->Tool_Active);
    EXPECT_EQ(packing->Remain_CNT, 14);
    for (int corner = 1; corner <= View::kCorners; ++corner)
        EXPECT_EQ(packing->Packet_Tag[corner], View::Corners[corner].Tag_Base + (corner == c.packed ? 2 : 1));
}

INSTANTIATE_TEST_SUITE_P(
    Corners, Empty_Hand_During_Hold,
    ::testing::Values(Empty_Hand{"top_left_then_bottom_right", 1, FoodPacking_View::Corners[4].Position},
                      Empty_Hand{"bottom_left_then_top_left", 3, FoodPacking_View::Corners[1].Position},
                      Empty_Hand{"top_left_then_the_air", 1, {400, 450}}),
    tb::test::ownName);

TEST_F(FoodPacking, AMissedDropFallsOffTheScreenAndBlocksPickingForHalfASecond) {
    Sprite* food = waitForFood([](const std::string&) { return true; });
    ASSERT_NE(food, nullptr);
    carry(food, world({400, 400}));
    // Held until another food rides the belt, to try it during the fall.
    Sprite* next = waitForFood([](const std::string&) { return true; });
    ASSERT_NE(next, nullptr);
    lift();
    EXPECT_FALSE(packing->Tool_Active);
    EXPECT_EQ(played("Tool_Exit.mp3"), 1u);
    EXPECT_EQ(packing->Remain_CNT, 15);

    harness.tap(world(next->getPosition()));
    EXPECT_TRUE(next->isVisible()) << "taken while the lost food was still falling";

    harness.advance(0.55);
    EXPECT_FALSE(packing->Tool_Sprite->isVisible());
    EXPECT_EQ(packing->Tool_Sprite->getPosition(), Vec2(400, -500));
    next = waitForFood([](const std::string&) { return true; });
    ASSERT_NE(next, nullptr);
    harness.touchDown(world(next->getPosition()));
    EXPECT_TRUE(packing->Tool_Active);
}

TEST_F(FoodPacking, NothingIsTakenWhileTheExitPopupIsOpen) {
    harness.key();
    ASSERT_TRUE(PopupOpen);
    Sprite* food = waitForFood([](const std::string&) { return true; });
    ASSERT_NE(food, nullptr);
    harness.touchDown(world(food->getPosition()));
    EXPECT_FALSE(packing->Tool_Active);
    EXPECT_TRUE(food->isVisible());
    harness.touchUp(world(food->getPosition()));
}

TEST_F(FoodPacking, OfTwoFoodsUnderTheFingerTheOneThatCameFirstIsTaken) {
    harness.advance(3);
    ASSERT_GE(packing->Foods.size(), 2u);
    Sprite* first = packing->Foods[0];
    Sprite* second = packing->Foods[1];
    // The younger one stands exactly on the elder: the tag order decides, not the drawing order.
    second->stopAllActions();
    first->stopAllActions();
    first->setPosition(575, 400);
    second->setPosition(575, 400);
    harness.touchDown(world({575, 400}));
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(packing->Tool_Sprite->getName(), first->getName());
}

TEST_F(FoodPacking, ADropOnTwoAreasGoesToTheLowerNumberedCorner) {
    // A food corner 2 wants and corner 1 does not, with corner 2's area moved onto corner 1's.
    Sprite* food = waitForFood([this](const std::string& name) { return name == wantedBy(2) && name != wantedBy(1); });
    ASSERT_NE(food, nullptr);
    packing->Packet_Slot[2]->setPosition(View::Corners[1].Position);
    dropOn(food, 1);
    EXPECT_EQ(played("Wrong_tap.mp3"), 1u);
    EXPECT_EQ(packing->Remain_CNT, 15);
    EXPECT_EQ(packing->Packet_Tag[2], View::Corners[2].Tag_Base + 1);
}

TEST_F(FoodPacking, TheFifteenthPackingStopsTheBeltAndHandsOverToTheTruckDrive) {
    for (int done = 1; done < View::kPackings; ++done) ASSERT_NE(packOne(), 0) << "packing " << done;
    ASSERT_EQ(packing->Remain_CNT, 1);
    EXPECT_TRUE(inputOn());

    tb::Sprite* food = waitForFood([this](const std::string& name) { return cornerWanting(name) != 0; });
    ASSERT_NE(food, nullptr);
    dropOn(food, cornerWanting(food->getName()));
    const double end = now();
    ASSERT_EQ(packing->Remain_CNT, 0);
    EXPECT_EQ(packing->Remain_Label->getString(), "0");
    EXPECT_FALSE(packing->isScheduled(View::kFoodKey));
    EXPECT_EQ(packing->Belt_Sprite->getNumberOfRunningActions(), 0u);
    const int foods = packing->Food_CNT;

    // The end comes 0.5 s after the drop and its burst 0.2 s later.
    harness.advance(0.8);
    // Ends on its own event: no view is done and the hub gets no goods.
    EXPECT_EQ(analytics("event").back(), "FoodPacking_View_End");
    EXPECT_FALSE(Enter_View);
    EXPECT_TRUE(std::none_of(std::begin(Done_View), std::end(Done_View), [](bool d) { return d; }));
    EXPECT_FALSE(FPV_STN->Level_Button->isVisible());
    EXPECT_EQ(played("Phase_complete.mp3"), 1u);
    // Input stays on for the way out, but no food can be taken.
    EXPECT_TRUE(inputOn());
    // The foods already on the belt ride on; the next one that comes into reach is refused.
    Sprite* riding = nullptr;
    for (int frame = 0; frame < 60 && !riding; ++frame, harness.step())
        riding = foodOnBelt([](const std::string&) { return true; });
    ASSERT_NE(riding, nullptr);
    harness.tap(world(riding->getPosition()));
    EXPECT_FALSE(packing->Tool_Active);
    EXPECT_TRUE(riding->isVisible());
    EXPECT_EQ(packing->Food_CNT, foods);

    // 0.5 s + 2 s after the drop the truck drive fades in over the same hub.
    harness.advance(end + 2.4 - now());
    EXPECT_EQ(runningClass(), "FoodPacking_View");
    EXPECT_TRUE(scenes("replace").empty());
    harness.advance(0.2);
    const auto replaced = scenes("replace");
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].value("class", ""), "Truck_View");
    harness.advance(1.0);
    EXPECT_EQ(runningClass(), "Truck_View");
    EXPECT_EQ(tb::Director::get().sceneStackSize(), 2u);
}

} // namespace
