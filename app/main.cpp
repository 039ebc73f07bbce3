// tindlebay: reads the command line, boots the game (or the runtime's demo scene until the game
// exists) in a window or headless.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/sdl/command_line.h"
#include "engine/platform/sdl/runtime.h"

#if defined(TINDLEBAY_HAS_GAME) && __has_include("game/core/app_delegate.h")
#include "game/core/app_delegate.h"
#include "game/bot/autoplay_bot.h"
#define TINDLEBAY_BOOTS_GAME 1
#endif

namespace {
tb::GameHooks gameHooks() {
    tb::GameHooks hooks;
#ifdef TINDLEBAY_BOOTS_GAME
    static AppDelegate app;
    hooks.start = [](const tb::RunOptions& options) {
        app.applicationDidFinishLaunching();
        if (options.autoplay) Autoplay_Bot::get().start();
    };
    hooks.enterBackground = [] { app.applicationDidEnterBackground(); };
    hooks.enterForeground = [] { app.applicationWillEnterForeground(); };
#endif
    return hooks;
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tb::CommandLine line = tb::parseCommandLine(args, TINDLEBAY_DEFAULT_ASSET_DIR);
    switch (line.outcome) {
    case tb::CommandLine::Outcome::Help: std::fputs(tb::usageText().c_str(), stdout); return 0;
    case tb::CommandLine::Outcome::Error: std::fprintf(stderr, "tindlebay: %s\n", line.error.c_str()); return 2;
    case tb::CommandLine::Outcome::Run: break;
    }
    return tb::Runtime::run(line.options, gameHooks());
}
