// The traffic of the truck drive: cars coming up from behind, the crash, and the bridges,
// trains and helicopters that only cross over for show.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "game/activities/truck/truck_view.h"
#include "game/bridge/bridge_class.h"
#include "game/core/scene_helpers.h"
#include "game/core/trip_state.h"
#include "game/physics/physics_shape_cache.h"

using namespace tb;

namespace {
constexpr uint8_t kLive = 255;
constexpr uint8_t kCrashed = 254;
// A car still this low when it meets the truck is behind it, off the screen, and just goes.
constexpr float kBehindY = -50;
// From this height a car under the truck's centre is a crash.
constexpr float kCrashY = 50;

uint32_t randomDraw() { return Random::get().arc4random(); }
std::string carName(uint32_t n) { return "TRV_Car_" + std::to_string(n); }

// Drives `car` from `from` to `to` in 5 s, again and again.
void loopAcross(Sprite* car, Vec2 from, Vec2 to) {
    car->setPosition(from);
    car->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(5, to), Hide::create(), Place::create(from), Show::create()})));
}
} // namespace

void Truck_View::Start_Car_Generate(float interval, float firstDelay) {
    schedule([this](float) { Car_Generate(); }, kCarKey, interval, Node::kRepeatForever, firstDelay);
}

void Truck_View::Start_Crossing_And_Heli() {
    schedule([this](float) { CarBridge_Generate(); }, kBridgeKey, 30, Node::kRepeatForever, 20);
    schedule([this](float) { Helicopter_Generate(); }, kHeliKey, 25, Node::kRepeatForever, 15);
}

void Truck_View::Stop_Traffic() {
    unschedule(kCarKey);
    unschedule(kBridgeKey);
    unschedule(kHeliKey);
}

void Truck_View::Remove_Car(Sprite* car) {
    // A crashed car may reach the end of the road in the frame its fade ends: it goes once.
    const auto it = std::find(Cars.begin(), Cars.end(), car);
    if (it == Cars.end()) return;
    Cars.erase(it);
    car->removeFromParent();
}

void Truck_View::Remove_All_Cars() {
    for (Sprite* car : Cars) car->removeFromParent();
    Cars.clear();
}

int Truck_View::Lane_Clear_Of_Parked_Truck(const Sprite* car) {
    const Rect bay = Stop_Rect[Stop_No];
    const Rect comeback = Truck_Sprite->getBoundingBox();
    const Rect box = car->getBoundingBox();
    std::vector<int> clear;
    for (int lane = 1; lane <= kLanes; ++lane) {
        // The car's box as it would drive up this lane, across the whole height of the road.
        const Rect path(box.minX() - car->getPositionX() + Car_Lane_Pos[lane], bay.minY(), box.size.width,
                        bay.size.height);
        const Rect pathBeside(path.minX(), comeback.minY(), path.size.width, comeback.size.height);
        if (!path.intersectsRect(bay) && !pathBeside.intersectsRect(comeback)) clear.push_back(lane);
    }
    return clear.empty() ? 0 : clear[randomDraw() % clear.size()];
}

void Truck_View::Car_Generate() {
    ++Car_CNT;
    const uint32_t picture = randomDraw() % 4 + 1;
    const std::string name = carName(picture);
    Sprite* car = Sprite::create(name + ".png");
    car->setName(name);
    // The car's body puts its anchor where the car is placed by.
    PhysicsShapeCache::getInstance()->setBodyOnSprite(name, car);

    // While the truck stands in a bay no car may drive through it, nor through the place the
    // truck drives on from: the bays in the middle of the road leave only the outer lanes.
    const int lane = Is_Parked ? Lane_Clear_Of_Parked_Truck(car) : int(randomDraw() % 4) + 1;
    if (lane == 0) return;
    car->setPosition(Car_Lane_Pos[lane], -800);
    addChild(car, 0, Car_CNT);
    Cars.push_back(car);
    car->runAction(
        Sequence::create({MoveBy::create(15, {0, 2000}), CallFunc::create([this, car] { Remove_Car(car); })}));
}

