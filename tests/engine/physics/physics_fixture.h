#pragma once
// A running scene with a physics world, a static floor helper and a clock in seconds.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/event/event_dispatcher.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace tb::test {

constexpr Vec2 kGravity{0, -150};
constexpr float kFloorTop = 100;

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        setLogQuiet(true);
        scene = Scene::create();
        auto physics = std::make_unique<PhysicsWorld>(kGravity);
        world = physics.get();
        scene->setWorld(std::move(physics));
        Director::get().runWithScene(scene);
    }
    void TearDown() override { resetAll(); }

    static void resetAll() {
        Director::get().reset();
        EventDispatcher::get().reset();
        Trace::get().clear();
    }

    void steps(int count) {
        for (int i = 0; i < count; ++i) Director::get().tick(Director::kFixedStep);
    }
    void seconds(float s) { steps(int(std::lround(s * 60))); }

    // A node with `body` at `position` under `parent` (the scene by default).
    Node* addBody(Vec2 position, std::unique_ptr<PhysicsBody> body, Node* parent = nullptr) {
        Node* node = Node::create();
        node->setPosition(position);
        if (body) PhysicsBody::attach(*node, std::move(body));
        (parent ? parent : scene)->addChild(node);
        return node;
    }
    Node* addBall(Vec2 position, float radius = 20, const PhysicsMaterial& material = {}) {
        return addBody(position, PhysicsBody::circle(radius, material));
    }
    // A static slab 40 points thick whose top is at kFloorTop, `width` wide centred on `centreX`.
    Node* addFloor(float width = 1000, float centreX = 568) {
        auto body = PhysicsBody::box({width, 40});
        body->setDynamic(false);
        return addBody({centreX, kFloorTop - 20}, std::move(body));
    }
    static PhysicsBody& bodyOf(Node* node) { return *PhysicsBody::of(*node); }
    static PhysicsShape& shapeOf(Node* node) { return *bodyOf(node).getShapes().front(); }

    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
};

} // namespace tb::test
