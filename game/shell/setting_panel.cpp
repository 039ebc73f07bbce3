/*
 * Runs the overlay of a scene: corner buttons, settings and exit popups, grown-up gate, back key
 * and ad timers. A popup opens only if Can_Open_Popup agrees; it then sets PopupOpen, which other
 * code reads too, and Holds_Popup, which records that this panel set it. An ordinary close clears
 * both only after the popup has shrunk, so nothing else opens over the animation. Leaving blocks
 * popups for good once a way out is chosen. Selected_Level and Direction must be set before
 * create, because init reads them.
 */
#include "game/shell/setting_panel.h"

#include <random>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/analytics.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/event/event_dispatcher.h"
#include "engine/io/key_value_store.h"
#include "engine/scene/director.h"
#include "engine/ui/menu.h"
#include "game/bridge/ad_timing.h"
#include "game/bridge/bridge_class.h"
#include "game/core/activity_links.h"
#include "game/core/scene_helpers.h"
#include "game/core/screen_metrics.h"
#include "game/core/settings_keys.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/shell/grown_up_gate.h"
#include "game/shell/main_screen.h"

using namespace tb;

namespace {
const char* const kPanelTouchKey = "Panel_Touch_Enable";

// Ready for a tap: shown and not in the middle of an animation.
bool ready(const Node* node) { return node->isVisible() && node->getNumberOfRunningActions() == 0; }

// The pulse of a popup control: 0.9 and back to 1.0.
ActionPtr controlPulse() { return Sequence::create({ScaleTo::create(0.15, 0.9f), ScaleTo::create(0.15, 1.0f)}); }

// The pulse of a corner button, about its resting scale.
std::shared_ptr<Sequence> cornerPulse() {
    // Dips and returns to the resting scale: with Item_Scale 0.8 it goes from 0.95 to 0.85 and
    // back.
    return Sequence::create({ScaleTo::create(0.15, Item_Scale + 0.05f), ScaleTo::create(0.15, Item_Scale + 0.15f)});
}
} // namespace

Setting_Panel* Setting_Panel::create() {
    auto* panel = Node::create<Setting_Panel>();
    panel->init();
    return panel;
}

bool Setting_Panel::init() {
    BridgeClass::Show_Top_Banner_Ad();
    // A private copy, because Selected_Level changes when another scene is chosen, while this
    // panel must still act for the scene it was built in.
    Own_Level = Selected_Level;
    Enter_View = false;
    PopupOpen = false;
    Start_Music();
    Fill_View_Name();

    // The title scene, the hub, food packing and the truck drive are no views of their own.
    if (Selected_Level != views::kTitle && Selected_Level != views::kHub) {
        // The start event is paired with the end event in Log_Print, which builds its name the
        // same way.
        const std::string name = View_Name_Of(Selected_Level);
        Analytics::get().setCurrentScreen(name + "_Screen", name + "_Screen");
        Analytics::get().logEvent(name + "_Start");
    }

    Panel_Layer = Layer::create();
    addChild(Panel_Layer);
    // Draws nothing. Its running actions serve as a lock: while it is busy, Back_Key_Action
    // ignores keys.
    Timer_Node = Sprite::create();
    Panel_Layer->addChild(Timer_Node);
    Layout_Buttons();
    Setting_Open = false;
    Exit_Open = false;
    // Popups are added after the corner buttons and the gate after the popups, so each is drawn
    // over what came before.
    Build_Setting_Popup();
    Build_Exit_Popup();
    Gate = Grown_Up_Gate::create();
    Panel_Layer->addChild(Gate);

    // Must follow the popup builders, as it also touches the toggles and the home button they
    // create.
    Show_All_Btn();
    // Title only: home would lead to where the player already is. The exit popup stays reachable
    // there through the back key.
    if (Selected_Level == views::kTitle) {
        Home_Button->setVisible(false);
        Level_Button->setVisible(false);
    }
    Register_Input();
    Panel_Layer->setScale(Max_ScaleX, Max_ScaleY);
    scheduleUpdate();
    return true;
}