void Truck_View::Check_Cars() {
    const Rect truckBox = Truck_Sprite->getBoundingBox();
    const Rect probe = Truck_Probe();
    for (Sprite* car : Cars) {
        if (car->getOpacity() != kLive) continue;
        const Rect carBox = car->getBoundingBox();
        if (truckBox.intersectsRect(carBox) && car->getPositionY() <= kBehindY) {
            car->setVisible(false);
            Remove_Car(car);
            return;
        }
        if (probe.intersectsRect(carBox) && car->getPositionY() >= kCrashY) {
            Crash(car);
            return;
        }
    }
}

void Truck_View::Crash(Sprite* car) {
    BridgeClass::Vibrate(kVibrateMs);
    Audio& audio = Audio::get();
    audio.stopEffect(Bus_Sound_Id);
    Crash_Particle->setPosition(Truck_Sprite->getPosition());
    Crash_Particle->resetSystem();
    audio.playEffect("CarCrash_SFX.mp3");

    unscheduleUpdate();
    Stop_Traffic();

    car->setOpacity(kCrashed);
    car->runAction(Sequence::create({FadeOut::create(0.5), CallFunc::create([this, car] { Remove_Car(car); })}));

    Truck_Sprite->runAction(
        Sequence::create({FadeOut::create(0.1), FadeIn::create(0.1), DelayTime::create(0.7), CallFunc::create([this] {
                              Bus_Sound_Id = Audio::get().playEffect(kEngineSound, true);
                              // Cars come thicker until the next bay.
                              Start_Car_Generate(2, 1);
                              scheduleUpdate();
                              Start_Crossing_And_Heli();
                          })}));

    runAction(Repeat::create(Sequence::create({MoveBy::create(0.1, {-10, 0}), MoveBy::create(0.1, {10, 0})}), 4));
}

void Truck_View::CarBridge_Generate() {
    const bool bridge = Bridge_CNT % 2 == 0;
    ++Bridge_CNT;
    Sprite* base = Sprite::create(bridge ? "TRV_Bridge.png" : "TRV_Train_Track.png");
    base->setPosition(568, 800);
    addChild(base, 1);
    base->runAction(Sequence::create({MoveBy::create(10, {0, -1600}), RemoveSelf::create()}));

    if (bridge) {
        Sprite* leftward = Sprite::create(carName(randomDraw() % 4 + 1) + ".png");
        leftward->setRotation(-90);
        base->addChild(leftward);
        loopAcross(leftward, {1211, 168}, {-200, 168});
        Sprite* rightward = Sprite::create(carName(randomDraw() % 4 + 1) + ".png");
        rightward->setRotation(90);
        base->addChild(rightward);
        loopAcross(rightward, {-200, 292}, {1211, 292});
        return;
    }

    Sprite* train = Sprite::create("TRV_Train.png");
    train->setScale(0.6f);
    train->setPosition(-1000, 165);
    base->addChild(train);
    Audio::get().playEffect("TrainSFX.mp3");
    // Over on the lower track, back the other way on the upper one.
    train->runAction(RepeatForever::create(Sequence::create({
        MoveTo::create(5, {1800, 165}),
        DelayTime::create(0.5),
        Place::create({1800, 195}),
        RotateTo::create(0, 180),
        MoveTo::create(5, {-1000, 195}),
        DelayTime::create(0.5),
        RotateTo::create(0, 0),
        Place::create({-1000, 165}),
    })));
}

void Truck_View::Helicopter_Generate() {
    ++Heli_CNT;
    Sprite* heli = Sprite::create("TRV_Helicopter.png");
    heli->setScale(Item_Scale - 0.3f);
    addChild(heli, 1);
    Sprite* fan = Sprite::create("TRV_Helicopter_Fan.png");
    fan->setAnchorPoint({0.48f, 0.51f});
    fan->setPosition(533, 554);
    heli->addChild(fan);
    fan->runAction(RepeatForever::create(RotateBy::create(1.5, 360)));
    Audio::get().playEffect("Helicopter_Sfx.mp3");

    // Every other one flies back the way the last one came.
    const Vec2 upperLeft{-300, 900}, lowerRight{1200, -200};
    const bool fromUpperLeft = Heli_CNT % 2 == 1;
    heli->setPosition(fromUpperLeft ? upperLeft : lowerRight);
    if (fromUpperLeft) heli->setRotation(180);
    heli->runAction(
        Sequence::create({MoveTo::create(7, fromUpperLeft ? lowerRight : upperLeft), RemoveSelf::create()}));
}
