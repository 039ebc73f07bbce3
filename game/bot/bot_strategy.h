#pragma once
// One small strategy per scene the bot knows. A strategy looks at its scene as a UI test would
// (what is shown where, what still moves) and, when the scene waits for the child, plans the
// next gesture. It is asked again only when the previous gesture is over.

#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "game/bot/bot_hands.h"

#include "engine/scene/scene.h"

class Bot_Strategy {
public:
    virtual ~Bot_Strategy() = default;
    // Plans the next gesture on `hands`, or nothing while the scene is not ready.
    virtual void play(Bot_Hands& hands) = 0;

    // The strategy for the scene's class ("LevelScreen", "Burger_View", ...); scenes the bot
    // does not know are left through the overlay panel's exit popup.
    static std::unique_ptr<Bot_Strategy> forScene(tb::Scene* scene);
};

// Reading the scene.
namespace bot_view {
// Where a node's box centre is on the screen.
tb::Vec2 centreOf(const tb::Node* node);
// The node and all its ancestors are visible.
bool shown(const tb::Node* node);
// The node runs no action.
bool still(const tb::Node* node);
// The scene's content layer: its first child, of the scene's class.
template <class Layer> Layer* layerOf(tb::Scene* scene) {
    const auto& children = scene->getChildren();
    return children.empty() ? nullptr : dynamic_cast<Layer*>(children.front());
}
} // namespace bot_view

// The trip's memory: the hub strategy visits each planned shop once.
void Bot_Note_Opened(int view);

std::unique_ptr<Bot_Strategy> Make_Title_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Hub_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Burger_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Candy_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Checkout_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Dressup_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Stand_In_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Leave_Strategy(tb::Scene* scene);
