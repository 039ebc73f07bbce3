#pragma once
// The pizza shop pushed over a plain scene that stands for the hub, on a screen of a chosen
// size, with the drags of each step played the way a child would make them. Points are given
// in the activity layer's coordinates and turned into design coordinates for the touches, so
// the same path works on every screen shape.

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
#include "game/shell/activity_globals.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"
#include "tests/support/harness.h"

class PizzaScenario : public ::testing::Test {
public:
    // Builds the shop for view 5 over a stand-in hub and runs its first frame.
    void open(int width = 1136, int height = 640) {
        harness = std::make_unique<tb::test::Harness>(7, width, height);
        Compute_Screen_Metrics(float(width), float(height));
        Selected_Level = 5;
        Direction = 1;
        Enter_View = PopupOpen = false;
        for (bool& done : Done_View) done = false;
        Full_Ad_Delay = Banner_Ad_Delay = 1000;
        Full_Ad_CNT = Banner_Ad_CNT = 0;
        tb::KeyValueStore& store = tb::KeyValueStore::get();
        store.setBool(settings::kSoundOn, true);
        store.setBool(settings::kMusicOn, true);

        hub = tb::Scene::create();
        harness->run(hub);
        harness->step();
        tb::Scene* scene = Pizza_Making::createScene();
        ASSERT_FALSE(scene->getChildren().empty()) << "the pizza's build failed";
        pizza = dynamic_cast<Pizza_Making*>(scene->getChildren().front());
        ASSERT_NE(pizza, nullptr);
        tb::Director::get().pushScene(scene);
        harness->step();
    }

    tb::Vec2 world(tb::Vec2 layerPoint) const { return pizza->convertToWorldSpace(layerPoint); }
    void drag(tb::Vec2 from, tb::Vec2 to, int frames = 12) { harness->drag(world(from), world(to), frames); }
    void tap(tb::Vec2 at) { harness->tap(world(at)); }
    void advance(double seconds) { harness->advance(seconds); }

    // How far above the finger the middle of a picked-up picture is (it is held at 30 % height).
    static float heldAbove(const tb::Sprite* picture) {
        return 0.2f * picture->getContentSize().height * Item_Scale;
    }
    // The finger point that puts the middle of a carried picture on `target`.
    tb::Vec2 holdOver(tb::Vec2 target, const tb::Sprite* picture) const {
        return target - tb::Vec2{0, heldAbove(picture)};
    }

    // --- the six drags, each ending in its drop area ---
    static constexpr tb::Vec2 kSpatulaHandle{175, 20};
    tb::Vec2 bladeMiddle() const {
        const tb::Rect& blade = Pizza_Making::Spatula_Blade;
        return {blade.midX(), blade.midY()};
    }
    void addTopping(int k) {
        drag(pizza->Topping_Thumb[k]->getPosition(), holdOver(Pizza_Making::Plate_Point, pizza->Topping[k]));
        advance(0.5);
    }
    void allToppings() {
        for (int k = 1; k <= Pizza_Making::kToppings; ++k) addTopping(k);
    }
    void doughOntoSpatula() {
        drag(Pizza_Making::Plate_Point, bladeMiddle());
        advance(1.0);
    }
    void pushSpatulaIn() { drag(kSpatulaHandle, {200, 150}); }
    void spatulaIntoOven() {
        pushSpatulaIn();
        advance(6.0); // past the bake
    }
    void bakedOntoSpatula() {
        drag(pizza->Oven_Pizza->getPosition(), holdOver(bladeMiddle(), pizza->Oven_Pizza));
        advance(1.0);
    }
    void carrySpatulaToPlate() { drag(kSpatulaHandle, {420, 20}); }
    void spatulaToPlate() {
        carrySpatulaToPlate();
        advance(6.5); // the box has slid in
    }
    // One move straight over the box, so the drop happens at a known moment.
    void pizzaIntoBox() {
        harness->touchDown(world(Pizza_Making::Plate_Point));
        harness->step();
        harness->touchMove(world({180, 170}));
        harness->step();
        harness->touchUp(world({180, 170}));
    }

    // Plays the path until the shop waits for the drag of `step`.
    void playUntil(int step) {
        advance(1.0); // the dough's entrance
        if (step > 1) allToppings();
        if (step > 2) doughOntoSpatula();
        if (step > 3) spatulaIntoOven();
        if (step > 4) bakedOntoSpatula();
        if (step > 5) spatulaToPlate();
        if (step > 6) pizzaIntoBox();
        ASSERT_EQ(pizza->Pizza_Step, step);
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

    std::unique_ptr<tb::test::Harness> harness;
    tb::Scene* hub = nullptr;
    Pizza_Making* pizza = nullptr;
};