void Setting_Panel::Start_Music() {
    Audio& audio = Audio::get();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    // The volume stays as the settings left it: a muted player hears nothing from the new tune.
    const bool inView = Selected_Level != views::kTitle && Selected_Level != views::kHub;
    audio.playBackgroundMusic(inView ? "Main_BG_Music.mp3" : "MainScreen_Music.mp3", true);
}

void Setting_Panel::Fill_View_Name() {
    for (int view = 0; view <= views::kLast; ++view) View_Name[view] = View_Name_Of(view);
}

std::string Setting_Panel::View_Name_Of(int view) {
    // A view without an activity has no name, which Log_Print checks for.
    const Activity_Link* activity = Activity_Of_View(view);
    return activity ? activity->Analytics_Name : "";
}

void Setting_Panel::Layout_Buttons() {
    const float gapW = Max_Gap_WIDTH;
    const float y0 = 500 + 0.8f * Max_Gap_HEIGHT;
    // Direction 1 runs right from the top-left corner, 2 left from the top-right, 4 down the
    // right edge (the dress-up keeps its top row free).
    switch (Direction) {
    case 2:
        // The casts drop fractions: a width gap of 12.7 gives 1097. With no gaps the settings
        // button stands at (1085, 500) and the level button one step on, at (985, 500).
        Button_Row_Origin = {int(1085 + gapW), int(y0)};
        Button_Row_Step = {-100, 0};
        break;
    case 4:
        Button_Row_Origin = {int(1085 + gapW), int(y0)};
        Button_Row_Step = {0, -100};
        break;
    default:
        Button_Row_Origin = {int(50 - gapW), int(y0)};
        Button_Row_Step = {100, 0};
        break;
    }
    const Vec2 origin{float(Button_Row_Origin.x), float(Button_Row_Origin.y)};
    const Vec2 step{float(Button_Row_Step.x), float(Button_Row_Step.y)};

    Setting_Button = Button::create("BT_SETTING.png");
    Setting_Button->setScale(Item_Scale + 0.15f);
    Setting_Button->setPosition(origin);
    Setting_Button->addTouchEventListener([this](Ref*, Widget::TouchEventType type) { Setting_Button_Action(type); });
    Panel_Layer->addChild(Setting_Button);

    Level_Button = Button::create("BT_Level.png");
    Level_Button->setScale(Item_Scale + 0.15f);
    Level_Button->setPosition(origin + step);
    Level_Button->addTouchEventListener([this](Ref*, Widget::TouchEventType type) { Level_Button_Action(type); });
    Panel_Layer->addChild(Level_Button);
}

void Setting_Panel::Build_Setting_Popup() {
    KeyValueStore& store = KeyValueStore::get();

    Setting_Dim = Sprite::create("Black_Screen.png");
    // The dim layer and the popup exist from the start, one transparent and the other at scale 0;
    // opening and closing only animate them.
    Setting_Dim->setPosition(568, 320);
    Setting_Dim->setScale(2.0f);
    Setting_Dim->setOpacity(0);
    Panel_Layer->addChild(Setting_Dim);

    Setting_Popup = Sprite::create("BT_Setting_Popup.png");
    Setting_Popup->setPosition(768, 285);
    Setting_Popup->setScale(0);
    Panel_Layer->addChild(Setting_Popup);

    Sound_Toggle = Sprite::create(store.getBool(settings::kSoundOn) ? "BT_ON.png" : "BT_OFF.png");
    // Controls are placed in the popup's own space, so they move and scale with it and touches
    // have to be converted before testing them.
    Sound_Toggle->setPosition(850, 360);
    Setting_Popup->addChild(Sound_Toggle);

    const bool musicOn = store.getBool(settings::kMusicOn);
    Music_Toggle = Sprite::create(musicOn ? "BT_ON.png" : "BT_OFF.png");
    Music_Toggle->setPosition(850, 250);
    Setting_Popup->addChild(Music_Toggle);
    if (musicOn) Audio::get().setBackgroundMusicVolume(settings::musicVolume(true));

    Home_Button = Sprite::create("BT_HOME_STN.png");
    Home_Button->setPosition(600, 160);
    Home_Button->setScale(1.0f);
    Setting_Popup->addChild(Home_Button);

    Close_Button = Sprite::create("BT_CLOSE.png");
    Close_Button->setPosition(1050, 700);
    Setting_Popup->addChild(Close_Button);
}

