#include "game/monkey/invariant_checker.h"

#include <set>

#include "engine/base/ref.h"
#include "engine/base/trace.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/bot/bot_strategy.h"
#include "game/core/activity_links.h"
#include "game/core/trip_state.h"
#include "game/hub/level_screen.h"
#include "game/shell/activity_frame.h"
#include "game/shell/grown_up_gate.h"
#include "game/shell/setting_panel.h"

using namespace tb;
using namespace bot_view;

namespace {
// The screens around the activities, and every activity of the table.
bool gameScene(const std::string& name) {
    static const std::set<std::string> screens = {"Loading_Screen", "MainScreen", "LevelScreen"};
    return screens.count(name) > 0 || Activity_Of_Class(name) != nullptr;
}

// Popups grow from nothing and shrink back to it.
bool popupShown(const Node* popup) { return popup && shown(popup) && popup->getScaleX() > 0 && popup->getScaleY() > 0; }

// The popups the running scene shows, by name; `flagged` counts those that hold PopupOpen while
// open (the panel's; the hub's shopping list has a flag of its own).
std::string shownPopups(Node* layer, int& count, int& flagged) {
    std::string names;
    auto add = [&](const Node* popup, const char* name, bool holdsFlag) {
        if (!popupShown(popup)) return;
        ++count;
        flagged += holdsFlag;
        names += names.empty() ? name : std::string(", ") + name;
    };
    if (Setting_Panel* panel = panelOf(layer)) {
        add(panel->Setting_Popup, "settings", true);
        add(panel->Exit_Popup, "exit", true);
        add(panel->Gate->Card, "grown-up gate", true);
    }
    // The closed list waits off screen at a small scale, so only the hub's flag says it is up.
    if (auto* hub = dynamic_cast<LevelScreen*>(layer); hub && hub->CheckList_Open)
        add(hub->List_Popup, "shopping list", false);
    return names;
}

// The pause between an activity's end and its way out, when input is off by design.
bool inEndPause(Node* layer) {
    auto* activity = dynamic_cast<Activity_Frame*>(layer);
    return activity && activity->isScheduled("View_Done");
}
} // namespace

Invariant_Checker& Invariant_Checker::get() {
    static Invariant_Checker checker;
    return checker;
}

void Invariant_Checker::start() {
    Count = 0;
    End_Expected = false;
    Flag_Seconds = Dead_Popup_Seconds = Input_Off_Seconds = 0;
    Broken.clear();
    Rider.start(
        {}, [this](Scene* scene) { check(scene); }, [this](Scene* scene) { left(scene); });
}

void Invariant_Checker::stop() { Rider.stop(); }

void Invariant_Checker::violation(const std::string& rule, const std::string& detail) {
    ++Count;
    Scene* scene = Director::get().getRunningScene();
    Trace::get().record("violation", {{"rule", rule}, {"scene", scene ? scene->className() : ""}, {"detail", detail}});
}

void Invariant_Checker::judge(const std::string& rule, bool ok, Scene* scene, const std::string& detail) {
    bool& broken = Broken[rule];
    if (!ok && !broken) violation(rule, detail);
    broken = !ok;
}

void Invariant_Checker::check(Scene* scene) {
    Director& director = Director::get();
    const std::string name = scene->className();
    Node* layer = scene->getChildren().empty() ? nullptr : scene->getChildren().front();

    int popups = 0, flagged = 0;
    const std::string names = layer ? shownPopups(layer, popups, flagged) : "";
    judge("two_popups", popups <= 1, scene, "shown: " + names);
    Flag_Seconds = PopupOpen && flagged == 0 ? Flag_Seconds + Director::kFixedStep : 0;
    judge("popup_flag_without_popup", Flag_Seconds <= kFlagGrace, scene, "PopupOpen set, no popup shown");
    Dead_Popup_Seconds = !PopupOpen && flagged > 0 ? Dead_Popup_Seconds + Director::kFixedStep : 0;
    judge("popup_without_flag", Dead_Popup_Seconds <= kDeadPopupGrace, scene, "shown with PopupOpen clear: " + names);

    const bool off = !EventDispatcher::get().isEnabled() && !inEndPause(layer);
    Input_Off_Seconds = off ? Input_Off_Seconds + Director::kFixedStep : 0;
    judge("input_off", Input_Off_Seconds <= kInputOffLimit, scene, "input off for 15 s");

    judge("scene_stack", director.sceneStackSize() <= kMaxSceneDepth, scene,
          "depth " + std::to_string(director.sceneStackSize()));
    judge("unknown_scene", gameScene(name), scene, "running " + name);
    const int64_t live = LiveObjects::nodes();
    judge("live_nodes", live <= kMaxLiveNodes, scene, std::to_string(live) + " live nodes");
}

void Invariant_Checker::left(Scene* scene) {
    // Only the end of the application takes the last scene off the screen with nothing after it.
    if (!Director::get().hasEnded() || End_Expected) return;
    const std::string name = scene->className();
    // The title's exit popup says yes: the child quit.
    if (name == "MainScreen") return;
    violation("game_ended", "the application ended in " + name);
}
