#pragma once
// The rules a child must never be able to break, checked every frame while the monkey or the
// bot plays. A rule that breaks is traced once as a {"kind":"violation"} record when it starts
// to break (with the rule, the scene and what was seen), counted, and the program ends with a
// non-zero status.
//
//   popup_flag_without_popup  PopupOpen set for over a second while no popup is shown
//   popup_without_flag        a popup shown for over 3 s with PopupOpen clear (its buttons are dead)
//   two_popups                more than one popup shown at once
//   input_off                 input switched off for over 15 s, outside an activity's end pause
//   scene_stack               more than two scenes on the stack
//   unknown_scene             the running scene is none of the game's (or an empty one)
//   live_nodes                more live nodes than any scene of the game needs
//   game_ended                the application ended without the child quitting from the title
//   liveness                  the bot did not finish the trip after the monkey (Trip_Watch)

#include <cstdint>
#include <map>
#include <string>

#include "game/bot/scene_rider.h"

namespace tb {
class Scene;
}

class Invariant_Checker {
public:
    static constexpr float kFlagGrace = 1.0f;
    // "Yes" clears the flag at once and the popup stays on screen until the scene has gone.
    static constexpr float kDeadPopupGrace = 3.0f;
    static constexpr float kInputOffLimit = 15.0f;
    static constexpr size_t kMaxSceneDepth = 2;
    static constexpr int64_t kMaxLiveNodes = 20000;

    static Invariant_Checker& get();

    void start();
    void stop();
    bool running() const { return Rider.running(); }

    // Records a broken rule (traced once per episode by the frame checks; at once from here).
    void violation(const std::string& rule, const std::string& detail);
    int violations() const { return Count; }
    // The run is about to end on purpose (the trips are done): no game_ended violation.
    void expectEnd() { End_Expected = true; }

private:
    Invariant_Checker() : Rider("Invariant_Checker") {}
    void check(tb::Scene* scene);
    void left(tb::Scene* scene);
    // Rule `rule` holds this frame (ok) or not; traced when it starts to break.
    void judge(const std::string& rule, bool ok, tb::Scene* scene, const std::string& detail);

    Scene_Rider Rider;
    int Count = 0;
    bool End_Expected = false;
    float Flag_Seconds = 0, Dead_Popup_Seconds = 0, Input_Off_Seconds = 0;
    std::map<std::string, bool> Broken;
};