void Setting_Panel::Build_Exit_Popup() {
    Exit_Dim = Sprite::create("Black_Screen.png");
    Exit_Dim->setPosition(568, 320);
    Exit_Dim->setScaleX(1.5f);
    Exit_Dim->setOpacity(0);
    Panel_Layer->addChild(Exit_Dim);

    Exit_Popup = Sprite::create("BT_EXIT_POPUP.png");
    Exit_Popup->setPosition(768, 300);
    Exit_Popup->setScale(0, 0);
    Panel_Layer->addChild(Exit_Popup);

    // One picture serves both the normal and the pressed state; the feedback is a scale pulse in
    // the answer's action.
    auto item = [](const char* picture, Vec2 at, MenuItem::Callback callback) {
        MenuItemImage* entry = MenuItemImage::create(picture, picture, std::move(callback));
        entry->setPosition(at);
        entry->setScale(1.0f);
        return entry;
    };
    Exit_Yes = item("BT_YES.png", {390, 170}, [this](Ref*) { Exit_Yes_Action(); });
    Exit_No = item("BT_NO.png", {720, 170}, [this](Ref*) { Exit_No_Action(); });
    Exit_More = item("BT_MORE1.png", {910, 170}, [this](Ref*) { Exit_More_Action(); });
    Menu* answers = Menu::create({Exit_Yes, Exit_No, Exit_More});
    // With the menu at the origin, the positions of the answers are plain popup coordinates.
    answers->setPosition(0, 0);
    Exit_Popup->addChild(answers);
}

void Setting_Panel::Register_Input() {
    Panel_Touch = TouchListener::create();
    Panel_Touch->setSwallowTouches(true);
    Panel_Touch->onTouchBegan = [this](Touch* touch, Event*) {
        // Claims touches only for the settings popup. The exit popup is answered by its menu and
        // the gate by its own listener.
        if (!Setting_Open) return false;
        Panel_Touch_Began(touch->getLocation());
        return true;
    };
    EventDispatcher::get().addListener(Panel_Touch, Setting_Dim);

    auto keys = KeyboardListener::create();
    keys->onKeyPressed = [this](int keyCode, Event*) { Back_Key_Action(keyCode); };
    EventDispatcher::get().addListener(keys, this);
}

void Setting_Panel::update(float dt) {
    // During a fade two panels tick, the covered scene's and the new one's: the time counts once.
    if (getScene() == Director::get().getRunningScene()) advanceAdTimers(dt);
}

void Setting_Panel::onExit() {
    // A scene can leave with a popup still up. Without this the shared PopupOpen would stay set
    // and block popups in the scene that follows.
    Drop_Popups();
    Layer::onExit();
}

void Setting_Panel::Drop_Popups() {
    // If this panel did not open the popup, PopupOpen may belong to the incoming scene's panel and
    // must be left alone.
    if (!Holds_Popup) return;
    // The gate's closed callback waits for the card to shrink, so the flags are cleared directly
    // below and do not depend on it.
    Gate->Close();
    // Stopping the animations also drops the callbacks at their ends, which would have restored
    // the button and the listener; the lines below do that work.
    for (Node* node : std::initializer_list<Node*>{Setting_Popup, Setting_Dim, Exit_Popup, Exit_Dim})
        node->stopAllActions();
    Setting_Popup->setScale(0);
    Exit_Popup->setScale(0, 0);
    Setting_Dim->setOpacity(0);
    Exit_Dim->setOpacity(0);
    Setting_Button->setEnabled(true);
    Panel_Touch->setEnabled(true);
    Setting_Open = Exit_Open = Gate_Open = false;
    Holds_Popup = false;
    PopupOpen = false;
    BridgeClass::Hide_Box_Ad();
}

