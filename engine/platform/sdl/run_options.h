#pragma once
// How the program was asked to run: what the command line said, resolved (the seed is always
// known here, drawn at random when none was given). The game's start-up receives it and can
// read it again later through activeRunOptions().

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tb {

struct ScreenshotRequest {
    double time = 0; // game seconds
    std::string path;
};

struct RunOptions {
    bool headless = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    int width = 1136, height = 640; // screen pixels
    bool sizeGiven = false;
    // The window starts in borderless fullscreen at the desktop's resolution.
    bool fullscreen = false;
    std::string assetDir;
    bool assetDirGiven = false;
    std::string settingsFile; // empty: memory-only headless, the user's store in a window
    std::optional<double> seconds;
    std::string inputFile, recordFile, traceFile;
    std::vector<ScreenshotRequest> screenshots;
    // The game's bot plays instead of a person.
    bool autoplay = false;
    // The monkey: this many random input events (0: no monkey), about `monkeyRate` a second
    // (0: its own default), all the time or, with `monkeyBurst`, that many at the start of each
    // scene the bot comes to. The bot finishes the trip after it.
    int64_t monkeyEvents = 0;
    double monkeyRate = 0;
    int64_t monkeyBurst = 0;
    // End the run after this many finished trips (0: no limit).
    int trips = 0;
    // Check the game's invariants every frame (always with the monkey).
    bool checkInvariants = false;
};

// The options of the run in progress (defaults outside a run, and in tests until a harness
// sets them).
const RunOptions& activeRunOptions();
void setActiveRunOptions(const RunOptions& options);

} // namespace tb
