/*
 * Turns the run options into a play session and its exit status. The rule checker and the trip
 * watch start first, so they are in place before the bot and the monkey act, and stopping goes the
 * other way, players before watchers. The status is read from the checker's count, which stop()
 * keeps.
 */
#include "game/monkey/play_session.h"

#include "engine/base/url_opener.h"
#include "engine/platform/sdl/run_options.h"
#include "game/bot/autoplay_bot.h"
#include "game/monkey/invariant_checker.h"
#include "game/monkey/monkey.h"
#include "game/monkey/trip_watch.h"

namespace {
constexpr int kViolationStatus = 3;
} // namespace

void Start_Play_Session(const tb::RunOptions& options) {
    const bool monkey = options.monkeyEvents > 0;
    if (options.checkInvariants || monkey) Invariant_Checker::get().start();
    if (options.trips > 0 || monkey) Trip_Watch::get().start(options.trips, [] { Monkey::get().newRound(); });
    if (options.autoplay) Autoplay_Bot::get().start();
    if (!monkey) return;
    // The monkey taps the privacy-policy button too; no browser opens for it.
    tb::UrlOpener::get().setHandler([](const std::string&) { return true; });
    Monkey::Setup setup;
    setup.events = options.monkeyEvents;
    setup.burst = options.monkeyBurst;
    setup.withBot = options.autoplay;
    // A rate given in the options wins. Otherwise the monkey is slow only when it plays at the
    // same time as the bot; in bursts the bot is held, so the full rate applies.
    setup.rate = options.monkeyRate > 0                         ? options.monkeyRate
                 : options.autoplay && options.monkeyBurst == 0 ? Monkey::kNoiseRate
                                                                : Monkey::kAloneRate;
    setup.seed = options.seed;
    Monkey::get().start(setup, [] {
        // The bot takes over and must finish the trip.
        Autoplay_Bot::get().start();
        Trip_Watch::get().monkeyDone();
    });
}

void Stop_Play_Session() {
    Monkey::get().stop();
    Autoplay_Bot::get().stop();
    Trip_Watch::get().stop();
    Invariant_Checker::get().stop();
}

int Play_Session_Status() { return Invariant_Checker::get().violations() > 0 ? kViolationStatus : 0; }
