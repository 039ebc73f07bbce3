// Every test program runs without a display or a sound device and reads the generated asset
// pack, whatever the shell that started it has set, keeps the trace in memory to assert on and
// links the game's scenes as the start-up would.
// Linked into each test program (not through the support library, whose unused objects the
// linker would drop).
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/base/ref.h"
#include "engine/base/trace.h"
#include "game/app/game_scenes.h"

namespace {

// Nodes a test creates and never adds wait in the autorelease pool, which only the director's
// step drains; a test that never steps would otherwise leave them for the leak checker.
class DrainPoolAfterEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { tb::AutoreleasePool::get().drain(); }
};

struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("TINDLEBAY_ASSETS", TINDLEBAY_TEST_ASSET_DIR, 0);
        tb::Trace::get().keepInMemory(true); // tests assert on the trace
        Link_Game_Scenes();                  // as the start-up does, for scenes built on their own
        testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest);
    }
} environment;

} // namespace
