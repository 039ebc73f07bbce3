#pragma once
// The checkout: the mother and the baby bring in the trolley; the child lifts each bag onto the
// belt and scans it (each bag costs 2 to 6 dollars, the display adds them up), prints the bill
// and hands it over, opens the cash drawer and sorts the mother's notes into it, and gives her
// the shopping bag. Then the family walks out and a new trip begins.
//
// Tool_Step counts the phases. With n bags: 2k - 2 drag bag k to the belt, 2k - 1 scan it,
// 2n tap the bill button, 2n + 1 hand over the bill, 2n + 2 open the drawer, 2n + 3 sort the
// notes, 2n + 4 hand over the shopping bag, 2n + 5 done.

#include <string>
#include <vector>

#include "engine/skeleton/skeleton_node.h"
#include "engine/ui/label.h"
#include "game/shell/activity_frame.h"

// The overlay panel and the tutorial hand of the checkout built most recently; never cleared, so
// not to be used once its scene is gone.
extern Setting_Panel* CC_STN;
extern Hand_Indication* CC_Hand;

class Cash_Counter : public Activity_Frame {
public:
    static constexpr int kMaxBasket = 6;
    static constexpr int kCompartments = 4;

    Cash_Counter();
    static tb::Scene* createScene() { return Activity_Frame::createScene<Cash_Counter>(); }
    // The frame's build, without the frame's first Tool_Entry_Exit: the first lift starts the steps.
    bool init();

    // The bag picture a finished view puts into the trolley ("" for numbers that are no shop).
    static std::string Bag_Picture(int view);
    // The fewest notes paying `price` (50s, 10s, 5s and 1s).
    struct Notes {
        int One = 0, Five = 0, Ten = 0, Fifty = 0;
        int Total() const { return One + Five + Ten + Fifty; }
    };
    static Notes Notes_For(int price);
    // Recomputes the note counts from Price_Sum.
    void Money_Calculation();

    void Enter_Effect() override;
    void Item_Up_Action();
    void Tool_Entry_Exit() override;
    void Tool_Indication() override;
    void Tap_Indication() override;
    void Click_Common_Action(tb::Sprite* tapped, const std::string& picture, tb::Vec2 position) override;
    void Tool_End() override;
    void Basket_Item_Move();
    void Scanner_Action();
    void Counter_Intersect_Call();
    void Bag_Intersect();
    void Door_Common_Call();
    void update(float dt) override;

    tb::Sprite* Back_Bg = nullptr;
    tb::Sprite* Bg_Sprite = nullptr;
    tb::Sprite* Door[3] = {};
    tb::Sprite* Trolly = nullptr;
    tb::Sprite* Trolly_Item[kMaxBasket + 1] = {};
    tb::SkeletonNode* Mom = nullptr;
    tb::SkeletonNode* Baby = nullptr;
    tb::Sprite* Table_Frame = nullptr;
    tb::Sprite* Table = nullptr;
    tb::Sprite* Bag = nullptr;
    tb::Sprite* Belt_Item[kMaxBasket + 1] = {};
    tb::Sprite* Scanner = nullptr;
    tb::Sprite* Scanner_Light = nullptr;
    tb::Sprite* Counter = nullptr;
    tb::Sprite* Cash_Drawer = nullptr;
    tb::Label* Display = nullptr;
    tb::Label* Price_Popup = nullptr;
    tb::Sprite* Bill = nullptr;
    tb::Sprite* Drawer_Button = nullptr;
    tb::Sprite* Bill_Button = nullptr;
    std::vector<tb::Sprite*> Note;                   // 1..Note_CNT (element 0 unused)
    tb::Sprite* Compartment[kCompartments + 1] = {}; // 1 dollar, 5, 50, 10
    tb::Label* Tool_Price = nullptr;

    int Basket_CNT = 0;
    std::string Basket_Name[1000];
    int Current_Item = 0;
    int Price_Sum = 0;
    int Bill_Total = 0;
    int One_CNT = 0, Five_CNT = 0, Ten_CNT = 0, Fifty_CNT = 0;
    int Note_CNT = 0;
    int Notes_Placed = 0;
    int Carried_Note = 0;

protected:
    bool Build_Content() override;
    void Touch_Began_Action() override;
    void Touch_Moved(tb::Touch* touch) override;

private:
    void Build_Basket();
    void Build_Scenery();
    void Build_Counter();
    void Build_Notes();
    // A price tag on `on` with its "%d$" label; returns the label.
    tb::Label* Price_Tag(tb::Sprite* on, int price);
    tb::Vec2 In_Layer(const tb::Node* node) const;
    tb::Rect Box_In_Layer(const tb::Node* node) const;
    bool Touched(const tb::Node* node) const;
    bool Busy() const;
    // The tool in hand was taken: what every drop does first.
    void Drop_Taken();
    // The note under the finger goes into the hand; false if the touch missed every note.
    bool Pick_Up_Note();
    void Bill_Button_Action();
    void Drawer_Button_Action();
    void Give_Bill();
    void Blink_Ghost(tb::Sprite* entry);
    void Stop_Ghost(tb::Sprite* entry);
    int Last_Step() const { return 2 * Basket_CNT; }

    // What the finger carries, to send it back when it is let go off target.
    tb::Sprite* Picked_Sprite = nullptr;
};
