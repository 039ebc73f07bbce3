#pragma once
// STAND-IN activity opened by the stand-in hub: carry the bottom bun onto the plate. It uses
// the activity frame for everything (pick-up, hints, praise, the end and the way back), so the
// whole round trip title -> hub -> activity -> hub can be played before the real shops exist.

#include "game/shell/activity_frame.h"

class Stand_In_Activity : public Activity_Frame {
public:
    Stand_In_Activity();
    static tb::Scene* createScene() { return Activity_Frame::createScene<Stand_In_Activity>(); }

    tb::Sprite* Background = nullptr;
    tb::Sprite* Plate = nullptr;
    tb::Sprite* Bun_Thumb = nullptr;

    void Tool_Indication() override;

protected:
    bool Build_Content() override;
    void Touch_Began_Action() override;
    void Touch_Ended(tb::Touch* touch) override;
};
