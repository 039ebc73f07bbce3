// N sprites drawn into a 1136 x 640 target, three ways:
//   Engine          the scene graph visit + SdlRenderer (what every frame of the game does)
//   RawGeometry     the same quads, vertices computed by hand, one SDL_RenderGeometry each
//   RawCopyEx       SDL's own sprite call, SDL_RenderCopyEx with the angle
//   EngineVisitOnly the visit and transforms alone, into a renderer that draws nothing
// The second argument picks the renderer: 0 SDL's software renderer on a surface (headless
// runs), 1 a window's accelerated renderer (run with SDL_VIDEODRIVER=offscreen where there is no
// display; without a graphics card that is OpenGL in software). Engine against the faster raw
// call is the engine's own overhead. Each frame ends with a one-pixel read, so an accelerated
// renderer has really drawn it.

#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/platform/sdl/sdl_texture.h"
#include "engine/render/null_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

constexpr int kWidth = 1136, kHeight = 640, kPicture = 64;

struct Placement {
    float x, y, rotation, scale;
    uint8_t opacity;
};

std::vector<Placement> placements(int n) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), angle(0, 360), scale(0.5f, 1.5f);
    std::vector<Placement> out;
    for (int i = 0; i < n; ++i)
        out.push_back({x(random), y(random), angle(random), scale(random), uint8_t(128 + i % 128)});
    return out;
}

tb::RgbaImage picture() {
    tb::RgbaImage image{kPicture, kPicture, std::vector<uint8_t>(kPicture * kPicture * 4)};
    for (int i = 0; i < kPicture * kPicture; ++i) {
        image.pixels[size_t(i) * 4 + 0] = uint8_t(i % 251);
        image.pixels[size_t(i) * 4 + 1] = uint8_t(i / kPicture * 4);
        image.pixels[size_t(i) * 4 + 2] = 200;
        image.pixels[size_t(i) * 4 + 3] = (i % kPicture) < 4 ? 0 : 255;
    }
    return image;
}

// Owns the renderer (and its window) and one texture for a benchmark's lifetime.
struct Stage {
    explicit Stage(const benchmark::State& state) {
        if (state.range(1) == 0) {
            renderer = tb::SdlRenderer::createHeadless(kWidth, kHeight);
        } else {
            SDL_InitSubSystem(SDL_INIT_VIDEO);
            window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
            if (window) renderer = tb::SdlRenderer::createForWindow(window);
        }
        if (!renderer) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
        texture = renderer->createTexture(picture(), "bench");
    }
    ~Stage() {
        texture.reset();
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
    }
    // Waits until the frame is drawn.
    void finish() {
        SDL_Rect one{0, 0, 1, 1};
        uint32_t pixel = 0;
        SDL_RenderReadPixels(renderer->sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<tb::SdlRenderer> renderer;
    tb::TexturePtr texture;
    SDL_Texture* sdlTexture() const { return static_cast<tb::SdlTexture*>(texture.get())->sdl(); }
    void clear() {
        SDL_SetRenderDrawBlendMode(renderer->sdl(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer->sdl(), 0, 0, 0, 255);
        SDL_RenderClear(renderer->sdl());
    }
};

void Engine(benchmark::State& state) {
    Stage stage(state);
    tb::Director::get().reset();
    tb::TextureCache::get().setRenderer(stage.renderer.get());
    tb::Scene* scene = tb::Scene::create();
    for (const Placement& p : placements(int(state.range(0)))) {
        tb::Sprite* sprite = tb::Sprite::create();
        sprite->setTexture(stage.texture);
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.rotation);
        sprite->setScale(p.scale);
        sprite->setOpacity(p.opacity);
        scene->addChild(sprite);
    }
    tb::Director::get().runWithScene(scene);
    for (auto _ : state) {
        stage.renderer->beginFrame();
        tb::Director::get().draw(*stage.renderer);
        stage.finish();
    }
    tb::Director::get().reset();
    tb::TextureCache::get().setRenderer(nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RawGeometry(benchmark::State& state) {
    Stage stage(state);
    auto all = placements(int(state.range(0)));
    const float sx = float(kWidth) / 1136, sy = float(kHeight) / 640;
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(stage.sdlTexture(), SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        stage.clear();
        for (const Placement& p : all) {
            float rad = -p.rotation * 3.14159265f / 180, c = std::cos(rad) * p.scale, s = std::sin(rad) * p.scale;
            const float h = kPicture / 2.f;
            const float corners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
            const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i) {
                float wx = p.x + c * corners[i][0] - s * corners[i][1];
                float wy = p.y + s * corners[i][0] + c * corners[i][1];
                v[i] = {{wx * sx, (640 - wy) * sy}, {255, 255, 255, p.opacity}, {uvs[i][0], uvs[i][1]}};
            }
            SDL_RenderGeometry(stage.renderer->sdl(), stage.sdlTexture(), v, 4, indices, 6);
        }
        stage.finish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RawCopyEx(benchmark::State& state) {
    Stage stage(state);
    auto all = placements(int(state.range(0)));
    SDL_SetTextureBlendMode(stage.sdlTexture(), SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        stage.clear();
        for (const Placement& p : all) {
            float size = kPicture * p.scale;
            SDL_FRect dst{p.x - size / 2, 640 - p.y - size / 2, size, size};
            SDL_SetTextureAlphaMod(stage.sdlTexture(), p.opacity);
            SDL_RenderCopyExF(stage.renderer->sdl(), stage.sdlTexture(), nullptr, &dst, p.rotation, nullptr,
                              SDL_FLIP_NONE);
        }
        stage.finish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Draws nothing but reads the vertices it is given: what is left is the scene graph's own cost.
class VisitOnlyRenderer : public tb::NullRenderer {
public:
    void drawTriangles(const tb::Texture*, const std::vector<tb::Vertex>& v, const std::vector<int>&,
                       tb::BlendMode) override {
        benchmark::DoNotOptimize(v.data());
    }
};

void EngineVisitOnly(benchmark::State& state) {
    Stage stage(state);
    VisitOnlyRenderer null;
    tb::Director::get().reset();
    tb::Scene* scene = tb::Scene::create();
    for (const Placement& p : placements(int(state.range(0)))) {
        tb::Sprite* sprite = tb::Sprite::create();
        sprite->setTexture(stage.texture);
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.rotation);
        scene->addChild(sprite);
    }
    tb::Director::get().runWithScene(scene);
    for (auto _ : state) tb::Director::get().draw(null);
    tb::Director::get().reset();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// Wall time: a software OpenGL draws on threads of its own.
BENCHMARK(Engine)->ArgsProduct({{100, 1000}, {0, 1}})->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RawGeometry)->ArgsProduct({{100, 1000}, {0, 1}})->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RawCopyEx)->ArgsProduct({{100, 1000}, {0, 1}})->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineVisitOnly)->ArgsProduct({{100, 1000}, {0}})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
