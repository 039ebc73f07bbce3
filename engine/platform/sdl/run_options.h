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
};

// The options of the run in progress (defaults outside a run, and in tests until a harness
// sets them).
const RunOptions& activeRunOptions();
void setActiveRunOptions(const RunOptions& options);

} // namespace tb
