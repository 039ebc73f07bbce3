// The CPU time of one frame in every scene of a trip, as the autoplay bot plays it at 1136 x 640:
//   update    one fixed step alone (input, logic, physics, actions, scene changes)
//   recorded  the step and the scene graph's walk into a renderer that only records the quads
//   frame     the step and the whole drawing on SDL's software renderer (or --window's renderer)
// Medians over every frame the scene was running, with the 95th percentile of the frame.
// Goal: every scene's software frame at most 8 ms, 60 frames a second on half a core.
//
//   scene_bench [--seed N] [--trips N] [--seconds GAME_SECONDS] [--window]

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
    bench::BenchGame game(seed, screen);
    RecordingRenderer recorder;
    std::vector<std::string> order;
    std::map<std::string, Frames> scenes;
    const double limit = seconds > 0 ? seconds : 1200.0 * trips; // game seconds: a trip takes about 600
    while (game.tripsFinished() < trips && tb::Director::get().gameTime() < limit) {
        const std::string name = game.sceneName();
        const double t0 = bench::processCpuSeconds();
        game.step();
        const double t1 = bench::processCpuSeconds();
        recorder.triangles = 0;
        tb::Director::get().draw(recorder);
        const double t2 = bench::processCpuSeconds();
        game.draw();
        const double t3 = bench::processCpuSeconds();
        if (!scenes.count(name)) order.push_back(name);
        Frames& f = scenes[name];
        f.update.push_back(t1 - t0);
        f.recorded.push_back(t2 - t0);
        f.frame.push_back((t1 - t0) + (t3 - t2));
        f.triangles.push_back(double(recorder.triangles));
    }
    std::printf("%d trip(s), seed %llu, %s renderer, %.0f game seconds\n", game.tripsFinished(),
                static_cast<unsigned long long>(seed), game.renderer().isSoftware() ? "software" : "accelerated",
                tb::Director::get().gameTime());
    std::printf("%-20s %7s %10s %10s %10s %10s %9s  %s\n", "scene", "frames", "update ms", "recorded", "frame ms",
                "frame p95", "triangles", "goal 8 ms");
    for (const std::string& name : order) {
        const Frames& f = scenes[name];
        const double frame = percentile(f.frame, 0.5) * 1e3;
        std::printf("%-20s %7zu %10.3f %10.3f %10.3f %10.3f %9.0f  %s\n", name.c_str(), f.frame.size(),
                    percentile(f.update, 0.5) * 1e3, percentile(f.recorded, 0.5) * 1e3, frame,
                    percentile(f.frame, 0.95) * 1e3, percentile(f.triangles, 0.5), frame <= 8 ? "met" : "MISSED");
    }
    return 0;
}
