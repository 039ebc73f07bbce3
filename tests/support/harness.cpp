/*
 * Drives the engine by hand for one test at a time. The engine's services are singletons, so the
 * constructor and the destructor both wipe them, and an old harness must be destroyed before the
 * next is built, or its destructor would wipe the new one's state. Frames go through step() to the
 * director's tick, and input goes to deliverInputEvent() stamped with the game time. Node searches
 * share one walk over the running scene, while the sound and analytics queries read the trace.
 */
#include "tests/support/harness.h"

#include <cmath>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/base/trace.h"
#include "engine/event/event_dispatcher.h"
#include "engine/io/asset_root.h"
#include "engine/io/key_value_store.h"
#include "engine/platform/sdl/input_player.h"
#include "engine/platform/sdl/png_file.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace tb::test {

namespace {
// SDL stays up for the whole test program; only the engine's state is wiped between tests.
void startSdlOnce() {
    // A local static is initialised once per program. If SDL_Init fails and the lambda throws, it
    // stays uninitialised and the next harness tries again.
    static bool started = [] {
        if (SDL_Init(SDL_INIT_EVENTS) != 0) throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        TTF_Init();
        return true;
    }();
    (void)started;
}

// The director goes first, so scenes are let go before the services they use. The trace is cleared
// last, because the steps before it may still add records.
void wipeEngine() {
    Director::get().reset();
    EventDispatcher::get().reset();
    EventDispatcher::get().setEnabled(true);
    TextureCache::get().setRenderer(nullptr);
    Audio::get().setBackend(std::make_unique<RecordingAudioBackend>());
    Audio::get().reset();
    KeyValueStore::get() = KeyValueStore();
    AssetRoot::get().clearMissing();
    AutoreleasePool::get().drain();
    Trace::get().clear();
}

// Visits a node before its children, and siblings in sortedChildren() order. findIf() takes the
// first match of this walk and nodeAt() the last, so changing the order changes both.
void walk(Node* node, const std::function<void(Node*)>& visit) {
    visit(node);
    for (Node* child : node->sortedChildren()) walk(child, visit);
}
} // namespace

Harness::Harness(uint64_t seed, int width, int height) {
    startSdlOnce();
    setLogQuiet(true);
    wipeEngine();
    options_.headless = true;
    options_.seed = seed;
    options_.seedGiven = true;
    options_.width = width;
    options_.height = height;
    options_.assetDir = TINDLEBAY_TEST_ASSET_DIR;
    options_.assetDirGiven = true;
    setActiveRunOptions(options_);
    Random::get().seed(seed);
    AssetRoot::get().setDirectory(options_.assetDir);
    renderer_ = SdlRenderer::createHeadless(width, height);
    if (!renderer_) throw std::runtime_error("harness: no software renderer (see the log)");
    // The cache gets a plain pointer while renderer_ keeps ownership.
    TextureCache::get().setRenderer(renderer_.get());
    Director::get().setFrameSize({float(width), float(height)});
}

// The body runs before the members are destroyed, so the texture cache drops its renderer pointer
// while renderer_ is still alive.
Harness::~Harness() {
    wipeEngine();
    setActiveRunOptions(RunOptions());
}

// Looked up on each call, so it is the backend in use now; one of another type raises an
// exception.
RecordingAudioBackend& Harness::audio() {
    auto* recording = dynamic_cast<RecordingAudioBackend*>(&Audio::get().backend());
    if (!recording) throw std::logic_error("harness: the test replaced the recording audio backend");
    return *recording;
}

// Published again because a test may have changed options() since construction. The seed, screen
// size and asset directory were applied there, and boot() itself does not apply them again.
void Harness::boot(const std::function<void(const RunOptions&)>& start) {
    setActiveRunOptions(options_);
    start(options_);
}

void Harness::run(Scene* scene) { Director::get().runWithScene(scene); }

Scene* Harness::scene() const { return Director::get().getRunningScene(); }

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::get().tick(Director::kFixedStep);
}

// Rounding keeps a quotient just below a whole number from losing a step: 0.5 s is 30 steps. Less
// than half a step, such as 0.008 s, runs none.
void Harness::advance(double seconds) { step(int(std::lround(seconds / Director::kFixedStep))); }

double Harness::time() const { return Director::get().gameTime(); }

// Events delivered with no step between them carry the same time.
void Harness::deliver(int type, Vec2 at, int id) {
    InputEvent event;
    event.type = InputEvent::Type(type);
    event.location = at;
    event.id = id;
    event.time = time();
    deliverInputEvent(event);
}

void Harness::touchDown(Vec2 at, int id) { deliver(int(InputEvent::Type::Down), at, id); }
void Harness::touchMove(Vec2 to, int id) { deliver(int(InputEvent::Type::Move), to, id); }
void Harness::touchUp(Vec2 at, int id) { deliver(int(InputEvent::Type::Up), at, id); }

