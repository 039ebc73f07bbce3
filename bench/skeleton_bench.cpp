// One character's frame: the skeleton node's update (tracks, timelines, constraints, world
// transforms) and its draw submission (draw list with weighted meshes and clipping, vertices
// handed to the renderer), for the pack's five characters and for a generated export shaped like
// a real editor character (a weighted mesh body, deform keys, IK legs, curves on every key).
// The renderer only counts what it is given, so the figure is the runtime's own cost. The goal
// is under 50 us a character.
//
// PackCharacterDrawn adds the character's pixels on SDL's software renderer (1136 x 640, and
// twice that, where the pictures are magnified): the cost of the drawing, not the runtime's.
//
// CurveSolvedEachFrame / CurveLookedUp compare evaluating a keyed curve by solving the Bezier
// at every evaluation (32 bisection steps, what the runtime did before) with the lookup in the
// steps solved once on loading (what it does now).

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/base/ref.h"
#include "engine/io/asset_root.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/skeleton/curve_timeline.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/skeleton/skeleton_node.h"

namespace {

const char* const kCharacters[] = {"Side_Mom", "Side_Baby", "Front_mom", "Front_Baby", "Kitty_dressup"};
const char* const kAnimations[] = {"Walking_2", "Walking", "Front_Walking", "Idle", "idle_Happy"};

// Counts the draws and vertices submitted; draws nothing.
class SubmissionCounter : public tb::NullRenderer {
public:
    size_t draws = 0, vertices = 0;

