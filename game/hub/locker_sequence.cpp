// The opening of every hub at the mall entrance: zoom in on the locker wall, press the ticket
// dispenser, hand the numbered ticket to the attendant, lock the bag she gives back into the
// locker of that number, zoom out. Afterwards the locker doors stay tappable as a toy.
//
// The ticket's opacity is its state: 255 never picked up, 254 picked up and not handed over,
// 253 with the attendant. Its number label's opacity 254 marks that it was picked up once.

#include <cstdio>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "game/core/effects.h"
#include "game/core/scene_helpers.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "game/hub/level_screen.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"

using namespace tb;

namespace {

// Index 0 stays empty so that an index is the locker's number, which is also the button's tag.
// Places are in the entrance's coordinates; 1 to 3 and 7 form the upper row, 4 to 6 and 8 the
// lower.
constexpr Vec2 kLockerDoors[9] = {{},
                                  {203.5f, 479.17f},
                                  {375.17f, 479.17f},
                                  {550.17f, 480.84f},
                                  {205.17f, 259.17f},
                                  {376.84f, 259.17f},
                                  {548.5f, 260.84f},
                                  {718.5f, 479.17f},
                                  {720.17f, 260.84f}};

// The values are so close to full opacity that the state does not show on screen. Setting the
// ticket's opacity for any other purpose would overwrite the state.
constexpr uint8_t kTicketNew = 255;
constexpr uint8_t kTicketHeld = 254;
constexpr uint8_t kTicketHandedOver = 253;

std::string doorLook(int door, bool open) {
    char name[64];
    std::snprintf(name, sizeof name, "LS_Locker_Door_%d_%d.png", door, open ? 2 : 1);
    return name;
}

// A door's z-order doubles as its open flag, which isOpen() reads back, and lifts the open picture
// over the closed doors. Changing the z-order for another reason would change the state.
void setDoorOpen(Button* door, bool open) {
    door->loadTextureNormal(doorLook(door->getTag(), open));
    door->setLocalZOrder(open ? 1 : 0);
}

bool isOpen(const Button* door) { return door->getLocalZOrder() == 1; }

Label* ticketNumber(int locker) {
    char text[16];
    std::snprintf(text, sizeof text, "10%d", locker);
    Label* label = Label::createWithTTF(text, "Cartoon Fun.ttf", 45);
    label->setTextColor({0, 0, 0, 255});
    return label;
}

} // namespace

void LevelScreen::Locker_Create() {
    // The low three bits give 0 to 7, so the locker is 1 to 8: a random 13 has low bits 5, picks
    // locker 6 and prints "106" on the ticket.
    Locker_No = int(Random::get().arc4random() & 7u) + 1;
    Sprite* entrance = Shop_Front[0];

    for (int n = 1; n <= 8; ++n) {
        Button* door = Button::create(doorLook(n, false));
        door->setTag(n);
        door->setName(doorLook(n, false));
        door->setPressedActionEnabled(false);
        door->setSwallowTouches(true);
        door->setPosition(kLockerDoors[n]);
        // Trolly_Panel_Exit() enables the eight doors once a trolley has been picked.
        door->setEnabled(false);
        // The wall is the centre of the opening zoom; its doors do not look switched off.
        door->setBright(true);
        door->addTouchEventListener(
            [this](Ref* sender, Widget::TouchEventType type) { Locker_Door_Action(sender, type); });
        entrance->addChild(door, 0);
        Locker_Door[n] = door;
    }

    Locker_Button = Button::create("LS_LD_On.png");
    Locker_Button->setPosition(280.17f, 639.17f);
    Locker_Button->setEnabled(false);
    Locker_Button->setBright(true);
    Locker_Button->addTouchEventListener(
        [this](Ref* sender, Widget::TouchEventType type) { Locker_Button_Action(sender, type); });
    entrance->addChild(Locker_Button, 1);

    Ticket = Sprite::create("LS_LD_Token.png");
    // Hung by its top edge with no height, so that the scaling in Locker_Button_Action() makes it
    // grow downwards out of the dispenser.
    Ticket->setAnchorPoint({0.5f, 1});
    Ticket->setPosition(413.5f, 640.84f);
    Ticket->setScaleY(0);
    entrance->addChild(Ticket, 1);
    Ticket_Number = ticketNumber(Locker_No);
    const Size& ticket = Ticket->getContentSize();
    Ticket_Number->setPosition(ticket.width / 2, ticket.height / 2);
    Ticket->addChild(Ticket_Number, 1);

    // Waits 500 to the right of its working place, the distance Hand_IN_OUT() moves it. The bag is
    // its child and so rides in with it.
    Attendant_Hand = createSprite(this, "TCV_ChHand.png", {1583 + Max_Gap_WIDTH, 69}, Item_Scale, Item_Scale, 3);
    Attendant_Hand->setVisible(false);
    char bag[64];
    std::snprintf(bag, sizeof bag, "LS_Locker_Item_%d.png", Random::get().uniformInt(1, 5));
    Locker_Bag = createSprite(Attendant_Hand, bag, {160.84f, 195.5f}, 1.6f, 1.6f, 1);
    Locker_Bag->setName(bag);
    Locker_Bag->setVisible(false);

    // One sprite shows whatever is being dragged, first the ticket and then the bag. It belongs to
    // the hub and not to the street, so it follows the finger in hub coordinates and the opening
    // zoom does not scale it.
    Drag_Proxy = Sprite::create();
    Drag_Proxy->setScale(Item_Scale);
    Drag_Proxy->setVisible(false);
    addChild(Drag_Proxy, 3);
    Drag_Proxy_Number = ticketNumber(Locker_No);
    Drag_Proxy_Number->setPosition(kParked, kParked);
    Drag_Proxy->addChild(Drag_Proxy_Number, 1);
}

