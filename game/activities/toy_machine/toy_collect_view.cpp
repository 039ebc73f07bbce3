#include "game/activities/toy_machine/toy_collect_view.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "game/activities/toy_machine/toy_fallback_bodies.h"
#include "game/bridge/bridge_class.h"
#include "game/core/effects.h"
#include "game/core/scene_helpers.h"
#include "game/core/trip_state.h"
#include "game/physics/physics_shape_cache.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"

using namespace tb;

Setting_Panel* TCV_STN = nullptr;
Hand_Indication* TCV_Hand = nullptr;

namespace {

Frame_Setup toySetup() {
    Frame_Setup setup;
    setup.Panel_Global = &TCV_STN;
    setup.Hand_Global = &TCV_Hand;
    setup.Direction = 1;
    // Built but never shown here.
    setup.Has_Progress_Bar = true;
    setup.Enter_Effect_Delay = 0.1f;
    setup.Tool_Entry_Delay = 1.0f;
    return setup;
}

// The result is both the node name, which is the key for finding the toy's body, and the stem of
// its picture file. The buffer fits "Toy10" with room to spare, and snprintf would cut a longer
// name instead of overrunning it.
std::string toyName(int k) {
    char name[16];
    std::snprintf(name, sizeof name, "Toy%d", k);
    return name;
}

std::string toyPicture(int k) { return toyName(k) + ".png"; }

// A fraction in [0, 1) from the platform's 32-bit source.
float unitRandom() { return float(double(Random::get().arc4random()) / 4294967296.0); }

const char* const kClawOpen = "TCV_ToyMachine_3.png";
const char* const kClawClosed = "TCV_ToyMachine_2.png";
const char* const kGrabOff = "TCV_Grab_Off.png";
const char* const kGrabOn = "TCV_Grab_On.png";
// These tags serve two kinds of node. On the grab button, kInUse means a lowering or a release is
// still running; on a toy, it means the toy has already entered the chute.
constexpr int kUnused = -1;
constexpr int kInUse = 1;
// Opacity of a done button already tapped.
constexpr uint8_t kTapped = 254;

} // namespace

Toy_Collect_View::Toy_Collect_View() : Activity_Frame(toySetup()) {}

Scene* Toy_Collect_View::createScene() {
    Scene* scene = Activity_Frame::createScene<Toy_Collect_View>();
    // Bodies join the world when the scene starts running, so it only has to be there by then.
    scene->setWorld(std::make_unique<PhysicsWorld>(kGravity));
    return scene;
}

// ------------------------------------------------------------------ build

bool Toy_Collect_View::Build_Content() {
    Center_Node->setTexture("TCV_BG.png");

    // The third place of the panel's corner row, right of its level button.
    const Vec2 levelButton = Panel()->Level_Button->getPosition();
    Done_Btn = createSprite(this, "BT_Done.png", {levelButton.x + float(Panel()->Button_Row_Step.x), levelButton.y},
                            Item_Scale + 0.15f, Item_Scale + 0.15f, 3);
    Done_Btn->setVisible(false);
    // The pulse starts while the button is still hidden, so it is already running when the fifth
    // delivery reveals it. The tap stops it before playing its own single pulse.
    Scale_In_out(Done_Btn, 0, Node::kRepeatForever);

    Build_Machine();
    Build_Controls();

    Tool_Sprite->setPosition(kParked);

    Build_End_Look(2, 1);
    Toy_Bag = createSprite(this, "CC_Toy_Bag.png", {568, 320}, 1, 1, 2);
    Toy_Bag->setOpacity(0);

    // Comes after the build steps because update dereferences the button, the carriage and the
    // pipe on every frame.
    scheduleUpdate();
    return true;
}

