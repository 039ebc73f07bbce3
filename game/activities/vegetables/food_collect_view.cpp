/*
 * Runs a picking game in which a thought bubble shows one vegetable at a time and the child finds
 * its match on the shelves. Build_Content sets the scene up hidden or off screen, Enter_Effect
 * brings the mother, the trolley and the bar in, and Open_Thinking_Popup then shows the first
 * wish. A touch goes through Vegetable_At to Right_Pick or Wrong_Pick. A right pick fills the
 * trolley slot and the bar, then closes the bubble, which reopens with the next wish until none is
 * left. Target_Index ties these steps together: it selects the wish, the slot and the moment the
 * view ends.
 */
#include "game/activities/vegetables/food_collect_view.h"

#include <cstdio>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/ui/progress_actions.h"
#include "game/bridge/bridge_class.h"
#include "game/core/effects.h"
#include "game/core/scene_helpers.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "game/shell/setting_panel.h"

using namespace tb;

Setting_Panel* FCV_STN = nullptr;
Hand_Indication* FCV_Hand = nullptr;

namespace {
// Both timed openings use this key: the first one after the build, and the one that follows a pick
// made while the bubble is hidden.
constexpr const char* kOpenPopupKey = "Open_Thinking_Popup";
// Where the particle bursts over the trolley once it stands at its place.
const Vec2 kTrolleyParticleAt{440, 49};

// Runs while the base class is still being constructed, so it may use constants and the addresses
// of globals but no member of the view.
Frame_Setup vegetableSetup() {
    Frame_Setup setup;
    setup.Panel_Global = &FCV_STN;
    setup.Hand_Global = &FCV_Hand;
    setup.Direction = 1;
    setup.Overlay_Z_Order = 3;
    setup.Tap_Sound_File = "Food_Click.mp3";
    setup.Enter_Effect_Delay = 0.5f;
    return setup;
}

// A sprite that gets its picture later.
Sprite* emptySprite(Node* parent, Vec2 position, float scale) {
    Sprite* sprite = Sprite::create();
    sprite->setPosition(position);
    sprite->setScale(scale);
    parent->addChild(sprite, 0);
    return sprite;
}

// The squash and stretch of the bubble and of the bag, about the scale they rest at.
} // namespace

Food_Collect_View::Food_Collect_View() : Activity_Frame(vegetableSetup()) {}

// The file name doubles as the identity of a wish: kind 3 gives "FCV_Veg_3.png", which the
// bubble's picture also takes as its name for Touch_Began_Action to compare.
std::string Food_Collect_View::Clean_Picture(int kind) { return numbered("FCV_Veg_%d.png", kind); }
std::string Food_Collect_View::Dirty_Picture(int kind) { return numbered("FCV_Dirty_Veg_%d.png", kind); }

bool Food_Collect_View::Build_Content() {
    Bg_Sprite = createSprite(this, "FCV_BG.png", {568, 320}, 1, 1, 0);
    Build_Shelves();
    Build_Trolley_And_Mom();
    Build_Bubble_And_Bar();
    Build_End_Pictures();

    Pick_Streak = MotionStreak::create(1, 1, 15, {0, 165, 255}, "Motionstreak_img.png");
    addChild(Pick_Streak, 1);
    // The flying vegetable: centred and at its own scale, drawn over the end pictures, so the
    // tenth pick is still seen landing while the screen darkens.
    Tool_Sprite->setAnchorPoint({0.5f, 0.5f});
    Tool_Sprite->setScale(1);
    Tool_Sprite->setLocalZOrder(2);

    scheduleUpdate();
    // The walk in Enter_Effect lasts three seconds, so even when it starts half a second late the
    // mother and trolley stand still before the first wish appears.
    scheduleOnce([this](float) { Open_Thinking_Popup(); }, 4.0f, kOpenPopupKey);
    return true;
}

void Food_Collect_View::Build_Trolley_And_Mom() {
    // Starts off to the left; the 500 points moved in Enter_Effect bring its bottom centre from x
    // -60 to 440, the x of kTrolleyParticleAt.
    Trolley_Back =
        createSprite(this, numbered("TS_Trolly_Back_%d.png", Trolly_No), {-60, -135}, Item_Scale, Item_Scale, 0);
    Trolley_Back->setAnchorPoint({0.5f, 0});
    Trolley_Back->setVisible(false);
    for (int k = 1; k <= kSlots; ++k) {
        // Every slot waits at the same point above the basket, in the trolley's own space, and so
        // travels with it. Wish k uses slot k, so Target_Count must not exceed kSlots.
        Trolley_Slot[k] = emptySprite(Trolley_Back, {261, 395}, Item_Scale);
        Trolley_Slot[k]->setVisible(false);
    }
    // After the slots, so the basket's front grid covers the vegetables in it.
    const Size trolley = Trolley_Back->getContentSize();
    Trolley_Up = createSprite(Trolley_Back, numbered("TS_Trolly_Up_%d.png", Trolly_No),
                              {trolley.width / 2, trolley.height / 2}, 1, 1, 0);

    Mom_Skeleton = SkeletonNode::create("Side_Mom", 1);
    Mom_Skeleton->setPosition(-320, -50);
    Mom_Skeleton->setScale(0.15f);
    Mom_Skeleton->setVisible(false);
    Mom_Skeleton->setAnimation(0, "Walking_2", true);
    addChild(Mom_Skeleton, 0);
}