void LevelScreen::Enter_Effect() {
    // The street slides for 1 second, rests for 1 and zooms for 2, so the dispenser and the first
    // hint come on after 4 seconds, when the button no longer moves under the finger.
    Street_Layer->runAction(Sequence::create({MoveBy::create(1, {-500, 0}), DelayTime::create(1),
                                              Spawn::create({ScaleTo::create(2, 1.2f), MoveBy::create(2, {0, -50})}),
                                              CallFunc::create([this] {
                                                  Touch_Enable();
                                                  Intro_Done = true;
                                                  Locker_Button->setEnabled(true);
                                                  Indication_Call();
                                              })}));
    Car_Action(1, 15);
}

// Shows the hint that belongs to Intro_Step. It is called when a step is ready and again after a
// missed drop, so it first clears the old hint, which would otherwise repeat alongside the new
// one.
void LevelScreen::Indication_Call() {
    Lvl_Hnd->HideHand();
    Lvl_Hnd->HideRound1();
    switch (Intro_Step) {
    case 1: Lvl_Hnd->Round1Indi1(Hub_Position(Locker_Button), 0, 1.3f, kForever); break;
    case 2: {
        Vec2 ticket = Hub_Position(Ticket) - Vec2{0, 150};
        // A ticket that was never lifted gets a tap hint. Intro_Touch_Began() sets the label to
        // 254 at the first pick-up, so after a missed drop the hint shows the way to the attendant
        // instead.
        if (Ticket_Number->getOpacity() == 255) Lvl_Hnd->TapEffect(ticket, 0, 0.6f, kForever, 0);
        else Lvl_Hnd->OneWayMove(ticket, {997 + Max_Gap_WIDTH, 45}, 45, 0, 0.6f, kForever);
        break;
    }
    case 3: {
        Vec2 door = Hub_Position(Locker_Door[Locker_No]);
        Lvl_Hnd->OneWayMove({947 + Max_Gap_WIDTH, 45}, door - Vec2{100, 110}, 45, 2, 0.6f, kForever);
        break;
    }
    case 4: Lvl_Hnd->OneWayMove({805, 83}, {284, 81}, 45, 0, 0.6f, kForever); break;
    default: break;
    }
}

void LevelScreen::Locker_Button_Action(Ref* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::Began) return;
    if (busy(Street_Layer) || PopupOpen) return;
    Tap_Sound();
    play("Curtain_Close.mp3");
    Intro_Step = 2;
    Ticket->runAction(Sequence::create(
        {EaseBackOut::create(ScaleTo::create(1, 1)), CallFunc::create([this] { Indication_Call(); })}));
    Locker_Button->setEnabled(false);
    Vec2 ticket = Hub_Position(Ticket);
    Tool_Particle_Show(ticket.x, ticket.y - 55);
}