bool Setting_Panel::Can_Open_Popup() const {
    // Three separate reasons to refuse: a popup is up, the scene is being left, or the scene
    // reports one of its own through the optional hook.
    return !PopupOpen && !Leaving && !(Scene_Popup_Open && Scene_Popup_Open());
}

void Setting_Panel::Ask_Grown_Up(std::function<void()> passed) {
    // The gate counts as on when the setting has not been stored. When it is off, the callback
    // runs inside this call, even with a popup up.
    if (!KeyValueStore::get().getBool(settings::kGrownUpGate, true)) {
        passed();
        return;
    }
    // A refused question is dropped, not queued, and its callback is not run.
    if (!Can_Open_Popup()) return;
    if (On_Popup_Open) On_Popup_Open();
    Gate_Open = true;
    PopupOpen = true;
    Holds_Popup = true;
    // The passed callback runs at the last right tap, while the card is still shrinking and
    // PopupOpen is still true; the flags below clear about 0.3 s later.
    Gate->Open(std::move(passed), [this] {
        Gate_Open = false;
        PopupOpen = false;
        Holds_Popup = false;
    });
}

// ------------------------------------------------------------------ operations of the scenes

void Setting_Panel::Hide_All_Btn() { Show_Buttons(false); }

void Setting_Panel::Show_All_Btn() { Show_Buttons(true); }

void Setting_Panel::Show_Buttons(bool shown) {
    for (Node* node :
         std::initializer_list<Node*>{Sound_Toggle, Music_Toggle, Home_Button, Setting_Button, Level_Button})
        node->setVisible(shown);
}

void Setting_Panel::Icon_Hide() { BridgeClass::Hide_Icon_Ad(); }

void Setting_Panel::Log_Print() {
    // The laugh's wait runs on Timer_Node, so the back key rests for those 3 s as well.
    Timer_Node->runAction(Sequence::create({DelayTime::create(3.0), CallFunc::create([] {
                                                // Both ends are included, so each of the two laughs
                                                // has an even chance.
                                                std::uniform_int_distribution<int> laugh(1, 2);
                                                const int n = laugh(Random::get().engine());
                                                Audio::get().playEffect("baby_laugh_0" + std::to_string(n) + ".mp3");
                                            })}));
    // Set even if the view turns out to have no name and the end event is skipped.
    Enter_View = true;
    const std::string name = View_Name_Of(Own_Level);
    if (name.empty()) {
        logWarning("Setting_Panel::Log_Print: Selected_Level " + std::to_string(Own_Level) +
                   " is no view; no end event logged");
        return;
    }
    Analytics::get().logEvent(name + "_End");
}

void Setting_Panel::Touch_Enable() {
    // A timer still pending from Touch_Duration has no work left once the listener is on.
    unschedule(kPanelTouchKey);
    Panel_Touch->setEnabled(true);
}

void Setting_Panel::Touch_Disable() {
    // A pending timer would switch the listener on again too early. The level button starts one of
    // 0.3 s, just when its pulse ends and the exit popup begins to open.
    unschedule(kPanelTouchKey);
    Panel_Touch->setEnabled(false);
}

void Setting_Panel::Touch_Duration(float seconds) {
    Touch_Disable();
    scheduleOnce([this](float) { Touch_Enable(); }, seconds, kPanelTouchKey);
}

// ------------------------------------------------------------------ corner buttons

