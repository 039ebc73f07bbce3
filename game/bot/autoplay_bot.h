#pragma once
// The autoplay bot: plays whole shopping trips as a patient child would, only through touches
// at design coordinates, reading the running scene to know what to do next. It rides along on
// whatever scene is running (Scene_Rider), so it survives every push, pop and replace.
//
// It never goes silent: when it has had nothing to do for a while it traces what it waits for,
// and when a scene has kept it waiting far longer than any of them should, it leaves that scene
// the way a child would (the exit button and yes) and plays on from where that lands.
//
// `tindlebay --autoplay` starts it as a demo; headless it is the end-to-end test's player, and
// it finishes the trip after a monkey run.

#include <memory>
#include <string>

#include "game/bot/bot_hands.h"
#include "game/bot/bot_strategy.h"
#include "game/bot/scene_rider.h"

namespace tb {
class Scene;
}

class Autoplay_Bot {
public:
    // Quiet seconds before the bot says what it waits for, and between two such reports.
    static constexpr float kQuietReport = 5;
    // Quiet seconds after which the bot leaves a scene it cannot play on, and the longest it
    // plays one visit of a scene before it leaves (a claw machine whose toys all lie out of
    // reach keeps it busy, never quiet).
    static constexpr float kPatience = 60;
    static constexpr float kSceneBudget = 300;

    static Autoplay_Bot& get();

    // Starts riding on the running scene (call after the first scene runs).
    void start();
    // Lets go: no more touches, nothing scheduled.
    void stop();
    bool running() const { return Rider.running(); }
    // Held, the bot keeps riding and remembering but does not touch (someone else plays).
    void hold(bool held);
    bool held() const { return Held; }

    // What the bot waited for when it last had nothing to do.
    const std::string& waitingFor() const { return Waiting; }

private:
    Autoplay_Bot() : Rider("Autoplay_Bot") {}
    void enter(tb::Scene* scene);
    void step(tb::Scene* scene);
    // Counts a frame without a gesture; reports and, in the end, gives up on the scene.
    void quiet(tb::Scene* scene, const std::string& why);
    void giveUp(tb::Scene* scene, const std::string& why);

    Scene_Rider Rider;
    bool Held = false;
    std::unique_ptr<Bot_Strategy> Strategy;
    Bot_Hands Hands;
    Popup_Tidy Tidy;
    std::string Waiting;
    float Quiet_Seconds = 0;
    float Scene_Seconds = 0;
    float Next_Report = kQuietReport;
    bool Gave_Up = false;
};
