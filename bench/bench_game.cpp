/*
 * Boots the game inside a benchmark with the bot playing, and reads what the process costs. The
 * constructor does the start-up once, after which the caller runs step and draw separately and can
 * time either alone. The game lives in engine objects shared by the whole process, so two
 * BenchGame objects alive together would disturb each other. The free functions at the end take
 * CPU time and memory from the system.
 */
#include "bench/bench_game.h"

#include <ctime>
#include <fstream>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/event/event_dispatcher.h"
#include "engine/io/asset_root.h"
#include "engine/platform/sdl/run_options.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/app_delegate.h"
#include "game/bot/autoplay_bot.h"

namespace bench {

BenchGame::BenchGame(uint64_t seed, Screen screen, int width, int height, const std::string& assets) {
    if (SDL_Init(screen == Screen::Window ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    tb::setLogQuiet(true);
    tb::RunOptions options;
    options.width = width;
    options.height = height;
    options.headless = screen == Screen::Headless;
    options.seed = seed;
    options.seedGiven = true;
    options.assetDir = assets.empty() ? TINDLEBAY_BENCH_ASSET_DIR : assets;
    options.autoplay = true;
    tb::setActiveRunOptions(options);
    tb::Random::get().seed(seed);
    tb::AssetRoot::get().setDirectory(options.assetDir);
    if (screen == Screen::Window) {
        window_ =
            SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, 0);
        if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
        renderer_ = tb::SdlRenderer::createForWindow(window_);
    } else {
        renderer_ = tb::SdlRenderer::createHeadless(options.width, options.height);
    }
    if (!renderer_) throw std::runtime_error("no renderer");
    tb::TextureCache::get().setRenderer(renderer_.get());
    tb::Director::get().setFrameSize({float(renderer_->pixelWidth()), float(renderer_->pixelHeight())});
    tb::Audio::get().setBackend(std::make_unique<tb::RecordingAudioBackend>());
    static AppDelegate app;
    app.applicationDidFinishLaunching();
    Autoplay_Bot::get().start();
    lastScene_ = sceneName();
}

BenchGame::~BenchGame() {
    Autoplay_Bot::get().stop();
    // The director and the texture cache let go before the renderer is destroyed, and the renderer
    // goes before its window.
    tb::Director::get().reset();
    tb::EventDispatcher::get().reset();
    tb::TextureCache::get().setRenderer(nullptr);
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

void BenchGame::step() {
    tb::Director::get().tick(tb::Director::kFixedStep);
    std::string now = sceneName();
    if (now != lastScene_) {
        // Only a direct change from Cash_Counter to LevelScreen counts; passing through a third
        // scene on the way adds nothing.
        if (lastScene_ == "Cash_Counter" && now == "LevelScreen") ++trips_;
        lastScene_ = now;
    }
}

void BenchGame::draw() {
    renderer_->beginFrame();
    tb::Director::get().draw(*renderer_);
    if (window_) {
        // An off-screen window (SDL's offscreen video driver, no display) never shows a frame,
        // so its OpenGL would queue every frame's work for ever; one pixel read back makes it
        // draw the frame, as showing it on a display would.
        SDL_Rect one{0, 0, 1, 1};
        // The value read is thrown away; the 4 below is the pitch, one row of a single four-byte
        // pixel.
        uint32_t pixel = 0;
        SDL_RenderReadPixels(renderer_->sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        renderer_->present();
    } else {
        // SDL batches drawing commands; without the flush their cost could slip into a later call.
        SDL_RenderFlush(renderer_->sdl());
    }
}

std::string BenchGame::sceneName() const {
    tb::Scene* scene = tb::Director::get().getRunningScene();
    return scene ? scene->className() : "";
}

double processCpuSeconds() {
    timespec t{};
    // Time asleep is not counted and busy threads add up, so this can run faster than the clock. 2
    // s and 500000000 ns give 2.5.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

namespace {
// Reads word by word up to the key, colon included, then takes the number after it: "VmRSS: 20480
// kB" gives 20. The result is zero when the key or the file is not there.
double statusMiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == key) {
            double kib = 0;
            status >> kib;
            return kib / 1024;
        }
    return 0;
}
} // namespace

double residentMiB() { return statusMiB("VmRSS:"); }
double peakResidentMiB() { return statusMiB("VmHWM:"); }

} // namespace bench
