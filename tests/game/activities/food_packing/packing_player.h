#pragma once
// Plays food packing the way a child does: waits for a food of the kind it needs on the belt
// (foods and packets are drawn at random), takes it and drags it to a corner.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/activities/food_packing/food_packing_view.h"
#include "tests/support/harness.h"

class Packing_Player {
public:
    using View = FoodPacking_View;

    explicit Packing_Player(tb::test::Harness& h) : driver(h) {}

    // Layer space to touch space.
    tb::Vec2 world(tb::Vec2 local) const { return packing->convertToWorldSpace(local); }

    // A food on the belt, well inside the screen, that `wanted` accepts.
    tb::Sprite* foodOnBelt(const std::function<bool(const std::string&)>& wanted) const {
        for (tb::Sprite* food : packing->Foods) {
            const float y = food->getPositionY();
            if (food->isVisible() && y > 200 && y < 560 && wanted(food->getName())) return food;
        }
        return nullptr;
    }
    // Steps until such a food rides the belt; nullptr if none came within a minute.
    tb::Sprite* waitForFood(const std::function<bool(const std::string&)>& wanted) {
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (tb::Sprite* food = foodOnBelt(wanted)) return food;
            driver.step();
        }
        return nullptr;
    }
    std::string wantedBy(int corner) const { return packing->Packet_Slot[corner]->getName(); }
    tb::Sprite* waitForFoodFor(int corner) {
        return waitForFood([this, corner](const std::string& name) { return name == wantedBy(corner); });
    }

    // Where the finger has to be for the carried food's drop square to fall on the packet.
    // The food is carried by its bottom edge at the finger, at the size it has on the belt.
    tb::Vec2 fingerOver(int corner, const tb::Sprite* food) const {
        const tb::Vec2 packet = View::Corners[corner].Position;
        const float carriedHalfHeight = food->getBoundingBox().size.height / 2;
        return world(packet - tb::Vec2{0, carriedHalfHeight});
    }

    // Takes the food off the belt and moves it to `to` (touch space) without lifting.
    void carry(tb::Sprite* food, tb::Vec2 to) {
        const tb::Vec2 from = world(food->getPosition());
        driver.touchDown(from);
        ASSERT_TRUE(packing->Tool_Active) << "the food was not taken";
        for (int i = 1; i <= 6; ++i) {
            driver.touchMove(from + (to - from) * (float(i) / 6));
            driver.step();
        }
        fingerAt = to;
    }
    void lift() { driver.touchUp(fingerAt); }
    void dropOn(tb::Sprite* food, int corner) {
        carry(food, fingerOver(corner, food));
        lift();
    }

    // One right packing on whichever corner the next fitting food suits; waits until the new
    // packet stands. Returns the corner, 0 if no fitting food came.
    int packOne() {
        tb::Sprite* food = waitForFood([this](const std::string& name) { return cornerWanting(name) != 0; });
        if (!food) return 0;
        const int corner = cornerWanting(food->getName());
        dropOn(food, corner);
        driver.advance(0.8);
        return corner;
    }
    int cornerWanting(const std::string& food) const {
        for (int c = 1; c <= View::kCorners; ++c)
            if (wantedBy(c) == food) return c;
        return 0;
    }

    // The harness of the fixture that owns the player.
    tb::test::Harness& driver;
    View* packing = nullptr;
    tb::Vec2 fingerAt;
};
