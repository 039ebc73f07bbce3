/*
 * Follows the running scenes through a Scene_Rider to count finished trips and to stop a run that
 * has done enough or got stuck. enter() spots a new hub reached straight from the checkout and
 * arms a frame countdown; tick() runs it down, records the trip, then checks the limits and the
 * bot's clock. start() resets the state before it hooks the rider, and once end() has set Ended,
 * tick() does nothing more.
 */
#include "game/monkey/trip_watch.h"

#include "engine/base/ref.h"
#include "engine/base/trace.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/bot/autoplay_bot.h"
#include "game/monkey/invariant_checker.h"

using namespace tb;

Trip_Watch& Trip_Watch::get() {
    static Trip_Watch watch;
    return watch;
}

void Trip_Watch::start(int trips, std::function<void()> finished) {
    Limit = trips;
    Finished = std::move(finished);
    Trips = 0;
    Monkey_Done = false;
    Bot_Seconds = 0;
    Trip_Started_At = Director::get().gameTime();
    Last_Was_Checkout = false;
    Hub = nullptr;
    Count_In = -1;
    Ended = false;
    Rider.start([this](Scene* scene) { enter(scene); }, [this](Scene* scene) { tick(scene); });
}

void Trip_Watch::stop() { Rider.stop(); }

void Trip_Watch::monkeyDone() { Monkey_Done = true; }

void Trip_Watch::enter(Scene* scene) {
    const std::string name = scene->className();
    if (name == "LevelScreen") {
        // The hub must differ from the last one seen, so neither the first hub of a run nor a
        // return to the same hub counts as a trip. Hub is compared here, not dereferenced.
        if (Last_Was_Checkout && Hub && scene != Hub) Count_In = kCountAfterFrames;
        Hub = scene;
    }
    Last_Was_Checkout = name == "Cash_Counter";
}

void Trip_Watch::tick(Scene*) {
    if (Ended) return;
    const double now = Director::get().gameTime();
    if (Count_In > 0 && --Count_In == 0) {
        ++Trips;
        Trace::get().record("trip",
                            {{"n", Trips}, {"seconds", now - Trip_Started_At}, {"live_nodes", LiveObjects::nodes()}});
        Trip_Started_At = now;
        Bot_Seconds = 0;
        // This runs before the two end checks, so a monkeyDone() called from inside it ends the
        // run on this same trip.
        if (Finished) Finished();
        if (Limit > 0 && Trips >= Limit) return end("trips done");
        if (Monkey_Done) return end("the bot finished the trip after the monkey");
    }
    const Autoplay_Bot& bot = Autoplay_Bot::get();
    // The clock starts again with each burst of the monkey: the bot must finish the trip after
    // the monkey's last one, however often the monkey sent the trip back to the title before.
    if (bot.held()) Bot_Seconds = 0;
    else if (bot.running()) Bot_Seconds += Director::kFixedStep;
    if (Bot_Seconds > kLiveness) {
        Invariant_Checker::get().violation("liveness", "no trip finished in " + std::to_string(int(kLiveness)) +
                                                           " s of the bot's play; it waits for " + bot.waitingFor());
        end("liveness");
    }
}

void Trip_Watch::end(const char* why) {
    Trace::get().record("trips", {{"trips", Trips}, {"why", why}});
    Invariant_Checker::get().expectEnd();
    Ended = true;
    Director::get().end();
}
