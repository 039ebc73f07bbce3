// tindlebay: reads the command line and boots the game in a window or headless.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/sdl/asset_location.h"
#include "engine/platform/sdl/command_line.h"
#include "engine/platform/sdl/runtime.h"
#include "game/app/app_delegate.h"
#include "game/monkey/play_session.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tb::CommandLine line = tb::parseCommandLine(args, tb::findAssetFolder());
    switch (line.outcome) {
    case tb::CommandLine::Outcome::Help: std::fputs(tb::usageText().c_str(), stdout); return 0;
    case tb::CommandLine::Outcome::Error: std::fprintf(stderr, "tindlebay: %s\n", line.error.c_str()); return 2;
    case tb::CommandLine::Outcome::Run: break;
    }
    // The monkey toggles sound and music: in a window it keeps them in a scratch file, so the
    // player's own settings stay as they were.
    if (line.options.monkeyEvents > 0 && !line.options.headless && line.options.settingsFile.empty())
        line.options.settingsFile =
            (std::filesystem::temp_directory_path() / "tindlebay-monkey-settings.json").string();

    static AppDelegate app;
    tb::GameHooks hooks;
    hooks.start = [](const tb::RunOptions& options) {
        app.applicationDidFinishLaunching();
        Start_Play_Session(options);
    };
    hooks.enterBackground = [] { app.applicationDidEnterBackground(); };
    hooks.enterForeground = [] { app.applicationWillEnterForeground(); };
    const int status = tb::Runtime::run(line.options, hooks);
    return status != 0 ? status : Play_Session_Status();
}
