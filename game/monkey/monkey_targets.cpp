/*
 * Finds the boxes the monkey may hit and the one it must avoid. The general targets come from a
 * walk over the whole visible node tree, the panel's from its known controls, and both are clipped
 * to the screen so that a point drawn inside them can be touched. The forbidden box depends on the
 * panel's present state, so it has to be asked for again whenever events go out.
 */
#include "game/monkey/monkey_targets.h"

#include <functional>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/widget.h"
#include "game/bot/bot_strategy.h"
#include "game/core/views.h"
#include "game/shell/grown_up_gate.h"
#include "game/shell/setting_panel.h"

using namespace tb;
using namespace bot_view;

namespace {
// Against 1 for other nodes: one button among four pictures draws 4 of 8 picks.
constexpr int kWidgetWeight = 4;
// A box covering more than this share of the screen is a background.
constexpr float kBackgroundShare = 0.5f;

void walk(Node* node, const std::function<void(Node*)>& visit) {
    // A hidden node hides its whole subtree, so its children are not visited even if they are
    // marked visible themselves.
    if (!node->isVisible()) return;
    visit(node);
    for (Node* child : node->getChildren()) walk(child, visit);
}

Rect onScreen(const Node* node) {
    const Rect box = worldBox(node);
    const Size screen = Director::kDesignSize;
    const float x0 = std::max(box.minX(), 0.0f), y0 = std::max(box.minY(), 0.0f);
    const float x1 = std::min(box.maxX(), screen.width), y1 = std::min(box.maxY(), screen.height);
    // Wholly outside, or only touching the edge: the empty box has width 0, which callers test
    // for. A box from x -30 to 50 is cut to 0 to 50.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Setting_Panel* panelOfScene(Scene* scene) {
    const auto& children = scene->getChildren();
    return children.empty() ? nullptr : panelOf(children.front());
}
} // namespace

std::vector<Monkey_Target> Monkey_Targets(Scene* scene) {
    std::vector<Monkey_Target> targets;
    const float screenArea = Director::kDesignSize.width * Director::kDesignSize.height;
    walk(scene, [&](Node* node) {
        if (node == scene || node->getContentSize().width <= 0 || node->getContentSize().height <= 0) return;
        const Rect box = onScreen(node);
        // The share is measured after clipping, so a huge picture that shows only a corner is
        // still a target.
        if (box.size.width <= 0 || box.size.width * box.size.height > kBackgroundShare * screenArea) return;
        // Children of a button are visited too and add targets of their own, which raises the
        // chance of hitting it further.
        const bool widget = dynamic_cast<Widget*>(node) || dynamic_cast<MenuItem*>(node);
        targets.push_back({box, widget ? kWidgetWeight : 1});
    });
    return targets;
}

std::vector<Monkey_Target> Monkey_Panel_Targets(Scene* scene) {
    std::vector<Monkey_Target> targets;
    Setting_Panel* panel = panelOfScene(scene);
    if (!panel) return targets;
    for (Node* control : {static_cast<Node*>(panel->Setting_Button), static_cast<Node*>(panel->Level_Button),
                          static_cast<Node*>(panel->Close_Button), static_cast<Node*>(panel->Home_Button),
                          static_cast<Node*>(panel->Sound_Toggle), static_cast<Node*>(panel->Music_Toggle),
                          static_cast<Node*>(panel->Exit_Yes), static_cast<Node*>(panel->Exit_No),
                          static_cast<Node*>(panel->Exit_More), static_cast<Node*>(panel->Gate->Close_Button)}) {
        // Controls may be null or hidden at the moment. If none is left the list is empty, and
        // Monkey::plan() aims at the scene instead.
        if (!control || !shown(control)) continue;
        const Rect box = onScreen(control);
        if (box.size.width > 0) targets.push_back({box, 1});
    }
    // The grown-up gate's keys: the monkey taps at random, as the gate expects a child to.
    for (int k = 1; k <= Grown_Up_Gate::kKeys; ++k)
        if (Node* key = panel->Gate->Key[size_t(k)]; key && shown(key)) targets.push_back({onScreen(key), 1});
    return targets;
}

std::vector<Rect> Monkey_Forbidden(Scene* scene) {
    Setting_Panel* panel = panelOfScene(scene);
    // The title's panel is the one built for level -1: its yes ends the game.
    if (!panel || panel->Scene_Level() != views::kTitle || !panel->Exit_Open) return {};
    // Only while the title's exit popup is open; the yes button of other scenes stays allowed.
    return {worldBox(panel->Exit_Yes)};
}