void Toy_Collect_View::Build_Machine() {
    createSprite(this, "TCV_Back_Bg.png", {568, 320}, 1, 1, 1);
    Pipe_Back = createSprite(this, "TCV_Pipe_Back.png", {768, 155}, Item_Scale, Item_Scale, 1);

    PhysicsShapeCache* bodies = PhysicsShapeCache::getInstance();
    if (!bodies->addShapesWithFile(kBodyFile)) {
        // The built-in body text needs one entry per toy name, since the later body lookups go by
        // the same names. Either source has to be loaded before the first setBodyOnSprite below.
        std::vector<std::string> toys;
        for (int k = 1; k <= kToys; ++k) toys.push_back(toyName(k));
        bodies->addFallbackShapes(toy_bodies::fallback(toys), toy_bodies::kFallbackName);
    }

    // Only its body counts: the pit floor, the walls and the chute that hold the toys.
    Ground = createSprite(this, "TCV_Back_Bg.png", {568, 320}, 1, 1, 0);
    Ground->setName("ground");
    Ground->setVisible(false);
    bodies->setBodyOnSprite(Ground->getName(), Ground);

    // They wait above the machine until Enter_Effect gives them their bodies.
    for (int k = 1; k <= kToys; ++k) {
        // Toys start spread over a column 50 wide and 200 high, so they do not all drop from one
        // point. A draw of 0.5 for both gives (425, 800).
        const float x = 400 + 50 * unitRandom();
        const float y = 700 + 200 * unitRandom();
        Toy_Sprite[k] = createSprite(this, toyPicture(k), {x, y}, 1, 1, 2);
        Toy_Sprite[k]->setName(toyName(k));
        // Marks the toy as not yet delivered; Toy_Genrate_Pipe1 accepts a toy only with this tag.
        Toy_Sprite[k]->setTag(kUnused);
    }

    const Vec2 start{kCarriageX, kCarriageStartY};
    Machine_4 = createSprite(this, "TCV_ToyMachine_4.png", start, Item_Scale, Item_Scale, 2);
    Machine_5 = createSprite(this, "TCV_ToyMachine_5.png", start, Item_Scale, Item_Scale, 2);
    Machine_Claw = createSprite(this, kClawOpen, start, Item_Scale, Item_Scale, 2);
    Machine_Claw->setName("other");
    bodies->setBodyOnSprite(Machine_Claw->getName(), Machine_Claw);
    // The claw never pushes toys about; it only grips through the bounding-box test.
    if (PhysicsBody* claw = PhysicsBody::of(*Machine_Claw)) claw->setEnabled(false);

    // As a child of the claw it rides along without any code of its own. The scale 1 / Item_Scale
    // cancels the claw's scale, so the held picture is as large as the loose toy. Picture 1 is a
    // placeholder until Grip_Toy sets the right one.
    Held_Toy = createSprite(Machine_Claw, toyPicture(1), {163, 15}, 1 / Item_Scale, 1 / Item_Scale, 0);
    Held_Toy->setVisible(false);
    // Hidden, but still needed: its position and picture size define the grip area.
    Catch_Dot = createSprite(Machine_Claw, "WKP_ClockDot.png", {163, 8}, 0.7f, 0.7f, 0);
    Catch_Dot->setVisible(false);

    Machine_1 = createSprite(this, "TCV_ToyMachine_1.png", start, Item_Scale, Item_Scale, 2);
    Carriage[0] = Machine_1;
    Carriage[1] = Machine_Claw;
    Carriage[2] = Machine_4;
    Carriage[3] = Machine_5;

    Pipe_Front = createSprite(this, "TCV_Pipe_Front.png", {768, 155}, Item_Scale, Item_Scale, 2);
    createSprite(this, "TCV_Front_Bg.png", {568, 320}, 1, 1, 2);
}

void Toy_Collect_View::Build_Controls() {
    Grab_Button = createSprite(this, kGrabOff, {475, 57}, Item_Scale, Item_Scale, 2);
    Grab_Button->setTag(kUnused);
    Stick_Back = createSprite(this, "TCV_JoyStic_Back.png", {820, 90}, Item_Scale, Item_Scale, 2);
    Stick = createSprite(this, "TCV_JoyStic.png", {820, 18}, Item_Scale, Item_Scale, 2);
    // Anchored at the middle of its foot, so setRotation tilts the stick about its base instead of
    // spinning it about its centre.
    Stick->setAnchorPoint({0.5f, 0});
    Stick_Front = createSprite(this, "TCV_JoyStic_Front.png", {820, 90}, Item_Scale, Item_Scale, 2);
    // Waits off to the right. Reaching 500 to the left brings it from x 1613 to 1113, just right
    // of the take point at x 1011.
    Take_Hand = createSprite(this, "TCV_ChHand.png", {1613, 194}, Item_Scale, Item_Scale, 2);
}

// ------------------------------------------------------------------ arrival

void Toy_Collect_View::Enter_Effect() {
    PhysicsShapeCache* bodies = PhysicsShapeCache::getInstance();
    for (int k = 1; k <= kToys; ++k) bodies->setBodyOnSprite(Toy_Sprite[k]->getName(), Toy_Sprite[k]);
}

void Toy_Collect_View::Tool_Entry_Exit() {
    if (Tool_Step == -1) {
        Tool_Step = 0;
        Carriage_Arrival();
        return;
    }
    // Set at once rather than after the delay, because the touch branches require step 0 and would
    // otherwise accept input during the 1.4 s wait.
    Tool_Step = 1;
    scheduleOnce([this](float) { View_Done(); }, 1.4f, "View_Done_Delay");
}

