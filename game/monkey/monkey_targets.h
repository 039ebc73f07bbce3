#pragma once
// What the monkey aims at: the boxes of what the running scene shows, as a child's eye finds
// them. Buttons and menu entries weigh more than pictures; backgrounds that fill most of the
// screen are no target (a tap anywhere covers them). The one tap the monkey never makes is
// "yes" of the title's exit popup: that is how a child really quits the game, and a run that
// ends there proves nothing.

#include <vector>

#include "engine/base/geometry.h"

namespace tb {
class Scene;
}

struct Monkey_Target {
    tb::Rect box; // design units
    int weight = 1;
};

std::vector<Monkey_Target> Monkey_Targets(tb::Scene* scene);
// The panel's controls now shown: corner buttons and popup controls.
std::vector<Monkey_Target> Monkey_Panel_Targets(tb::Scene* scene);
// Where the monkey must not touch.
std::vector<tb::Rect> Monkey_Forbidden(tb::Scene* scene);
