// The locker sequence at the mall entrance: the ticket, the bag and the locker it belongs in.

#include "engine/event/event_dispatcher.h"
#include "game/core/screen_metrics.h"
#include "game/shell/hand_indication.h"
#include "tests/support/case_names.h"
#include "tests/support/hub_scenario.h"

using namespace tb;

namespace {

class Opening_Sequence : public Hub_Scenario {};

TEST_F(Opening_Sequence, DispenserDoesNothingWhileTheZoomRunsAndPrintsTheLockerOnTheTicket) {
    Boot(7);
    h->advance(3);
    // Input is off during the zoom: the dispenser cannot be pressed early.
    EXPECT_FALSE(EventDispatcher::get().isEnabled());
    h->tap(World_Centre(hub->Locker_Button));
    EXPECT_EQ(hub->Intro_Step, 1);

    h->advance(2.1);
    ASSERT_TRUE(hub->Intro_Done);
    Press_Dispenser();
    EXPECT_EQ(hub->Intro_Step, 2);
    EXPECT_EQ(hub->Ticket_Number->getString(), "10" + std::to_string(hub->Locker_No));
    EXPECT_GE(hub->Locker_No, 1);
    EXPECT_LE(hub->Locker_No, 8);
}

TEST_F(Opening_Sequence, TicketReleasedAwayFromTheHandGoesBackAndTheHintBecomesTheDragHint) {
    Boot(3);
    Play_Zoom_In();
    Press_Dispenser();
    Sprite* hand = Lvl_Hnd->Hand_Sprite;
    // Before the first pick-up the hint is a tap on the ticket.
    EXPECT_EQ(hand->getRotation(), 0);
    EXPECT_EQ(hand->getOpacity(), 255);

    Vec2 ticketHome = World_Centre(hub->Ticket);
    Pick_Up_Ticket();
    EXPECT_FALSE(hub->Ticket->isVisible());
    Vec2 away{300, 150};
    h->touchMove(away);
    h->step();
    h->touchUp(away);
    EXPECT_FALSE(hub->Dragging);
    EXPECT_EQ(hub->Intro_Step, 2);

    h->advance(0.3);
    EXPECT_TRUE(hub->Ticket->isVisible());
    EXPECT_FALSE(hub->Drag_Proxy->isVisible());
    EXPECT_NEAR(World_Centre(hub->Ticket).x, ticketHome.x, 0.01);

    // Now the drag hint: turned 45 degrees, from under the ticket towards the attendant.
    Vec2 from = hub->Hub_Position(hub->Ticket) - Vec2{0, 150};
    Vec2 to{997 + Max_Gap_WIDTH, 45};
    EXPECT_EQ(hand->getRotation(), 45);
    EXPECT_NEAR(hand->getPositionX(), from.x, 0.01);
    h->advance(2.0);
    EXPECT_GT(hand->getPositionX(), from.x + 10);
    EXPECT_LT(hand->getPositionY(), from.y - 10);
    EXPECT_LT(hand->getPositionX(), to.x);
}

struct Bag_Drop {
    const char* name;
    bool rightLocker;
};

class Bag_Into_Locker : public Hub_Scenario, public ::testing::WithParamInterface<Bag_Drop> {};

TEST_P(Bag_Into_Locker, CountsOnlyOnTheLockerPrintedOnTheTicket) {
    Boot(11);
    Play_Zoom_In();
    Press_Dispenser();
    Hand_Over_Ticket();
    int printed = hub->Locker_No;
    int door = GetParam().rightLocker ? printed : printed % 8 + 1;

    Drop_Bag_On(door);
    if (GetParam().rightLocker) {
        EXPECT_EQ(hub->Intro_Step, 4);
        EXPECT_FALSE(hub->Locker_Bag->isVisible());
        // The street zooms back out and the trolley carousel rises.
        Wait_For_Carousel();
        EXPECT_FLOAT_EQ(hub->Street_Layer->getScaleX(), 1);
    } else {
        EXPECT_EQ(hub->Intro_Step, 3);
        EXPECT_TRUE(hub->Locker_Bag->isVisible());
        EXPECT_FALSE(hub->Drag_Proxy->isVisible());
        h->advance(5);
        EXPECT_FALSE(hub->Trolly_Track->isVisible());
        // And it still goes into the right one afterwards.
        Drop_Bag_On(printed);
        EXPECT_EQ(hub->Intro_Step, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Lockers, Bag_Into_Locker,
                         ::testing::Values(Bag_Drop{"printed", true}, Bag_Drop{"neighbour", false}), tb::test::ownName);

TEST_F(Opening_Sequence, LockerDoorsBecomeAToyOnceTheTrolleyIsChosen) {
    Boot(5);
    Play_Opening();
    Button* closed = hub->Locker_Door[hub->Locker_No % 8 + 1];
    Scroll_To(closed);
    h->tap(World_Centre(closed));
    EXPECT_EQ(closed->getLocalZOrder(), 1);
    EXPECT_EQ(closed->getNormalPictureName(), "LS_Locker_Door_" + std::to_string(closed->getTag()) + "_2.png");
    for (int n = 1; n <= 8; ++n)
        if (hub->Locker_Door[n] != closed) { EXPECT_EQ(hub->Locker_Door[n]->getLocalZOrder(), 0) << "door " << n; }

    // Tapping the open one leaves it open.
    size_t effects = h->trace("effect").size();
    h->tap(World_Centre(closed));
    EXPECT_EQ(closed->getLocalZOrder(), 1);
    EXPECT_EQ(h->trace("effect").size(), effects);
}

} // namespace