    void drawTriangles(const tb::Texture*, const std::vector<tb::Vertex>& v, const std::vector<int>& indices,
                       tb::BlendMode) override {
        ++draws;
        vertices += v.size();
        benchmark::DoNotOptimize(indices.data());
    }
};

// Frames of one node at 60 per second; reports the submitted draws and vertices per frame.
void playFrames(benchmark::State& state, tb::SkeletonNode& node) {
    SubmissionCounter counter;
    const tb::Affine toWorld{0.13f, 0, 0, 0.13f, 568, 100};
    for (auto _ : state) {
        node.update(1 / 60.0f);
        node.draw(counter, toWorld);
    }
    state.counters["draws"] = benchmark::Counter(double(counter.draws), benchmark::Counter::kAvgIterations);
    state.counters["vertices"] = benchmark::Counter(double(counter.vertices), benchmark::Counter::kAvgIterations);
}

// One of the pack's characters as the game shows it (one garment of each outfit slot group at
// most), playing; nullptr after telling `state` when it does not load.
tb::SkeletonNode* packCharacter(benchmark::State& state, size_t which) {
    tb::AssetRoot::get().setDirectory(TINDLEBAY_BENCH_ASSET_DIR);
    tb::SkeletonNode* node = tb::SkeletonNode::create(kCharacters[which], 1);
    if (node->isEmpty()) {
        state.SkipWithError("the pack's skeleton does not load");
        return nullptr;
    }
    for (const tb::SlotData& slot : node->player().data().slots)
        if (std::isdigit(static_cast<unsigned char>(slot.name.back())) && slot.name.back() != '1')
            node->setSlotAlpha(slot.name, 0);
    node->setAnimation(0, kAnimations[which], true);
    state.SetLabel(kCharacters[which]);
    return node;
}

void PackCharacterFrame(benchmark::State& state) {
    tb::TextureCache::get().setRenderer(nullptr);
    if (tb::SkeletonNode* node = packCharacter(state, size_t(state.range(0)))) playFrames(state, *node);
    tb::AutoreleasePool::get().drain();
}

// The same frames drawn on the software renderer of headless runs, on a screen of 1136 x 640
// times the second argument: the character's pixels (meshes as triangles, regions as copies).
void PackCharacterDrawn(benchmark::State& state) {
    const int multiple = int(state.range(1));
    std::unique_ptr<tb::SdlRenderer> renderer = tb::SdlRenderer::createHeadless(1136 * multiple, 640 * multiple);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    tb::TextureCache::get().setRenderer(renderer.get());
    if (tb::SkeletonNode* node = packCharacter(state, size_t(state.range(0)))) {
        const tb::Affine toWorld{0.13f, 0, 0, 0.13f, 568, 100};
        for (auto _ : state) {
            node->update(1 / 60.0f);
            renderer->beginFrame();
            node->draw(*renderer, toWorld);
            renderer->present();
        }
    }
    tb::AutoreleasePool::get().drain();
    tb::TextureCache::get().setRenderer(nullptr);
}

// A character as the editor exports real ones: a body mesh of cols x rows cells weighted to a
// three-bone spine, two IK legs whose targets step, arms, a bezier curve on every key, and a
// deform key breathing the body.
std::string generatedExport(int cols, int rows) {
    using nlohmann::json;
    json bones = json::array({{{"name", "root"}}, {{"name", "hip"}, {"parent", "root"}, {"y", 500}}});
    for (int i = 0; i < 3; ++i)
        bones.push_back({{"name", "spine" + std::to_string(i)},
                         {"parent", i ? "spine" + std::to_string(i - 1) : "hip"},
                         {"y", i ? 200 : 0},
                         {"rotation", i ? 0 : 90},
                         {"length", 200}});
    json ik = json::array(), animation = {{"bones", json::object()}};
    auto curveKeys = [](const char* field, double a, double b) {
        return json::array({{{field, a}, {"curve", {0.3, a, 0.6, b}}},
                            {{"time", 0.5}, {field, b}, {"curve", {0.8, b, 0.9, a}}},
                            {{"time", 1}, {field, a}}});
    };
    for (const char* side : {"l", "r"}) {
        std::string s = side;
        double x = s == "l" ? -60 : 60;
        bones.push_back({{"name", "thigh_" + s}, {"parent", "hip"}, {"x", x}, {"rotation", -90}, {"length", 250}});
        bones.push_back({{"name", "shin_" + s}, {"parent", "thigh_" + s}, {"x", 250}, {"length", 250}});
        bones.push_back({{"name", "foot_" + s}, {"parent", "root"}, {"x", x}, {"y", 20}});
        bones.push_back({{"name", "arm_" + s}, {"parent", "spine2"}, {"x", 150}, {"y", x}, {"length", 300}});
        ik.push_back({{"name", "knee_" + s},
                      {"bones", {"thigh_" + s, "shin_" + s}},
                      {"target", "foot_" + s},
                      {"bendPositive", false}});
        animation["bones"]["foot_" + s]["translatex"] = curveKeys("value", s == "l" ? -80 : 80, s == "l" ? 80 : -80);
        animation["bones"]["arm_" + s]["rotate"] = curveKeys("value", -30, 30);
    }
    for (int i = 0; i < 3; ++i) animation["bones"]["spine" + std::to_string(i)]["rotate"] = curveKeys("value", -5, 5);
    animation["bones"]["hip"]["translatey"] = curveKeys("value", -10, 0);
    // The body: a grid from the hip up, each vertex shared by the two spine bones nearest it.
    json uvs = json::array(), vertices = json::array(), triangles = json::array(), breath = json::array();
    for (int row = 0; row <= rows; ++row)
        for (int col = 0; col <= cols; ++col) {
            double u = double(col) / cols, v = double(row) / rows, height = v * 600, across = (u - 0.5) * 300;
            uvs.push_back(u);
            uvs.push_back(1 - v);
            int lower = std::min(2, int(height / 200));
            int upper = std::min(2, lower + 1);
            double share = upper == lower ? 1 : std::fmod(height, 200) / 200;
            vertices.push_back(2);
            // Spine bones point up (turned 90): their x runs along the body's height.
            for (auto [bone, weight] : {std::pair{lower, 1 - share}, std::pair{upper, share}}) {
                vertices.push_back(2 + bone);
                vertices.push_back(height - bone * 200);
                vertices.push_back(-across);
                vertices.push_back(weight);
                breath.push_back(col == 0 ? -6 : col == cols ? 6 : 0);
                breath.push_back(0);
            }
        }
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            int v = row * (cols + 1) + col, up = v + cols + 1;
            for (int corner : {v, v + 1, up + 1, v, up + 1, up}) triangles.push_back(corner);
        }
    json body = {{"type", "mesh"},         {"path", "body"},       {"uvs", uvs},
                 {"triangles", triangles}, {"vertices", vertices}, {"hull", 2 * (cols + rows)},
                 {"width", 300},           {"height", 600}};
    animation["attachments"]["default"]["body"]["body"]["deform"] =
        json::array({{{"curve", {0.25, 0, 0.75, 1}}},
                     {{"time", 0.5}, {"vertices", breath}, {"curve", {0.75, 0, 0.9, 1}}},
                     {{"time", 1}}});
    json slots = json::array({{{"name", "body"}, {"bone", "hip"}, {"attachment", "body"}}});
    json attachments = {{"body", {{"body", body}}}};
    for (const char* side : {"l", "r"}) {
        std::string s = side;
        for (const char* part : {"thigh_", "shin_", "arm_"}) {
            std::string name = part + s;
            slots.push_back({{"name", name}, {"bone", name}, {"attachment", name}});
            attachments[name][name] = {{"path", "limb"}, {"x", 125}, {"width", 250}, {"height", 60}};
        }
    }
    json exported = {{"skeleton", {{"spine", "4.1.24"}}},
                     {"bones", bones},
                     {"slots", slots},
                     {"ik", ik},
                     {"skins", json::array({{{"name", "default"}, {"attachments", attachments}}})},
                     {"animations", {{"walk", animation}}}};
    return exported.dump();
}

