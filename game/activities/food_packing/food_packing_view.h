#pragma once
// Food packing, behind the delivery truck at the mall doors. Foods of seven kinds ride down a
// belt in the middle; four empty packets stand at the corners, each printed with the food it
// wants. The child drags a food off the belt onto the packet that wants it; the full packet
// slides off and a new empty one pops in. After fifteen packings the truck drive takes over.
//
// It belongs to no shop: it runs with Selected_Level 0, logs its own start and end, and marks
// nothing done.

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/label.h"
#include "game/shell/activity_frame.h"

// The overlay panel and the tutorial hand of the food packing built most recently; never cleared, so
// not to be used once its scene is gone.
extern Setting_Panel* FPV_STN;
extern Hand_Indication* FPV_Hand;

class FoodPacking_View : public Activity_Frame {
public:
    static constexpr int kCorners = 4;
    static constexpr int kKinds = 7;
    // Its packets carry a printed "DONUTS" strip.
    static constexpr int kDonut = 6;
    static constexpr int kPackings = 15;
    // Where a lost or packed food is put out of play.
    static constexpr float kParked = 100000000;

    struct Corner {
        tb::Vec2 Position;
        // The packets of the right-hand corners face the belt.
        bool Mirrored;
        int Tag_Base;
        // The x a full packet (or a refused food) leaves to.
        float Leave_X;
    };
    static const Corner Corners[kCorners + 1];

    FoodPacking_View();
    // A plain scene holding one built food packing; logs the screen and its start first.
    static tb::Scene* createScene();

    // One more food at the top of the belt.
    void Food_Genrate();
    // A new empty packet in corner 1..4.
    void Packet_Genrate(int corner);

    void Enter_Effect() override;
    // Only counts: there is a single kind of tool here and nothing to bring in.
    void Tool_Entry_Exit() override { ++Tool_Step; }

    // The packet currently standing in a corner (it may be hidden while its full copy leaves).
    tb::Sprite* Corner_Packet(int corner) const;

    tb::Sprite* Belt_Sprite = nullptr;
    tb::Sprite* Bg_Up_Sprite = nullptr;
    tb::Label* Remain_Label = nullptr;
    // Invisible drop areas; the name of each is the picture of the food its corner wants.
    tb::Sprite* Packet_Slot[kCorners + 1] = {};
    int Packet_Tag[kCorners + 1] = {};
    int Food_CNT = 0;
    int Remain_CNT = kPackings;
    // Every food sent down the belt; the n-th (tag n) at n - 1. Foods stay children for good.
    std::vector<tb::Sprite*> Foods;
    // A food is in the finger. Tool_Active alone also stays on while a left-hand corner's new
    // packet comes (no food may be taken then), when the hand is empty.
    bool Carrying_Food = false;
    // The full packet of each corner while it slides out, or nullptr.
    tb::Sprite* Leaving_Packet[kCorners + 1] = {};

    static constexpr const char* kFoodKey = "Food_Genrate";
    static constexpr const char* kViewDoneKey = "FoodPacking_View_Done";

protected:
    bool Build_Content() override;
    void Touch_Began_Action() override;
    void Touch_Moved(tb::Touch* touch) override;
    void Touch_Ended(tb::Touch* touch) override;

private:
    // Topmost rule of the belt: the food that entered first wins.
    tb::Sprite* Food_At(tb::Vec2 point) const;
    // The first corner (1..4) whose drop area meets the carried food, or 0. A packet sliding out
    // counts for its corner where it is drawn too.
    int Drop_Corner() const;
    void Missed_Drop();
    void Wrong_Drop(int corner);
    void Right_Drop(int corner);
    void Add_Donut_Text(tb::Sprite* packet);
    static bool Holds_Tool_Until_Refill(int corner) { return corner == 1 || corner == 3; }
};