void Setting_Panel::Setting_Button_Action(Widget::TouchEventType type) {
    // Acts on the press itself; the later events of the same touch are ignored.
    if (type != Widget::TouchEventType::Began) return;
    // A button that is pulsing or partly faded does not react, so a double tap starts one popup.
    if (!Can_Open_Popup() || !Setting_Button->isVisible() || busy(Setting_Button) ||
        Setting_Button->getOpacity() != 255)
        return;
    // The popup opens 0.3 + 0.33 = 0.63 s after the press.
    Setting_Button->runAction(
        Sequence::create({cornerPulse(), DelayTime::create(0.33), CallFunc::create([this] { Open_Setting_Popup(); })}));
}

void Setting_Panel::Level_Button_Action(Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::Began) return;
    if (!Can_Open_Popup() || !Level_Button->isVisible() || busy(Level_Button)) return;
    Level_Button->runAction(Sequence::create({cornerPulse(), CallFunc::create([this] { Open_Exit_Popup(); })}));
    play("Button_Press.mp3");
    Touch_Duration(0.3f);
}

// ------------------------------------------------------------------ settings popup

void Setting_Panel::Open_Setting_Popup() {
    // Checked again because another popup may have opened, or the scene may be leaving, since the
    // button was pressed.
    if (busy(Setting_Popup) || !Can_Open_Popup()) return;
    // Tells the scene before the flags change, so the hook still sees PopupOpen as false.
    if (On_Popup_Open) On_Popup_Open();
    Setting_Open = true;
    PopupOpen = true;
    Holds_Popup = true;
    Touch_Disable();
    Setting_Button->setEnabled(false);
    // Disabled for touches but kept in its normal look.
    Setting_Button->setBright(true);
    Setting_Popup->stopAllActions();
    Setting_Dim->stopAllActions();
    play("PanelIn.mp3");
    Setting_Popup->runAction(EaseBackOut::create(ScaleTo::create(0.5, Item_Scale)));
    // 0.2 + 0.3 s matches the popup's 0.5 s growth, so its controls answer only once it stands at
    // full size.
    Setting_Dim->runAction(Sequence::create({EaseBackOut::create(FadeTo::create(0.2, 200)), DelayTime::create(0.3),
                                             CallFunc::create([this] { Touch_Enable(); })}));
    BridgeClass::Show_Box_Ad();
    BridgeClass::Hide_Icon_Ad();
}

void Setting_Panel::Close_Setting_Popup() {
    // A close during the opening or closing animation is ignored, so the closing sequence is not
    // started twice.
    if (busy(Setting_Popup)) return;
    // Cleared first, so the listener lets go of touches at once, while PopupOpen stays set to the
    // end of the animation and still blocks other popups.
    Setting_Open = false;
    play("Button_Press.mp3");
    Touch_Disable();
    Setting_Popup->stopAllActions();
    Setting_Dim->stopAllActions();
    play("PanelOut.mp3");
    Setting_Popup->runAction(EaseBackIn::create(ScaleTo::create(0.5, 0)));
    // The flags fall after 0.65 s, a little later than the popup's 0.5 s shrink.
    Setting_Dim->runAction(Sequence::create({FadeTo::create(0.5, 0), DelayTime::create(0.15), CallFunc::create([this] {
                                                 Touch_Enable();
                                                 Setting_Button->setEnabled(true);
                                                 BridgeClass::Hide_Box_Ad();
                                                 PopupOpen = false;
                                                 Holds_Popup = false;
                                             })}));
}