void Toy_Collect_View::Carriage_Arrival() {
    play("Tool_Exit.mp3");
    for (Sprite* part : Carriage) {
        // The distance is 547 - 1047 = -500, with a slight overshoot from the easing. Each part
        // gets its own action because an action instance drives one node at a time.
        auto down = EaseBackOut::create(MoveBy::create(0.5, {0, kCarriageRestY - kCarriageStartY}));
        if (part != Machine_5) {
            part->runAction(down);
            continue;
        }
        // One part alone carries the follow-up, so the hint appears once and not four times.
        part->runAction(
            Sequence::create({down, CallFunc::create([this] {
                                  const Vec2 grab = Grab_Button->getPosition();
                                  Hand()->TapEffect({grab.x, grab.y + 100}, 1.0f, 0.5f, Node::kRepeatForever, -180);
                              })}));
    }
}

// ------------------------------------------------------------------ touches

void Toy_Collect_View::Touch_Began_Action() {
    // No input while the carriage moves, arrives or comes back up.
    if (busy(Machine_1)) return;

    // The three branches below exclude one another within a single touch: taking the stick sets
    // Stick_Held, which blocks the other two, and a grab sets the button's tag, which blocks the
    // done button.
    if (Stick->getBoundingBox().containsPoint(Touch_Point) && !Stick_Held && Tool_Step == 0 &&
        Grab_Button->getTag() == kUnused) {
        Tap_Sound();
        // An invisible finger tracker: the stick tilts after it.
        Tool_Sprite->setTexture("WKP_ClockDot.png");
        Tool_Sprite->setScale(Item_Scale);
        Tool_Sprite->setPosition(Touch_Point);
        Tool_Sprite->setVisible(false);
        Tool_Active = Stick_Held = true;
    }
    if (Grab_Button->getBoundingBox().containsPoint(Touch_Point) && Tool_Step == 0 && !Stick_Held &&
        Grab_Button->getTag() == kUnused) {
        Tap_Sound();
        // From the next update on, this tag turns on the grip test. It also locks the stick, the
        // grab button and the done button until Grab_Ready clears it.
        Grab_Button->setTag(kInUse);
        Effect_Id = play("GrabBtn_Tap.mp3");
        Grab_Button->setTexture(kGrabOn);
        Grab_Button->runAction(
            Sequence::create({DelayTime::create(0), CallFunc::create([this] { Toy_Machine_Action(); })}));
    }
    if (Done_Btn->getBoundingBox().containsPoint(Touch_Point) && Done_Btn->isVisible() &&
        Done_Btn->getOpacity() == 255 && Tool_Step == 0 && Grab_Button->getTag() == kUnused && !Stick_Held) {
        // One step below full opacity looks the same but fails the 255 test above, so a second tap
        // cannot schedule the end twice.
        Done_Btn->setOpacity(kTapped);
        Tap_Sound();
        Done_Btn->stopAllActions();
        Done_Btn->setScale(Item_Scale + 0.15f);
        Scale_In_out(Done_Btn, 0, 1);
        scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.5f, "Tool_Entry_Exit");
    }
}

void Toy_Collect_View::Touch_Moved(Touch* touch) {
    Activity_Frame::Touch_Moved(touch);
    if (Tool_Step != 0 || !Stick_Held) return;
    // Read after the base handler has run, so that it reflects this touch. The distance from the
    // middle does not matter: x 800 steers left at the same speed as x 700, and exactly 827 keeps
    // the previous direction.
    const float x = Tool_Sprite->getPositionX();
    if (x < kStickMiddleX) {
        Stick->setRotation(-kStickTilt);
        Move_Left = true;
        Move_Right = false;
    } else if (x > kStickMiddleX) {
        Stick->setRotation(kStickTilt);
        Move_Right = true;
        Move_Left = false;
    }
}

// Clearing both direction flags is what stops the carriage; while they stay set, update keeps
// moving it even if the finger rests still.
void Toy_Collect_View::Tool_End() {
    Tool_Sprite->stopAllActions();
    if (Tool_Step == 0 && Stick_Held) {
        Tool_Sprite->setPosition(kParked);
        Stick->setRotation(0);
        Move_Left = Move_Right = Stick_Held = false;
    }
    Reset_Began();
}

// ------------------------------------------------------------------ every frame

