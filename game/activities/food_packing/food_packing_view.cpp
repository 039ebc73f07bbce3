/*
 * Runs a round in which foods ride down a belt and are dragged onto corner packets until the
 * remaining count reaches zero. Matching goes by sprite names: a food and a corner's hidden drop
 * area both carry the file name of a food picture, and a touch copies the food's name to the
 * carried Tool_Sprite. Touch_Ended passes the drag to Missed_Drop, Wrong_Drop or Right_Drop.
 * Right_Drop slides a full copy away and calls Packet_Genrate only when that slide ends, so until
 * then the corner keeps its old name and tag.
 */
#include "game/activities/food_packing/food_packing_view.h"

#include <cstdio>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/analytics.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/activities/truck/truck_view.h"
#include "game/bridge/bridge_class.h"
#include "game/core/effects.h"
#include "game/core/scene_helpers.h"
#include "game/core/trip_state.h"
#include "game/shell/hand_indication.h"

using namespace tb;

Setting_Panel* FPV_STN = nullptr;
Hand_Indication* FPV_Hand = nullptr;

namespace {
const char* const kScreen = "FoodPacking_View_Screen";
constexpr Vec2 kFoodStart{575, 1000};
constexpr Vec2 kFoodEnd{575, -500};
constexpr float kFallSeconds = 10;
constexpr float kFoodInterval = 1.3f;
constexpr float kDropSquare = 50;

Frame_Setup packingSetup() {
    Frame_Setup setup;
    setup.Panel_Global = &FPV_STN;
    setup.Hand_Global = &FPV_Hand;
    setup.Direction = 1;
    setup.Overlay_Z_Order = 3;
    // Built as every frame builds it, and never shown here.
    setup.Has_Progress_Bar = true;
    setup.Own_End_Event = "FoodPacking_View_End";
    setup.Exit = View_Exit::Next_Activity;
    // Held as a function, so the truck scene is built when this is called and not while the setup
    // is being filled in.
    setup.Next_Scene = [] { return Truck_View::createScene(); };
    return setup;
}

std::string foodPicture(int kind) { return numbered("FPV_Food_%d.png", kind); }
std::string emptyPacket(int kind) { return numbered("FPV_Food_Packet_%d_1.png", kind); }
std::string fullPacket(int kind) { return numbered("FPV_Food_Packet_%d_2.png", kind); }

// The remainder lies in 0..6 and the added 1 moves it to 1..7, the range of the picture numbers. A
// draw of 13 leaves 6 and gives kind 7.
int randomKind() { return int(Random::get().arc4random() % FoodPacking_View::kKinds) + 1; }

float packetScale() { return Item_Scale - 0.1f; }

} // namespace

// Entry 0 is a blank so that corners can be numbered from 1. Tag bases lie 1000 apart because each
// refill raises its corner's tag by one: corner 1 uses 1001, 1002 and so on, well away from corner
// 2's 2001.
const FoodPacking_View::Corner FoodPacking_View::Corners[kCorners + 1] = {
    {},
    {{132, 330}, false, 1000, -500},
    {{1008, 327}, true, 2000, 1200},
    {{105, 109}, false, 3000, -500},
    {{1015, 109}, true, 4000, 1200},
};

FoodPacking_View::FoodPacking_View() : Activity_Frame(packingSetup()) {}

Scene* FoodPacking_View::createScene() {
    Analytics::get().setCurrentScreen(kScreen, kScreen);
    Analytics::get().logEvent("FoodPacking_View_Start");
    return Activity_Frame::createScene<FoodPacking_View>();
}

bool FoodPacking_View::Build_Content() {
    Center_Node->setTexture("FPV_BG.png");

    Belt_Sprite = createSprite(this, "FPV_Food_Panel_1.png", {568, 320}, 1, 1, 0);
    Frame_Animation_WO_SOUND(Belt_Sprite, 0, 1, 2, "FPV_Food_Panel_", Node::kRepeatForever, 0.25f);
    // The hopper and the basket are drawn over the belt and the foods riding it.
    Bg_Up_Sprite = createSprite(this, "FPV_BG_Up.png", {568, 320}, 1, 1, 1);

    Remain_Label = Label::createWithTTF(std::to_string(Remain_CNT), "Cartoon Fun.ttf", 45);
    Remain_Label->setTextColor({0, 255, 0, 255});
    Remain_Label->setPosition(917, 484);
    addChild(Remain_Label, 0);

    for (int c = 1; c <= kCorners; ++c) {
        // The drop area stays hidden, but its bounding box still serves the drop test. It must
        // exist, and its tag base must be set, before Packet_Genrate renames it and raises the
        // tag.
        Packet_Slot[c] = createSprite(this, emptyPacket(1), Corners[c].Position, packetScale(), packetScale(), 0);
        Packet_Slot[c]->setVisible(false);
        Packet_Tag[c] = Corners[c].Tag_Base;
    }
    for (int c = 1; c <= kCorners; ++c) Packet_Genrate(c);

    schedule([this](float) { Food_Genrate(); }, kFoodKey, kFoodInterval);
    return true;
}