const char* const kGeneratedAtlas = "creature.png\n\tsize: 256, 256\n\tfilter: Linear, Linear\n"
                                    "body\n\tbounds: 0, 0, 128, 256\nlimb\n\tbounds: 128, 0, 128, 32\n";

void GeneratedCharacterFrame(benchmark::State& state) {
    tb::TextureCache::get().setRenderer(nullptr);
    int cols = int(state.range(0)), rows = int(state.range(1));
    auto atlas = std::make_shared<const tb::Atlas>(*tb::parseAtlas(kGeneratedAtlas, "creature.atlas"));
    auto data = tb::parseSkeletonJson(generatedExport(cols, rows), "creature.json", 1, atlas.get());
    if (!data) {
        state.SkipWithError("the generated export does not load");
        return;
    }
    tb::SkeletonNode* node = tb::Node::create<tb::SkeletonNode>(tb::SkeletonPlayer(data, atlas));
    node->setAnimation(0, "walk", true);
    playFrames(state, *node);
    tb::AutoreleasePool::get().drain();
}

// An ease of 90 degrees over 0.8 s, read at the times of a frame's worth of timelines.
void CurveSolvedEachFrame(benchmark::State& state) {
    float t = 0;
    for (auto _ : state) {
        t = std::fmod(t + 0.0137f, 0.8f);
        benchmark::DoNotOptimize(tb::bezierValueAt(t, 0, 0, 0.2f, 0, 0.6f, 90, 0.8f, 90));
    }
}

void CurveLookedUp(benchmark::State& state) {
    tb::CurveTimeline timeline(1);
    const float from[] = {0}, to[] = {90};
    timeline.addKey(0, from);
    timeline.addKey(0.8f, to);
    timeline.setBezier(0, 0, 0.2f, 0, 0.6f, 90);
    float t = 0, value;
    for (auto _ : state) {
        t = std::fmod(t + 0.0137f, 0.8f);
        timeline.evaluate(t, &value);
        benchmark::DoNotOptimize(value);
    }
}

} // namespace

BENCHMARK(PackCharacterFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(PackCharacterDrawn)->ArgsProduct({{0, 1, 2, 3, 4}, {1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(GeneratedCharacterFrame)->Args({4, 8})->Args({8, 16})->Unit(benchmark::kMicrosecond);
BENCHMARK(CurveSolvedEachFrame);
BENCHMARK(CurveLookedUp);

BENCHMARK_MAIN();