void Toy_Collect_View::update(float) {
    if (Grab_Button->getTag() == kInUse) Toy_Catch_Action();
    Toy_Genrate_Pipe1();
    // Machine_1 stands for the whole carriage. The limit is tested before the step, and the steps
    // land exactly on the ends: from 489 it takes 25 steps of 10 to reach 239 and 27 to reach 759.
    // A new step size must divide both distances or the carriage will overshoot.
    if (Move_Left && Machine_1->getPositionX() > kCarriageLeftX) Move_Carriage(-kCarriageStep);
    else if (Move_Right && Machine_1->getPositionX() < kCarriageRightX) Move_Carriage(kCarriageStep);
}

void Toy_Collect_View::Move_Carriage(float dx) {
    for (Sprite* part : Carriage) part->setPositionX(part->getPositionX() + dx);
}

// Besides halting the motion, this drops the callback waiting at the end of Machine_5's lowering
// chain, which would otherwise free the grab button while the caught toy is still going up.
void Toy_Collect_View::Stop_Carriage() {
    for (Sprite* part : Carriage) part->stopAllActions();
}

// ------------------------------------------------------------------ the claw

void Toy_Collect_View::Toy_Machine_Action() {
    // The same button does both jobs, and Toy_Held decides which.
    if (Toy_Held) {
        Release_Toy();
        return;
    }
    Machine_Claw->setTexture(kClawOpen);
    for (Sprite* part : Carriage) {
        // From its rest at y 547 the claw sinks to 362 and returns, one second each way. The grip
        // test stays on for the whole trip, so a toy can also be caught on the way up. The final
        // callback is reached only if nothing was caught.
        std::vector<FiniteTimeActionPtr> chain{MoveBy::create(1, {0, -kClawDrop}), MoveBy::create(1, {0, kClawDrop})};
        if (part == Machine_5)
            chain.push_back(CallFunc::create([this] {
                Grab_Ready();
                Machine_Claw->setTexture(Toy_Held ? kClawClosed : kClawOpen);
            }));
        part->runAction(Sequence::create(chain));
    }
}

void Toy_Collect_View::Grab_Ready() {
    Grab_Button->setTag(kUnused);
    Grab_Button->setTexture(kGrabOff);
}

// The dot's position is in the claw's space, so it goes through world space into this layer's. The
// size is the picture's unscaled content size; changing the dot's scale does not change the grip.
Rect Toy_Collect_View::Grip_Area() const {
    const Vec2 centre = convertToNodeSpace(Machine_Claw->convertToWorldSpace(Catch_Dot->getPosition()));
    const Size size = Catch_Dot->getContentSize();
    return Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

// A small box whose lower left corner is the centre of the toy's bounding box. With the centre at
// (500, 200) it covers x 500 to 510 and y 200 to 230, so brushing a toy's edge is not enough for a
// catch.
Rect Toy_Collect_View::Toy_Probe(int k) const {
    const Rect box = Toy_Sprite[k]->getBoundingBox();
    return Rect(box.midX(), box.midY(), 10, 30);
}

void Toy_Collect_View::Toy_Catch_Action() {
    if (Toy_Held) return;
    const Rect grip = Grip_Area();
    // If several toys are within the grip, the lowest number wins, as the method returns after the
    // first catch. Hidden toys, such as delivered ones, are skipped.
    for (int k = 1; k <= kToys; ++k) {
        if (!Toy_Sprite[k]->isVisible() || !Toy_Probe(k).intersectsRect(grip)) continue;
        Effect_Id = play("Pickup_Toy.mp3");
        Toy_Held = true;
        // The claw stops where it touched the toy and goes straight back up with it.
        Stop_Carriage();
        Machine_Claw->setTexture(kClawOpen);
        // Runs alongside the claw's rise started below, so the fingers close 0.2 s into it. It has
        // to start after Stop_Carriage, which would cancel it.
        Machine_Claw->runAction(
            Sequence::create({DelayTime::create(0.2), CallFunc::create([this, k] { Grip_Toy(k); })}));
        for (Sprite* part : Carriage) {
            // An absolute target, because the stopping height varies: a claw halted 74 below its
            // rest at y 473 still ends exactly at 547.
            std::vector<FiniteTimeActionPtr> chain{
                EaseBackInOut::create(MoveTo::create(1, {part->getPositionX(), kCarriageRestY}))};
            if (part == Machine_Claw)
                chain.push_back(CallFunc::create([this] {
                    if (PhysicsBody* claw = PhysicsBody::of(*Machine_Claw)) claw->setEnabled(false);
                }));
            if (part == Machine_5) chain.push_back(CallFunc::create([this] { Grab_Ready(); }));
            part->runAction(Sequence::create(chain));
        }
        return;
    }
}

void Toy_Collect_View::Grip_Toy(int k) {
    Machine_Claw->setTexture(kClawClosed);
    Sprite* toy = Toy_Sprite[k];
    toy->setVisible(false);
    // Without this, the hidden toy would go on falling and pushing the others in the pit.
    PhysicsBody::detach(*toy);
    // Selects the one toy that the release and the chute test work on. It is not reset after a
    // delivery; the toy's tag prevents a repeat.
    Caught_Toy = k;
    BridgeClass::Vibrate(35);
    Held_Toy->setTexture(toyPicture(k));
    Held_Toy->setRotation(toy->getRotation());
    Held_Toy->setVisible(true);
    // Towards the chute: push the stick to the right.
    Hand()->OneWayMove({820, 165}, {731, 165}, 180, 0, 0.5f, Node::kRepeatForever);
}

void Toy_Collect_View::Release_Toy() {
    // Between the catch and the fingers closing (0.2 s) the claw holds nothing yet.
    if (Caught_Toy < 1 || Caught_Toy > kToys || !Held_Toy->isVisible()) return;
    Machine_Claw->setTexture(kClawOpen);
    const Vec2 drop = convertToNodeSpace(Machine_Claw->convertToWorldSpace(Held_Toy->getPosition()));
    Held_Toy->setVisible(false);
    Sprite* toy = Toy_Sprite[Caught_Toy];
    // Placed before it gets its new body and becomes visible, so it starts falling from where the
    // held picture was.
    toy->setPosition(drop);
    toy->runAction(RotateBy::create(1, 80));
    PhysicsShapeCache::getInstance()->setBodyOnSprite(toy->getName(), toy);
    toy->setVisible(true);
    // Toy_Held stays true for another half second so that the grip test, still on through the
    // button's tag, does not catch the falling toy again at once.
    Grab_Button->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([this] {
                                                 Toy_Held = false;
                                                 Grab_Ready();
                                             })}));
}

