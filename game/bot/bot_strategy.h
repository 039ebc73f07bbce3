#pragma once
// One small strategy per scene the bot knows. A strategy looks at its scene as a UI test would
// (what is shown where, what still moves) and, when the scene waits for the child, plans the
// next gesture. It is asked again only when the previous gesture is over.

#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "game/bot/bot_hands.h"
#include "game/bot/bot_pace.h"
#include "game/core/views.h"

#include "engine/scene/scene.h"

class Activity_Frame;
class Setting_Panel;

class Bot_Strategy {
public:
    virtual ~Bot_Strategy() = default;
    // Plans the next gesture on `hands`, or nothing while the scene is not ready (and says why).
    void plan(Bot_Hands& hands) {
        Waiting.clear();
        play(hands);
    }
    // Whether an open exit popup is left alone (the strategy means to say yes to it); any other
    // popup left open is closed before the strategy plays.
    virtual bool wantsExitPopup() const { return false; }
    // What play() waited for when it last planned nothing.
    const std::string& waitingFor() const { return Waiting; }

    // The strategy for the scene's class ("LevelScreen", "Burger_View", ...); scenes the bot
    // does not know are left through the overlay panel's exit popup.
    static std::unique_ptr<Bot_Strategy> forScene(tb::Scene* scene);
    using Maker = std::unique_ptr<Bot_Strategy> (*)(tb::Scene* scene);
    // How the bot plays the activity whose layer is of class `sceneClass`; the game's start-up
    // links one for each activity of its table (game/app/activity_table.cpp).
    static void link(const std::string& sceneClass, Maker make);

protected:
    virtual void play(Bot_Hands& hands) = 0;
    // Says why play() plans nothing this frame: `return waitFor("the claw to come up");`.
    void waitFor(std::string what) { Waiting = std::move(what); }

private:
    std::string Waiting;
};

// Closes what a child (or the monkey) left open over the scene before the strategy plays: the
// settings popup, the exit popup unless the strategy wants it, and a popup flag with no popup
// shown (by the back key, which opens the exit popup that is then closed).
class Popup_Tidy {
public:
    // True while the popups are the bot's business this frame: a gesture was planned, or the
    // bot waits for a popup to settle (and `waiting` says so).
    bool play(tb::Scene* scene, Bot_Hands& hands, bool keepExit, std::string& waiting);

private:
    int Flag_Without_Popup_Frames = 0;
    // Taps on a popup's control that left it open: after a few, the popup is dead; the bot tries
    // the back key once, then only waits (and says so).
    int Unanswered_Taps = 0;
};

// Reading the scene.
namespace bot_view {
// Where a node's box centre is on the screen.
tb::Vec2 centreOf(const tb::Node* node);
// The node's box on the screen.
tb::Rect worldBox(const tb::Node* node);
// The overlay panel among the children of an activity's layer, if it has one.
Setting_Panel* panelOf(const tb::Node* layer);
// A tap at `at` would not land on one of the panel's corner buttons (nor just beside them).
bool clearOfPanel(const tb::Node* layer, tb::Vec2 at);
// The node and all its ancestors are visible.
bool shown(const tb::Node* node);
// The node runs no action.
bool still(const tb::Node* node);
// The activity takes a touch now: input on, no popup, nothing in hand, and nothing of its
// frame (the carried picture, the bar) moving.
bool frameIdle(const Activity_Frame* activity);
// The scene's content layer: its first child, of the scene's class.
template <class Layer> Layer* layerOf(tb::Scene* scene) {
    const auto& children = scene->getChildren();
    return children.empty() ? nullptr : dynamic_cast<Layer*>(children.front());
}
} // namespace bot_view

// The trip's memory: the hub strategy visits each planned shop, and the truck, once. Food packing
// and the truck drive run as the hub's view, so the truck's visit is noted as that.
constexpr int kTruckVisit = views::kHub;
void Bot_Note_Opened(int view);
// Forgets the trip, as a new process starts without one.
void Bot_Forget_Trip();

std::unique_ptr<Bot_Strategy> Make_Title_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Hub_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Burger_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Candy_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Checkout_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Dressup_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Pizza_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Vegetables_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Toy_Machine_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Food_Packing_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Truck_Strategy(tb::Scene* scene);
std::unique_ptr<Bot_Strategy> Make_Leave_Strategy(tb::Scene* scene);
