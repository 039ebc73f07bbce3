// engine_demo: what the engine layer can draw and move, without the game. Takes the same
// options as tindlebay (try --headless --seconds 4 --screenshot 3:demo.png).

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/sdl/command_line.h"
#include "engine/platform/sdl/runtime.h"
#include "engine/scene/director.h"
#include "tools/engine_demo/demo_scene.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tb::CommandLine line = tb::parseCommandLine(args, TINDLEBAY_DEFAULT_ASSET_DIR);
    switch (line.outcome) {
    case tb::CommandLine::Outcome::Help: std::fputs(tb::usageText().c_str(), stdout); return 0;
    case tb::CommandLine::Outcome::Error: std::fprintf(stderr, "engine_demo: %s\n", line.error.c_str()); return 2;
    case tb::CommandLine::Outcome::Run: break;
    }
    tb::GameHooks hooks;
    hooks.start = [](const tb::RunOptions&) { tb::Director::get().runWithScene(tb::createDemoScene()); };
    return tb::Runtime::run(line.options, hooks);
}
