/*
 * Runs the program from its resolved options to an exit status. Session::run opens the files, sets
 * up the shared services, starts SDL with a renderer, calls the start hook and then loops in a
 * window or headless until endReason_ is filled. Both loops advance the game through step(), which
 * hands over scripted input and ticks the director by one fixed step, so game time depends on the
 * number of steps alone. finish() closes the trace while the services still exist, and the
 * destructor then takes everything down.
 */
#include "engine/platform/sdl/runtime.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/trace.h"
#include "engine/event/event_dispatcher.h"
#include "engine/io/asset_root.h"
#include "engine/io/key_value_store.h"
#include "engine/platform/sdl/desktop_window.h"
#include "engine/platform/sdl/input_player.h"
#include "engine/platform/sdl/png_file.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/platform/sdl/window_input.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

#ifndef TINDLEBAY_VERSION
#define TINDLEBAY_VERSION "unknown"
#endif

namespace tb {

namespace {
// Game times are compared with this much slack, so a time that rounding leaves a hair short counts
// as reached: a run of 2 seconds ends at 1.9999995 as well.
constexpr double kTimeSlack = 1e-6;
// The longest gap between two display frames that is counted. It is worth 15 steps of 1/60 s, more
// than the catch-up cap, so a stall still runs into that cap.
constexpr double kMaxFrameSeconds = 0.25;

// One run of the program: owns SDL, the window and the renderer for its lifetime.
class Session {
public:
    Session(const RunOptions& options, const GameHooks& hooks) : options_(options), hooks_(hooks) {}
    ~Session();

    int run();

private:
    bool openFiles();
    void configureServices();
    bool startVideo();
    void startGame();
    void loopHeadless();
    void loopWindow();
    void step();
    bool shouldEnd();
    void handleWindowEvent(const SDL_Event& event);
    void setBackground(bool background);
    // Live input: to the game, and into the --record file.
    void deliver(const InputEvent& input);
    void drawFrame();
    void takeDueScreenshots(bool drawn);
    void finish();

