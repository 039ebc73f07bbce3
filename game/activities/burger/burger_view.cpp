/*
 * Runs a drag-and-drop stacking game in which Burger_Step says what comes next: it selects the
 * wanted ingredient, the slot to fill and the voice clip. A touch on a thumb sets Picked_Item and
 * previews the slot if the pick is right; moves then run the drop test, and letting go off target
 * undoes the preview. A stacked layer advances the step at once, the sauce only when its pouring
 * animation ends. After the last layer a timer calls View_Done.
 */
#include "game/activities/burger/burger_view.h"

#include <cstdio>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "game/core/effects.h"
#include "game/core/scene_helpers.h"
#include "game/core/trip_state.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"

using namespace tb;

Setting_Panel* BV_STN = nullptr;
Hand_Indication* BV_Hand = nullptr;

namespace {
const char* const kVocalKey = "VOCAL_CALL";
const char* const kViewDoneKey = "Burger_View_Done";
const char* const kParticleKey = "Tool_Done_Particle";
constexpr Color3B kPreviewDark{70, 70, 70};
constexpr Color3B kPreviewLight{150, 150, 150};
constexpr float kSquare = 30;

// Runs before the base class is constructed, so it touches no member. It hands over the addresses
// of the globals, as their values are still null when the first shop is built.
Frame_Setup burgerSetup() {
    Frame_Setup setup;
    setup.Panel_Global = &BV_STN;
    setup.Hand_Global = &BV_Hand;
    setup.Direction = 1;
    setup.Enter_Effect_Delay = 0.1f;
    setup.Hint_After_Let_Go = false;
    return setup;
}

// One 0.1 second ScaleTo per pair, in the order given. The scales are absolute, so the last pair
// is the size the sprite keeps.
std::shared_ptr<Sequence> scaleSteps(std::initializer_list<std::pair<float, float>> scales) {
    std::vector<FiniteTimeActionPtr> steps;
    for (auto [sx, sy] : scales) steps.push_back(ScaleTo::create(0.1, sx, sy));
    return Sequence::create(std::move(steps));
}
} // namespace

const Vec2 Burger_View::Thumb_Position[kItems + 1] = {{},         {590, 260}, {740, 260}, {890, 260},  {1040, 260},
                                                      {550, 115}, {720, 115}, {890, 115}, {1060, 115}, {409, 380}};
// Build_Content indexes this by step, Indication_Call by ingredient. At step 1 the wanted
// ingredient is 5: the slot stands at entry 1, (277, 210), while the hand heads for entry 5, (273,
// 233), lowered by 60.
const Vec2 Burger_View::Slot_Position[kItems + 1] = {{},         {277, 210}, {277, 224}, {274, 233}, {274, 242},
                                                     {273, 233}, {283, 246}, {271, 235}, {272, 241}, {275, 262}};

Burger_View::Burger_View() : Activity_Frame(burgerSetup()) {}

std::string Burger_View::Carried_Picture(int item) {
    return item == kSauce ? "BV_Item_Saurce.png" : numbered("BV_Item_Use_%d.png", item);
}

bool Burger_View::Build_Content() {
    Bg_Sprite = createSprite(this, "BV_BG.png", {568, 320}, 1, 1, 0);
    Lamp_Particle = ParticleSystem::create("BV_Lamp_Particle.plist");
    Lamp_Particle->setPosition(927, 572);
    addChild(Lamp_Particle, 0);
    Build_End_Look(1, Item_Scale);
    Plate = createSprite(this, "BV_Plate.png", {280, 201}, Item_Scale, Item_Scale, 1);
    Burger_Layer = Layer::create();
    addChild(Burger_Layer, 1);

    // The slots share z-order 0 in Burger_Layer, so creation order is drawing order and each later
    // step lies over the earlier ones.
    for (int n = 1; n <= kItems; ++n) {
        Item_Thumb[n] =
            createSprite(this, numbered("BV_Item_Thumb_%d.png", n), Thumb_Position[n], Item_Scale, Item_Scale, 0);
        // Slot n shows what is stacked at step n; its name is the picture of ingredient n.
        Item_Use[n] = createSprite(Burger_Layer, numbered("BV_Item_Use_%d.png", Burger_Order[n]), Slot_Position[n],
                                   Item_Scale, Item_Scale, 0);
        Item_Use[n]->setName(numbered("BV_Item_Use_%d.png", n));
        Item_Use[n]->setVisible(false);
    }

    Sauce_Stream = Sprite::create();
    Sauce_Stream->setPosition(35, 380);
    // The bottle turns by -120 to pour; the 120 here cancels that, so the stream stands at 0
    // degrees as long as the bottle started unrotated.
    Sauce_Stream->setRotation(120);
    Tool_Sprite->addChild(Sauce_Stream, 2);

    scheduleOnce([this](float) { VOCAL_CALL(); }, 0.15f, kVocalKey);
    return true;
}