bool LevelScreen::Intro_Touch_Began(Vec2 world) {
    // Takes the touch without starting a drag while the hand or the proxy is still moving, so
    // nothing can be picked up halfway through an animation.
    if (busy(Attendant_Hand) || busy(Drag_Proxy)) return true;
    Vec2 at = convertToNodeSpace(world);
    // A bounding box is in the parent's coordinates, so the point is converted through that
    // parent. This keeps the test right while the street is scaled to 1.2 and for the bag inside
    // the hand.
    auto inside = [world](const Node* node) {
        return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
    };

    if (Ticket->isVisible() && Ticket->getScaleY() == 1 && inside(Ticket)) {
        Lvl_Hnd->HideHand();
        Lvl_Hnd->HideRound1();
        Ticket_Number->setOpacity(254);
        Ticket->setVisible(false);
        Drag_Proxy->setTexture("LS_LD_Token.png");
        Drag_Proxy->setAnchorPoint({0.5f, 0.5f});
        Drag_Proxy->setPosition(at);
        Drag_Proxy->setVisible(true);
        const Size& size = Drag_Proxy->getContentSize();
        Drag_Proxy_Number->setPosition(size.width / 2, size.height / 2);
        Drag_Proxy_Number->setVisible(true);
        Dragging_Token = Dragging = true;
        // Brings the hand in on the first pick-up alone. Hand_IN_OUT() is a toggle, so calling it
        // on a second try, with the opacity already 254, would send the hand away.
        if (Ticket->getOpacity() == kTicketNew) {
            Lvl_Hnd->TapEffect({923 + Max_Gap_WIDTH, 33}, 0.6f, 0.5f, kForever, 45);
            Hand_IN_OUT();
            Ticket->setOpacity(kTicketHeld);
        }
        return true;
    }

    if (Locker_Bag->isVisible() && inside(Locker_Bag)) {
        Lvl_Hnd->HideHand();
        Lvl_Hnd->HideRound1();
        Locker_Bag->setVisible(false);
        Drag_Proxy_Number->setVisible(false);
        Drag_Proxy->setTexture(Locker_Bag->getName());
        Drag_Proxy->setAnchorPoint({0.5f, 0});
        Drag_Proxy->setPosition(at);
        Drag_Proxy->setVisible(true);
        Dragging = true;
        return true;
    }
    return false;
}

void LevelScreen::Intro_Touch_Moved(Vec2 world) {
    if (!Dragging) return;
    Drag_Proxy->setPosition(convertToNodeSpace(world));
    if (Dragging_Token) Ticket_Intersect();
    else Hand_Object_TO_Door();
}

void LevelScreen::Intro_Touch_Ended() {
    // A successful drop has already cleared Dragging, so the rest runs after a miss: the proxy
    // flies home in 0.25 seconds and the real item reappears as it arrives.
    if (!Dragging) return;
    Dragging = false;
    Node* item = Dragging_Token ? static_cast<Node*>(Ticket) : Locker_Bag;
    // Back onto the middle (the ticket) or the bottom (the bag) of what was picked up.
    Rect box = Hub_Box(item);
    Vec2 anchor = Drag_Proxy->getAnchorPoint();
    Vec2 home{box.minX() + anchor.x * box.size.width, box.minY() + anchor.y * box.size.height};
    item->runAction(Sequence::create({DelayTime::create(0.25), Show::create()}));
    Drag_Proxy->runAction(Sequence::create(
        {MoveTo::create(0.25, home), Hide::create(), CallFunc::create([this] { Indication_Call(); })}));
}

void LevelScreen::Ticket_Intersect() {
    if (!Hub_Box(Drag_Proxy).intersectsRect(Hub_Box(Attendant_Hand)) || Ticket->getOpacity() != kTicketHeld) return;
    // Ends the drag while the finger is still down, so further moves do nothing and lifting the
    // finger does not fly the ticket home.
    Dragging = false;
    Ticket->setOpacity(kTicketHandedOver);
    play("Put_Sfx.mp3");
    Lvl_Hnd->HideHand();
    Lvl_Hnd->HideRound1();
    Drag_Proxy->runAction(
        Sequence::create({JumpTo::create(0.3, {955 + Max_Gap_WIDTH, 100}, 50, 1), DelayTime::create(1),
                          EaseBackIn::create(MoveBy::create(0.5, {500, 0})), Hide::create()}));
    Hand_IN_OUT();
    Dragging_Token = false;
    Intro_Step = 3;
    // The ticket is gone after 0.3 + 1 + 0.5 = 1.8 seconds and the hand after 1.5, so at 3 seconds
    // the hand is hidden and the toggle brings it back in, this time with the bag showing.
    runAction(Sequence::create({DelayTime::create(3), CallFunc::create([this] {
                                    Locker_Bag->setVisible(true);
                                    play("DoorOpen.mp3");
                                    setDoorOpen(Locker_Door[Locker_No], true);
                                    Indication_Call();
                                    Hand_IN_OUT();
                                })}));
}

