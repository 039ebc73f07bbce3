/*
 * Boots, advances and tears down the game for a host that owns the frame loop. start turns the
 * arguments into options, sets up the engine's shared objects, has startServices build SDL, the
 * renderer and the sound, and then launches the application. step empties the input queue, ticks
 * the director while it is animating and draws when there is a window. running_ and sdlStarted_
 * are kept apart so that stop can undo a complete boot as well as one that failed halfway.
 */
#include "android/game_host.h"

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
#include "engine/event/touch.h"
#include "engine/io/asset_root.h"
#include "engine/io/key_value_store.h"
#include "engine/platform/sdl/command_line.h"
#include "engine/platform/sdl/input_player.h"
#include "engine/platform/sdl/input_script.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "game/app/app_delegate.h"
#include "game/bot/autoplay_bot.h"
#include "game/bridge/bridge_class.h"

namespace {
// Built on first use and kept for the life of the process, so a start after a stop launches the
// same object again.
AppDelegate& application() {
    static AppDelegate app;
    return app;
}

// The options the desktop program's own frame loop serves; inside the app the activity drives
// the frames and the input, so they would silently do nothing.
std::string refusedOption(const tb::RunOptions& o) {
    if (o.seconds) return "--seconds";
    if (!o.inputFile.empty()) return "--input";
    if (!o.recordFile.empty()) return "--record";
    if (!o.screenshots.empty()) return "--screenshot";
    return {};
}
} // namespace

GameHost& GameHost::get() {
    static GameHost host;
    return host;
}

std::string GameHost::start(int width, int height, const std::string& assetFolder,
                            const std::vector<std::string>& arguments) {
    stop();
    std::vector<std::string> args = arguments;
    // The screen and the asset folder are the activity's to say; they win over the arguments.
    args.insert(args.end(), {"--size", std::to_string(width) + "x" + std::to_string(height), "--assets", assetFolder});
    tb::CommandLine line = tb::parseCommandLine(args, assetFolder);
    if (line.outcome == tb::CommandLine::Outcome::Help) return "--help is the desktop program's";
    if (line.outcome == tb::CommandLine::Outcome::Error) return line.error;
    if (std::string option = refusedOption(line.options); !option.empty())
        return option + " belongs to the desktop program's frame loop; inside the app the activity drives the frames";
    options_ = line.options;

    // A new run's trace: nothing of an earlier start in this process.
    tb::Trace::get().clear();
    if (!options_.traceFile.empty() && !tb::Trace::get().openFile(options_.traceFile))
        return "--trace: cannot write \"" + options_.traceFile + "\"";
    gameThread_ = std::this_thread::get_id();
    {
        std::lock_guard lock(queueMutex_);
        // Input left over from an earlier run would reach the new game's first step; an old pause
        // would send it straight to the background.
        queue_.clear();
    }
    tb::Trace::get().record("run", {{"seed", options_.seed},
                                    {"size", std::to_string(width) + "x" + std::to_string(height)},
                                    {"headless", options_.headless},
                                    {"host", "android"}});
    tb::logInfo("game: seed " + std::to_string(options_.seed));
    tb::setActiveRunOptions(options_);
    tb::Random::get().seed(options_.seed);
    tb::AssetRoot::get().setDirectory(options_.assetDir);
    // Only a file the app names is persisted; there is no home folder to guess inside an app.
    if (!options_.settingsFile.empty()) tb::KeyValueStore::get().open(options_.settingsFile);
    if (!startServices()) {
        // running_ is still false here, so stop skips the bot and the end record and takes down
        // only what startServices got up.
        stop();
        return "no screen could be made (see the log)";
    }
    running_ = true;
    // stop leaves this flag alone. After a game stopped while paused, a stale true would make the
    // next run's first pause look like no change.
    background_ = false;
    application().applicationDidFinishLaunching();
    if (options_.autoplay) Autoplay_Bot::get().start();
    return {};
}

bool GameHost::startServices() {
    const Uint32 systems = options_.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        tb::logError(std::string("game: SDL cannot start: ") + SDL_GetError());
        return false;
    }
    // Set as soon as SDL is up, so that stop still shuts SDL down when the window or the renderer
    // fails later.
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) tb::logWarning(std::string("fonts: SDL_ttf cannot start: ") + TTF_GetError());
    if (options_.headless) {
        renderer_ = tb::SdlRenderer::createHeadless(options_.width, options_.height);
    } else {
        window_ = SDL_CreateWindow("Tindlebay", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, options_.width,
                                   options_.height, SDL_WINDOW_FULLSCREEN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            tb::logError(std::string("game: cannot open the game's window: ") + SDL_GetError());
            return false;
        }
        renderer_ = tb::SdlRenderer::createForWindow(window_);
    }
    if (!renderer_) return false;
    tb::TextureCache::get().setRenderer(renderer_.get());
    // Read back from the renderer because a fullscreen, high-density window need not have the size
    // asked for, and touches are scaled by the real pixels.
    screenWidth_ = renderer_->pixelWidth();
    screenHeight_ = renderer_->pixelHeight();
    tb::Director::get().setFrameSize({float(screenWidth_), float(screenHeight_)});
    if (options_.headless) tb::Audio::get().setBackend(std::make_unique<tb::RecordingAudioBackend>());
    else tb::Audio::get().setBackend(std::make_unique<tb::SdlMixerBackend>());
    return true;
}

