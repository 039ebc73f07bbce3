// The body readers: one file read by both caches (the candy machine's Box2D layout and the engine
// layout), and every body it defines put in a world that then steps half a second, so that a
// body Box2D cannot take shows as an abort here rather than in a shop.

#include <string>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "engine/io/plist.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "fuzz/fuzz_run.h"
#include "game/physics/gb2_shape_cache.h"
#include "game/physics/physics_shape_cache.h"

namespace {

constexpr int kSteps = 30;

void playBox2DLayout(std::string_view text, const std::vector<std::string>& names) {
    GB2ShapeCache cache;
    if (!cache.addFallbackShapes(text, "fuzz.plist")) return;
    b2World world({0, -150});
    for (const std::string& name : names) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        cache.addFixturesToBody(world.CreateBody(&def), name);
    }
    for (int step = 0; step < kSteps; ++step) world.Step(1.f / 60.f, 8, 3);
}

void playEngineLayout(std::string_view text, const std::vector<std::string>& names) {
    PhysicsShapeCache cache;
    if (!cache.addFallbackShapes(text, "fuzz.plist")) return;
    tb::Scene* scene = tb::Scene::create();
    scene->setWorld(std::make_unique<tb::PhysicsWorld>());
    tb::Director::get().runWithScene(scene);
    for (const std::string& name : names) {
        tb::Node* node = tb::Node::create();
        node->setPosition({568, 320});
        cache.setBodyOnSprite(name, node);
        scene->addChild(node);
    }
    for (int step = 0; step < kSteps; ++step) tb::Director::get().tick(tb::Director::kFixedStep);
    tb::Director::get().reset();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::fuzz::startRun();
    const std::string_view text = tb::fuzz::text(data, size);
    auto root = tb::parsePlist(text, "fuzz.plist");
    if (!root) return 0;
    std::vector<std::string> names;
    for (const auto& [name, body] : (*root)["bodies"].entries()) names.push_back(name);
    playBox2DLayout(text, names);
    playEngineLayout(text, names);
    return 0;
}