// ------------------------------------------------------------------ voice and hints

void Burger_View::Stop_Vocal() {
    unschedule(kVocalKey);
    Audio::get().stopEffect(Vocal_Id);
}

void Burger_View::VOCAL_CALL() {
    Audio::get().stopEffect(Vocal_Id);
    // Burger_Step is read when the timer fires, not when it was set. After the last layer it is
    // 10, so BV_Vocal_10.mp3 is asked for, one second before View_Done.
    Vocal_Id = Audio::get().playEffect(numbered("BV_Vocal_%d.mp3", Burger_Step));
}

void Burger_View::Enter_Effect() { Indication_Call(); }

void Burger_View::Indication_Call() {
    Hand()->HideHand();
    const int item = Current_Ingredient();
    if (item == 0) return;
    // The hint aims below the slot listed under the ingredient's own number, as the art was laid out.
    const Vec2 from = Thumb_Position[item] + Vec2{50, -50};
    const Vec2 to = Slot_Position[item] + Vec2{0, -60};
    Hand()->OneWayMove(from, to, 0, 0.2f, 0.5f, -1);
}

// ------------------------------------------------------------------ pick-up and drag

void Burger_View::Touch_Began_Action() {
    for (int n = 1; n <= kItems; ++n) {
        Sprite* thumb = Item_Thumb[n];
        if (!thumb->isVisible() || !thumb->getBoundingBox().containsPoint(Touch_Point)) continue;
        // Set before the call below, because the Click_Common_Action override reads it to choose
        // the picture.
        Picked_Item = n;
        Click_Common_Action(thumb, numbered("BV_Item_Use_%d.png", n), Touch_Point);
        Stop_Vocal();
        // Only the sauce bottle leaves the counter; of the others a copy is dragged.
        if (n != kSauce) thumb->setVisible(true);
        // A wrong pick gets no preview. Once the burger is done Current_Ingredient is 0, which no
        // n equals, so a null slot is never passed on.
        if (n == Current_Ingredient()) Preview_Slot(Current_Slot());
        return;
    }
}

void Burger_View::Click_Common_Action(Sprite* tapped, const std::string& picture, Vec2 position) {
    Activity_Frame::Click_Common_Action(tapped, Picked_Item == kSauce ? Carried_Picture(kSauce) : picture, position);
}

void Burger_View::Preview_Slot(Sprite* slot) {
    slot->setVisible(true);
    slot->setColor(kPreviewDark);
    slot->runAction(RepeatForever::create(
        Sequence::create({TintTo::create(0.15, kPreviewDark.r, kPreviewDark.g, kPreviewDark.b),
                          TintTo::create(0.15, kPreviewLight.r, kPreviewLight.g, kPreviewLight.b)})));
}

void Burger_View::Clear_Slot_Tint(Sprite* slot) {
    // Stopping comes first, or the endless tint would paint over the white. It ends every action
    // on the slot, so callers start their own animation afterwards.
    slot->stopAllActions();
    slot->setColor(Color3B::white());
}

void Burger_View::Touch_Moved(Touch* touch) {
    Activity_Frame::Touch_Moved(touch);
    if (Tool_Active) Burger_Set();
}

// A centre at (277, 210) gives the square from (262, 195) to (292, 225), so two squares overlap
// when their centres are less than 30 apart on both axes. The node's own size and scale play no
// part.
Rect Burger_View::Centre_Square(const Node* node) const {
    const Rect box = node->getBoundingBox();
    Vec2 centre{box.midX(), box.midY()};
    if (node->getParent() != this) centre = convertToNodeSpace(node->getParent()->convertToWorldSpace(centre));
    return Rect(centre.x - kSquare / 2, centre.y - kSquare / 2, kSquare, kSquare);
}

