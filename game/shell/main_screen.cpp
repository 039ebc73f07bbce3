/*
 * Builds the title scene, plays its entrance and answers taps on it. init creates the overlay
 * panel before the pictures, because the privacy button is placed from the panel's settings button
 * through MS_STN. Touches go through Touch_Began to one action method per target, and a target
 * that is still animating ignores further taps; the play button uses its tag for this instead.
 * Play leaves for the hub scene, while the privacy page opens only through the panel's
 * Ask_Grown_Up.
 */
#include "game/shell/main_screen.h"

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/url_opener.h"
#include "engine/event/event_dispatcher.h"
#include "engine/io/key_value_store.h"
#include "engine/scene/director.h"
#include "game/bridge/bridge_class.h"
#include "game/core/effects.h"
#include "game/core/scene_helpers.h"
#include "game/core/scene_of.h"
#include "game/core/screen_metrics.h"
#include "game/core/settings_keys.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/shell/scene_links.h"
#include "game/shell/setting_panel.h"
#include "game/shell/shell_settings.h"

using namespace tb;

Setting_Panel* MS_STN = nullptr;

namespace {

// A node at scale 0 covers nothing, not even the point it stands on.
bool hit(const Node* node, Vec2 point) {
    // The box is in the coordinates of the node's parent, so the point must be too. The nodes
    // tested here are direct children of the scene, which is the space Touch_Point is converted
    // to.
    const Rect box = node->getBoundingBox();
    return !box.empty() && box.containsPoint(point);
}

std::string doorPicture(int n) { return "MS_Door_" + std::to_string(n) + ".png"; }
} // namespace

Scene* MainScreen::createScene() { return Scene_Of<MainScreen>(); }

void MainScreen::onEnter() {
    Layer::onEnter();
    Panel_Shown.Show();
}

bool MainScreen::init() {
    Audio::get().stopAllEffects();
    // Both globals must be set before the panel is created: its init copies Selected_Level, hides
    // the home and level buttons for the title, and lays out its row from Direction (2 runs left
    // from the top-right corner).
    Selected_Level = views::kTitle;
    Direction = 2;

    Setting_Panel* panel = Setting_Panel::create();
    addChild(panel, 3);
    // Must come before Create_Members and the scaling below, which both use MS_STN.
    Panel_Shown.Bind(&MS_STN, panel);

    Audio& audio = Audio::get();
    // The panel has already started this tune. With music on it is started afresh at the set
    // volume; with music off it is left running and only the volume is set.
    if (KeyValueStore::get().getBool(settings::kMusicOn)) {
        audio.stopBackgroundMusic();
        audio.playBackgroundMusic("MainScreen_Music.mp3", true);
        audio.setBackgroundMusicVolume(settings::musicVolume(true));
    } else {
        audio.setBackgroundMusicVolume(settings::musicVolume(false));
    }

    Create_Members();

    auto touches = TouchListener::create();
    touches->onTouchBegan = [this](Touch* touch, Event*) { return Touch_Began(touch); };
    touches->onTouchMoved = [this](Touch* touch, Event*) { Touch_Point = convertToNodeSpace(touch->getLocation()); };
    touches->onTouchEnded = [this](Touch* touch, Event*) { Touch_Point = convertToNodeSpace(touch->getLocation()); };
    EventDispatcher::get().addListener(touches, this);

    setScale(Max_ScaleX, Max_ScaleY);
    // The panel scales its own layer by the same factors, so as a child of this scaled scene it
    // would be stretched twice. With a factor of 1.25 the product is 1.25 * 0.8 * 1.25 = 1.25.
    MS_STN->setScale(1 / Max_ScaleX, 1 / Max_ScaleY);

    scheduleOnce([this](float) { Entrance(); }, kEntranceDelay, "Entrance");
    Touch_Duration(kInputOffAtBuild);
    return true;
}