void Food_Collect_View::Build_Bubble_And_Bar() {
    // The vertical scale of 0 keeps the bubble flat, and so unseen, until it is opened. With its
    // anchor on the bottom edge it then grows upwards, and the vegetable inside, being a child,
    // stretches with it.
    Thinking_Popup = createSprite(this, "FCV_Thinking_Popup.png", {240, 285}, Item_Scale, 0, 0);
    Thinking_Popup->setAnchorPoint({0.9f, 0});
    Popup_Veg = emptySprite(Thinking_Popup, {152, 181}, Item_Scale);

    // Parked 1000 points left of its resting x, which is 30 - Max_Gap_WIDTH; the slide in
    // Enter_Effect covers exactly that distance.
    Progress_Back =
        createSprite(this, "FCV_ProgressBack.png", {30 - Max_Gap_WIDTH - 1000, 230}, Item_Scale, Item_Scale, 0);
    Progress_Back->setVisible(false);
    Progress_Bar = ProgressTimer::create(Sprite::create("FCV_ProgressUp.png"));
    const Size back = Progress_Back->getContentSize();
    Progress_Bar->setPosition(back.width / 2, back.height / 2);
    // Fills from the bottom up.
    Progress_Bar->setBarChangeRate({0, 1});
    Progress_Bar->setMidpoint({1, 0});
    Progress_Bar->setPercentage(0);
    Progress_Back->addChild(Progress_Bar);
}

void Food_Collect_View::Build_End_Pictures() { Build_End_Look(2, 1, "CC_Veg_Bag.png"); }

// ------------------------------------------------------------------ the mother's wish

void Food_Collect_View::Enter_Effect() {
    play("FCV_Start_Vocal.mp3");
    Progress_Back->runAction(Sequence::create({DelayTime::create(3), CallFunc::create([] { play("PanelIn.mp3"); }),
                                               Show::create(), MoveBy::create(1, {1000, 0})}));
    Walk_Sound_Id = Audio::get().playEffect("Character_Walk.mp3");
    Trolley_Back->setVisible(true);
    Trolley_Back->runAction(MoveBy::create(3, {500, 0}));
    Mom_Skeleton->setVisible(true);
    // Same distance and time as the trolley, so the 260 points between them stay constant: she
    // goes from x -320 to 180 while it goes from -60 to 440.
    Mom_Skeleton->runAction(Sequence::create({MoveBy::create(3, {500, 0}), CallFunc::create([this] {
                                                  Audio::get().stopEffect(Walk_Sound_Id);
                                                  Mom_Skeleton->setAnimation(0, "Trolley_Idle", true);
                                              })}));
}

void Food_Collect_View::Open_Thinking_Popup() {
    // Close_Thinking_Popup asks for a reopening even after the last pick. With ten wishes the
    // index is then 11, and the bubble stays closed.
    if (Target_Index > Target_Count) return;
    play("PanelIn.mp3");
    // The bubble pops up, wobbles, rests two seconds, and from then on hides for 6 s and comes
    // back wobbling for 1.5 s until the wish is granted.
    const float s = Item_Scale;
    auto comeBack = Sequence::create(
        {Hide::create(), DelayTime::create(6), Show::create(), Jelly_Steps(s, s), DelayTime::create(1.5)});
    Thinking_Popup->runAction(
        Sequence::create({Show::create(), EaseBackOut::create(ScaleTo::create(0.2, s)), Jelly_Steps(s, s),
                          DelayTime::create(2), Repeat::create(comeBack, kForever)}));
    // Target_Count itself is a valid index here, so Popup_Order must have an entry for it.
    const std::string wanted = Clean_Picture(Popup_Order[Target_Index]);
    Popup_Veg->setTexture(wanted);
    Popup_Veg->setName(wanted);
}

void Food_Collect_View::Close_Thinking_Popup() {
    // The hide-and-return cycle repeats without end and would go on switching the visibility
    // during the close.
    Thinking_Popup->stopAllActions();
    if (Thinking_Popup->isVisible()) {
        play("Tool_Exit.mp3");
        // A wobble may have been cut off halfway, so the shrinking starts from the resting scale.
        Thinking_Popup->setScale(Item_Scale);
        Thinking_Popup->runAction(
            Sequence::create({EaseBackIn::create(ScaleTo::create(0.2, Item_Scale, 0)), DelayTime::create(0.3),
                              CallFunc::create([this] { Open_Thinking_Popup(); })}));
    } else {
        // Caught in its pause: the next wish comes sooner than a full close would bring it.
        Thinking_Popup->setScaleY(0);
        scheduleOnce([this](float) { Open_Thinking_Popup(); }, 0.5f, kOpenPopupKey);
    }
}