void Setting_Panel::Panel_Touch_Began(Vec2 world) {
    // During an animation the tap is still claimed by the listener but has no effect.
    if (busy(Setting_Button) || busy(Exit_Dim) || busy(Setting_Dim)) return;
    // A popup shrunk to nothing shows no control to tap (and has no space to convert into).
    if (Setting_Popup->getScaleX() == 0 || Setting_Popup->getScaleY() == 0) return;
    const Vec2 inPopup = Setting_Popup->convertToNodeSpace(world);
    const bool settingsUp = PopupOpen && Setting_Open;

    // The ready test includes visibility, so the hidden home button of the title scene does not
    // react.
    if (inside(Home_Button, inPopup) && ready(Home_Button) && settingsUp) {
        Close_Setting_Popup();
        // Set after the close has begun. Go_Home follows in 0.8 s, later than the 0.65 s after
        // which PopupOpen clears, so Leaving is what blocks a new popup in between.
        Leaving = true;
        play("Button_Press.mp3");
        Home_Button->runAction(Sequence::create({ScaleTo::create(0.15, 0.9f), ScaleTo::create(0.15, 1.0f),
                                                 DelayTime::create(0.5), CallFunc::create([this] { Go_Home(); })}));
    } else if (inside(Music_Toggle, inPopup) && ready(Music_Toggle) && settingsUp) {
        Music_Toggle->runAction(controlPulse());
        Toggle_Music();
        play("Button_Press.mp3");
    } else if (inside(Sound_Toggle, inPopup) && ready(Sound_Toggle) && settingsUp) {
        Sound_Toggle->runAction(controlPulse());
        Toggle_Sound();
        // After the switch, so the click is heard at the new volume.
        play("Button_Press.mp3");
    } else if (inside(Close_Button, inPopup) && ready(Close_Button) && PopupOpen) {
        Close_Button->runAction(controlPulse());
        Close_Setting_Popup();
    }
}

void Setting_Panel::Toggle_Music() {
    KeyValueStore& store = KeyValueStore::get();
    // The stored value is the only state: it is flipped and written out, then picture and volume
    // follow it. The tune itself keeps running, so switching on again does not restart it.
    const bool on = !store.getBool(settings::kMusicOn);
    store.setBool(settings::kMusicOn, on);
    store.flush();
    Music_Toggle->setTexture(on ? "BT_ON.png" : "BT_OFF.png");
    Audio::get().setBackgroundMusicVolume(settings::musicVolume(on));
}

void Setting_Panel::Toggle_Sound() {
    KeyValueStore& store = KeyValueStore::get();
    const bool on = !store.getBool(settings::kSoundOn);
    store.setBool(settings::kSoundOn, on);
    store.flush();
    Sound_Toggle->setTexture(on ? "BT_ON.png" : "BT_OFF.png");
    Audio::get().setEffectsVolume(settings::effectsVolume(on));
}

void Setting_Panel::Go_Home() {
    BridgeClass::Hide_Icon_Ad();
    BridgeClass::Hide_Box_Ad();
    // Whatever is under an activity (its hub) has no way back from the title: release it.
    Director::get().replaceAllScenes(MainScreen::createScene(), 1.0f);
}

// ------------------------------------------------------------------ exit popup

void Setting_Panel::Open_Exit_Popup() {
    // The back key calls this directly, so for that path it is the first check, not a repeat.
    if (busy(Exit_Popup) || !Can_Open_Popup()) return;
    if (On_Popup_Open) On_Popup_Open();
    Exit_Open = true;
    PopupOpen = true;
    Holds_Popup = true;
    Touch_Disable();
    Exit_Popup->stopAllActions();
    Exit_Dim->stopAllActions();
    play("PanelIn.mp3");
    Exit_Popup->runAction(EaseBackOut::create(ScaleTo::create(0.5, Item_Scale)));
    Exit_Dim->runAction(Sequence::create({EaseBackOut::create(FadeTo::create(0.2, 200)), DelayTime::create(0.3),
                                          CallFunc::create([this] { Touch_Enable(); })}));
    BridgeClass::Show_Box_Ad();
    BridgeClass::Hide_Icon_Ad();
}

