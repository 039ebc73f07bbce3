#include "game/hub/level_screen.h"

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/event/event_dispatcher.h"
#include "engine/io/key_value_store.h"
#include "engine/scene/director.h"
#include "game/bridge/ad_timing.h"
#include "game/bridge/bridge_class.h"
#include "game/core/activity_links.h"
#include "game/core/scene_helpers.h"
#include "game/core/scene_of.h"
#include "game/core/screen_metrics.h"
#include "game/core/settings_keys.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"

using namespace tb;

Setting_Panel* Lvl_Stn = nullptr;
Hand_Indication* Lvl_Hnd = nullptr;

namespace {
constexpr float kBackToHub = 2;
} // namespace

Scene* LevelScreen::createScene() { return Scene_Of<LevelScreen>(); }

void LevelScreen::onEnter() {
    Layer::onEnter();
    Panel_Shown.Show();
    Hand_Shown.Show();
}

bool LevelScreen::init() {
    Reset_Data();
    Intro_Step = 1;
    Chosen_Trolly = 0;
    Selected_Level = views::kHub;
    Trolly_Slot_CNT = 0;
    Direction = 1;

    Hand_Indication* hand = Hand_Indication::create();
    addChild(hand, 5);
    Hand_Shown.Bind(&Lvl_Hnd, hand);
    Setting_Panel* panel = Setting_Panel::create();
    addChild(panel, 5);
    Panel_Shown.Bind(&Lvl_Stn, panel);
    // The hub has no settings button: its exit button takes that corner.
    Lvl_Stn->Setting_Button->setOpacity(0);
    Lvl_Stn->Level_Button->setPosition(Lvl_Stn->Setting_Button->getPosition());
    BridgeClass::Hide_Banner_Box_Ad();

    Street_Create();
    Traffic_Create();
    Character_Create();
    Locker_Create();
    Trolly_Panel();
    Check_List_Create();
    Side_Panel_Create();

    auto touch = TouchListener::create();
    touch->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touch->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touch->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touch->onTouchCancelled = [this](Touch* t, Event*) {
        if (t->getId() == Drag_Touch_Id) Intro_Touch_Ended();
    };
    EventDispatcher::get().addListener(touch, this);
    // A popup is modal: what the finger drags goes back before it shows.
    Lvl_Stn->On_Popup_Open = [this] { Intro_Touch_Ended(); };
    // One popup at a time: the shopping list and the panel's popups keep out of each other's way.
    Lvl_Stn->Scene_Popup_Open = [this] { return CheckList_Open; };
    // The device back key belongs to the overlay panel, which opens its exit popup.
    auto keys = KeyboardListener::create();
    keys->onKeyReleased = [](int, Event*) {};
    EventDispatcher::get().addListener(keys, this);

    setScale(Max_ScaleX, Max_ScaleY);
    Lvl_Stn->setScale(1 / Max_ScaleX, 1 / Max_ScaleY);
    scheduleUpdate();
    Touch_Disable();
    scheduleOnce([this](float) { Enter_Effect(); }, 1, "Enter_Effect");
    return true;
}

void LevelScreen::update(float dt) {
    if (Trolly_Track->isVisible() && Chosen_Trolly == 0) {
        Trolly_Carousel->setPositionX(Trolly_Carousel->getPositionX() - 2);
        Trolly_Position_Change();
    }
    if (CheckList_Open || !List_Icon_Menu->isVisible() || Side_Panel->getName() != "IN") return;
    Lvl_Scroll->setEnabled(!PopupOpen);
}

bool LevelScreen::onTouchBegan(Touch* touch, Event*) {
    // Another finger while one drags does nothing.
    if (PopupOpen || Dragging) return true;
    Vec2 world = touch->getLocation();
    Trolly_Touch_Began();
    if (Intro_Touch_Began(world)) {
        Drag_Touch_Id = touch->getId();
        return true;
    }
    List_Touch_Began(world);
    return true;
}

void LevelScreen::onTouchMoved(Touch* touch, Event*) {
    if (PopupOpen || touch->getId() != Drag_Touch_Id) return;
    Intro_Touch_Moved(touch->getLocation());
}

void LevelScreen::onTouchEnded(Touch* touch, Event*) {
    if (PopupOpen) return;
    Trolly_Pick(touch->getLocation());
    if (touch->getId() == Drag_Touch_Id) Intro_Touch_Ended();
}

void LevelScreen::Touch_Enable() {
    unschedule(kTouchEnableKey);
    EventDispatcher::get().setEnabled(true);
}

// A lock cancels a re-enable still pending from an earlier Touch_Duration, as the activities' does:
// a tap on the truck 50 ms before such a re-enable was due let a second tap through.
void LevelScreen::Touch_Disable() {
    unschedule(kTouchEnableKey);
    EventDispatcher::get().setEnabled(false);
}

void LevelScreen::Touch_Duration(float seconds) {
    Touch_Disable();
    scheduleOnce([this](float) { Touch_Enable(); }, seconds, kTouchEnableKey);
}

void LevelScreen::Tap_Sound() {
    Audio::get().playEffect("Button_Press.mp3");
    Lvl_Hnd->HideHand();
    Lvl_Hnd->HideRound1();
}

void LevelScreen::Shop_ReplaceScene(Ref* sender, Widget::TouchEventType type) {
    if (PopupOpen || type != Widget::TouchEventType::Ended || CheckList_Open || Return_Pending) return;
    auto* button = static_cast<Button*>(sender);
    Selected_Level = button->getTag();
    // Until the hub has shown what this visit brought back, no other shop opens.
    Return_Pending = true;
    Tap_Sound();
    Touch_Disable();
    button->stopAllActions();
    button->setScale(1);
    button->runAction(
        Sequence::create({ScaleTo::create(0.1, 0.8f, 1), ScaleTo::create(0.1, 1, 0.8f), ScaleTo::create(0.1, 1, 1),
                          ScaleTo::create(0.1, 1.1f, 0.9f), ScaleTo::create(0.1, 0.9f, 1), ScaleTo::create(0.1, 1, 1),
                          CallFunc::create([this] { Open_Shop(); })}));
}

void LevelScreen::Open_Shop() {
    const float fade = showInterstitialIfDue() ? 0.0f : 1.0f;
    Visit_View = Selected_Level;
    if (Selected_Level == views::kCheckout) Shop_Button[views::kCheckout]->setOpacity(0);
    if (Scene* activity = Create_View_Scene(Selected_Level)) Director::get().pushScene(activity, fade);
    // The hub is paused while the activity covers it, so this runs once it is shown again.
    runAction(Sequence::create({DelayTime::create(kBackToHub), CallFunc::create([this] { Return_From_Shop(); })}));
}

void LevelScreen::Return_From_Shop() {
    Audio& audio = Audio::get();
    if (KeyValueStore::get().getBool(settings::kMusicOn)) {
        audio.stopBackgroundMusic();
        audio.playBackgroundMusic("MainScreen_Music.mp3", true);
        audio.setBackgroundMusicVolume(settings::musicVolume(true));
    } else {
        audio.setBackgroundMusicVolume(settings::musicVolume(false));
    }
    Touch_Enable();
    Checkout_Pulse();
    Return_Pending = false;
    if (Enter_View) Trolly_Common_Item();
}

Vec2 LevelScreen::Hub_Position(const Node* node) const {
    const Node* parent = node->getParent();
    Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return convertToNodeSpace(world);
}

Rect LevelScreen::Hub_Box(const Node* node) const {
    const Size& s = node->getContentSize();
    return (worldToNodeTransform() * node->nodeToWorldTransform()).applyToRect({0, 0, s.width, s.height});
}
