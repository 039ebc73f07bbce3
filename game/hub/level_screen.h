#pragma once
// STAND-IN for the store hub, so the title's play button leads somewhere playable until the
// real street of shops replaces this file: one street tile, the burger shop and its sign. The
// sign opens a stand-in activity (stand_in_activity.h) that ends through the activity frame and
// comes back here. Building it starts a new trip, as the real hub does.

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"

class Setting_Panel;
class Hand_Indication;

// The hub's overlay panel and tutorial hand (the hub built most recently).
extern Setting_Panel* Lvl_Stn;
extern Hand_Indication* Lvl_Hnd;

class LevelScreen : public tb::Layer {
public:
    static tb::Scene* createScene();
    bool init();
    void onEnter() override;

    tb::Sprite* Street = nullptr;
    tb::Sprite* Shop_Front = nullptr;
    tb::Button* Shop_Button = nullptr;

private:
    void Shop_ReplaceScene(tb::Widget::TouchEventType type);
    bool Shown_Before = false;
};
