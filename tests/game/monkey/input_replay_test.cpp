// The inputs that once broke the game's rules (tests/game/monkey/inputs), replayed as the program
// replays an input file, with the invariant checks on: each reaches the scene where it broke a
// rule, and now breaks none.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/sdl/input_player.h"
#include "engine/platform/sdl/input_script.h"
#include "engine/scene/scene.h"
#include "game/app/app_delegate.h"
#include "game/monkey/play_session.h"
#include "tests/support/case_names.h"
#include "tests/support/game_harness.h"
#include "tests/support/harness.h"

namespace {

struct Replay {
    const char* file;
    uint64_t seed;
    double seconds;
    const char* scene; // where the rule broke
};

class InputReplay : public ::testing::TestWithParam<Replay> {
protected:
    void TearDown() override { Stop_Play_Session(); }
};

TEST_P(InputReplay, ReachesItsSceneAndBreaksNoRule) {
    const Replay& r = GetParam();
    const tb::InputScript script =
        tb::loadInputScript(std::string(TINDLEBAY_SOURCE_DIR) + "/tests/game/monkey/inputs/" + r.file);
    ASSERT_TRUE(script.ok()) << script.error;
    tb::test::GameHarness harness(r.seed);
    harness.options().checkInvariants = true;
    harness.boot([](const tb::RunOptions& options) {
        static AppDelegate app;
        app.applicationDidFinishLaunching();
        Start_Play_Session(options);
    });
    tb::InputPlayer player(script.events);
    bool reached = false;
    while (harness.time() < r.seconds) {
        player.deliverDue(harness.time()); // as the program does before each step
        harness.step();
        reached = reached || harness.scene()->className() == r.scene;
    }
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(reached) << "never in " << r.scene;
    for (const auto& violation : harness.trace("violation")) ADD_FAILURE() << violation.dump();
}

INSTANTIATE_TEST_SUITE_P(Inputs, InputReplay,
                         ::testing::Values(Replay{"street_exit_over_shopping_list.input", 401, 130, "LevelScreen"},
                                           Replay{"title_flag_without_popup.input", 401, 45, "MainScreen"}),
                         [](const auto& p) { return tb::test::caseName(p.param.file); });

} // namespace
