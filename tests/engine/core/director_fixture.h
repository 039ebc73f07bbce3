#pragma once
// Runs a bare scene on the director and steps it; no renderer, so pictures are stand-ins.

#include <gtest/gtest.h>

#include "engine/base/trace.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace tb::test {

class DirectorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        scene = Scene::create();
        Director::get().runWithScene(scene);
    }
    void TearDown() override { resetAll(); }

    static void resetAll() {
        Director::get().reset();
        EventDispatcher::get().reset();
        Trace::get().clear();
    }
    // Advances `frames` fixed steps of 1/60 s.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::get().tick(Director::kFixedStep);
    }

    Scene* scene = nullptr;
};

} // namespace tb::test
