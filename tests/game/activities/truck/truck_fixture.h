#pragma once
// The truck drive pushed over a plain scene standing in for the hub, as the food packing leaves
// it, with the helpers its tests share: putting the truck into a lane, driving to the next
// bay, waiting for the delivery man, and making a car stand where a test wants it.

#include <functional>
#include <string>

#include "engine/scene/sprite.h"
#include "game/activities/truck/truck_view.h"
#include "game/core/views.h"
#include "tests/game/shell/shell_fixture.h"

class TruckScenario : public ShellScenario {
protected:
    void SetUp() override {
        // The truck drive follows the food packing, which the hub opens without a shop tap.
        truck = harness.pushActivity<Truck_View>("Truck_View");
        ASSERT_NE(truck, nullptr);
        builtAt = now();
        harness.step();
        ASSERT_EQ(runningClass(), "Truck_View");
    }

    // Past the bar's slide, when touches reach the truck.
    void waitUntilReady() { harness.advance(1.1 - (now() - builtAt)); }

    void putInLane(int lane) {
        truck->Lane_No = lane;
        truck->Lane_Pos = truck->Truck_Lane_Pos[lane];
        truck->Truck_Sprite->setPosition(truck->Lane_Pos);
    }
    float truckX() const { return truck->Truck_Sprite->getPositionX(); }
    void tapAtX(float x) { harness.tap({x, 143}); }

    void stopCarTimer() { truck->unschedule(Truck_View::kCarKey); }

    // Steps until the truck parks in a bay; false if it has not within `seconds`.
    bool driveUntilParked(double seconds = 20) {
        for (int frame = 0; frame < seconds * 60 && !truck->Is_Parked; ++frame) harness.step();
        return truck->Is_Parked;
    }
    // Steps until the delivery man stands still again.
    void waitForDeliveryMan() {
        for (int frame = 0; frame < 600 && truck->Char_Sprite->getNumberOfRunningActions() > 0; ++frame) harness.step();
    }
    // One whole delivery: drive to the bay, let the man walk, and (unless it was the last) touch
    // where the truck stands to drive on.
    void deliver() {
        ASSERT_TRUE(driveUntilParked());
        waitForDeliveryMan();
        if (truck->Progress_Bar->getPercentage() < 100) tapAtX(truck->Lane_Pos.x);
    }

    // A new car of the truck drive's own, held still at (`lane`'s x, y).
    tb::Sprite* carAt(int lane, float y) {
        truck->Car_Generate();
        auto* car = dynamic_cast<tb::Sprite*>(truck->getChildByTag(truck->Car_CNT));
        car->stopAllActions();
        car->setPosition(truck->Car_Lane_Pos[lane], y);
        return car;
    }
    // By tag: a removed car is freed at the end of its frame, so tests keep no pointer to it.
    bool present(int carTag) const { return truck->getChildByTag(carTag) != nullptr; }

    std::vector<tb::Node*> withPicture(const std::string& picture) const {
        return harness.findAll([&](const tb::Node& node) {
            auto* sprite = dynamic_cast<const tb::Sprite*>(&node);
            return sprite && sprite->getPictureName() == picture;
        });
    }
    float tileY(int i) const { return truck->Road_Tile[i]->getPositionY(); }

    Truck_View* truck = nullptr;
    double builtAt = 0;
};
