#include "game/bot/bot_strategy.h"

#include <functional>
#include <map>

#include "engine/scene/node.h"
#include "game/core/trip_state.h"

using namespace tb;

namespace bot_view {

Vec2 centreOf(const Node* node) {
    const Rect box = node->getBoundingBox();
    const Vec2 centre{box.midX(), box.midY()};
    return node->getParent() ? node->getParent()->convertToWorldSpace(centre) : centre;
}

bool shown(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool still(const Node* node) { return node->getNumberOfRunningActions() == 0; }

} // namespace bot_view

std::unique_ptr<Bot_Strategy> Bot_Strategy::forScene(Scene* scene) {
    static const std::map<std::string, std::function<std::unique_ptr<Bot_Strategy>(Scene*)>> known = {
        {"Loading_Screen", [](Scene*) { return nullptr; }}, // it moves on by itself
        {"MainScreen", Make_Title_Strategy},
        {"LevelScreen", Make_Hub_Strategy},
        {"Burger_View", Make_Burger_Strategy},
        {"Candy_Collect_View", Make_Candy_Strategy},
        {"Cash_Counter", Make_Checkout_Strategy},
        {"Dressup_View", Make_Dressup_Strategy},
        {"Stand_In_Activity", Make_Stand_In_Strategy},
    };
    const std::string name = scene->className();
    if (name != "Loading_Screen" && name != "MainScreen" && name != "LevelScreen") Bot_Note_Opened(Selected_Level);
    auto found = known.find(name);
    return found != known.end() ? found->second(scene) : Make_Leave_Strategy(scene);
}
