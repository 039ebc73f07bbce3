#include "game/hub/level_screen.h"

#include "engine/audio/audio.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "game/bridge/ad_timing.h"
#include "game/bridge/bridge_class.h"
#include "game/core/effects.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "game/hub/stand_in_activity.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"

using namespace tb;

Setting_Panel* Lvl_Stn = nullptr;
Hand_Indication* Lvl_Hnd = nullptr;

namespace {
constexpr int kBurgerShop = 4;
}

Scene* LevelScreen::createScene() {
    Scene* scene = Scene::create();
    auto* layer = Node::create<LevelScreen>();
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool LevelScreen::init() {
    Reset_Data();
    Selected_Level = 0;
    Direction = 1;

    Lvl_Hnd = Hand_Indication::create();
    addChild(Lvl_Hnd, 5);
    Lvl_Stn = Setting_Panel::create();
    addChild(Lvl_Stn, 5);
    // The hub has no settings button: its exit button takes that corner.
    Lvl_Stn->Setting_Button->setOpacity(0);
    Lvl_Stn->Level_Button->setPosition(Lvl_Stn->Setting_Button->getPosition());
    BridgeClass::Hide_Banner_Box_Ad();

    Street = createSprite(this, "LS_BG_1.png", {568, 320}, 1, 1, 0);
    Shop_Front = createSprite(this, "LS_Shop_4.png", {640, 330}, Item_Scale, Item_Scale, 1);
    Shop_Button = Button::create("LS_Shop_Button_4.png", "LS_Shop_Button_4.png");
    Shop_Button->setPressedActionEnabled(false);
    Shop_Button->setTag(kBurgerShop);
    Shop_Button->setPosition(490, 520);
    Shop_Button->addTouchEventListener([this](Ref*, Widget::TouchEventType type) { Shop_ReplaceScene(type); });
    addChild(Shop_Button, 1);

    setScale(Max_ScaleX, Max_ScaleY);
    Lvl_Stn->setScale(1 / Max_ScaleX, 1 / Max_ScaleY);
    // The title switched input off for the fade; it comes back once the street is up.
    EventDispatcher::get().setEnabled(false);
    scheduleOnce([](float) { EventDispatcher::get().setEnabled(true); }, 1.0f, "Touch_Enable");
    return true;
}

void LevelScreen::onEnter() {
    Layer::onEnter();
    if (Shown_Before) {
        // Back from an activity, which played its own music.
        Audio::get().playBackgroundMusic("MainScreen_Music.mp3", true);
        EventDispatcher::get().setEnabled(true);
    }
    Shown_Before = true;
}

void LevelScreen::Shop_ReplaceScene(Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::Ended || PopupOpen) return;
    Selected_Level = Shop_Button->getTag();
    Audio::get().playEffect("Button_Press.mp3");
    Jelly_effect(Shop_Button, 0, 1);
    const bool adShown = showInterstitialIfDue();
    Director::get().pushScene(Stand_In_Activity::createScene(), adShown ? 0.0f : 1.0f);
}
