#pragma once
// The store hub: a long street of shops the child scrolls through with a mother and a baby who
// walk along it. Building a hub starts a new shopping trip. The hub opens with the locker
// sequence at the mall entrance, then the child picks a trolley and plays the shops; each
// finished shop puts its bag into the trolley and ticks the list.
//
// The class is one layer; its parts live in one file each: the street (hub_street.cpp), the
// traffic, doors, pots and pizza sign (hub_traffic.cpp), the characters and the walking
// (hub_characters.cpp), the locker sequence (locker_sequence.cpp), the shopping list
// (check_list.cpp) and the trolley (trolley.cpp). This file's .cpp holds the build, the input
// and the way to the shops.

#include <string>

#include "engine/base/geometry.h"
#include "engine/event/touch.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/scroll_view.h"
#include "game/core/scene_global.h"
#include "game/core/views.h"

class Setting_Panel;
class Hand_Indication;

// The hub's overlay panel and tutorial hand (the hub built most recently).
extern Setting_Panel* Lvl_Stn;
extern Hand_Indication* Lvl_Hnd;

class LevelScreen : public tb::Layer {
public:
    static tb::Scene* createScene();
    bool init();

    // --- the trip at this hub ---
    int Intro_Step = 1;
    int Chosen_Trolly = 0;
    int Trolly_Slot_CNT = 0;
    int Locker_No = 1;
    int List_Done_CNT = 0;
    int List_Total_CNT = 0;
    bool Doors_Open = false;
    bool CheckList_Open = false;
    bool Walking = false;
    unsigned Walk_Sound_Id = 0;
    tb::Vec2 Last_Scroll_Pos;
    bool Intro_Done = false;
    bool Dragging = false;
    bool Dragging_Token = false;
    // The finger that drags the ticket or the bag.
    int Drag_Touch_Id = -1;
    // The shop opened last: its return puts its bag into the trolley and ticks its row, whatever
    // Selected_Level says by then.
    int Visit_View = 0;
    // A shop was opened and the hub has not yet shown what the visit brought back.
    bool Return_Pending = false;
    std::string Trolly_Bag_Name[1000];

    // --- street (hub_street.cpp) ---
    tb::ScrollView* Lvl_Scroll = nullptr;
    tb::Layer* Street_Layer = nullptr;
    tb::Sprite* Shop_Front[views::kLast + 1] = {};  // 0 the entrance, the shops and the checkout
    tb::Button* Shop_Button[views::kLast + 1] = {}; // tag = view number
    tb::Sprite* Stop_Gate[4] = {};
    tb::Button* Pot[2] = {};

    // --- traffic and doors (hub_traffic.cpp) ---
    tb::Sprite* Car[3] = {}; // 1, 2
    tb::Sprite* Car_Wheel[3][2] = {};
    tb::Menu* Truck_Menu = nullptr;
    tb::MenuItemImage* Truck = nullptr;
    tb::Sprite* Truck_Wheel[2] = {};
    tb::Button* Door[3] = {}; // 1, 2

    // --- characters (hub_characters.cpp) ---
    tb::SkeletonNode* Side_Mom = nullptr;
    tb::SkeletonNode* Side_Baby = nullptr;
    tb::SkeletonNode* Front_Mom = nullptr;
    tb::SkeletonNode* Front_Baby = nullptr;
    tb::SkeletonNode* Cashier_Cat = nullptr;

    // --- locker sequence (locker_sequence.cpp) ---
    tb::Button* Locker_Door[9] = {}; // 1..8
    tb::Button* Locker_Button = nullptr;
    tb::Sprite* Ticket = nullptr;
    tb::Label* Ticket_Number = nullptr;
    tb::Sprite* Attendant_Hand = nullptr;
    tb::Sprite* Locker_Bag = nullptr;
    tb::Sprite* Drag_Proxy = nullptr;
    tb::Label* Drag_Proxy_Number = nullptr;

    // --- shopping list (check_list.cpp) ---
    tb::Layer* List_Popup_Layer = nullptr;
    tb::Sprite* List_Dimmer = nullptr;
    tb::Sprite* List_Popup = nullptr;
    tb::Sprite* Popup_Row[7] = {};
    tb::Sprite* Popup_Tick[7] = {};
    tb::Sprite* Side_Panel = nullptr;
    tb::Menu* Arrow_Menu = nullptr;
    tb::MenuItemImage* Arrow_Item = nullptr;
    tb::Sprite* Counter_Box = nullptr;
    tb::Label* Counter_Label = nullptr;
    tb::Sprite* Side_Row[7] = {};
    tb::Sprite* Side_Tick[7] = {};
    tb::Menu* List_Icon_Menu = nullptr;
    tb::MenuItemImage* List_Icon = nullptr;

