#pragma once
// The autoplay bot: plays whole shopping trips as a patient child would, only through touches
// at design coordinates, reading the running scene to know what to do next. It rides along on
// whatever scene is running: a small component on that scene hears it leave the screen and
// hands the bot on to the scene that took its place, so the bot survives every push, pop and
// replace without a hook in the director.
//
// `tindlebay --autoplay` starts it as a demo; headless it is the end-to-end test's player.

#include <memory>

#include "game/bot/bot_hands.h"
#include "game/bot/bot_strategy.h"

namespace tb {
class Scene;
}

class Autoplay_Bot {
public:
    static Autoplay_Bot& get();

    // Starts riding on the running scene (call after the first scene runs).
    void start();
    // Lets go: no more touches, nothing scheduled.
    void stop();
    bool running() const { return running_; }

    // Called by the scene component: the bot now plays `scene`, or leaves it.
    void enter(tb::Scene* scene);
    void leave(tb::Scene* scene);

private:
    void attach(tb::Scene* scene);
    void step(tb::Scene* scene);

    bool running_ = false;
    tb::Scene* scene_ = nullptr;
    std::unique_ptr<Bot_Strategy> strategy_;
    Bot_Hands hands_;
};