// ------------------------------------------------------------------ the chute

void Toy_Collect_View::Toy_Genrate_Pipe1() {
    if (Caught_Toy == 0) return;
    const int k = Caught_Toy;
    Sprite* toy = Toy_Sprite[k];
    // A toy still in the claw is hidden where it was picked up; near the chute its box would
    // already touch the chute's.
    if (!toy->isVisible() || toy->getTag() != kUnused) return;
    if (!Pipe_Front->getBoundingBox().intersectsRect(toy->getBoundingBox())) return;
    Effect_Id = play("Put_Item.mp3");
    // Tagged before the slide starts, because this test runs every frame and the boxes still
    // overlap on the next one; otherwise one toy would be delivered many times.
    toy->setTag(kInUse);
    PhysicsBody::detach(*toy);
    // The number k is copied into the callback, so a later catch that changes Caught_Toy cannot
    // swap the toy that slides out.
    toy->runAction(Sequence::create({Spawn::create({MoveBy::create(0.5, {0, -80}), RotateBy::create(0.5, 80)}),
                                     Hide::create(), CallFunc::create([this, k] { Toy_Genrate_Pipe2(k); })}));
}

void Toy_Collect_View::Toy_Genrate_Pipe2(int k) {
    Sprite* delivered = createSprite(this, toyPicture(k), kChuteOut, 1, 1, 0);
    // The second delay matches the hand's one-second reach: the toy waits while the hand comes in,
    // then both move 500 to the right together and the toy looks carried off.
    delivered->runAction(Sequence::create({MoveTo::create(0.5, kTakePoint), DelayTime::create(1),
                                           CallFunc::create([this, delivered] { Take_Toy(delivered); }),
                                           DelayTime::create(1), MoveBy::create(1, {kHandReach, 0}), Hide::create()}));
}

void Toy_Collect_View::Take_Toy(Sprite* delivered) {
    delivered->setLocalZOrder(2);
    Appriciation();
    Particle(this, kTakePoint, 0.1f, false, 2);
    Take_Hand->runAction(Sequence::create(
        {MoveBy::create(1, {-kHandReach, 0}), MoveBy::create(1, {kHandReach, 0}), CallFunc::create([this] {
             // Counted once the hand has gone again, not when the toy drops. The equality reveals
             // the button on the change from 4 to 5; later deliveries leave it as it is.
             ++Toy_CNT;
             if (Toy_CNT == kToysForDone) Done_Btn->setVisible(true);
         })}));
}

// ------------------------------------------------------------------ the end

void Toy_Collect_View::View_Done() {
    Activity_Frame::View_Done();
    // The claw machine leaves the corner buttons up through its end (input is off anyway).
    Panel()->Show_All_Btn();
}

void Toy_Collect_View::View_Done_Effects() { Present_Bag(Toy_Bag); }
