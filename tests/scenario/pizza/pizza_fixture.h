/*
 * Sets up a running pizza scene for a test and answers questions about what it has done. open()
 * has to come first: until then the harness pointer is null and the trace readers dereference it.
 * The readers filter the records the harness has collected so far, so their answers grow as the
 * test steps frames. played() and voices() both build on effectsPlayed().
 */
#pragma once
// The pizza shop pushed over a plain scene that stands for the hub, on a screen of a chosen
// size, with the drags of each step at hand (pizza_player.h) and readers of the trace.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/event/event_dispatcher.h"
#include "engine/io/key_value_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/activities/pizza/pizza_making.h"
#include "game/bridge/ad_timing.h"
#include "game/core/screen_metrics.h"
#include "game/core/settings_keys.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"
#include "tests/scenario/pizza/pizza_player.h"
#include "tests/support/harness.h"

class PizzaScenario : public ::testing::Test, public Pizza_Player {
  public:
    // Builds the shop for view 5 over a stand-in hub and runs its first frame.
    void open(int width = 1136, int height = 640) {
        // The fixture owns the harness; screen is a plain pointer to the same object and is good
        // only as long as this harness is kept.
        harness = std::make_unique<tb::test::Harness>(7, width, height);
        screen = harness.get();
        // These globals outlive a single test, so they are set again before the scene is built.
        Compute_Screen_Metrics(float(width), float(height));
        Selected_Level = views::kPizza;
        Direction = 1;
        Enter_View = PopupOpen = false;
        for (bool& done : Done_View)
            done = false;
        Full_Ad_Delay = Banner_Ad_Delay = 1000;
        Full_Ad_CNT = Banner_Ad_CNT = 0;
        tb::KeyValueStore& store = tb::KeyValueStore::get();
        store.setBool(settings::kSoundOn, true);
        store.setBool(settings::kMusicOn, true);

        hub = tb::Scene::create();
        // The hub runs for a frame first, so the pizza scene is pushed over a scene already
        // running.
        harness->run(hub);
        harness->step();
        tb::Scene* scene = Pizza_Making::createScene();
        // A failed ASSERT leaves open() only; the calling test carries on unless it checks for the
        // failure itself.
        ASSERT_FALSE(scene->getChildren().empty()) << "the pizza's build failed";
        pizza = dynamic_cast<Pizza_Making*>(scene->getChildren().front());
        ASSERT_NE(pizza, nullptr);
        tb::Director::get().pushScene(scene);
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
        for (const auto& effect : effectsPlayed())
            n += effect == name;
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
        for (const auto& record : harness->trace("analytics"))
            names.push_back(record.value("name", ""));
        return names;
    }
    bool inputOn() const { return tb::EventDispatcher::get().isEnabled(); }
    // Both conditions must hold: a transparent hand still in place does not count as parked.
    bool handParked() const {
        return PM_Hand->Hand_Sprite->getOpacity() == 0 &&
               PM_Hand->Hand_Sprite->getPosition() == tb::Vec2(10000, 10000);
    }

    std::unique_ptr<tb::test::Harness> harness;
    tb::Scene* hub = nullptr;
};
