// Resident memory over many bot trips in a row, as the game plays them: headless (steps only,
// nothing drawn, as the headless program runs without screenshots) or --window (a window's
// renderer drawing every step, as a 60 Hz display would). After every trip: the resident and
// peak resident memory, the pictures alive and the decoded pixels they hold. Goal: peak at most
// 150 MB over ten trips, and no growth from trip to trip over a hundred. --peaks also prints
// each frame that raised the peak by a MiB or more, with its scene: where the peak is spent.
//
//   trip_memory_bench [--trips N] [--seed N] [--window | --draw] [--size WxH] [--assets DIR] [--peaks]
// --draw draws every step headless (a screen's pictures decoded, as a window's are); --size
// plays on a screen of that size (above 1.25x the design size the pack's 2x pictures are used);
// --assets takes another pack (a copy without the 2x folder shows what that set costs); --peaks
// prints each frame that raises the peak, with its scene.
// Without a display, SDL_VIDEODRIVER=offscreen gives --window the renderer a machine without a
// graphics card gets (SDL's software one); SDL_RENDER_DRIVER=opengl asks for OpenGL in software.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_game.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

int main(int argc, char** argv) {
    int trips = 10;
    uint64_t seed = 1;
    bench::Screen screen = bench::Screen::Headless;
    bool draw = false;
    bool peaks = false;
    int width = 1136, height = 640;
    std::string assets;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--trips") && i + 1 < argc) trips = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--window")) screen = bench::Screen::Window, draw = true;
        else if (!std::strcmp(argv[i], "--draw")) draw = true;
        else if (!std::strcmp(argv[i], "--peaks")) peaks = true;
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc &&
                 std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) {
        } else if (!std::strcmp(argv[i], "--assets") && i + 1 < argc) assets = argv[++i];
        else {
            std::fprintf(stderr, "usage: trip_memory_bench [--trips N] [--seed N] [--window | --draw] [--size WxH] "
                                 "[--assets DIR] [--peaks]\n");
            return 2;
        }
    }
    std::printf("after boot: resident %.1f MiB\n", bench::residentMiB());
    bench::BenchGame game(seed, screen, width, height, assets);
    std::printf("%s renderer; booted: resident %.1f MiB\n", game.renderer().isSoftware() ? "software" : "accelerated",
                bench::residentMiB());
    std::printf("%5s %12s %14s %14s %9s %11s\n", "trip", "game s", "resident MiB", "peak MiB", "pictures",
                "pixels MiB");
    const double limit = 1200.0 * trips; // game seconds: a trip takes about 600
    int reported = 0;
    double peakShown = bench::peakResidentMiB();
    while (reported < trips && tb::Director::get().gameTime() < limit) {
        game.step();
        if (draw) game.draw();
        if (peaks && bench::peakResidentMiB() >= peakShown + 1) {
            peakShown = bench::peakResidentMiB();
            std::printf("  peak %6.1f MiB at %7.2f s in %-18s resident %6.1f MiB, pixels %5.1f MiB\n", peakShown,
                        tb::Director::get().gameTime(), game.sceneName().c_str(), bench::residentMiB(),
                        double(game.renderer().decodedPictureBytes()) / (1 << 20));
        }
        if (game.tripsFinished() > reported) {
            reported = game.tripsFinished();
            std::printf("%5d %12.0f %14.1f %14.1f %9zu %11.1f\n", reported, tb::Director::get().gameTime(),
                        bench::residentMiB(), bench::peakResidentMiB(), tb::TextureCache::get().liveCount(),
                        double(game.renderer().decodedPictureBytes()) / (1 << 20));
            std::fflush(stdout);
        }
    }
    return reported == trips ? 0 : 1;
}