void Burger_View::Burger_Set() {
    Sprite* slot = Current_Slot();
    if (!slot) return;
    const bool touching = Centre_Square(Tool_Sprite).intersectsRect(Centre_Square(slot));
    if (!touching || Picked_Item != Current_Ingredient()) return;
    if (Picked_Item == kSauce) {
        Catch_Up_Action();
        return;
    }

    Reset_Began();
    Tool_Sprite->setVisible(false);
    Clear_Slot_Tint(slot);
    slot->setVisible(true);
    play("Put_Item.mp3");
    slot->runAction(
        scaleSteps({{0.48f, 0.6f}, {0.6f, 0.48f}, {0.6f, 0.6f}, {0.66f, 0.54f}, {0.54f, 0.6f}, {0.6f, 0.6f}}));
    const Vec2 filled = slot->getPosition();
    scheduleOnce([this, filled](float) { Tool_Done_Particle(filled); }, 0.2f, kParticleKey);

    ++Burger_Step;
    // Drops an instruction still waiting, so that only the new step's clip is spoken.
    unschedule(kVocalKey);
    scheduleOnce([this](float) { VOCAL_CALL(); }, 1.0f, kVocalKey);
    if (Burger_Step == kDone) scheduleOnce([this](float) { View_Done(); }, 2.0f, kViewDoneKey);
    else Indication_Call();
}

void Burger_View::Catch_Up_Action() {
    Sprite* slot = Current_Slot();
    if (!slot) return;
    Reset_Began();

    // The sauce spreads over the burger while the bottle pours.
    Clear_Slot_Tint(slot);
    slot->setVisible(true);
    // Without this the previewed slot would stand at full size through the half-second delay.
    // Growth ends 3.5 seconds in, just after the last pouring stroke at 3.4.
    slot->setScale(0);
    slot->runAction(Sequence::create({DelayTime::create(0.5), ScaleTo::create(3.0, Item_Scale)}));
    Frame_Animation_WO_SOUND(Sauce_Stream, 0.4f, 1, 2, "BV_Source_", 5, 0.12f);

    auto pour = Sequence::create({MoveBy::create(0.5, {100, -25}), MoveBy::create(0.5, {-100, 25})});
    // The bottle takes 0.4 seconds to get in place, 3 to pour and 0.4 to return, so the step
    // advances about 3.8 seconds after the drop. Sauce is step 8 in Burger_Order, so the callback
    // goes from 8 to 9 and needs no test for kDone; a sauce placed last would need one.
    Tool_Sprite->runAction(Sequence::create({
        MoveTo::create(0.2, {420, 420}),
        RotateBy::create(0.2, -120),
        CallFunc::create([] { play("NEW_CreamSFX.mp3"); }),
        Repeat::create(pour, 3),
        CallFunc::create([this] { Sauce_Stream->setVisible(false); }),
        RotateBy::create(0.2, 120),
        MoveTo::create(0.2, Item_Thumb[kSauce]->getPosition()),
        CallFunc::create([this, slot] {
            Item_Thumb[kSauce]->setVisible(true);
            Appriciation();
            Particle(this, slot->getPosition(), 0.1f, false, 2);
            // No instruction follows the sauce: the next step starts with the hint alone.
            ++Burger_Step;
            Indication_Call();
        }),
        Hide::create(),
    }));
}

// ------------------------------------------------------------------ release off target

void Burger_View::Tool_End() {
    Reset_Began();
    Tool_Sprite->stopAllActions();
    // After the last layer there is no slot preview to undo, but what is let go still flies
    // back: it must not hang over the finished burger on the end screen.
    if (Burger_Step != kDone && Picked_Item == Current_Ingredient()) {
        Sprite* slot = Current_Slot();
        Clear_Slot_Tint(slot);
        slot->setVisible(false);
    }

    play("Tool_Exit.mp3");
    Sprite* thumb = Item_Thumb[Picked_Item];
    Tool_Sprite->runAction(Sequence::create(
        {MoveTo::create(0.2, thumb->getPosition()), Hide::create(),
         CallFunc::create([this] { scheduleOnce([this](float) { Indication_Call(); }, 0.1f, "Indication_Call"); })}));
    // Matters for the sauce bottle, whose thumb is gone while it is dragged: it reappears as the
    // carried one arrives after 0.2 seconds. The other thumbs stayed visible.
    thumb->runAction(Sequence::create({DelayTime::create(0.2), Show::create()}));
}

// ------------------------------------------------------------------ the end

void Burger_View::View_Done_Effects() {
    // The burger travels with the plate.
    Plate->runAction(MoveTo::create(0.3, {568, 320}));
    // The plate travels by (288, 119) and this layer, from the origin, by (288, 115), so the stack
    // settles 4 lower on the plate. Slot 1 goes from (277, 210) to (565, 325).
    Burger_Layer->runAction(MoveTo::create(0.3, {288, 115}));
    play("Trash_Object.mp3");
}
