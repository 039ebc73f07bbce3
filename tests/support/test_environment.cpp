// Every test program runs without a display or a sound device and reads the generated asset
// pack, whatever the shell that started it has set. Linked into each test program (not through
// the support library, whose unused objects the linker would drop).
#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("TINDLEBAY_ASSETS", TINDLEBAY_TEST_ASSET_DIR, 0);
    }
} environment;
} // namespace
