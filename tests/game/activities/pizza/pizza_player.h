#pragma once
// The pizza played the way a child plays it, on whatever harness runs it: points are given in
// the activity layer's coordinates and turned into design coordinates for the touches, so the
// same drags work on every screen shape and whether the shop was opened alone or from the hub.

#include <gtest/gtest.h>

#include "engine/base/geometry.h"
#include "game/activities/pizza/pizza_making.h"
#include "game/core/trip_state.h"
#include "tests/support/harness.h"

struct Pizza_Player {
    tb::test::Harness* screen = nullptr;
    Pizza_Making* pizza = nullptr;

    tb::Vec2 world(tb::Vec2 layerPoint) const { return pizza->convertToWorldSpace(layerPoint); }
    void drag(tb::Vec2 from, tb::Vec2 to, int frames = 12) { screen->drag(world(from), world(to), frames); }
    void tap(tb::Vec2 at) { screen->tap(world(at)); }
    void advance(double seconds) { screen->advance(seconds); }

    // How far above the finger the middle of a picked-up picture is (it is held at 30 % height).
    static float heldAbove(const tb::Sprite* picture) { return 0.2f * picture->getContentSize().height * Item_Scale; }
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
        screen->touchDown(world(Pizza_Making::Plate_Point));
        screen->step();
        screen->touchMove(world({180, 170}));
        screen->step();
        screen->touchUp(world({180, 170}));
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
};