void LevelScreen::Hand_Object_TO_Door() {
    Button* door = Locker_Door[Locker_No];
    Vec2 at = Hub_Position(door);
    Rect box = Hub_Box(door);
    // Keeps the size of the door's box but puts its corner a third of that size left of and below
    // the door's position. For a 150 by 210 door at (300, 400) the target spans x 250 to 400 and y
    // 330 to 540.
    Rect target{at.x - box.size.width / 3, at.y - box.size.height / 3, box.size.width, box.size.height};
    if (!Hub_Box(Drag_Proxy).intersectsRect(target)) return;

    Dragging = false;
    Intro_Step = 4;
    Hand_IN_OUT();
    play("Put_Item.mp3");
    Tool_Particle_Show(at.x - 45, at.y - 70);
    // The door shuts as the bag disappears: the proxy's steps below take 0.2 + 6 * 0.1 + 1 = 1.8
    // seconds. The zoom-out follows at 2 seconds, so it starts with the door closed.
    door->runAction(Sequence::create({DelayTime::create(1.8), CallFunc::create([door] {
                                          play("DoorClose.mp3");
                                          setDoorOpen(door, false);
                                      })}));
    const float s = Item_Scale;
    Drag_Proxy->runAction(Sequence::create(
        {MoveTo::create(0.2, {at.x - 45, at.y - 80}), ScaleTo::create(0.1, 0.8f * s, s),
         ScaleTo::create(0.1, s, 0.8f * s), ScaleTo::create(0.1, s, s), ScaleTo::create(0.1, 1.1f * s, 0.9f * s),
         ScaleTo::create(0.1, 0.9f * s, s), ScaleTo::create(0.1, s, s), DelayTime::create(1), Hide::create()}));
    runAction(Sequence::create({DelayTime::create(2), CallFunc::create([this] { Zoom_Out_Locker(); })}));
}

void LevelScreen::Hand_IN_OUT() {
    Attendant_Hand->stopAllActions();
    // Visibility decides the direction: a visible hand leaves, a hidden one comes in. A leaving
    // hand stays visible until Hide runs after 1.5 seconds, so a call before that counts as
    // another exit.
    if (Attendant_Hand->isVisible()) {
        play("Tool_Exit.mp3");
        Attendant_Hand->runAction(Sequence::create(
            {DelayTime::create(1), EaseBackIn::create(MoveBy::create(0.5, {500, 0})), Hide::create()}));
    } else {
        play("PanelIn.mp3");
        Attendant_Hand->setVisible(true);
        Attendant_Hand->runAction(EaseBackOut::create(MoveBy::create(0.5, {-500, 0})));
    }
}

void LevelScreen::Locker_Door_Action(Ref* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::Ended || PopupOpen || busy(Street_Layer)) return;
    auto* tapped = static_cast<Button*>(sender);
    if (isOpen(tapped)) return;
    play("DoorClose.mp3");
    // Shutting the whole wall before opening the tapped door leaves one door open at a time.
    for (int n = 1; n <= 8; ++n) setDoorOpen(Locker_Door[n], false);
    setDoorOpen(tapped, true);
}

void LevelScreen::Zoom_Out_Locker() {
    // The timers below depend on this 1-second move. The trolley track starts rising as it ends,
    // and the street changes parent at 2.5 seconds, when neither is moving any more.
    Street_Layer->runAction(Spawn::create({ScaleTo::create(1, 1), MoveTo::create(1, {-Max_Gap_WIDTH, 0})}));
    runAction(Sequence::create({DelayTime::create(1), CallFunc::create([this] { Trolly_Panel_Enter(); })}));
    runAction(Sequence::create({DelayTime::create(2.5), CallFunc::create([this] { Street_Into_Scroll(); })}));
}

void LevelScreen::Street_Into_Scroll() {
    // From here on the street scrolls under characters who stay where they are on screen.
    Street_Layer->reparent(Lvl_Scroll, 0);
    Street_Layer->setPosition(0, 0);
    Lvl_Scroll->jumpToStart();
    Lvl_Scroll->setEnabled(false);

    const std::pair<SkeletonNode*, int> characters[] = {{Side_Baby, 2}, {Front_Baby, 2}, {Side_Mom, 1}, {Front_Mom, 2}};
    for (auto [node, z] : characters) {
        Vec2 at = node->getPosition();
        node->reparent(this, z);
        // The street stood at -Max_Gap_WIDTH in the hub, so a place on it showed that much further
        // left. With a gap of 50, a character at x 600 on the street goes to x 550 on the hub and
        // does not jump.
        node->setPosition(at.x - Max_Gap_WIDTH, at.y);
    }

    for (int shop = views::kFirstShop; shop <= views::kLastShop; ++shop) Scale_In_out(Shop_Button[shop], 0, kForever);
    Car_Action(-1, -1);
    Pizza_Frame_Action();
}
