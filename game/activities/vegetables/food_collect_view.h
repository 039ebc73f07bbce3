#pragma once
// The vegetable shop: three shelf rows glide sideways without end while the mother, at her
// trolley, thinks of one vegetable after another. A tap on a clean vegetable of the wanted kind
// sends it into the trolley and fills the bar by a tenth; anything else only wobbles. Ten right
// picks present the vegetable bag and bring the child back to the hub.

#include <string>

#include "engine/fx/motion_streak.h"
#include "engine/scene/layer.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/shell/activity_frame.h"

// The overlay panel and the tutorial hand of the vegetable shop built most recently; never cleared, so
// not to be used once its scene is gone.
extern Setting_Panel* FCV_STN;
extern Hand_Indication* FCV_Hand;

class Food_Collect_View : public Activity_Frame {
public:
    static constexpr int kRows = 3;
    static constexpr int kRowLength = 16;
    static constexpr int kSlots = 10;

    Food_Collect_View();
    static tb::Scene* createScene() { return Activity_Frame::createScene<Food_Collect_View>(); }

    // Rows 1..3, positions 0..15; kinds 1..16. Element 0 of the row and popup arrays is unused.
    int Row_Kind[kRows + 1][kRowLength] = {};
    int Popup_Order[kRowLength + 1] = {};
    int Target_Count = kSlots;
    int Target_Index = 1;
    int Veg_Spacing = 200;
    int Row_Speed[kRows + 1] = {0, 2, 4, 5};
    unsigned Walk_Sound_Id = 0;

    tb::Sprite* Bg_Sprite = nullptr;
    tb::Layer* Shelf_Layer[kRows + 1] = {};
    tb::Sprite* Veg_Sprite[kRows + 1][kRowLength] = {};
    tb::Sprite* Trolley_Back = nullptr;
    tb::Sprite* Trolley_Slot[kSlots + 1] = {};
    tb::Sprite* Trolley_Up = nullptr;
    tb::SkeletonNode* Mom_Skeleton = nullptr;
    tb::Sprite* Thinking_Popup = nullptr;
    tb::Sprite* Popup_Veg = nullptr;
    // This shop's own upright bar on the left. It hides the frame's members of the same names on
    // purpose: the frame ignores touches while its bar moves, but here the child may tap while
    // the bar slides in or rises.
    tb::Sprite* Progress_Back = nullptr;
    tb::ProgressTimer* Progress_Bar = nullptr;
    tb::MotionStreak* Pick_Streak = nullptr;

    // Shuffles every row, and the order of the wanted kinds.
    void Random_Number();
    void Popup_random();
    // A vegetable coming back into its row: dirty with a chance of 1 in 16.
    void Vegetable_Image_Change(tb::Sprite* vegetable, int kind);

    void Open_Thinking_Popup();
    void Close_Thinking_Popup();

    void Enter_Effect() override;
    // This shop has no tools to bring in.
    void Tool_Entry_Exit() override {}
    void Tool_Done_Particle(tb::Vec2 position) override;

    void update(float dt) override;

    static std::string Clean_Picture(int kind);
    static std::string Dirty_Picture(int kind);

protected:
    bool Build_Content() override;
    void Touch_Began_Action() override;
    void View_Done_Effects() override;

private:
    void Build_Shelves();
    void Build_Trolley_And_Mom();
    void Build_Bubble_And_Bar();
    void Build_End_Pictures();
    void Move_Row(int row);
    // The first vegetable of the row under the touch that is visible and idle.
    tb::Sprite* Vegetable_At(int row, tb::Vec2 layerPoint) const;
    void Right_Pick(tb::Sprite* vegetable);
    void Wrong_Pick(tb::Sprite* vegetable);
};
