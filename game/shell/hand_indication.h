#pragma once
// The tutorial hand: a pointing hand that glides or taps and a pulsing circle, each running one
// hint at a time until hidden. Positions are in the hand layer's space, which is the scene
// root's (design units).

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

class Hand_Indication : public tb::Layer {
public:
    static Hand_Indication* create();
    bool init();

    // Drag hint from A to B: every 7.5 s a 2 s glide, a 0.5 s fade and a 5 s pause.
    void OneWayMove(tb::Vec2 from, tb::Vec2 to, int rotation, float delay, float scale, unsigned repeat);
    // Tap hint at P; the hand stays there after its last pulse until hidden.
    void TapEffect(tb::Vec2 at, float delay, float scale, unsigned repeat, int rotation);
    // Pulsing circle at P.
    void Round1Indi1(tb::Vec2 at, float delay, float scale, unsigned repeat);
    void HideHand();
    void HideRound1();

    tb::Sprite* Hand_Sprite = nullptr;
    tb::Sprite* Round_1 = nullptr;

private:
    static void park(tb::Sprite* mark);
};
