// The street after the opening: the truck at the doors, shop taps under popups, the trolley
// carousel, and the street moving into the scroll view at every screen shape.

#include <algorithm>
#include <map>
#include <vector>

#include "engine/scene/director.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/shell/setting_panel.h"
#include "tests/support/case_names.h"
#include "tests/support/hub_scenario.h"

using namespace tb;

namespace {

class Street : public Hub_Scenario {
protected:
    bool Truck_Parked() const { return hub->Truck->getTag() == 1; }
    void Tap_Door() {
        Scroll_To(hub->Door[1]);
        h->tap(World_Centre(hub->Door[1]));
    }
    void Tap_Truck() {
        Scroll_To(hub->Truck);
        h->tap(World_Centre(hub->Truck));
    }
    // Whether an activity (food packing: no shop chosen) came up within 3 s of the tap.
    bool Food_Packing_Opens() {
        return Advance_Until([this] { return Running_Activity() != nullptr; }, 3) && Selected_Level == 0;
    }
};

TEST_F(Street, TruckOpensFoodPackingOnlyWhileTheDoorsAreOpenAndItIsParked) {
    Boot(4);
    Play_Opening();

    // Parked, doors shut: nothing.
    ASSERT_TRUE(Advance_Until([this] { return Truck_Parked() && !hub->Doors_Open; }, 20));
    Tap_Truck();
    EXPECT_FALSE(Food_Packing_Opens());

    // Driving off with the doors open: nothing.
    ASSERT_TRUE(Advance_Until([this] { return !Truck_Parked() && hub->Truck->getPositionX() > 100; }, 20));
    Tap_Door();
    h->advance(0.3);
    ASSERT_TRUE(hub->Doors_Open);
    ASSERT_FALSE(Truck_Parked());
    Scroll_To(hub->Truck);
    Vec2 truck = World_Centre(hub->Truck);
    ASSERT_EQ(hub->Truck_Menu->itemAt(truck), hub->Truck) << "the tap must reach the truck";
    h->tap(truck);
    EXPECT_FALSE(Food_Packing_Opens());

    // Parked with the doors open: food packing, with no shop chosen.
    ASSERT_TRUE(Advance_Until([this] { return Truck_Parked() && !hub->Doors_Open; }, 20));
    Tap_Door();
    h->advance(1);
    ASSERT_TRUE(hub->Doors_Open);
    Tap_Truck();
    EXPECT_TRUE(Food_Packing_Opens());
    EXPECT_EQ(Director::get().sceneStackSize(), 2u);
}

struct Popup_Case {
    const char* name;
    bool listPopup;
};

class Shop_Under_Popup : public Street, public ::testing::WithParamInterface<Popup_Case> {};

TEST_P(Shop_Under_Popup, ShopTapDoesNothing) {
    Boot(6);
    Play_Opening();
    if (GetParam().listPopup) {
        h->tap(World_Centre(hub->List_Icon));
        h->advance(0.7);
        ASSERT_TRUE(hub->CheckList_Open);
    } else {
        h->key();
        h->advance(1);
        ASSERT_TRUE(PopupOpen);
    }
    const int shop = CheckList_Tag[1];
    Button* sign = hub->Shop_Button[shop];
    Scroll_To(sign);
    h->step();
    h->tap(World_Centre(sign));
    h->advance(2.5);
    EXPECT_EQ(Selected_Level, views::kHub);
    EXPECT_EQ(Running(), "LevelScreen");
    EXPECT_EQ(Director::get().sceneStackSize(), 1u);

    // And the handler itself refuses, whatever reached it.
    hub->Shop_ReplaceScene(sign, Widget::TouchEventType::Ended);
    EXPECT_EQ(Selected_Level, views::kHub);
}

INSTANTIATE_TEST_SUITE_P(Popups, Shop_Under_Popup,
                         ::testing::Values(Popup_Case{"shopping_list", true}, Popup_Case{"exit_popup", false}),
                         tb::test::ownName);

TEST_F(Street, CarouselWrapsIntoAnEndlessBeltOfTrolleys400Apart) {
    Boot(8);
    Play_Zoom_In();
    Press_Dispenser();
    Hand_Over_Ticket();
    Drop_Bag_On(hub->Locker_No);
    Wait_For_Carousel();
    // 30 s drift 3600 units: every trolley has wrapped several times.
    for (int second = 0; second < 30; ++second) {
        h->advance(1);
        std::vector<float> xs;
        for (int k = 1; k <= 5; ++k) xs.push_back(hub->Hub_Position(hub->Carousel_Trolly[k]).x);
        std::sort(xs.begin(), xs.end());
        for (int i = 1; i < 5; ++i) ASSERT_NEAR(xs[i] - xs[i - 1], 400, 2.01) << "after " << second + 1 << " s";
        ASSERT_GT(xs.front(), -1000) << "after " << second + 1 << " s";
        ASSERT_LT(xs.back(), 2400) << "after " << second + 1 << " s";
    }
    EXPECT_LT(hub->Trolly_Carousel->getPositionX(), -3000);
}

struct Pick_Case {
    const char* name;
    float offset; // from trolley 2 towards trolley 1, in carousel units
    int picked;
};

class Carousel_Pick : public Street, public ::testing::WithParamInterface<Pick_Case> {};

TEST_P(Carousel_Pick, PicksOnlyInsideTheSquareAroundATrolley) {
    Boot(9);
    Play_Zoom_In();
    Press_Dispenser();
    Hand_Over_Ticket();
    Drop_Bag_On(hub->Locker_No);
    Wait_For_Carousel();
    Sprite* second = hub->Carousel_Trolly[2];
    Rect box = second->getBoundingBox();
    Vec2 at = hub->Trolly_Carousel->convertToWorldSpace({box.midX() + GetParam().offset, box.midY()});
    h->tap(at);
    EXPECT_EQ(hub->Chosen_Trolly, GetParam().picked);
    if (GetParam().picked) {
        h->advance(1);
        EXPECT_FALSE(second->isVisible());
        EXPECT_EQ(hub->Mom_Trolly->getPictureName(), "TS_Trolly_Back_2.png");
        EXPECT_TRUE(hub->Mom_Trolly->isVisible());
    } else {
        EXPECT_FALSE(hub->Mom_Trolly->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Touches, Carousel_Pick,
                         ::testing::Values(Pick_Case{"centre", 0, 2}, Pick_Case{"edge_of_square", 59, 2},
                                           Pick_Case{"past_the_square", 62, 0},
                                           Pick_Case{"between_two_trolleys", 200, 0}),
                         tb::test::ownName);

struct Walk_Case {
    const char* name;
    float fingerDx; // the finger's travel across the street
    float facing;   // the walkers' horizontal scale while it moves
};

class Walking : public Street, public ::testing::WithParamInterface<Walk_Case> {};

TEST_P(Walking, ScrollingTurnsAndWalksTheCharactersWhoStayInPlace) {
    Boot(13);
    Play_Opening();
    // Somewhere in the middle of the street, so both ways can scroll.
    hub->Lvl_Scroll->setInnerContainerPosition({-3000, 0});
    h->step();
    Vec2 mom = World_Position(hub->Side_Mom);

    Vec2 from{568, 200};
    h->touchDown(from);
    for (int i = 1; i <= 12; ++i) {
        h->step();
        h->touchMove(from + Vec2{GetParam().fingerDx * float(i) / 12, 0});
    }
    h->step();
    EXPECT_TRUE(hub->Walking);
    EXPECT_FLOAT_EQ(hub->Side_Mom->getScaleX(), GetParam().facing);
    EXPECT_FLOAT_EQ(hub->Side_Baby->getScaleX(), GetParam().facing);
    EXPECT_EQ(hub->Side_Mom->currentAnimation(), "Walking_2");
    EXPECT_EQ(hub->Side_Baby->currentAnimation(), "Walking");
    EXPECT_NE(hub->Lvl_Scroll->getInnerContainerPosition().x, -3000);
    unsigned walkSound = hub->Walk_Sound_Id;
    bool looping = false;
    for (const auto& line : h->trace("effect"))
        looping = looping || (line.value("name", "") == "Character_Walk.mp3" && line.value("loop", false) &&
                              line.value("id", 0u) == walkSound);
    EXPECT_TRUE(looping);

    h->touchUp(from + Vec2{GetParam().fingerDx, 0});
    ASSERT_TRUE(Advance_Until([this] { return !hub->Walking; }, 5));
    bool stopped = false;
    for (const auto& line : h->trace("effect"))
        stopped = stopped || (line.value("op", "") == "stop" && line.value("id", 0u) == walkSound);
    EXPECT_TRUE(stopped);
    // They stay where they are on screen; the street moved under them.
    EXPECT_EQ(World_Position(hub->Side_Mom), mom);
    h->advance(3);
    EXPECT_EQ(hub->Side_Mom->currentAnimation(), "Trolley_Idle");
    EXPECT_EQ(hub->Side_Baby->currentAnimation(), "Idle");
}

INSTANTIATE_TEST_SUITE_P(Directions, Walking,
                         ::testing::Values(Walk_Case{"finger_to_the_left_walks_right", -300, 0.13f},
                                           Walk_Case{"finger_to_the_right_walks_left", 300, -0.13f}),
                         tb::test::ownName);

struct Screen {
    const char* name;
    int width, height;
};

class Street_Reparenting : public Hub_Scenario, public ::testing::WithParamInterface<Screen> {};

TEST_P(Street_Reparenting, KeepsEverythingWhereItWasOnScreen) {
    Boot(10, GetParam().width, GetParam().height);
    Play_Zoom_In();
    Press_Dispenser();
    Hand_Over_Ticket();
    Drop_Bag_On(hub->Locker_No);

    // What stands still on the street, and the walkers that leave it for the hub.
    std::vector<const Node*> watched;
    for (Node* child : hub->Street_Layer->getChildren())
        if (child != hub->Car[1] && child != hub->Car[2] && child != hub->Truck_Menu &&
            child->getPositionX() < LevelScreen::kParked / 2)
            watched.push_back(child);
    for (int n = 1; n <= 8; ++n) watched.push_back(hub->Locker_Door[n]);
    for (const Node* walker : {hub->Side_Mom, hub->Side_Baby, hub->Front_Mom, hub->Front_Baby})
        watched.push_back(walker);

    // Screens taller than 16:9 show the street's own picture above and below the design height,
    // where nothing moves: a row of it on each side must look the same after the move.
    std::vector<Vec2> band;
    if (Max_Gap_HEIGHT > 0) {
        for (float x = 0; x <= 1136; x += 71) {
            band.push_back(hub->convertToWorldSpace({x - Max_Gap_WIDTH, 640 + Max_Gap_HEIGHT / 2}));
            band.push_back(hub->convertToWorldSpace({x - Max_Gap_WIDTH, -0.9f * Max_Gap_HEIGHT}));
        }
    }
    auto bandPixels = [&] {
        std::vector<Color4B> pixels;
        if (band.empty()) return pixels;
        RgbaImage shot = h->screenshot();
        for (Vec2 at : band) pixels.push_back(test::Harness::pixelAt(shot, at));
        return pixels;
    };

    // The carousel has risen half a second before the street moves; from there frame by frame.
    ASSERT_TRUE(Advance_Until([this] { return hub->Trolly_Track->getOpacity() == 254; }, 6));
    ASSERT_EQ(hub->Street_Layer->getParent(), hub);
    std::map<const Node*, Vec2> before;
    std::vector<Color4B> bandBefore = bandPixels();
    bool moved = Advance_Until(
        [&] {
            if (hub->Street_Layer->getParent() != hub) return true;
            for (const Node* node : watched) before[node] = World_Position(node);
            return false;
        },
        1);
    ASSERT_TRUE(moved);
    std::vector<Color4B> bandAfter = bandPixels();
    for (size_t i = 0; i < band.size(); ++i)
        EXPECT_EQ(bandAfter[i], bandBefore[i]) << "screen point (" << band[i].x << ", " << band[i].y << ")";
    EXPECT_EQ(hub->Street_Layer->getParent(), hub->Lvl_Scroll->getInnerContainer());
    EXPECT_EQ(hub->Street_Layer->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(hub->Lvl_Scroll->getInnerContainerPosition(), (Vec2{0, 0}));
    EXPECT_EQ(hub->Side_Mom->getParent(), hub);
    for (const Node* node : watched) {
        Vec2 now = World_Position(node);
        EXPECT_NEAR(now.x, before[node].x, 0.05) << node->getName() << " tag " << node->getTag();
        EXPECT_NEAR(now.y, before[node].y, 0.05) << node->getName() << " tag " << node->getTag();
    }
    // The mall entrance fills the screen from its left edge as it did before the zoom.
    EXPECT_NEAR(World_Position(hub->Shop_Front[0]).x,
                1000 * Max_ScaleX + 568 * (1 - Max_ScaleX) - Max_Gap_WIDTH * Max_ScaleX, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Street_Reparenting,
                         ::testing::Values(Screen{"four_by_three", 1024, 768}, Screen{"sixteen_by_nine", 1920, 1080},
                                           Screen{"two_by_one", 1440, 720},
                                           Screen{"nineteen_and_a_half_by_nine", 2340, 1080}),
                         tb::test::ownName);

} // namespace
