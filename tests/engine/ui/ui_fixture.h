/*
 * Gives widget tests a running scene, one simulated finger and a way to inspect drawing without a
 * screen. Touches go straight to the event dispatcher and time passes only through `tick`, so a
 * test decides how many frames lie between two touches. `drawScene` visits the scene with a fresh
 * recorder and returns it, so its lists describe that one visit.
 */
#pragma once
// A running scene to put widgets in, touches in design units, fixed steps, and a renderer that
// records what it is asked to draw. No real renderer: pictures are the texture cache's 64 x 64
// stand-ins.

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/render/null_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace tb::test {

class RecordingRenderer : public NullRenderer {
public:
    struct Draw {
        // Not owned: valid only while something else keeps the texture alive.
        const Texture* texture;
        std::vector<Vertex> vertices;
        // How many clips were open at the draw; 0 means unclipped.
        size_t clipDepth;
    };
    struct Made {
        RgbaImage image;
    };

    TexturePtr createTexture(const RgbaImage& image, const std::string& name) override {
        // Keeps the pixels for tests to look at, since the returned texture is given only size and
        // name. Placeholders are not recorded.
        made.push_back({image});
        return std::make_shared<MadeTexture>(image.width, image.height, name);
    }
    TexturePtr placeholderTexture() override { return std::make_shared<MadeTexture>(64, 64, ""); }
    TexturePtr sizedPlaceholder(int width, int height, const std::string& name) override {
        return std::make_shared<MadeTexture>(width, height, name);
    }
    void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>&,
                       BlendMode) override {
        draws.push_back({texture, vertices, clips.size()});
    }
    void pushClip(const Rect& world) override {
        // The rectangle is stored as passed, not cut to the clips already open.
        clips.push_back(world);
        clipLog.push_back(world);
    }
    // Needs an earlier matching push, as popping an empty vector is undefined. `clipLog` keeps the
    // entry.
    void popClip() override { clips.pop_back(); }

    // World bounds of a recorded quad.
    static Rect bounds(const Draw& draw) {
        // Starts from the first vertex, so the draw must have at least one. Corners (10, 20) and
        // (74, 84) give {10, 20, 64, 64}.
        float x0 = draw.vertices[0].position.x, x1 = x0, y0 = draw.vertices[0].position.y, y1 = y0;
        for (const Vertex& v : draw.vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    std::vector<Draw> draws;
    std::vector<Made> made;
    std::vector<Rect> clips;   // open now
    std::vector<Rect> clipLog; // every push, in order

private:
    class MadeTexture : public Texture {
    public:
        MadeTexture(int w, int h, const std::string& name) : Texture(w, h, name, false) {}
    };
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        // The director, dispatcher and texture cache are shared by the whole process, so state
        // left by an earlier test has to go before the new scene runs.
        resetEngine();
        scene = Scene::create();
        Director::get().runWithScene(scene);
    }
    void TearDown() override { resetEngine(); }

    static void resetEngine() {
        Director::get().reset();
        EventDispatcher::get().reset();
        TextureCache::get().setRenderer(nullptr);
    }

    // The touch helpers all use id 1, so they act as a single finger: `down` comes first, and `up`
    // or `cancel` ends the touch.
    void down(Vec2 p) { EventDispatcher::get().touchesBegan({{1, p}}); }
    void move(Vec2 p) { EventDispatcher::get().touchesMoved({{1, p}}); }
    void up(Vec2 p) { EventDispatcher::get().touchesEnded({{1, p}}); }
    void cancel(Vec2 p) { EventDispatcher::get().touchesCancelled({{1, p}}); }
    void tap(Vec2 p) {
        down(p);
        up(p);
    }
    static void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::get().tick(Director::kFixedStep);
    }
    RecordingRenderer drawScene() const {
        RecordingRenderer renderer;
        scene->visit(renderer, Affine::identity());
        return renderer;
    }

    Scene* scene = nullptr;
};

} // namespace tb::test
