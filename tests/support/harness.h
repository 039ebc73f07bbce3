#pragma once
// The headless test harness: one per test (a fixture member). It boots the engine the way the
// headless program does (SDL's software renderer on a surface of the given size, the recording
// audio backend, the test asset pack, a seeded random service) after wiping everything a
// previous test left behind (director, event dispatcher, trace, texture cache, audio, missing
// assets, settings), and then drives frames, touches and keys by hand.
//
// Time moves only through step()/advance(): fixed 1/60 s steps, as in the program.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/recording_audio_backend.h"
#include "engine/base/geometry.h"
#include "engine/event/touch.h"
#include "engine/platform/sdl/run_options.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/render/renderer.h"

namespace tb {
class Node;
class Scene;
} // namespace tb

namespace tb::test {

class Harness {
public:
    // A screen of `width` x `height` pixels; the design space is 1136 x 640 on it either way.
    explicit Harness(uint64_t seed = 1, int width = 1136, int height = 640);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    RecordingAudioBackend& audio();
    // What the game's start-up would receive (seed, size, headless; set autoplay before boot()).
    RunOptions& options() { return options_; }

    // Runs the game's start-up as the program would, with options().
    void boot(const std::function<void(const RunOptions&)>& start);
    // Makes `scene` the running scene at once.
    void run(Scene* scene);
    Scene* scene() const;

    // Fixed steps of 1/60 s.
    void step(int frames = 1);
    // As many steps as `seconds` holds (rounded to the nearest step).
    void advance(double seconds);
    double time() const;

    // Touches at design coordinates (origin bottom-left). Nothing steps in between: a tap is a
    // down and an up in the same frame.
    void touchDown(Vec2 at, int id = 0);
    void touchMove(Vec2 to, int id = 0);
    void touchUp(Vec2 at, int id = 0);
    void tap(Vec2 at, int id = 0);
    // Down at `from`, `frames` moves one step apart along the straight line, up at `to`.
    void drag(Vec2 from, Vec2 to, int frames = 10, int id = 0);
    // A key press and release (the back key by default).
    void key(int keyCode = KeyCode::Back);

    // Searches the running scene depth first, in drawing order; nullptr when nothing matches.
    Node* find(const std::string& name) const;
    Node* findByTag(int tag) const;
    Node* findIf(const std::function<bool(const Node&)>& match) const;
    std::vector<Node*> findAll(const std::function<bool(const Node&)>& match) const;
    // The front-most node that is visible (with all its ancestors) and whose bounding box
    // contains the design point; nullptr if none. Nodes without content size never match.
    Node* nodeAt(Vec2 at) const;
    // Whether the node and all its ancestors are visible.
    static bool isShown(const Node& node);

    // Draws the current frame and reads it back (rows top to bottom, RGBA).
    RgbaImage screenshot();
    // The pixel under a design point of a screenshot (design y up, picture rows down).
    static Color4B pixelAt(const RgbaImage& image, Vec2 design);
    static Color4B pixel(const RgbaImage& image, int x, int y);
    bool saveScreenshot(const std::string& path);

    // The trace so far. Queries by kind read the trace's index, so they cost what they return.
    const std::vector<nlohmann::json>& trace() const;
    std::vector<nlohmann::json> trace(const std::string& kind) const;
    // The records of `kind` added since `cursor` (a count of that kind, 0 at first), moving the
    // cursor past them: a test watching the trace every frame reads each record once.
    std::vector<nlohmann::json> traceSince(const std::string& kind, size_t& cursor) const;
    // How often the effect `name` was started.
    size_t played(const std::string& name) const;
    // The names of the analytics records with this "op" ("screen", "event"), in order.
    std::vector<std::string> analytics(const std::string& op) const;

private:
    void deliver(int type, Vec2 at, int id);

    RunOptions options_;
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace tb::test
