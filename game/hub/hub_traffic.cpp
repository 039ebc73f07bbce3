// The street's attractions: the two cars and the delivery truck that drive past, the sliding
// doors of the mall entrance (the truck can be tapped while they stand open and it is parked),
// the plant pots and the pizza shop's lit sign.

#include <algorithm>
#include <cstdio>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "game/activities/food_packing/food_packing_view.h"
#include "game/core/effects.h"
#include "game/core/scene_helpers.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/hub/level_screen.h"

using namespace tb;

namespace {

// The truck's tag while it stands in front of the doors.
constexpr int kTruckParked = 1;
constexpr int kTruckDriving = -1;

constexpr Vec2 kCarStart[3] = {{}, {1000, 420}, {-200, 385}};
constexpr Vec2 kCarEnd[3] = {{}, {-200, 420}, {1500, 385}};
constexpr float kCarPass = 12; // seconds from start to end
constexpr Vec2 kCarWheels[3][2] = {{}, {{94, 59}, {386, 61}}, {{237.17f, 59.84f}, {610.5f, 66.5f}}};
constexpr Vec2 kTruckWheels[2] = {{588.5f, 76}, {164.5f, 72}};

// Wheels turn by `degrees` every 1.5 s, `turns` times (-1: without end).
void turnWheel(Node* wheel, float degrees, int turns) {
    wheel->runAction(Repeat::create(RotateBy::create(1.5, degrees), unsigned(turns)));
}

} // namespace

void LevelScreen::Traffic_Create() {
    char name[64];
    for (int car = 1; car <= 2; ++car) {
        std::snprintf(name, sizeof name, "LS_Car_%d.png", car);
        Car[car] = createSprite(Street_Layer, name, kCarStart[car], 0.45f, 0.45f, 0);
        std::snprintf(name, sizeof name, "LS_Car_%d_Wheel.png", car);
        for (int w = 0; w < 2; ++w) Car_Wheel[car][w] = createSprite(Car[car], name, kCarWheels[car][w], 1, 1, 0);
    }

    Truck = MenuItemImage::create("LS_Truck.png", "LS_Truck.png", [this](Ref* sender) { Truck_Click(sender); });
    Truck->setAnchorPoint({0.5f, 0});
    Truck->setPosition(-1000, 0);
    Truck->setTag(kTruckDriving);
    for (int w = 0; w < 2; ++w) Truck_Wheel[w] = createSprite(Truck, "LS_Truck_Wheel.png", kTruckWheels[w], 1, 1, 0);
    Truck_Menu = Menu::create({Truck});
    Truck_Menu->setPosition(29, 100);
    Truck_Menu->setScale(0.5f);
    Street_Layer->addChild(Truck_Menu, 0);

    for (int d = 1; d <= 2; ++d) {
        std::snprintf(name, sizeof name, "LS_Door_%d.png", d);
        Door[d] = Button::create(name, name);
        Door[d]->setScale(Item_Scale);
        Door[d]->setPosition(d == 1 ? Vec2{195, 456} : Vec2{437, 456});
        Door[d]->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) { Door_Action(sender, type); });
        Street_Layer->addChild(Door[d], 0);
    }
}

void LevelScreen::Door_Action(Ref* sender, Widget::TouchEventType type) {
    if (Street_Layer->getNumberOfRunningActions() > 0 || CheckList_Open || PopupOpen) return;
    if (type != Widget::TouchEventType::Ended) return;
    if (Door[1]->getNumberOfRunningActions() > 0) return;
    Door_Common_Call();
}

void LevelScreen::Door_Common_Call() {
    play("Door_Slider.mp3");
    Doors_Open = true;
    Door[1]->runAction(
        Sequence::create({MoveBy::create(2, {-150, 0}), DelayTime::create(3),
                          CallFunc::create([this] { Doors_Open = false; }), MoveBy::create(2, {150, 0})}));
    Door[2]->runAction(
        Sequence::create({MoveBy::create(2, {150, 0}), DelayTime::create(3), MoveBy::create(2, {-150, 0})}));
}