void FoodPacking_View::Enter_Effect() {
    // From the belt to the top-right packet, until the first food is taken.
    Hand()->OneWayMove({562, 68}, {1003, 325}, 180, 1.0f, 0.5f, Node::kRepeatForever);
}

// ------------------------------------------------------------------ belt and packets

void FoodPacking_View::Food_Genrate() {
    ++Food_CNT;
    const std::string picture = foodPicture(randomKind());
    Sprite* food = createSprite(this, picture, kFoodStart, Item_Scale, Item_Scale, 0);
    // The name is the key that Touch_Ended compares with the drop area's name, so both must come
    // from foodPicture.
    food->setName(picture);
    food->setTag(Food_CNT);
    food->runAction(MoveTo::create(kFallSeconds, kFoodEnd));
    Foods.push_back(food);
}

void FoodPacking_View::Packet_Genrate(int corner) {
    const Corner& place = Corners[corner];
    // Filled packets are hidden but remain children with their old tags. The new tag is what makes
    // Corner_Packet find the latest packet instead of an earlier one.
    ++Packet_Tag[corner];
    const int kind = randomKind();

    Sprite* packet = Sprite::create(emptyPacket(kind));
    packet->setScale(0);
    packet->setFlippedX(place.Mirrored);
    packet->setTag(Packet_Tag[corner]);
    // The packet remembers what it looks like once it is full.
    packet->setName(fullPacket(kind));

    // From here on the corner asks for this kind. Texture and mirroring follow the new packet too,
    // so that the area tested matches the picture standing there.
    Packet_Slot[corner]->setName(foodPicture(kind));
    Packet_Slot[corner]->setTexture(emptyPacket(kind));
    Packet_Slot[corner]->setFlippedX(place.Mirrored);

    packet->setPosition(place.Position);
    addChild(packet, 0);
    if (kind == kDonut) Add_Donut_Text(packet);
    Effect_Id = play("PanelIn.mp3");
    packet->runAction(EaseBackOut::create(ScaleTo::create(0.2, packetScale())));
}

// The strip is a child of the packet, placed 10 units left of and 150 below its centre, so it
// grows and slides along with it. The full copy is a separate sprite and needs a strip of its own.
void FoodPacking_View::Add_Donut_Text(Sprite* packet) {
    const Size size = packet->getContentSize();
    auto* text = Sprite::create("FPV_Donut_Text.png");
    text->setPosition(size.width / 2 - 10, size.height / 2 - 150);
    packet->addChild(text);
}

Sprite* FoodPacking_View::Corner_Packet(int corner) const {
    return dynamic_cast<Sprite*>(getChildByTag(Packet_Tag[corner]));
}

// ------------------------------------------------------------------ pick, drag, drop

Sprite* FoodPacking_View::Food_At(Vec2 point) const {
    // Once the last packing is done, foods still riding the belt can no longer be taken.
    if (Remain_CNT == 0) return nullptr;
    for (Sprite* food : Foods)
        if (food->isVisible() && food->getBoundingBox().containsPoint(point)) return food;
    return nullptr;
}

void FoodPacking_View::Touch_Began_Action() {
    Sprite* food = Food_At(Touch_Point);
    if (!food) return;
    // Ends the ride of this food, which would otherwise keep moving down the belt while its
    // picture is carried.
    food->stopAllActions();
    Click_Common_Action(food, food->getPictureName(), Touch_Point);
    Tool_Sprite->setName(food->getName());
    Carrying_Food = true;
}

// The tested square starts at the food's centre and reaches 50 units right and up: a food centred
// at (400, 300) tests 400 to 450 by 300 to 350. Standing corners are searched before packets on
// their way out, so a standing corner wins when both are met.
int FoodPacking_View::Drop_Corner() const {
    const Rect box = Tool_Sprite->getBoundingBox();
    const Rect drop(box.midX(), box.midY(), kDropSquare, kDropSquare);
    for (int c = 1; c <= kCorners; ++c)
        if (Packet_Slot[c]->getBoundingBox().intersectsRect(drop)) return c;
    for (int c = 1; c <= kCorners; ++c)
        if (Leaving_Packet[c] && Leaving_Packet[c]->getBoundingBox().intersectsRect(drop)) return c;
    return 0;
}

