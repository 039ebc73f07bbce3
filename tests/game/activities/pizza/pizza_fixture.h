#pragma once
// The pizza shop pushed over a plain scene that stands for the hub, on a screen of a chosen
// size, with the drags of each step at hand (pizza_player.h) and readers of the trace.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "game/activities/pizza/pizza_making.h"
#include "game/bridge/ad_timing.h"
#include "game/core/views.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"
#include "tests/game/activities/pizza/pizza_player.h"
#include "tests/support/game_harness.h"

class PizzaScenario : public ::testing::Test, public Pizza_Player {
public:
    // Builds the shop for view 5 over a stand-in hub and runs its first frame.
    void open(int width = 1136, int height = 640) {
        harness = std::make_unique<tb::test::GameHarness>(7, width, height);
        screen = harness.get();
        // No ad timer runs out during a test.
        Full_Ad_Delay = Banner_Ad_Delay = 1000;

        hub = tb::Scene::create();
        harness->run(hub);
        harness->step();
        pizza = harness->pushActivity<Pizza_Making>(views::kPizza);
        ASSERT_NE(pizza, nullptr);
        harness->step();
    }

    // --- the trace ---
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> names;
        for (const auto& record : harness->trace("effect"))
            if (record.value("op", "") == "play") names.push_back(record.value("name", ""));
        return names;
    }
    size_t played(const std::string& name) const {
        size_t n = 0;
        for (const auto& effect : effectsPlayed()) n += effect == name;
        return n;
    }
    std::vector<std::string> voices() const {
        std::vector<std::string> found;
        for (const auto& effect : effectsPlayed())
            if (effect.find("_Vocal_") != std::string::npos) found.push_back(effect);
        return found;
    }
    std::vector<std::string> analytics() const {
        std::vector<std::string> names;
        for (const auto& record : harness->trace("analytics")) names.push_back(record.value("name", ""));
        return names;
    }
    bool inputOn() const { return tb::EventDispatcher::get().isEnabled(); }
    bool handParked() const {
        return PM_Hand->Hand_Sprite->getOpacity() == 0 && PM_Hand->Hand_Sprite->getPosition() == tb::Vec2(10000, 10000);
    }

    std::unique_ptr<tb::test::GameHarness> harness;
    tb::Scene* hub = nullptr;
};