// While a game runs, a call from another thread is refused and changes nothing. A repeated call
// finds both flags false and only resets the bridge, the settings and the trace.
void GameHost::stop() {
    if (running_ && !onGameThread("stop")) return;
    if (running_) {
        Autoplay_Bot::get().stop();
        tb::Trace::get().record(
            "end", {{"reason", tb::Director::get().hasEnded() ? "application ended" : "stopped by the app"}});
    }
    if (sdlStarted_) {
        // The texture cache lets go of the renderer before it is destroyed, the renderer goes
        // before its window, and SDL itself goes last.
        tb::Director::get().reset();
        tb::EventDispatcher::get().reset();
        tb::EventDispatcher::get().setEnabled(true);
        tb::TextureCache::get().setRenderer(nullptr);
        tb::Audio::get().setBackend(std::make_unique<tb::RecordingAudioBackend>());
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
        sdlStarted_ = false;
    }
    running_ = false;
    // A new start reads the class paths and answers from its own settings, and reports afresh.
    BridgeClass::setBackend(nullptr);
    tb::KeyValueStore::get() = tb::KeyValueStore();
    // Outside the SDL branch, so a trace opened by a start that then failed is closed too.
    tb::Trace::get().closeFile();
}

bool GameHost::onGameThread(const char* operation) {
    if (std::this_thread::get_id() == gameThread_) return true;
    tb::logError(std::string("game: ") + operation +
                 " was called on another thread than start; call start, step and stop on one thread");
    return false;
}

void GameHost::queue(Pending pending) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(pending));
}

// The position stays in screen pixels until delivery, so the conversion uses the screen size
// current at that step. kind keeps its default, Touch.
void GameHost::touch(int action, int pointerId, float x, float y) {
    Pending p;
    p.action = action;
    p.pointerId = pointerId;
    p.x = x;
    p.y = y;
    queue(p);
}

void GameHost::queue(Pending::Kind kind) {
    Pending p;
    p.kind = kind;
    queue(p);
}

void GameHost::back() { queue(Pending::Kind::Back); }
void GameHost::pause() { queue(Pending::Kind::Pause); }
void GameHost::resume() { queue(Pending::Kind::Resume); }

// Takes the touch as a share of the screen and flips y, because the design space counts up from
// the bottom. On a 1000 x 500 screen a touch at 250, 125 lands at 0.25 of the design width and
// 0.75 of the design height.
void GameHost::deliverTouch(const Pending& touch) {
    tb::InputEvent event;
    switch (touch.action) {
    case kDown: event.type = tb::InputEvent::Type::Down; break;
    case kMove: event.type = tb::InputEvent::Type::Move; break;
    // A cancelled gesture (the system took the touch over) ends where the finger was.
    case kUp:
    case kCancel: event.type = tb::InputEvent::Type::Up; break;
    default:
        tb::logWarning("game: touch action " + std::to_string(touch.action) +
                       " is not one of down 0, up 1, move 2, cancel 3; the touch is dropped");
        return;
    }
    event.id = touch.pointerId;
    // Screen pixels from the top left onto the design space, which the exact fit stretches over
    // the whole screen.
    event.location = {touch.x / float(screenWidth_) * tb::Director::kDesignSize.width,
                      (1 - touch.y / float(screenHeight_)) * tb::Director::kDesignSize.height};
    event.time = tb::Director::get().gameTime();
    tb::deliverInputEvent(event);
}

void GameHost::deliverPending() {
    std::vector<Pending> due;
    {
        std::lock_guard lock(queueMutex_);
        // Swapping empties the shared queue and frees the lock before any handler runs. A handler
        // may therefore queue more input without deadlock, and that input waits for the next step.
        due.swap(queue_);
    }
    for (const Pending& p : due) {
        switch (p.kind) {
        case Pending::Kind::Touch: deliverTouch(p); break;
        case Pending::Kind::Back: {
            tb::InputEvent key;
            key.type = tb::InputEvent::Type::Key;
            key.keyCode = tb::KeyCode::Back;
            key.time = tb::Director::get().gameTime();
            tb::deliverInputEvent(key);
            break;
        }
        case Pending::Kind::Pause: setBackground(true); break;
        case Pending::Kind::Resume: setBackground(false); break;
        }
    }
}

// Only changes get through: pause, pause, resume gives the application one background and one
// foreground call, and a resume before any pause gives none.
void GameHost::setBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    tb::Trace::get().record("app", {{"event", background ? "background" : "foreground"}});
    if (background) application().applicationDidEnterBackground();
    else application().applicationWillEnterForeground();
}

void GameHost::presentFrame() {
    // The window's own events: only a new size matters, input comes through the entry points.
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int w = 0, h = 0;
            // Asks the renderer and not the event, whose numbers are in window units and can be
            // smaller than the pixels on a high-density screen.
            SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
            screenWidth_ = w;
            screenHeight_ = h;
            tb::Director::get().setFrameSize({float(w), float(h)});
        }
    }
    renderer_->beginFrame();
    tb::Director::get().draw(*renderer_);
    renderer_->present();
}

bool GameHost::step() {
    if (!running_ || !onGameThread("step")) return false;
    // Input goes first, so a back press that ends the game returns false below without another
    // tick or draw.
    deliverPending();
    tb::Director& director = tb::Director::get();
    if (director.hasEnded()) return false;
    // Adds the same fixed time however long the last frame took: a host calling 30 times a second
    // would run the game at half speed.
    if (director.isAnimating()) director.tick(tb::Director::kFixedStep);
    if (!options_.headless) presentFrame();
    // Asked again because the tick may have ended the game. A false leaves everything up until
    // stop is called.
    return !director.hasEnded();
}
