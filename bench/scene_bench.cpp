// The CPU time of one frame in every scene of a trip, as the autoplay bot plays it at 1136 x 640:
//   update    one fixed step alone (input, logic, physics, actions, scene changes)
//   recorded  the step and the scene graph's walk into a renderer that only records the quads
//             (played first, in a game of its own)
//   frame     the step and the whole drawing on SDL's software renderer (or --window's renderer)
// Medians over every frame the scene was running, with the 95th percentile of the frame.
// Goal: every scene's software frame at most 8 ms, 60 frames a second on half a core.
//
//   scene_bench [--seed N] [--trips N] [--seconds GAME_SECONDS] [--window]

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/director.h"

namespace {

// Counts what it is asked to draw and draws nothing.
class RecordingRenderer : public tb::NullRenderer {
public:
    void drawTriangles(const tb::Texture*, const std::vector<tb::Vertex>&, const std::vector<int>& indices,
                       tb::BlendMode) override {
        triangles += indices.size() / 3;
    }
    size_t triangles = 0;
};

struct Frames {
    std::vector<double> update, recorded, frame, triangles;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

struct Trip {
    std::vector<std::string> order; // scenes in order of first appearance
    std::map<std::string, Frames> scenes;
    int trips = 0;
    double gameSeconds = 0;
    bool software = true;
};

// One played stretch, each step followed by the scene walk into the recorder (`recorded`) or by
// the whole drawing (`frame`). The two are played apart, each in a game of its own: one game
// drawn into two renderers in turn would make every label render its text again at each
// switch, which the game itself never does.
Trip play(uint64_t seed, bench::Screen screen, int trips, double limit, bool recorded) {
    bench::BenchGame game(seed, screen);
    RecordingRenderer recorder;
    Trip trip;
    while (game.tripsFinished() < trips && tb::Director::get().gameTime() < limit) {
        const std::string name = game.sceneName();
        const double t0 = bench::processCpuSeconds();
        game.step();
        const double t1 = bench::processCpuSeconds();
        recorder.triangles = 0;
        if (recorded) tb::Director::get().draw(recorder);
        else game.draw();
        const double t2 = bench::processCpuSeconds();
        if (!trip.scenes.count(name)) trip.order.push_back(name);
        Frames& f = trip.scenes[name];
        f.update.push_back(t1 - t0);
        (recorded ? f.recorded : f.frame).push_back(t2 - t0);
        f.triangles.push_back(double(recorder.triangles));
    }
    trip.trips = game.tripsFinished();
    trip.gameSeconds = tb::Director::get().gameTime();
    trip.software = game.renderer().isSoftware();
    return trip;
}

// The recording pass, played first in a child process (the game's state is global) and handed
// back as each scene's median walk and triangle count, a line a scene.
std::map<std::string, std::pair<double, double>> recordedInChild(uint64_t seed, int trips, double limit) {
    std::map<std::string, std::pair<double, double>> medians;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return medians;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const Trip trip = play(seed, bench::Screen::Headless, trips, limit, true);
        FILE* out = fdopen(pipeEnds[1], "w");
        for (const auto& [name, f] : trip.scenes)
            std::fprintf(out, "%s %.9f %.0f\n", name.c_str(), percentile(f.recorded, 0.5),
                         percentile(f.triangles, 0.5));
        std::fclose(out);
        _exit(0);
    }
    close(pipeEnds[1]);
    FILE* in = fdopen(pipeEnds[0], "r");
    char name[128];
    double walk = 0, triangles = 0;
    while (in && std::fscanf(in, "%127s %lf %lf", name, &walk, &triangles) == 3) medians[name] = {walk, triangles};
    if (in) std::fclose(in);
    waitpid(child, nullptr, 0);
    return medians;
}

} // namespace

int main(int argc, char** argv) {
    uint64_t seed = 1;
    int trips = 1;
    double seconds = 0;
    bench::Screen screen = bench::Screen::Headless;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--trips") && i + 1 < argc) trips = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--window")) screen = bench::Screen::Window;
        else {
            std::fprintf(stderr, "usage: scene_bench [--seed N] [--trips N] [--seconds GAME_SECONDS] [--window]\n");
            return 2;
        }
    }
    const double limit = seconds > 0 ? seconds : 1200.0 * trips; // game seconds: a trip takes about 600
    const auto recorded = recordedInChild(seed, trips, limit);
    const Trip trip = play(seed, screen, trips, limit, false);
    std::printf("%d trip(s), seed %llu, %s renderer, %.0f game seconds\n", trip.trips,
                static_cast<unsigned long long>(seed), trip.software ? "software" : "accelerated", trip.gameSeconds);
    std::printf("%-20s %7s %10s %10s %10s %10s %9s  %s\n", "scene", "frames", "update ms", "recorded", "frame ms",
                "frame p95", "triangles", "goal 8 ms");
    for (const std::string& name : trip.order) {
        const Frames& f = trip.scenes.at(name);
        const auto walk = recorded.count(name) ? recorded.at(name) : std::pair<double, double>{0, 0};
        const double frame = percentile(f.frame, 0.5) * 1e3;
        std::printf("%-20s %7zu %10.3f %10.3f %10.3f %10.3f %9.0f  %s\n", name.c_str(), f.frame.size(),
                    percentile(f.update, 0.5) * 1e3, walk.first * 1e3, frame, percentile(f.frame, 0.95) * 1e3,
                    walk.second, frame <= 8 ? "met" : "MISSED");
    }
    return 0;
}
