// The monkey and the bot together, headless, over every scene of a trip: in each scene the bot
// comes to, the monkey first plays a burst of random input (taps, drags, two fingers, the back
// key, the panel's buttons), then the bot takes over and must finish the trip. One trip of this
// seed reaches every scene of the game (seeds 2 and 3 do too; each costs some 3 s). The trip
// ends the run.

#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/app_delegate.h"
#include "game/bot/autoplay_bot.h"
#include "game/monkey/invariant_checker.h"
#include "game/monkey/monkey.h"
#include "game/monkey/play_session.h"
#include "game/monkey/trip_watch.h"
#include "tests/support/game_harness.h"

namespace {

constexpr uint64_t kSeed = 12;
constexpr int64_t kBurst = 300;
constexpr double kRunLimit = 2400; // game seconds; the liveness rule ends a stuck run before

struct Monkey_Run {
    std::set<std::string> scenesPlayed; // where the monkey held the bot's hands
    int trips = 0;
    int64_t events = 0;
    std::vector<nlohmann::json> violations;
};

Monkey_Run playWithMonkey(uint64_t seed) {
    tb::test::GameHarness harness(seed);
    tb::RunOptions& options = harness.options();
    options.autoplay = true;
    options.monkeyEvents = 1000000; // more than a trip's bursts: the trip ends the run
    options.monkeyBurst = kBurst;
    options.trips = 1;
    harness.boot([](const tb::RunOptions& run) {
        static AppDelegate app;
        app.applicationDidFinishLaunching();
        Start_Play_Session(run);
    });
    Monkey_Run result;
    while (!tb::Director::get().hasEnded() && harness.time() < kRunLimit) {
        harness.step();
        if (Autoplay_Bot::get().held() && harness.scene()) result.scenesPlayed.insert(harness.scene()->className());
    }
    result.trips = Trip_Watch::get().trips();
    result.events = Monkey::get().delivered();
    result.violations = harness.trace("violation");
    Stop_Play_Session();
    return result;
}

TEST(MonkeyTrip, EveryScenePlayedByTheMonkeyAndTheTripFinishedByTheBot) {
    const Monkey_Run run = playWithMonkey(kSeed);
    EXPECT_EQ(run.trips, 1) << "the bot did not finish the trip";
    EXPECT_GE(run.events, kBurst * 8);
    for (const auto& violation : run.violations) ADD_FAILURE() << violation.dump();
    for (const char* scene :
         {"MainScreen", "LevelScreen", "FoodPacking_View", "Truck_View", "Candy_Collect_View", "Toy_Collect_View",
          "Food_Collect_View", "Burger_View", "Pizza_Making", "Dressup_View", "Cash_Counter"})
        EXPECT_TRUE(run.scenesPlayed.count(scene)) << "the monkey never played " << scene;
}

} // namespace
