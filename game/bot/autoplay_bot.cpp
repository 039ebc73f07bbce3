/*
 * Plays the running scene frame by frame through one queue of gestures. Entering a scene drops the
 * old queue and picks a strategy; after that each step either advances the queued gesture or, when
 * the queue is empty, lets the popup tidier and then the strategy fill it. Frames that leave it
 * empty are counted by quiet(), which reports the wait and in the end swaps in the leaving
 * strategy.
 */
#include "game/bot/autoplay_bot.h"

#include "engine/base/trace.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

using namespace tb;

Autoplay_Bot& Autoplay_Bot::get() {
    static Autoplay_Bot bot;
    return bot;
}

void Autoplay_Bot::start() {
    if (running()) return;
    Trace::get().record("bot", {{"do", "start"}});
    Rider.start([this](Scene* scene) { enter(scene); }, [this](Scene* scene) { step(scene); });
}

void Autoplay_Bot::stop() {
    if (!running()) return;
    Hands.release();
    Strategy.reset();
    Rider.stop();
    Held = false;
}

void Autoplay_Bot::hold(bool held) {
    if (held == Held) return;
    // A half-made gesture is dropped, and the quiet count starts afresh on both holding and
    // resuming.
    Held = held;
    Hands.release();
    Quiet_Seconds = 0;
    Next_Report = kQuietReport;
    if (running()) Trace::get().record("bot", {{"do", held ? "hold" : "resume"}});
}

void Autoplay_Bot::enter(Scene* scene) {
    Hands.release();
    // May be null, for a scene that moves on by itself; step() then only waits.
    Strategy = Bot_Strategy::forScene(scene);
    Quiet_Seconds = Scene_Seconds = 0;
    Next_Report = kQuietReport;
    Gave_Up = false;
    Trace::get().record("bot", {{"do", "enter"}, {"scene", scene->className()}});
}

void Autoplay_Bot::step(Scene* scene) {
    if (Held) return;
    Scene_Seconds += Director::kFixedStep;
    // Busy frames count towards this budget too, held ones do not. Gave_Up keeps it to once a
    // visit.
    if (Scene_Seconds >= kSceneBudget && !Gave_Up) giveUp(scene, "the scene to end");
    Director& director = Director::get();
    // A scene still fading in, or a fade to the next one, is not played yet.
    if (director.isInTransition() || director.getRunningScene() != scene) return quiet(scene, "the fade");
    if (Hands.busy()) {
        Hands.step();
        Quiet_Seconds = 0;
        Next_Report = kQuietReport;
        return;
    }
    // Asked after the busy check, so a gesture already begun runs to its end even while input is
    // off.
    if (!EventDispatcher::get().isEnabled()) return quiet(scene, "input to come back on");
    std::string why;
    // While the tidier has work the strategy is not asked.
    if (Tidy.play(scene, Hands, Strategy && Strategy->wantsExitPopup(), why)) {
        if (!Hands.busy()) quiet(scene, why);
        return;
    }
    if (!Strategy) return quiet(scene, "the scene to move on by itself");
    Strategy->plan(Hands);
    if (!Hands.busy()) quiet(scene, Strategy->waitingFor());
}

void Autoplay_Bot::quiet(Scene* scene, const std::string& why) {
    Waiting = why.empty() ? "the scene to be ready" : why;
    Quiet_Seconds += Director::kFixedStep;
    if (Quiet_Seconds >= Next_Report) {
        Trace::get().record(
            "bot", {{"do", "wait"}, {"for", Waiting}, {"seconds", int(Quiet_Seconds)}, {"scene", scene->className()}});
        // Unbroken quiet is reported at 5, 20, 35 and 50 seconds; at 60 the bot gives up.
        Next_Report += 3 * kQuietReport;
    }
    if (Quiet_Seconds >= kPatience && !Gave_Up) giveUp(scene, Waiting);
}

void Autoplay_Bot::giveUp(Scene* scene, const std::string& why) {
    // A child who cannot play on leaves the scene by its exit button.
    Gave_Up = true;
    Trace::get().record("bot", {{"do", "give up"}, {"scene", scene->className()}, {"waited for", why}});
    Hands.release();
    Strategy = Make_Leave_Strategy(scene);
    Quiet_Seconds = 0;
}