    // --- trolley (trolley.cpp) ---
    tb::Sprite* Trolly_Track = nullptr;
    tb::Layer* Trolly_Carousel = nullptr;
    tb::Sprite* Carousel_Trolly[6] = {}; // 1..5
    tb::Sprite* Wrap_Left = nullptr;
    tb::Sprite* Wrap_Right = nullptr;
    tb::Sprite* Mom_Trolly = nullptr;
    tb::Sprite* Mom_Trolly_Up = nullptr;
    tb::Sprite* Flying_Trolly = nullptr;
    tb::Sprite* Flying_Trolly_Up = nullptr;

    // --- build, input and the way to the shops (level_screen.cpp) ---
    void Shop_ReplaceScene(tb::Ref* sender, tb::Widget::TouchEventType type);
    void Touch_Enable();
    void Touch_Disable();
    void Touch_Duration(float seconds);
    void Tap_Sound();
    void update(float dt) override;

    // --- street ---
    void Street_Create();
    void Shop_Create();

    // --- traffic, doors, pots, pizza sign ---
    void Traffic_Create();
    void Door_Action(tb::Ref* sender, tb::Widget::TouchEventType type);
    void Door_Common_Call();
    void Truck_Click(tb::Ref* sender);
    void Car_Action(int truckPasses, int wheelTurns);
    void Pot_Action(tb::Ref* sender, tb::Widget::TouchEventType type);
    void Pizza_Frame_Action();

    // --- characters ---
    void Character_Create();
    void Hide_All_Slot();
    void Lvl_Scroll_Action(tb::Ref* sender, tb::ScrollView::EventType type);
    void Tool_Particle_Show(float x, float y);

    // --- locker sequence ---
    void Locker_Create();
    void Enter_Effect();
    void Locker_Button_Action(tb::Ref* sender, tb::Widget::TouchEventType type);
    void Indication_Call();
    void Ticket_Intersect();
    void Hand_Object_TO_Door();
    void Hand_IN_OUT();
    void Locker_Door_Action(tb::Ref* sender, tb::Widget::TouchEventType type);
    void Zoom_Out_Locker();
    // The end of the zoom-out: the street goes into the scroll view, the characters onto the hub.
    void Street_Into_Scroll();
    // Touch steps of the sequence; the began step is true when it took the touch.
    bool Intro_Touch_Began(tb::Vec2 world);
    void Intro_Touch_Moved(tb::Vec2 world);
    void Intro_Touch_Ended();

    // --- shopping list ---
    void Check_List_Create();
    void Random_Item_Generate();
    void Side_Panel_Create();
    void Open_CheckList();
    void Close_CheckList();
    void Checklist_Button_Click(tb::Ref* sender);
    void Arrow_Panel_Action(tb::Ref* sender);
    void Arrow_Common_Code();
    void List_Touch_Began(tb::Vec2 world);
    // The popup's tick of the view just finished.
    void List_Tick_Step();
    // The list row showing `view`, 0 if none.
    static int List_Row_Of(int view);

    // --- trolley ---
    void Trolly_Panel();
    void Trolly_Panel_Enter();
    void Trolly_Position_Change();
    void Trolly_Panel_Exit();
    void Trolly_Common_Item();
    void Trolly_Touch_Began();
    void Trolly_Pick(tb::Vec2 world);
    // The carousel trolley whose pick square holds the world point, 0 if none.
    int Trolly_At(tb::Vec2 world) const;
    // The checkout sign shown and breathing from its plain scale.
    void Checkout_Pulse();

    // The bag picture of views 1..6, "" for any other view.
    static std::string Bag_Picture(int view);
    // Where a node's anchor is in hub coordinates.
    tb::Vec2 Hub_Position(const tb::Node* node) const;
    // A node's bounding box in hub coordinates.
    tb::Rect Hub_Box(const tb::Node* node) const;

    // Out of play: nodes are parked here.
    static constexpr float kParked = 100000000.0f;

    void onEnter() override;

private:
    Scene_Global<Setting_Panel> Panel_Shown;
    Scene_Global<Hand_Indication> Hand_Shown;
    bool onTouchBegan(tb::Touch* touch, tb::Event* event);
    void onTouchMoved(tb::Touch* touch, tb::Event* event);
    void onTouchEnded(tb::Touch* touch, tb::Event* event);
    void Open_Shop();
    void Return_From_Shop();
};
