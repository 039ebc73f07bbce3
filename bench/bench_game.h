#pragma once
// The whole game booted for a benchmark as the program boots it (the generated asset pack, a
// seed, the recording audio backend, the autoplay bot) at 1136 x 640 or the size asked for, on
// SDL's software renderer headless or on a window's renderer, with the frame loop in the
// benchmark's hands.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/sdl/sdl_renderer.h"

struct SDL_Window;

namespace bench {

enum class Screen {
    Headless, // SDL's software renderer on a surface: the headless program's drawing
    Window,   // the window's own renderer (OpenGL where the machine has it, in software or not)
};

class BenchGame {
public:
    // A screen of width x height pixels; pictures come from `assets` (empty: the generated pack).
    BenchGame(uint64_t seed, Screen screen, int width = 1136, int height = 640, const std::string& assets = "");
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    tb::SdlRenderer& renderer() { return *renderer_; }
    // One fixed step of the game (input from the bot, logic, actions, scene changes).
    void step();
    // Draws the current frame and hands it to SDL, which finishes its batch.
    void draw();
    // The class of the running scene's layer ("LevelScreen", "Cash_Counter").
    std::string sceneName() const;
    // Trips finished so far: a checkout giving way to the next hub ends one.
    int tripsFinished() const { return trips_; }

private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<tb::SdlRenderer> renderer_;
    std::string lastScene_;
    int trips_ = 0;
};

// CPU seconds the whole process has used (all its threads: a software OpenGL draws on several).
double processCpuSeconds();
// The process's resident and peak resident memory in MiB, as the kernel counts it.
double residentMiB();
double peakResidentMiB();

} // namespace bench
