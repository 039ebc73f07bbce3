/*
 * Gives the strategies their view of a scene and chooses which strategy plays it. The view helpers
 * turn nodes into design coordinates and tell whether they are visible, at rest or too near the
 * panel's buttons. The choice goes by the scene's class name: the built-in screens first, then the
 * makers linked at start-up, and for a class in neither the strategy that leaves.
 */
#include "game/bot/bot_strategy.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/node.h"
#include "game/core/activity_links.h"
#include "game/core/trip_state.h"
#include "game/shell/activity_frame.h"
#include "game/shell/setting_panel.h"

using namespace tb;

namespace bot_view {

// A bounding box is in the parent's space, so the parent does the conversion, not the node.
Vec2 centreOf(const Node* node) {
    const Rect box = node->getBoundingBox();
    const Vec2 centre{box.midX(), box.midY()};
    return node->getParent() ? node->getParent()->convertToWorldSpace(centre) : centre;
}

Rect worldBox(const Node* node) {
    const Rect box = node->getBoundingBox();
    if (!node->getParent()) return box;
    const Vec2 a = node->getParent()->convertToWorldSpace({box.minX(), box.minY()});
    const Vec2 b = node->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
    // A mirrored parent swaps the corners: edges that land on x 90 and 70 give a box from 70, 20
    // wide.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Setting_Panel* panelOf(const Node* layer) {
    if (!layer) return nullptr;
    // Direct children only; the first panel found wins.
    for (Node* child : layer->getChildren())
        if (auto* panel = dynamic_cast<Setting_Panel*>(child)) return panel;
    return nullptr;
}

bool clearOfPanel(const Node* layer, Vec2 at) {
    constexpr float kFingerWidth = 30;
    const Setting_Panel* panel = panelOf(layer);
    if (!panel) return true;
    for (const Node* button :
         {static_cast<const Node*>(panel->Setting_Button), static_cast<const Node*>(panel->Level_Button)}) {
        if (!button || !shown(button)) continue;
        const Rect box = worldBox(button);
        // Grown by a finger's width on each side: a button from x 50 to 150 keeps touches off from
        // 20 to 180.
        const Rect reach{box.minX() - kFingerWidth, box.minY() - kFingerWidth, box.size.width + 2 * kFingerWidth,
                         box.size.height + 2 * kFingerWidth};
        if (reach.containsPoint(at)) return false;
    }
    return true;
}

bool shown(const Node* node) {
    // One hidden ancestor hides the node, whatever its own flag says.
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool still(const Node* node) { return node->getNumberOfRunningActions() == 0; }

bool frameIdle(const Activity_Frame* activity) {
    // The bars may be null and then count as idle; Tool_Sprite must exist. The pointer is to the
    // frame, so a bar that a subclass declares under the same name, as Food_Collect_View does, is
    // not looked at.
    return EventDispatcher::get().isEnabled() && !PopupOpen && !activity->Tool_Active && still(activity->Tool_Sprite) &&
           (!activity->Progress_Bar || still(activity->Progress_Bar)) &&
           (!activity->Progress_Back || still(activity->Progress_Back));
}

} // namespace bot_view

namespace {
std::map<std::string, Bot_Strategy::Maker>& activityStrategies() {
    // Built on first use, so linking does not depend on the order in which globals are set up.
    static std::map<std::string, Bot_Strategy::Maker> made;
    return made;
}
} // namespace

void Bot_Strategy::link(const std::string& sceneClass, Maker make) { activityStrategies()[sceneClass] = make; }

std::unique_ptr<Bot_Strategy> Bot_Strategy::forScene(Scene* scene) {
    static const std::map<std::string, Maker> screens = {
        {"Loading_Screen", [](Scene*) -> std::unique_ptr<Bot_Strategy> { return nullptr; }}, // it moves on by itself
        {"MainScreen", Make_Title_Strategy},
        {"LevelScreen", Make_Hub_Strategy},
    };
    const std::string name = scene->className();
    // The built-in screens return here without noting an opened activity.
    if (auto screen = screens.find(name); screen != screens.end()) return screen->second(scene);
    if (const Activity_Link* activity = Activity_Of_Class(name)) Bot_Note_Opened(activity->View);
    else Bot_Note_Opened(Selected_Level);
    auto found = activityStrategies().find(name);
    // A linked maker may still return null; leaving is for classes with no maker at all.
    return found != activityStrategies().end() ? found->second(scene) : Make_Leave_Strategy(scene);
}
