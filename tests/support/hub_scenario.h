#pragma once
// One hub on a headless screen, played the way a child plays it: touches at design points,
// time in fixed steps. The steps of the opening sequence and of a shop visit are helpers, so
// each test starts from the state it is about.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/base/geometry.h"
#include "game/hub/level_screen.h"
#include "game/shell/activity_frame.h"
#include "tests/support/game_harness.h"

class Hub_Scenario : public ::testing::Test {
protected:
    // A new hub on a screen of width x height pixels; the seed decides the list, the locker and
    // the bag.
    void Boot(uint64_t seed = 1, int width = 1136, int height = 640);
    // A seed whose hub draws a list of `rows` shops (3..6).
    static uint64_t Seed_For_List_Of(int rows);

    // The opening sequence, step by step.
    void Play_Zoom_In();
    void Press_Dispenser();
    void Pick_Up_Ticket();
    void Hand_Over_Ticket();
    // Drops the bag on locker `door`, then waits as long as the drop takes.
    void Drop_Bag_On(int door);
    // From the right drop to the carousel standing ready.
    void Wait_For_Carousel();
    void Pick_Trolley(int number);
    // All of it, trolley 1: the street is playable afterwards.
    void Play_Opening();

    // Taps the shop's sign (scrolling the street there first) and waits for its activity.
    void Open_Shop(int view);
    // Ends the activity that is running through its frame's end, as its last step would, and
    // waits until the hub has taken the goods.
    void Finish_Activity();
    void Play_Shop(int view) {
        Open_Shop(view);
        Finish_Activity();
    }

    // Scrolls the street so that a node inside it is near the middle of the screen.
    void Scroll_To(const tb::Node* node);
    // Steps until `done` holds; false if it did not within `seconds`.
    bool Advance_Until(const std::function<bool()>& done, double seconds);

    // The middle of a node's picture, in design (touch) coordinates.
    static tb::Vec2 World_Centre(const tb::Node* node);
    static tb::Vec2 World_Position(const tb::Node* node);
    // The class name of the running scene's layer ("LevelScreen", "Burger_View").
    std::string Running() const;
    // The running scene's activity, nullptr while the hub (or no activity) runs.
    Activity_Frame* Running_Activity() const;

    std::unique_ptr<tb::test::GameHarness> h;
    LevelScreen* hub = nullptr;
};