void FoodPacking_View::Touch_Moved(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (Carrying_Food) Tool_Sprite->setPosition(Touch_Point);
}

void FoodPacking_View::Touch_Ended(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    // A finger that took nothing lets go of nothing, also while a new packet is on its way.
    if (!Tool_Active || !Carrying_Food) return;
    // Cleared before the outcome is chosen, because a left-hand corner may keep Tool_Active on
    // after the food has gone.
    Carrying_Food = false;
    const int corner = Drop_Corner();
    if (corner == 0) Missed_Drop();
    else if (Tool_Sprite->getName() != Packet_Slot[corner]->getName()) Wrong_Drop(corner);
    else Right_Drop(corner);
}

void FoodPacking_View::Missed_Drop() {
    Reset_Began();
    Effect_Id = play("Tool_Exit.mp3");
    Tool_Sprite->runAction(
        Sequence::create({MoveTo::create(0.5, {Tool_Sprite->getPositionX(), -500}), Hide::create()}));
}

// Leave_X picks the near side of the screen: a food refused at corner 1 hops from x 132 to -500,
// one refused at corner 2 from 1008 to 1200. The remaining count is untouched.
void FoodPacking_View::Wrong_Drop(int corner) {
    Reset_Began();
    Sprite* packet = Corner_Packet(corner);
    if (!packet) return;
    BridgeClass::Vibrate(kVibrateMs);
    play("Wrong_tap.mp3");
    // Bounced off the packet and out at the corner's side; it stays visible, out of play.
    Tool_Sprite->setPosition(packet->getPosition());
    const Vec2 out{Corners[corner].Leave_X, Tool_Sprite->getPositionY()};
    Tool_Sprite->runAction(Sequence::create(
        {JumpTo::create(0.5, out, 50, 1), CallFunc::create([this] { Tool_Sprite->setPosition(kParked, kParked); })}));
}

void FoodPacking_View::Right_Drop(int corner) {
    Tool_Sprite->setVisible(false);
    Tool_Sprite->setPosition(kParked, kParked);
    // Read once and captured by the callback below, so the early and the late release of the tool
    // follow the same decision. Corners 1 and 3 release it after the refill, corners 2 and 4 right
    // here.
    const bool holdsTool = Holds_Tool_Until_Refill(corner);
    // On the right-hand corners the next food can be taken while the full packet leaves.
    if (!holdsTool) Reset_Began();

    Sprite* packet = Corner_Packet(corner);
    // A packet already filled and on its way out takes no second food.
    if (!packet || !packet->isVisible()) {
        if (holdsTool) Reset_Began();
        return;
    }
    // Hiding the packet also marks the corner as filled: the visibility test above rejects a
    // second food until Packet_Genrate puts a visible packet under a new tag.
    packet->setVisible(false);
    Effect_Id = play("Trash_Object.mp3");
    --Remain_CNT;
    Remain_Label->setString(std::to_string(Remain_CNT));

    const Vec2 at = packet->getPosition();
    // The moving picture is a copy, made from the full picture stored in the packet's name. The
    // hidden original keeps the tag, so Corner_Packet still finds it during the slide.
    Sprite* full = createSprite(this, packet->getName(), at, packetScale(), packetScale(), 0);
    full->setFlippedX(Corners[corner].Mirrored);
    if (Packet_Slot[corner]->getName() == foodPicture(kDonut)) Add_Donut_Text(full);

    logInfo(numbered("_Cnt_FoodPacket%d", corner) + "========" + std::to_string(Packet_Tag[corner]));

    // Stops new foods and the belt picture at the last packing. The end is put off by 0.5 seconds,
    // the time the full packet needs to slide out.
    if (Remain_CNT == 0) {
        unschedule(kFoodKey);
        Belt_Sprite->stopAllActions();
        scheduleOnce([this](float) { View_Done(); }, 0.5f, kViewDoneKey);
    }
    Tool_Done_Particle(at);

    // Lets Drop_Corner recognise the corner by the moving packet as well. The callback clears the
    // pointer before the refill, so a packet that has left no longer catches drops.
    Leaving_Packet[corner] = full;
    full->runAction(Sequence::create({MoveTo::create(0.5, {Corners[corner].Leave_X, at.y}), Hide::create(),
                                      CallFunc::create([this, corner, holdsTool] {
                                          Leaving_Packet[corner] = nullptr;
                                          Packet_Genrate(corner);
                                          // A food taken meanwhile from the belt stays in hand.
                                          if (holdsTool || !Tool_Active) Reset_Began();
                                      })}));
}
