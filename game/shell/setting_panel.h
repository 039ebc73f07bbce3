#pragma once
// The overlay panel every activity, the hub and the title scene carry: the corner buttons, the
// settings popup (sound, music, home, close), the exit popup (yes, no, more), the back key, the
// scene's music, the analytics start of a view, the ad timers and the end report.
//
// While a popup is open (from the start of its opening to the end of its closing) it holds
// PopupOpen, which every touch handler of the scenes checks first.

#include <functional>
#include <memory>
#include <string>

#include "engine/event/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/menu_item.h"
#include "game/core/views.h"

class Grown_Up_Gate;

class Setting_Panel : public tb::Layer {
public:
    // A corner position or step in whole design units.
    struct Row_Point {
        int x = 0, y = 0;
    };

    static Setting_Panel* create();
    // Reads Direction and Selected_Level, so the scene sets both first.
    bool init();
    // The Selected_Level the scene was built for (-1 title, 0 hub and the truck's activities, else
    // the view). The end report and the way out go by it, whatever the global holds by then.
    int Scene_Level() const { return Own_Level; }

    // Tool in hand and end of an activity: the popup controls and the corner buttons go away.
    void Hide_All_Btn();
    void Show_All_Btn();
    void Icon_Hide();
    // The end report of an activity: the end event, Enter_View, and a laugh 3 s later.
    void Log_Print();

    // Only the panel's own listener; the activities' members of the same names switch all input.
    void Touch_Enable();
    void Touch_Disable();
    void Touch_Duration(float seconds);

    // Leaves the scene the way Selected_Level says (exit popup confirmed).
    void Replace_Sceen();
    // Once "yes" or home was chosen the scene is on its way out: no popup opens any more and the
    // scene's own hand-overs give way.
    bool Is_Leaving() const { return Leaving; }

    // Called as a popup starts to open, so the scene drops what a finger carries.
    std::function<void()> On_Popup_Open;
    // Whether the scene shows a popup of its own (the hub's shopping list): then none of the
    // panel's opens.
    std::function<bool()> Scene_Popup_Open;

    // Whether a popup may open now, the panel's or the scene's own: none is up or closing, and
    // the scene is not on its way out ("yes" or home chosen).
    bool Can_Open_Popup() const;

    // Before anything leaves the game: `passed` runs once a grown-up answered the gate, or at once
    // when the Grown_Up_Gate setting is off. Nothing happens while another popup is up.
    void Ask_Grown_Up(std::function<void()> passed);

    // The analytics name of a view ("" for numbers that are no view).
    static std::string View_Name_Of(int view);

    tb::Layer* Panel_Layer = nullptr;
    tb::Sprite* Timer_Node = nullptr;
    tb::Button* Setting_Button = nullptr;
    tb::Button* Level_Button = nullptr;
    tb::Sprite* Setting_Dim = nullptr;
    tb::Sprite* Setting_Popup = nullptr;
    tb::Sprite* Sound_Toggle = nullptr;
    tb::Sprite* Music_Toggle = nullptr;
    tb::Sprite* Home_Button = nullptr;
    tb::Sprite* Close_Button = nullptr;
    tb::Sprite* Exit_Dim = nullptr;
    tb::Sprite* Exit_Popup = nullptr;
    tb::MenuItemImage* Exit_Yes = nullptr;
    tb::MenuItemImage* Exit_No = nullptr;
    tb::MenuItemImage* Exit_More = nullptr;
    Grown_Up_Gate* Gate = nullptr;
    // The settings popup's input: it listens on the popup's dim, over everything the popup covers
    // (the corner buttons and the scene's own buttons among them), and while the popup is open it
    // takes every touch, so nothing under the card can catch a tap meant for its controls.
    std::shared_ptr<tb::TouchListener> Panel_Touch;
    bool Setting_Open = false;
    bool Exit_Open = false;
    bool Gate_Open = false;
    bool Leaving = false;
    int Own_Level = 0;
    // This panel opened the popup PopupOpen stands for, and it has not finished closing.
    bool Holds_Popup = false;
    std::string View_Name[views::kLast + 1];
    Row_Point Button_Row_Origin;
    Row_Point Button_Row_Step;

    // How long the back key and the exit answers stay ignored after one was taken.
    static constexpr float kKeyDebounce = 2.0f;

    void update(float dt) override;
    // A popup belongs to its scene: when the scene leaves, by whatever way, its popup goes with it.
    void onExit() override;

private:
    void Fill_View_Name();
    void Start_Music();
    void Layout_Buttons();
    void Build_Setting_Popup();
    void Build_Exit_Popup();
    void Register_Input();
    void Show_Buttons(bool shown);

    void Setting_Button_Action(tb::Widget::TouchEventType type);
    void Level_Button_Action(tb::Widget::TouchEventType type);
    void Drop_Popups();
    void Open_Setting_Popup();
    void Close_Setting_Popup();
    void Open_Exit_Popup();
    void Close_Exit_Popup();
    void Exit_Yes_Action();
    void Exit_No_Action();
    void Exit_More_Action();
    void Panel_Touch_Began(tb::Vec2 world);
    void Back_Key_Action(int keyCode);

    void Toggle_Music();
    void Toggle_Sound();
    void Go_Home();
};
