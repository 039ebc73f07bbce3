#pragma once
// The program's frame loop, in a window or headless.
//
// Window: real time is accumulated and as many fixed 1/60 s steps run as are due (at most
// kMaxCatchUpSteps per display frame, so a stall slows the game instead of freezing it); each
// display frame is drawn once. Losing focus or being minimised sends the game to the background.
//
// Headless: no window and no sound device; steps run back to back, and a frame is drawn (by
// SDL's software renderer) only when a screenshot is due, so a seed and an input script always
// give the same frames and the same trace.
//
// The trace starts with {"kind":"run", seed, size, version} and ends with {"kind":"end", reason}.

#include <functional>

#include "engine/platform/sdl/run_options.h"

namespace tb {

struct GameHooks {
    // Builds and runs the first scene once the renderer and audio exist (required).
    std::function<void(const RunOptions&)> start;
    // Empty: stop and restart the director's frame loop.
    std::function<void()> enterBackground;
    std::function<void()> enterForeground;
};

class Runtime {
public:
    static constexpr int kMaxCatchUpSteps = 4;

    // Runs until the game ends, the window closes or --seconds is reached. Returns the exit
    // status: 0 for a run that ended, 2 for a file that could not be used, 1 when no window or
    // renderer could be made.
    static int run(const RunOptions& options, const GameHooks& hooks);
};

} // namespace tb