void MainScreen::Create_Members() {
    const float gapH = Max_Gap_HEIGHT;

    Title_Back_Bg = createSprite(this, "MS_Back_BG.png", {568, 320}, 1, 1, 0);
    Title_Bg = createSprite(this, "MS_BG.png", {568, 320}, 1, 1, 0);

    Door_1 = createSprite(this, doorPicture(1), {836.25f, 391.68f}, 1, 1, 0);
    Pot_1 = createSprite(this, "LS_Pot.png", {643.79f, 279.04f}, Item_Scale, Item_Scale, 1);
    // With the anchor at the bottom middle, the position is where the pot stands.
    Pot_1->setAnchorPoint({0.5f, 0});
    Door_2 = createSprite(this, doorPicture(2), {995.49f, 360.11f}, 1, 1, 0);
    Pot_2 = createSprite(this, "LS_Pot.png", {1119.82f, 129.71f}, Item_Scale, Item_Scale, 1);
    Pot_2->setAnchorPoint({0.5f, 0});

    Mom_Skeleton = SkeletonNode::create("Side_Mom", 0.15f);
    Mom_Skeleton->setPosition(-400, 191);
    Mom_Skeleton->setAnimation(0, "Walking", true);
    addChild(Mom_Skeleton, 2);
    Baby_Skeleton = SkeletonNode::create("Side_Baby", 0.15f);
    Baby_Skeleton->setPosition(-300, 200);
    Baby_Skeleton->setAnimation(0, "Walking", true);
    addChild(Baby_Skeleton, 2);

    // The title hangs on the mall's front like the pots stand at it: the mother and the baby walk
    // past in front of it. Their way in runs under the ribbon and the basket, so on the walkers'
    // own z-order the logo (made after them) would cover their faces as they go by.
    Title_Logo = createSprite(this, "MS_Title.png", {377, 963 + gapH}, Item_Scale, Item_Scale, 1);
    Title_Logo->setVisible(false);

    Title_Basket = createSprite(Title_Logo, "MS_Title_Basket.png", {648, 148}, 1, 1, 0);
    // Hung by the middle of its top edge, so the rotation swings it like a pendulum.
    Title_Basket->setAnchorPoint({0.5f, 1});
    Title_Basket->runAction(RepeatForever::create(Sequence::create({RotateTo::create(1, 5), RotateTo::create(1, -5)})));

    // The negative x scale mirrors the picture.
    Scanner_Light = createSprite(Title_Logo, "CC_Scanner_Light.png", {310, 195}, -0.85f, 0.85f, 0);
    Scanner_Light->setRotation(-40);
    Scanner_Light->setVisible(false);
    Scanner_Light->runAction(RepeatForever::create(Sequence::create({Blink::create(1, 5), DelayTime::create(2)})));

    Play_Button = createSprite(this, "MS_Play.png", {998.05f, 124.59f}, 0, 0, 1);
    // Tag -1 means the button can still be pressed. Running actions cannot tell this, since the
    // breathing loop does not end.
    Play_Button->setTag(-1);

    Play_Particle = ParticleSystem::create("PlayParticle.plist");
    // Kept still until Play_Action resets it.
    Play_Particle->stopSystem();
    Play_Particle->setPosition(Play_Button->getPosition());
    addChild(Play_Particle, 1);

    // Under the panel's settings button; the panel's layer and this scene share coordinates.
    Privacy_Button =
        createSprite(this, "BT_privacy_policy.png", MS_STN->Setting_Button->getPosition() + Vec2{0, -100}, 0, 0, 1);
}

// Times from here: the logo drops during the first second, the play button grows from 1.5 s, the
// privacy button from 1.98 s, and the walkers arrive at 5 s.
void MainScreen::Entrance() {
    BridgeClass::Show_Overlay_Ad();
    play("PanelIn.mp3");
    play("Title_Text.mp3");

    // A wobble takes 2.5 s, so one idle loop is 1 + 1 + 1 + 3 * 2.5 = 10.5 s.
    auto wobble = Sequence::create({RotateTo::create(1, -6), RotateTo::create(1, 6), RotateTo::create(0.5, 0)});
    auto idleLoop = Sequence::create(
        {DelayTime::create(1), JumpBy::create(1, {0, 0}, 50, 2), DelayTime::create(1), Repeat::create(wobble, 3)});
    Title_Logo->setVisible(true);
    // The drop of 500 brings the logo from 963 to 463, plus the height gap. The endless repeat has
    // to be the last step, as nothing after it would be reached.
    Title_Logo->runAction(
        Sequence::create({EaseBackOut::create(MoveBy::create(1, {0, -500})), Repeat::create(idleLoop, kForever)}));

    // The last step returns to 0.6 by 0.6, the scale the button grew to, so the loop has no
    // visible seam.
    auto breath = Sequence::create({ScaleTo::create(0.25, 0.6f, 0.48f), ScaleTo::create(0.25, 0.6f, 0.6f),
                                    ScaleTo::create(0.25, 0.66f, 0.54f), ScaleTo::create(0.25, 0.54f, 0.6f),
                                    ScaleTo::create(0.25, 0.6f, 0.6f)});
    Play_Button->runAction(
        Sequence::create({DelayTime::create(1.5), CallFunc::create([] { play("Button_Scale.mp3"); }),
                          EaseBackOut::create(ScaleTo::create(0.5, 0.6f)), Repeat::create(breath, kForever)}));

    Privacy_Button->runAction(
        Sequence::create({DelayTime::create(1.98), CallFunc::create([] { play("Button_Scale.mp3"); }),
                          EaseBackOut::create(ScaleTo::create(0.5, Item_Scale + 0.15f))}));

    // The sound loops, so its id is kept for Walk_In to stop this one effect and no other.
    Walk_Sound_Id = Audio::get().playEffect("Character_Walk.mp3", true);
    Walk_In(Mom_Skeleton);
    Walk_In(Baby_Skeleton);
}