    RunOptions options_;
    GameHooks hooks_;
    std::ofstream record_;
    InputPlayer script_;
    // The requests not yet taken, in time order; the front one is due next.
    std::vector<ScreenshotRequest> screenshots_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<WindowInput> windowInput_;
    std::unique_ptr<DesktopWindow> desktop_;
    // Set once SDL_Init has succeeded, so the destructor quits SDL only when it was started.
    bool sdlStarted_ = false;
    // The state last passed on to the game, which lets setBackground ignore repeats.
    bool background_ = false;
    // Empty while the run goes on. Filling it is what ends either loop, and the text goes into the
    // trace's last record.
    std::string endReason_;
};

// The order matters. The scenes and listeners go first, while everything they may use still
// exists; the cache forgets the renderer before it is deleted, the renderer goes before the window
// it draws to, and SDL itself quits after them.
Session::~Session() {
    Director::get().reset();
    EventDispatcher::get().reset();
    TextureCache::get().setRenderer(nullptr);
    // The audio service outlives the session, so it is left with a backend that needs no sound
    // device.
    Audio::get().setBackend(std::make_unique<RecordingAudioBackend>());
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    Trace::get().closeFile();
}

// Runs before anything of SDL is started, so an unusable file ends the program without a window
// flashing up. The trace is opened first because the "run" record has to be its first entry.
bool Session::openFiles() {
    if (!options_.traceFile.empty() && !Trace::get().openFile(options_.traceFile)) return false;
    Trace::get().record("run", {{"seed", options_.seed},
                                {"size", std::to_string(options_.width) + "x" + std::to_string(options_.height)},
                                {"version", TINDLEBAY_VERSION},
                                {"headless", options_.headless}});
    if (!options_.inputFile.empty()) {
        InputScript script = loadInputScript(options_.inputFile);
        if (!script.ok()) {
            std::fprintf(stderr, "tindlebay: --input %s\n", script.error.c_str());
            return false;
        }
        script_ = InputPlayer(std::move(script.events));
    }
    if (!options_.recordFile.empty()) {
        record_.open(options_.recordFile, std::ios::out | std::ios::trunc);
        if (!record_) {
            std::fprintf(stderr, "tindlebay: --record: cannot write \"%s\"\n", options_.recordFile.c_str());
            return false;
        }
    }
    screenshots_ = options_.screenshots;
    // takeDueScreenshots looks only at the front, so the list must be in time order. The sort is
    // stable: requests for the same time are taken in the order they were given.
    std::stable_sort(screenshots_.begin(), screenshots_.end(),
                     [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.time < b.time; });
    return true;
}

// Comes before startVideo, which reads the remembered window from the key-value store opened here,
// and before the start hook, so that the first scene already draws from the seeded random numbers.
void Session::configureServices() {
    setActiveRunOptions(options_);
    Random::get().seed(options_.seed);
    AssetRoot::get().setDirectory(options_.assetDir);
    // The overload with an error code does not throw, so an unreadable folder leads to the same
    // warning as one that is not there.
    std::error_code ec;
    if (!std::filesystem::is_directory(options_.assetDir, ec))
        logWarning(
            "assets: the folder \"" + options_.assetDir +
            "\" does not exist; every picture and sound will be missing (build the asset pack or pass --assets DIR)");
    // A headless run leaves the user's settings alone unless it is given a file.
    if (!options_.settingsFile.empty()) KeyValueStore::get().open(options_.settingsFile);
    else if (!options_.headless) KeyValueStore::get().open(KeyValueStore::defaultPath());
}

bool Session::startVideo() {
    // The headless renderer draws into a surface in memory, so no video system is needed and the
    // run works on a machine without a display.
    Uint32 systems = options_.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        std::fprintf(stderr, "tindlebay: SDL cannot start: %s\n", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Not fatal: the run goes on after the warning.
    if (TTF_Init() != 0) logWarning(std::string("fonts: SDL_ttf cannot start: ") + TTF_GetError());
    if (options_.headless) {
        renderer_ = SdlRenderer::createHeadless(options_.width, options_.height);
    } else {
        // Must come before the window is created, because options_ supplies its size just below
        // and the fullscreen choice after that.
        DesktopWindow::recall(options_, KeyValueStore::get());
        window_ = SDL_CreateWindow("Tindlebay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                   options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            std::fprintf(stderr, "tindlebay: cannot open a window: %s (try --headless)\n", SDL_GetError());
            return false;
        }
        renderer_ = SdlRenderer::createForWindow(window_);
        windowInput_ = std::make_unique<WindowInput>(window_);
        desktop_ = std::make_unique<DesktopWindow>(window_, KeyValueStore::get(), options_.fullscreen);
    }
    if (!renderer_) {
        std::fprintf(stderr, "tindlebay: no renderer could be made (see the log above)\n");
        return false;
    }
    TextureCache::get().setRenderer(renderer_.get());
    // The size is taken from the renderer in pixels, not from the window: on a high-density
    // display a 1136 x 640 window can have 2272 x 1280 pixels.
    Director::get().setFrameSize({float(renderer_->pixelWidth()), float(renderer_->pixelHeight())});
    if (options_.headless) Audio::get().setBackend(std::make_unique<RecordingAudioBackend>());
    else Audio::get().setBackend(std::make_unique<SdlMixerBackend>());
    return true;
}

void Session::startGame() { hooks_.start(options_); }

// More than a question: it also stores the reason that finish() later records. A game that has
// ended by itself takes precedence over the time limit.
bool Session::shouldEnd() {
    Director& director = Director::get();
    if (director.hasEnded()) endReason_ = "application ended";
    else if (options_.seconds && director.gameTime() >= *options_.seconds - kTimeSlack) endReason_ = "seconds reached";
    return !endReason_.empty();
}

void Session::step() {
    // Input goes in before the tick, so an event due at the current game time is seen by the step
    // that starts at that time.
    script_.deliverDue(Director::get().gameTime());
    Director::get().tick(Director::kFixedStep);
}

void Session::drawFrame() {
    renderer_->beginFrame();
    Director::get().draw(*renderer_);
}

// `drawn`: the current frame is already on the renderer (window mode).
void Session::takeDueScreenshots(bool drawn) {
    // Game time does not move inside this function, so all the shots due now show the same frame,
    // drawn at most once.
    double now = Director::get().gameTime();
    while (!screenshots_.empty() && screenshots_.front().time <= now + kTimeSlack) {
        if (!drawn) {
            drawFrame();
            drawn = true;
        }
        const ScreenshotRequest& shot = screenshots_.front();
        // Only the file name: runs in different folders still leave the same trace.
        if (savePng(renderer_->readPixels(), shot.path))
            Trace::get().record("screenshot",
                                {{"at", shot.time}, {"file", std::filesystem::path(shot.path).filename()}});
        // Comes last because `shot` refers to this element. A request whose file could not be
        // written is removed too, so it is not tried again at every step.
        screenshots_.erase(screenshots_.begin());
    }
}

void Session::loopHeadless() {
    // Serves requests for time 0, which show the scene before its first step.
    takeDueScreenshots(false);
    while (!shouldEnd()) {
        step();
        takeDueScreenshots(false);
    }
}

void Session::setBackground(bool background) {
    // Minimising a window can bring both a focus and a minimise event; the game is told once.
    if (background == background_) return;
    background_ = background;
    Trace::get().record("app", {{"event", background ? "background" : "foreground"}});
    if (background) {
        if (hooks_.enterBackground) hooks_.enterBackground();
        else Director::get().stopAnimation();
    } else {
        if (hooks_.enterForeground) hooks_.enterForeground();
        else Director::get().startAnimation();
    }
}

void Session::handleWindowEvent(const SDL_Event& event) {
    // The desktop window sees each event first, and what it handles goes no further.
    if (desktop_->handle(event)) return;
    switch (event.type) {
    case SDL_QUIT: endReason_ = "window closed"; return;
    case SDL_APP_WILLENTERBACKGROUND: setBackground(true); return;
    case SDL_APP_DIDENTERFOREGROUND: setBackground(false); return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // The release of a held touch may never reach a window without focus, so the touches
            // are lifted here. This happens before the game goes to the background, and through
            // deliver(), so a recording contains the lifts as well.
            for (const InputEvent& up : windowInput_->liftAll(Director::get().gameTime())) deliver(up);
            setBackground(true);
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: setBackground(false); return;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
            Director::get().setFrameSize({float(w), float(h)});
            return;
        }
        default: return;
        }
    default: break;
    }
    if (auto input = windowInput_->translate(event, Director::get().gameTime())) deliver(*input);
}

// Live input alone passes here; scripted input goes from the player straight to the game. Flushing
// after each line keeps the recording complete up to the last event even if the program crashes.
void Session::deliver(const InputEvent& input) {
    deliverInputEvent(input);
    if (record_.is_open()) record_ << formatInputEvent(input) << '\n' << std::flush;
}

void Session::loopWindow() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // Real seconds not yet turned into steps. A 30 Hz display adds about 0.033 a frame, which
    // makes two steps; at 144 Hz most frames add too little for one and the remainder carries
    // over.
    double pending = 0;
    takeDueScreenshots(false);
    while (endReason_.empty()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleWindowEvent(event);
        if (!endReason_.empty()) break;

        Uint64 now = SDL_GetPerformanceCounter();
        // After a stall of 2 s only 0.25 is added; four steps use about 0.067 of it and the rest
        // is dropped below.
        pending += std::min(double(now - last) / frequency, kMaxFrameSeconds);
        last = now;
        Director& director = Director::get();
        // The conditions are tested again before each step, because a step can itself stop the
        // director, end the game or reach the time limit.
        int steps = 0;
        while (director.isAnimating() && pending >= Director::kFixedStep && steps < Runtime::kMaxCatchUpSteps &&
               !shouldEnd()) {
            step();
            pending -= Director::kFixedStep;
            ++steps;
        }
        // Behind by more than the cap, or stopped: what is left is dropped, not owed.
        if (steps == Runtime::kMaxCatchUpSteps || !director.isAnimating()) pending = 0;
        if (shouldEnd()) break;

        desktop_->update(SDL_GetTicks());
        drawFrame();
        // Comes before present(), while the frame just drawn can still be read back.
        takeDueScreenshots(true);
        renderer_->present();
        // Without vsync (a software renderer) the loop would spin; a display frame is enough.
        if (renderer_->isSoftware() || background_) SDL_Delay(Uint32(1000 * Director::kFixedStep / 2));
    }
}