// ------------------------------------------------------------------ picking

Sprite* Food_Collect_View::Vegetable_At(int row, Vec2 layerPoint) const {
    // Bounding boxes are in the row's space, so the touch is converted through world space first.
    // A vegetable still moving from a wrong pick is passed over, and so is one hidden by a right
    // pick, which keeps it from being picked twice.
    const Vec2 point = Shelf_Layer[row]->convertToNodeSpace(convertToWorldSpace(layerPoint));
    for (Sprite* vegetable : Veg_Sprite[row])
        if (vegetable->getBoundingBox().containsPoint(point) && vegetable->getNumberOfRunningActions() == 0 &&
            vegetable->isVisible())
            return vegetable;
    return nullptr;
}

void Food_Collect_View::Touch_Began_Action() {
    for (int row = 1; row <= kRows; ++row) {
        Sprite* vegetable = Vegetable_At(row, Touch_Point);
        if (!vegetable) continue;
        BridgeClass::Vibrate(kVibrateMs);
        // The names hold the pictures, so a dirty one of the wanted kind never matches.
        if (vegetable->getName() == Popup_Veg->getName()) Right_Pick(vegetable);
        else Wrong_Pick(vegetable);
    }
}

void Food_Collect_View::Right_Pick(Sprite* vegetable) {
    // Kept because Target_Index moves on before this method ends, while slot and end check belong
    // to the present wish.
    const int k = Target_Index;
    play("Sparkle.mp3");
    play("Tool_Exit.mp3");
    vegetable->setVisible(false);

    Sprite* slot = Trolley_Slot[k];
    // The slot lives in the scaled trolley and the flying copy in the view, so the landing point
    // must be converted.
    const Vec2 target = convertToNodeSpace(slot->getParent()->convertToWorldSpace(slot->getPosition()));
    Tool_Sprite->setTexture(vegetable->getPictureName());
    Tool_Sprite->setScale(0.5f);
    Tool_Sprite->setPosition(Touch_Point);
    Tool_Sprite->setVisible(true);
    Tool_Sprite->runAction(Sequence::create(
        {Spawn::create({JumpTo::create(0.6, target, 50, 1), RotateBy::create(0.6, 360), ScaleTo::create(0.6, 0.3f)}),
         Hide::create()}));

    Pick_Streak->startAt(Touch_Point);
    // Repeats the copy's jump with the same time, height and target so that the trail stays on it,
    // then sinks briefly with the slot's drop.
    Pick_Streak->runAction(Sequence::create({JumpTo::create(0.6, target, 50, 1), MoveBy::create(0.2, {0, -50})}));

    // The flying copy lands where the slot waits, and the slot drops it into the basket.
    slot->setTexture(vegetable->getPictureName());
    // At 0.6 s the copy hides and the slot shows in its place, so the two look like one vegetable.
    // The drop ends at 0.8 s, just when the trolley begins its dip.
    slot->runAction(Sequence::create({DelayTime::create(0.6), CallFunc::create([this] {
                                          play("Tool_Exit.mp3");
                                          Tool_Done_Particle(kTrolleyParticleAt);
                                      }),
                                      Show::create(), MoveBy::create(0.2, {0, -150})}));
    Trolley_Back->runAction(Sequence::create({DelayTime::create(0.8), JumpBy::create(0.1, {0, 0}, -20, 1)}));
    // Each wish is worth an equal share; with ten wishes a pick adds 10 points.
    Progress_Bar->runAction(ProgressTo::create(0.5, Progress_Bar->getPercentage() + 100.0f / Target_Count));

    if (k == Target_Count) View_Done();
    // Must be raised before the bubble reopens, since Open_Thinking_Popup reads the next wish from
    // it.
    ++Target_Index;
    Close_Thinking_Popup();
}

void Food_Collect_View::Wrong_Pick(Sprite* vegetable) {
    Tap_Sound();
    Jelly_effect(vegetable, 0, 1);
    // A jump with no offset lands where it began, so the vegetable keeps its place on the shelf.
    // While it runs, Vegetable_At ignores this vegetable.
    vegetable->runAction(JumpBy::create(0.2, {0, 0}, 50, 1));
}

void Food_Collect_View::Tool_Done_Particle(Vec2 position) {
    Appriciation();
    Particle_Use(this, "FCV_Trolly_Particle.plist", 0.1f, position, 3, 1);
    play(numbered("Cat_Expression_meow%d.mp3", Random::get().uniformInt(1, 4)));
}

// ------------------------------------------------------------------ the end

void Food_Collect_View::View_Done_Effects() { play("FCV_End_Vocal.mp3"); }