void Harness::tap(Vec2 at, int id) {
    touchDown(at, id);
    touchUp(at, id);
}

// Each move follows a step: from x 0 to 100 in 10 frames, the moves land on 10, 20 and so on to
// 100. One more step precedes the release, 11 in all. With 0 frames there is no move, just down, a
// step and up.
void Harness::drag(Vec2 from, Vec2 to, int frames, int id) {
    touchDown(from, id);
    for (int i = 1; i <= frames; ++i) {
        step();
        float f = float(i) / float(frames);
        touchMove(from + (to - from) * f, id);
    }
    step();
    touchUp(to, id);
}

void Harness::key(int keyCode) {
    InputEvent event;
    event.type = InputEvent::Type::Key;
    event.keyCode = keyCode;
    event.time = time();
    deliverInputEvent(event);
}

// Without a running scene the list is empty. The pointers are borrowed and last only as long as
// their nodes.
std::vector<Node*> Harness::findAll(const std::function<bool(const Node&)>& match) const {
    std::vector<Node*> found;
    if (Scene* root = scene())
        walk(root, [&](Node* node) {
            if (match(*node)) found.push_back(node);
        });
    return found;
}

// The whole scene is searched even after a hit, so `match` is called for every node.
Node* Harness::findIf(const std::function<bool(const Node&)>& match) const {
    auto all = findAll(match);
    return all.empty() ? nullptr : all.front();
}

Node* Harness::find(const std::string& name) const {
    return findIf([&](const Node& n) { return n.getName() == name; });
}

Node* Harness::findByTag(int tag) const {
    return findIf([&](const Node& n) { return n.getTag() == tag; });
}

bool Harness::isShown(const Node& node) {
    for (const Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The scene itself is skipped, so a point over bare background gives nullptr. Opacity is not
// looked at: a visible but fully transparent node still matches.
Node* Harness::nodeAt(Vec2 at) const {
    Node* front = nullptr;
    if (Scene* root = scene())
        walk(root, [&](Node* node) {
            const Size& s = node->getContentSize();
            if (node == root || s.width <= 0 || s.height <= 0 || !isShown(*node)) return;
            // Testing in the node's own space keeps the box right for scaled or rotated nodes. The
            // edges count as inside.
            Vec2 local = node->convertToNodeSpace(at);
            if (local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height) front = node;
        });
    return front;
}

// No tick runs, so screenshots taken without a step between them show the same moment.
RgbaImage Harness::screenshot() {
    renderer_->beginFrame();
    Director::get().draw(*renderer_);
    return renderer_->readPixels();
}

// A point outside the picture gives transparent black. Pixels are 4 bytes each, row after row: in
// a picture 1136 wide, (2, 1) starts at byte (1136 + 2) * 4 = 4552.
Color4B Harness::pixel(const RgbaImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {0, 0, 0, 0};
    const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// On a 2272 x 1280 picture, design (568, 160) is column 1136 and row (640 - 160) / 640 * 1280 =
// 960. Design y 0 maps to row 1280, just outside, so it reads as transparent. Floor, unlike a
// plain cast, keeps -0.5 out of column 0.
Color4B Harness::pixelAt(const RgbaImage& image, Vec2 design) {
    float x = design.x / Director::kDesignSize.width * float(image.width);
    float y = (Director::kDesignSize.height - design.y) / Director::kDesignSize.height * float(image.height);
    return pixel(image, int(std::floor(x)), int(std::floor(y)));
}

bool Harness::saveScreenshot(const std::string& path) { return savePng(screenshot(), path); }

const std::vector<nlohmann::json>& Harness::trace() const { return Trace::get().records(); }

std::vector<nlohmann::json> Harness::trace(const std::string& kind) const { return Trace::get().ofKind(kind); }

// The cursor indexes the positions of this kind, not the whole trace: with 5 such records and a
// cursor of 3, two are returned and it ends at 5. At or past the count, the list is empty and the
// cursor stays.
std::vector<nlohmann::json> Harness::traceSince(const std::string& kind, size_t& cursor) const {
    const Trace& trace = Trace::get();
    const std::vector<size_t>& positions = trace.positionsOf(kind);
    std::vector<nlohmann::json> added;
    for (; cursor < positions.size(); ++cursor) added.push_back(trace.records()[positions[cursor]]);
    return added;
}

// value() gives "" for a missing key, so a record without "op" is passed over instead of throwing.
size_t Harness::played(const std::string& name) const {
    size_t count = 0;
    for (const auto& record : trace("effect"))
        if (record.value("op", "") == "play" && record.value("name", "") == name) ++count;
    return count;
}

// A matching record without a name adds "", so the list has one entry per matching record.
std::vector<std::string> Harness::analytics(const std::string& op) const {
    std::vector<std::string> names;
    for (const auto& record : trace("analytics"))
        if (record.value("op", "") == op) names.push_back(record.value("name", ""));
    return names;
}

} // namespace tb::test
