#pragma once
// The scenes the shell leads to that belong to layers above it: the street of a new trip (the
// title's play button, the checkout's end). The game's start-up links them (game/app); a scene
// asked for before that is logged as an error and the game stays where it is.

#include <functional>

namespace tb {
class Scene;
}

void Link_Hub_Scene(std::function<tb::Scene*()> create);
// A new street, or nullptr (logged) when none is linked.
tb::Scene* Create_Hub_Scene();
