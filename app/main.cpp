// tindlebay: reads the command line and boots the game in a window or headless.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/sdl/asset_location.h"
#include "engine/platform/sdl/command_line.h"
#include "engine/platform/sdl/runtime.h"
#include "game/bot/autoplay_bot.h"
#include "game/core/app_delegate.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tb::CommandLine line = tb::parseCommandLine(args, tb::findAssetFolder());
    switch (line.outcome) {
    case tb::CommandLine::Outcome::Help: std::fputs(tb::usageText().c_str(), stdout); return 0;
    case tb::CommandLine::Outcome::Error: std::fprintf(stderr, "tindlebay: %s\n", line.error.c_str()); return 2;
    case tb::CommandLine::Outcome::Run: break;
    }

    static AppDelegate app;
    tb::GameHooks hooks;
    hooks.start = [](const tb::RunOptions& options) {
        app.applicationDidFinishLaunching();
        if (options.autoplay) Autoplay_Bot::get().start();
    };
    hooks.enterBackground = [] { app.applicationDidEnterBackground(); };
    hooks.enterForeground = [] { app.applicationWillEnterForeground(); };
    return tb::Runtime::run(line.options, hooks);
}
