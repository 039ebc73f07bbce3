#pragma once
// The first scene: six seconds of an animated basket, a filling bar with a travelling marker and
// a loading caption, then the ad delays are read and the title scene fades in.

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/progress_timer.h"

class Loading_Screen : public tb::Layer {
public:
    static tb::Scene* createScene();
    bool init();

    tb::Layer* Load_Layer = nullptr;
    tb::Sprite* Load_Bg = nullptr;
    tb::Sprite* Load_Basket = nullptr;
    tb::Sprite* Load_Bar_Back = nullptr;
    tb::ProgressTimer* Load_Bar = nullptr;
    tb::Sprite* Load_Marker = nullptr;
    tb::Sprite* Load_Text = nullptr;

    // Seconds from the build to the hand-over; the bar and the marker take exactly as long.
    static constexpr float kHandOverDelay = 6.0f;

private:
    void Hand_Over();
};
