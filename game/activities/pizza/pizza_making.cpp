/*
 * Builds the pizza shop's scene and gives the hints and voices that go with its drags.
 * Build_Content sets up the oven, the counter and the box, with later props created hidden and
 * only shown when their step comes. Pizza_Step and Topping_Step are the shared state: the drop
 * methods advance them, and Indication_Call and Vocal_Call read them to choose the hand's path and
 * the sound file. Both must therefore be up to date before a hint is asked for.
 */
#include "game/activities/pizza/pizza_making.h"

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

Setting_Panel* PM_STN = nullptr;
Hand_Indication* PM_Hand = nullptr;

namespace {
const char* const kPizzaVocalKey = "Vocal_Call";
// One Jelly_effect pass: six steps of 0.1 s.
constexpr float kJellySeconds = 0.6f;

Frame_Setup pizzaSetup() {
    Frame_Setup setup;
    setup.Panel_Global = &PM_STN;
    setup.Hand_Global = &PM_Hand;
    setup.Direction = 1;
    setup.Overlay_Z_Order = 5;
    // The dough comes in as soon as the scene runs.
    setup.Enter_Effect_Delay = 0;
    // Tool_End's own actions bring the hint back here, so that the hand returns when the dragged
    // thing is home again.
    setup.Hint_After_Let_Go = false;
    return setup;
}

Sprite* hiddenSprite(Node* parent, const std::string& file, Vec2 position, float scale, int zOrder) {
    Sprite* sprite = createSprite(parent, file, position, scale, scale, zOrder);
    sprite->setVisible(false);
    return sprite;
}
} // namespace

Pizza_Making::Pizza_Making() : Activity_Frame(pizzaSetup()) {}

bool Pizza_Making::Build_Content() {
    Build_Oven();
    Build_Counter();
    Build_End_Pictures();
    // Above the box, so the baked pizza is seen going into it.
    Tool_Sprite->setLocalZOrder(3);
    return true;
}

// The oven's inside is drawn first; the kitchen picture in front leaves its mouth open.
void Pizza_Making::Build_Oven() {
    // The pictures share z-order 0, so the order of creation decides what covers what. Oven_Pizza
    // has to come after the net and before PM_BG.png, or it would not show inside the mouth.
    Pizza_Bg_Back = createSprite(this, "PM_BG_Back.png", {568, 320}, 1, 1, 0);
    Oven_Fire = createSprite(this, "PM_Fire_Anim_1.png", {245, 371}, 1, 1, 0);
    Frame_Animation_WO_SOUND(Oven_Fire, 1.0f, 1, 4, "PM_Fire_Anim_", kForever, 0.15f);
    Oven_Net = createSprite(this, "PM_Net.png", {568, 320}, 1, 1, 0);
    Oven_Pizza = hiddenSprite(this, "PM_Base_Pizza_Move.png", {242, 381}, 0.5f, 0);

    Oven_Smoke = ParticleSystem::create("PM_Smoke_Pizza.plist");
    Oven_Smoke->setPosition(237, 439);
    Oven_Smoke->setScale(0.5f);
    // Kept from smoking until Drop_In_Oven restarts it, once the pizza lies inside.
    Oven_Smoke->stopSystem();
    addChild(Oven_Smoke);

    Pizza_Bg = createSprite(this, "PM_BG.png", {568, 320}, 1, 1, 0);
    Lamp_Particle = ParticleSystem::create("BV_Lamp_Particle.plist");
    Lamp_Particle->setPosition(904, 573);
    addChild(Lamp_Particle);
}

void Pizza_Making::Build_Counter() {
    Spatula = createSprite(this, "PM_Spatula.png", Spatula_Home, Item_Scale, Item_Scale, 0);
    // A child of the spatula, placed in the spatula's own coordinates, so it follows every drag
    // without further code. Tests against the layer have to convert it first.
    Spatula_Pizza = hiddenSprite(Spatula, "PM_Base_Pizza_Move.png", {219, 474}, 1, 0);
    Plate = createSprite(this, "PM_Plate.png", Plate_Point, Item_Scale, Item_Scale, 0);
    Base_Pizza = hiddenSprite(this, "PM_Base_Pizza.png", Plate_Point, Item_Scale, 2);

    static constexpr Vec2 thumbAt[kToppings + 1] = {{},        {770, 277}, {916, 277}, {1060, 272},
                                                    {968, 75}, {876, 173}, {1035, 171}};
    const Size dough = Base_Pizza->getContentSize();
    // The number k names the files and is also the place in the fixed order, since Topping_Step
    // counts through the same numbers. Entry 0 stays unused. The toppings are children of the
    // dough and centred on it, so they travel with it to the spatula.
    for (int k = 1; k <= kToppings; ++k) {
        Topping_Thumb[k] =
            createSprite(this, "PM_Panel_Thumb_" + std::to_string(k) + ".png", thumbAt[k], Item_Scale, Item_Scale, 0);
        Topping[k] =
            hiddenSprite(Base_Pizza, "PM_Use_" + std::to_string(k) + ".png", {dough.width / 2, dough.height / 2}, 1, 0);
    }
}