void MainScreen::Walk_In(SkeletonNode* walker) {
    // The move is relative: the mother goes from (-400, 191) to (600, 71) and the baby from (-300,
    // 200) to (700, 80). Both arrive after 5 s and both stop the shared walking sound; the second
    // stop finds it already ended.
    walker->runAction(Sequence::create({MoveBy::create(5, {1000, -120}), CallFunc::create([this, walker] {
                                            Audio::get().stopEffect(Walk_Sound_Id);
                                            walker->setAnimation(0, "Idle", true);
                                        })}));
}

bool MainScreen::Touch_Began(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    // While a popup is up the touch is claimed but the scene under it does nothing.
    if (PopupOpen) return true;

    if (hit(Play_Button, Touch_Point) && Play_Button->getTag() == -1) Play_Action();
    else if (hit(Privacy_Button, Touch_Point) && idle(Privacy_Button)) Privacy_Action();

    // The plants and the doors answer whatever the buttons did.
    if (hit(Pot_1, Touch_Point) && idle(Pot_1)) Pot_Action(Pot_1);
    else if (hit(Pot_2, Touch_Point) && idle(Pot_2)) Pot_Action(Pot_2);

    // Either door moves both. They start and end together, so the test holds until both are back
    // in place.
    if ((hit(Door_1, Touch_Point) && idle(Door_1)) || (hit(Door_2, Touch_Point) && idle(Door_2))) Door_Action();
    return true;
}

void MainScreen::Play_Action() {
    // Cuts the walking loop and any other effect; it has to come before the sparkle, which it
    // would silence too.
    Audio::get().stopAllEffects();
    Play_Button->setTag(1);
    play("Sparkle.mp3");
    Play_Particle->resetSystem();
    EventDispatcher::get().setEnabled(false);
    MS_STN->Icon_Hide();
    // Stops the breathing at whatever scale it had reached; the next line sets a known scale for
    // the press to start from.
    Play_Button->stopAllActions();
    Play_Button->setScale(Item_Scale);
    // Input stays off: the hub builds its own listeners and switches input back on.
    Play_Button->runAction(Sequence::create(
        {ScaleTo::create(0.15, Item_Scale - 0.1f), ScaleTo::create(0.15, Item_Scale), DelayTime::create(2),
         CallFunc::create([] { Director::get().replaceScene(Create_Hub_Scene(), 1.0f); }), DelayTime::create(1)}));
}

void MainScreen::Privacy_Action() {
    play("Button_Press.mp3");
    // Covers the 0.3 s press and the start of the gate, so a second tap cannot get in between.
    Touch_Duration(1.0f);
    Privacy_Button->runAction(Sequence::create(
        {ScaleTo::create(0.15, Item_Scale + 0.05f), ScaleTo::create(0.15, Item_Scale + 0.15f), CallFunc::create([] {
             // Runs only once the grown-up check has passed, or at once when that check is
             // switched off in the settings. The address is read at that moment, with the built-in
             // default as fallback.
             MS_STN->Ask_Grown_Up([] {
                 const std::string url = KeyValueStore::get().getString(shell_settings::kPrivacyPolicyUrlKey,
                                                                        shell_settings::kPrivacyPolicyUrlDefault);
                 UrlOpener::get().open(url);
             });
         })}));
}

void MainScreen::Pot_Action(Sprite* pot) {
    // A bare delay used as a lock: the pot is not idle until it ends, so taps in that time are
    // ignored.
    pot->runAction(DelayTime::create(kPotRest));
    play("Tap_Leaf_SFX.mp3");
    Particle_Use(this, "LS_Leaf_Particle.plist", 0, pot->getPosition(), 1, 0);
}

void MainScreen::Door_Action() {
    play("Door_Slider.mp3");
    // Each door moves back by the exact opposite of its first offset, 7 s in all. A second run
    // started midway would add its offsets to these, which is why Touch_Began waits for idle
    // doors.
    Door_1->runAction(
        Sequence::create({MoveBy::create(2, {-120, 20}), DelayTime::create(3), MoveBy::create(2, {120, -20})}));
    Door_2->runAction(
        Sequence::create({MoveBy::create(2, {120, -30}), DelayTime::create(3), MoveBy::create(2, {-120, 30})}));
}

// Switches the whole dispatcher off, the panel's input included. Any earlier timer is dropped
// first, or it could turn input back on before the new time is over.
void MainScreen::Touch_Duration(float seconds) {
    unschedule(kTouchEnableKey);
    EventDispatcher::get().setEnabled(false);
    scheduleOnce([](float) { EventDispatcher::get().setEnabled(true); }, seconds, kTouchEnableKey);
}