void Setting_Panel::Close_Exit_Popup() {
    if (busy(Exit_Popup)) return;
    Exit_Open = false;
    play("Button_Press.mp3");
    Exit_Popup->stopAllActions();
    Exit_Dim->stopAllActions();
    play("PanelOut.mp3");
    Exit_Popup->runAction(EaseBackIn::create(ScaleTo::create(0.5, 0)));
    // 0.2 + 0.3 s equals the popup's 0.5 s shrink. Touches need no switching off here, because the
    // answers test busy(Exit_Dim).
    Exit_Dim->runAction(Sequence::create({FadeTo::create(0.2, 0), DelayTime::create(0.3), CallFunc::create([this] {
                                              BridgeClass::Hide_Box_Ad();
                                              PopupOpen = false;
                                              Holds_Popup = false;
                                          })}));
}

void Setting_Panel::Exit_Yes_Action() {
    // The answers stay live while the popup moves; this ignores them until the dim layer is at
    // rest, as the other two answers do.
    if (!PopupOpen || busy(Exit_Dim)) return;
    // Holds off the back key for a moment, so one press cannot be followed at once by a second
    // command.
    Timer_Node->runAction(DelayTime::create(kKeyDebounce));
    Exit_Yes->runAction(Sequence::create({ScaleTo::create(0.1, 0.9f), ScaleTo::create(0.1, 1.0f)}));
    // Leaving takes over from PopupOpen, which is cleared at once here: the popup is not shrunk
    // but goes away with the scene.
    Leaving = true;
    PopupOpen = false;
    Holds_Popup = false;
    BridgeClass::Hide_Box_Ad();
    play("Button_Press.mp3");
    // Half a second leaves time for the 0.2 s pulse to be seen before the scene changes.
    scheduleOnce([this](float) { Replace_Sceen(); }, 0.5f, "Replace_Sceen");
}

void Setting_Panel::Exit_No_Action() {
    if (!PopupOpen || busy(Exit_Dim)) return;
    Timer_Node->runAction(DelayTime::create(kKeyDebounce));
    Exit_No->runAction(Sequence::create({ScaleTo::create(0.1, 0.9f), ScaleTo::create(0.1, 1.0f)}));
    Close_Exit_Popup();
}

void Setting_Panel::Exit_More_Action() {
    if (!PopupOpen || busy(Exit_Dim)) return;
    Close_Exit_Popup();
}

void Setting_Panel::Replace_Sceen() {
    BridgeClass::Hide_Icon_Ad();
    BridgeClass::Hide_Box_Ad();
    // The same yes has three results, chosen by the scene the panel was built in: the title ends
    // the game, the hub goes to the title, and an activity returns to the scene beneath it.
    if (Own_Level == views::kTitle) {
        Director::get().end();
    } else if (Own_Level == views::kHub) {
        // From food packing or the truck the hub is still underneath; the title replaces all.
        Director::get().replaceAllScenes(MainScreen::createScene(), 1.0f);
    } else {
        // Left early: nothing is marked done and nothing goes into the trolley.
        Selected_Level = views::kHub;
        // The activity was pushed over the hub, so popping returns to it; Selected_Level is set
        // first so that it already names the hub.
        Director::get().popScene();
    }
}

// ------------------------------------------------------------------ back key

void Setting_Panel::Back_Key_Action(int keyCode) {
    // Every accepted key starts the pause, not just the back key, so a key pressed shortly before
    // can swallow a back press.
    if (busy(Timer_Node)) return;
    Timer_Node->runAction(DelayTime::create(kKeyDebounce));
    log(LogLevel::Debug, "Key with keycode " + std::to_string(keyCode) + " released");
    // The back key does nothing while the settings popup is open; that popup is closed by its own
    // controls.
    if (keyCode != KeyCode::Back || Setting_Open) return;
    // Gate_Open stays true while the card shrinks, so a back press then reaches a Close with no
    // effect and does not open the exit popup.
    if (Gate_Open) Gate->Close();
    else if (Exit_Open) Close_Exit_Popup();
    else Open_Exit_Popup();
}
