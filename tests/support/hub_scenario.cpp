#include "tests/support/hub_scenario.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/scene/scene.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"

using namespace tb;

void Hub_Scenario::Boot(uint64_t seed, int width, int height) {
    h.reset();
    // The ad timers start afresh: no interstitial in the way of the shops unless a test asks.
    h = std::make_unique<test::GameHarness>(seed, width, height);
    h->run(LevelScreen::createScene());
    hub = dynamic_cast<LevelScreen*>(h->scene()->getChildren().front());
    ASSERT_NE(hub, nullptr);
}

uint64_t Hub_Scenario::Seed_For_List_Of(int rows) {
    // The hub's build draws the list length first thing (Reset_Data), from a fresh seed.
    for (uint64_t seed = 1;; ++seed) {
        Random::get().seed(seed);
        if (4 + int(Random::get().arc4random() & 3u) - 1 == rows) return seed;
    }
}

Vec2 Hub_Scenario::World_Centre(const Node* node) {
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

Vec2 Hub_Scenario::World_Position(const Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

std::string Hub_Scenario::Running() const {
    Scene* scene = h->scene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front()->className() : "";
}

Activity_Frame* Hub_Scenario::Running_Activity() const {
    Scene* scene = h->scene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<Activity_Frame*>(scene->getChildren().front())
                                                  : nullptr;
}

bool Hub_Scenario::Advance_Until(const std::function<bool()>& done, double seconds) {
    for (int frames = int(seconds * 60); frames > 0; --frames) {
        if (done()) return true;
        h->step();
    }
    return done();
}

void Hub_Scenario::Play_Zoom_In() {
    // 1 s before the zoom starts, 4 s of zoom.
    h->advance(5.1);
    ASSERT_TRUE(hub->Intro_Done);
}

void Hub_Scenario::Press_Dispenser() {
    h->tap(World_Centre(hub->Locker_Button));
    h->advance(1.1);
    ASSERT_EQ(hub->Ticket->getScaleY(), 1);
}

void Hub_Scenario::Pick_Up_Ticket() {
    h->touchDown(World_Centre(hub->Ticket));
    ASSERT_TRUE(hub->Dragging_Token);
}

void Hub_Scenario::Hand_Over_Ticket() {
    Pick_Up_Ticket();
    // The attendant's hand comes in (0.5 s) while the ticket is held.
    h->advance(0.6);
    Vec2 hand = World_Centre(hub->Attendant_Hand);
    h->touchMove(hand);
    h->step();
    h->touchUp(hand);
    ASSERT_EQ(hub->Intro_Step, 3);
    // The hand leaves and comes back with the bag after 3 s.
    h->advance(3.6);
    ASSERT_TRUE(hub->Locker_Bag->isVisible());
}

void Hub_Scenario::Drop_Bag_On(int door) {
    h->touchDown(World_Centre(hub->Locker_Bag));
    h->step();
    Vec2 target = World_Centre(hub->Locker_Door[door]);
    h->touchMove(target);
    h->step();
    h->touchUp(target);
    h->advance(0.5);
}

void Hub_Scenario::Wait_For_Carousel() {
    // The zoom-out starts 2 s after the drop; the carousel has risen 2 s later.
    ASSERT_TRUE(Advance_Until([this] { return hub->Trolly_Track->getOpacity() == 254; }, 5));
}

void Hub_Scenario::Pick_Trolley(int number) {
    h->tap(World_Centre(hub->Carousel_Trolly[number]));
    ASSERT_EQ(hub->Chosen_Trolly, number);
    // The carousel goes down and the street opens 1.5 s after the pick; by 2.5 s the street is
    // in the scroll view whenever the pick came.
    h->advance(2.6);
}

void Hub_Scenario::Play_Opening() {
    Play_Zoom_In();
    Press_Dispenser();
    Hand_Over_Ticket();
    Drop_Bag_On(hub->Locker_No);
    Wait_For_Carousel();
    Pick_Trolley(1);
    ASSERT_TRUE(hub->Lvl_Scroll->isEnabled());
}

void Hub_Scenario::Scroll_To(const Node* node) {
    ScrollView* scroll = hub->Lvl_Scroll;
    float shift = (568 - World_Position(node).x) / Max_ScaleX;
    float lowest = scroll->getContentSize().width - scroll->getInnerContainerSize().width;
    float x = std::clamp(scroll->getInnerContainerPosition().x + shift, lowest, 0.0f);
    scroll->setInnerContainerPosition({x, 0});
}

void Hub_Scenario::Open_Shop(int view) {
    Scroll_To(hub->Shop_Button[view]);
    h->tap(World_Centre(hub->Shop_Button[view]));
    ASSERT_EQ(Selected_Level, view);
    ASSERT_TRUE(Advance_Until([this] { return Running_Activity() != nullptr; }, 2));
    // Its first hint lets input in.
    h->advance(1.6);
}

void Hub_Scenario::Finish_Activity() {
    Activity_Frame* activity = Running_Activity();
    ASSERT_NE(activity, nullptr);
    activity->View_Done();
    ASSERT_TRUE(Advance_Until([this] { return Running() == "LevelScreen"; }, 6));
    // The rest of the hub's 2 s wait, begun during the fade, and the goods.
    h->advance(1.2);
}