// Also called when no display could be started, so the trace gets its end record then too. It has
// to run before the destructor, which resets the director and closes the trace.
void Session::finish() {
    for (const ScreenshotRequest& shot : screenshots_)
        logWarning("screenshot \"" + shot.path + "\" at " + std::to_string(shot.time) +
                   " s not taken: the run ended at " + std::to_string(Director::get().gameTime()) + " s");
    // Whatever the game was doing (a fade, an open popup), what the player set is kept.
    if (!KeyValueStore::get().file().empty()) KeyValueStore::get().flush();
    Trace::get().record("end", {{"reason", endReason_}});
}

int Session::run() {
    if (!openFiles()) return 2;
    // A seed drawn at random is printed so that the run can be repeated with it.
    if (!options_.seedGiven) std::printf("tindlebay: seed %llu\n", static_cast<unsigned long long>(options_.seed));
    // Flushed at once, so the seed is visible even if the output goes to a pipe or the run
    // crashes.
    std::fflush(stdout);
    configureServices();
    if (!startVideo()) {
        endReason_ = "no display";
        finish();
        return 1;
    }
    startGame();
    if (options_.headless) loopHeadless();
    else loopWindow();
    finish();
    return 0;
}
} // namespace

int Runtime::run(const RunOptions& options, const GameHooks& hooks) {
    if (!hooks.start) {
        logError("runtime: nothing to run (no start hook given)");
        return 1;
    }
    Session session(options, hooks);
    return session.run();
}

} // namespace tb