void LevelScreen::Truck_Click(Ref* sender) {
    if (PopupOpen || !Doors_Open || Truck->getTag() != kTruckParked) return;
    Touch_Disable();
    play("Button_Press.mp3");
    Truck->runAction(Sequence::create({ScaleTo::create(0.2, 1, 0.9f), ScaleTo::create(0.52, 1)}));
    // Food packing and the drive after it belong to no shop and run with Selected_Level 0; after
    // a finished shop the hub still holds that shop's number, which would name their music and
    // analytics.
    Selected_Level = views::kHub;
    runAction(Sequence::create({DelayTime::create(1.5), CallFunc::create([] {
                                    Director::get().pushScene(FoodPacking_View::createScene(), 1.0f);
                                }),
                                DelayTime::create(1.5), CallFunc::create([this] { Touch_Enable(); })}));
}

void LevelScreen::Car_Action(int truckPasses, int wheelTurns) {
    Truck->stopAllActions();
    for (Sprite* wheel : Truck_Wheel) wheel->stopAllActions();
    for (int car = 1; car <= 2; ++car) {
        Car[car]->stopAllActions();
        for (Sprite* wheel : Car_Wheel[car]) wheel->stopAllActions();
    }

    auto park = CallFunc::create([this] {
        Truck->setTag(kTruckParked);
        for (Sprite* wheel : Truck_Wheel) wheel->pause();
    });
    auto leave = CallFunc::create([this] {
        Truck->setTag(kTruckDriving);
        for (Sprite* wheel : Truck_Wheel) wheel->resume();
    });
    // The wait is drawn once, when the chain is built, as the device did.
    auto pass =
        Sequence::create({MoveTo::create(5, {50, 0}), park, DelayTime::create(6 + Random::get().arc4random() % 5),
                          leave, MoveTo::create(5, {1000, 0}), Place::create({-1000, 0})});
    Truck->runAction(Sequence::create({DelayTime::create(3), Repeat::create(pass, unsigned(truckPasses))}));
    for (Sprite* wheel : Truck_Wheel) turnWheel(wheel, 360, wheelTurns);

    // The cars drive as many passes as the truck (without end once the street is open) and
    // their wheels turn only while they drive: a car that waits out of sight, or stands at its
    // start after its last pass, keeps its wheels still. A car caught on its way by a restart
    // finishes that pass at its pace first, so it neither jumps nor stands with turning wheels.
    for (int car = 1; car <= 2; ++car) {
        const float wait = 3 + (Random::get().arc4random() & 7u);
        auto wheels = [this, car](bool turning) {
            return CallFunc::create([this, car, turning] {
                for (Sprite* wheel : Car_Wheel[car]) turning ? wheel->resume() : wheel->pause();
            });
        };
        auto drive = [&wheels, car, wait](float seconds) {
            return Sequence::create({wheels(true), MoveTo::create(seconds, kCarEnd[car]), wheels(false),
                                     DelayTime::create(wait), Place::create(kCarStart[car])});
        };
        const float way = kCarEnd[car].x - kCarStart[car].x;
        const float left = std::clamp((kCarEnd[car].x - Car[car]->getPositionX()) / way, 0.0f, 1.0f);
        Car[car]->runAction(
            Sequence::create({drive(kCarPass * left), Repeat::create(drive(kCarPass), unsigned(truckPasses) - 1)}));
        for (Sprite* wheel : Car_Wheel[car]) turnWheel(wheel, car == 1 ? -360 : 360, wheelTurns);
    }
}

void LevelScreen::Pot_Action(Ref* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::Ended || PopupOpen) return;
    auto* pot = static_cast<Node*>(sender);
    play("Tap_Leaf_SFX.mp3");
    Particle_Use(Street_Layer, "LS_Leaf_Particle.plist", 0, pot->getPosition(), 2, 3);
}

void LevelScreen::Pizza_Frame_Action() {
    Frame_Animation_WO_SOUND(Shop_Front[views::kPizza], 0, 1, 4, "LS_Pizza_Frame_", kForever, 0.1f);
}