void Pizza_Making::Build_End_Pictures() {
    Build_End_Look(0, Item_Scale);
    // Waits 500 units left of its place until the pizza is ready for it.
    Pizza_Box = hiddenSprite(this, "PM_Open_Pizza_Box.png", Box_Ready_Point - Vec2{500, 0}, Item_Scale, 3);
    // A child of the box, so it slides and moves with it; it stays hidden until the pizza is
    // dropped in.
    Box_Pizza = hiddenSprite(Pizza_Box, "PM_Backed_Pizza.png", {271, 165}, 0.8f, 0);
}

// ------------------------------------------------------------------ hints and voices

void Pizza_Making::Enter_Effect() {
    Base_Pizza->setVisible(true);
    Jelly_effect(Base_Pizza, 0, 1);
    // Voice and hint wait 0.6 seconds, until the dough's wobble is over.
    Base_Pizza->runAction(Sequence::create({DelayTime::create(kJellySeconds), CallFunc::create([this] {
                                                Vocal_Id = Audio::get().playEffect("BV_Vocal_5.mp3");
                                                Indication_Call();
                                            })}));
}

// Hides the hand before choosing a path, so step 7 simply leaves it hidden. The fixed points lie
// inside the drop areas: (168, 168) on the blade, (246, 417) in the oven mouth and (165, 159) in
// the open box. Step 1 indexes by Topping_Step, which must still be 1 to 6.
void Pizza_Making::Indication_Call() {
    Hand()->HideHand();
    Vec2 from, to;
    float delay = 0;
    switch (Pizza_Step) {
    case 1:
        from = Topping_Thumb[Topping_Step]->getPosition();
        to = Base_Pizza->getPosition();
        break;
    case 2:
        from = Base_Pizza->getPosition();
        to = {168, 168};
        break;
    case 3:
        from = {168, 168};
        to = {246, 417};
        break;
    case 4:
        from = {246, 417};
        to = {168, 168};
        delay = 0.1f;
        break;
    case 5:
        from = {168, 168};
        // The dough is hidden during this step, but Drop_On_Spatula has put it back at
        // Plate_Point, so its position is that of the plate.
        to = Base_Pizza->getPosition();
        break;
    case 6:
        from = Base_Pizza->getPosition();
        to = {165, 159};
        // The box is still on its way in.
        delay = 5.0f;
        break;
    default: return;
    }
    Hand()->OneWayMove(from, to, 45, delay, 0.45f, kForever);
}

// The file name is built from the counters at the moment of playing: step 1 with topping 3 gives
// PM_Vocal_1_3.mp3, step 4 gives PM_Vocal_4.mp3. The previous voice is stopped first, so two
// instructions don't overlap.
void Pizza_Making::Vocal_Call() {
    Audio& audio = Audio::get();
    audio.stopEffect(Vocal_Id);
    const std::string voice = Pizza_Step == 1 ? "PM_Vocal_1_" + std::to_string(Topping_Step) + ".mp3"
                                              : "PM_Vocal_" + std::to_string(Pizza_Step) + ".mp3";
    // Kept, so that picking something up cuts the instruction short.
    Vocal_Id = audio.playEffect(voice);
}

// The step is read when the delay ends, not when this is called. The key lets Cancel_Vocal drop a
// voice that is still waiting.
void Pizza_Making::Vocal_After(float seconds) {
    scheduleOnce([this](float) { Vocal_Call(); }, seconds, kPizzaVocalKey);
}

// Both halves are needed: one drops the voice that is still waiting, the other silences the one
// already playing.
void Pizza_Making::Cancel_Vocal() {
    unschedule(kPizzaVocalKey);
    Audio::get().stopEffect(Vocal_Id);
}

// ------------------------------------------------------------------ frame members

void Pizza_Making::Tap_Sound() {
    Activity_Frame::Tap_Sound();
    Cancel_Vocal();
}

// The anchor set here shifts the drop tests as well, because they measure the picture's centre.
// That centre lies 0.2 of the height above the finger: 40 units for a picture 200 units high.
void Pizza_Making::Click_Common_Action(Sprite* tapped, const std::string& picture, Vec2 position) {
    Cancel_Vocal();
    Activity_Frame::Click_Common_Action(tapped, picture, position);
    // Held a little below its middle, so the finger does not hide what is carried.
    Tool_Sprite->setAnchorPoint({0.5f, 0.3f});
}

void Pizza_Making::Stop_Tool_Effects() { Pizza_Bg->stopAllActions(); }

void Pizza_Making::Tool_Done_Particle(Vec2 position) {
    Appriciation();
    Particle(this, position, 0.5f, false, 5);
}

// The pizza's position is relative to the spatula; the spatula's transform turns it into layer
// coordinates, in which the drop areas are given.
Vec2 Pizza_Making::Spatula_Pizza_Position() const {
    return Spatula->nodeToParentTransform().apply(Spatula_Pizza->getPosition());
}

Rect Pizza_Making::Spatula_Pizza_Rect() const {
    const Vec2 centre = Spatula_Pizza_Position();
    const Size size = Spatula_Pizza->getContentSize();
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

// ------------------------------------------------------------------ the end

void Pizza_Making::View_Done_Effects() {
    // The box is already closed and empty-looking by now: Drop_In_Box hides the pizza after 2
    // seconds and asks for the end after 6.
    Pizza_Box->runAction(MoveTo::create(0.3, {568, 365}));
    Audio::get().playEffect("Trash_Object.mp3");
}
