#pragma once
// STAND-IN for the activities that do not exist yet: one class for every view (1..6 shops,
// 8 checkout, 0 food packing), so the trolley, the list and the checkout button can be played
// before the real games are written. It shows the shop's room and a done button; tapping the
// button ends the activity through the frame exactly as a finished game does (end report,
// view marked done, big particle, pause, way back). Each activity issue replaces its view's
// entry in activity_scenes.cpp with the real scene.

#include "game/shell/activity_frame.h"
#include "engine/ui/label.h"

class Stand_In_Activity : public Activity_Frame {
public:
    explicit Stand_In_Activity(int view);
    static tb::Scene* createScene(int view);

    // The view this stands in for.
    const int View;
    tb::Sprite* Background = nullptr;
    tb::Sprite* Goods = nullptr;
    tb::Sprite* Done_Button = nullptr;
    tb::Label* Caption = nullptr;

    void Enter_Effect() override;

protected:
    bool Build_Content() override;
    void Touch_Began_Action() override;
};
