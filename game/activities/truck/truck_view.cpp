#include "game/activities/truck/truck_view.h"

#include <memory>
#include <string>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/analytics.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/progress_actions.h"
#include "game/core/effects.h"
#include "game/core/scene_helpers.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "game/physics/physics_shape_cache.h"
#include "game/shell/hand_indication.h"

using namespace tb;

Setting_Panel* TRV_STN = nullptr;
Hand_Indication* TRV_Hand = nullptr;

namespace {
constexpr const char* kBodyFile = "TruckShape.plist";
constexpr const char* kFootsteps = "manfootstep_sfx.mp3";
// A stop whose centre is lower than this when the truck reaches it has gone by already.
constexpr float kLowestStopY = 100;
constexpr float kWalk = 500;
// Room between the bar's rim and the screen's right edge.
constexpr float kBarMargin = 8;

Frame_Setup truckSetup() {
    Frame_Setup setup;
    setup.Panel_Global = &TRV_STN;
    setup.Hand_Global = &TRV_Hand;
    setup.Direction = 1;
    setup.Overlay_Z_Order = 3;
    setup.Has_Progress_Bar = true;
    setup.Enter_Effect_Delay = 0.5f;
    setup.Exit = View_Exit::Pop_To_Hub;
    // The truck drive is no view of the hub: it reports its own end and marks nothing done.
    setup.Own_End_Event = "Truck_View_End";
    return setup;
}

} // namespace

// The man comes from the side of the road the bay lies on.
const Truck_View::Stop_Place Truck_View::Stops[kStops + 1] = {
    {0, {}, false, 0},         {1, {1032, 414}, true, 2},  {6, {1032, -100}, true, 2},
    {7, {704, 106}, false, 2}, {11, {1032, -50}, true, 2}, {13, {596, 296}, false, 1},
};

Truck_View::Truck_View() : Activity_Frame(truckSetup()) {}

Scene* Truck_View::createScene() {
    Scene* scene = Scene::create();
    scene->setWorld(std::make_unique<PhysicsWorld>());
    Analytics::get().setCurrentScreen("Truck_View_Screen", "Truck_View_Screen");
    Analytics::get().logEvent("Truck_View_Start");
    Add_Built<Truck_View>(scene);
    return scene;
}

bool Truck_View::Build_Content() {
    PhysicsShapeCache* bodies = PhysicsShapeCache::getInstance();
    bodies->addShapesWithFile(kBodyFile);

    Build_Road();

    Lane_No = Random::get().uniformInt(2, 3);
    Lane_Pos = Truck_Lane_Pos[Lane_No];
    Truck_Sprite = Sprite::create("TRV_Truck.png");
    Truck_Sprite->setName("TRV_Truck.png");
    Truck_Sprite->setPosition(Lane_Pos);
    addChild(Truck_Sprite, 1);
    bodies->setBodyOnSprite(Truck_Sprite->getName(), Truck_Sprite);

    Char_Sprite = Sprite::create("TRV_Char_1.png");
    Char_Sprite->setPosition(-462, 353);
    Char_Sprite->setScale(Item_Scale);
    addChild(Char_Sprite, 1);

    Crash_Particle = ParticleSystem::create("Car_Acident_particls.plist");
    Crash_Particle->stopSystem();
    addChild(Crash_Particle, 2);

    // The bar stands upright by the right edge, its rim clear of it, 1000 points out until it
    // slides in.
    const float barHalfWidth = Progress_Back->getContentSize().height / 2;
    Progress_Back->setPosition(1136 + Max_Gap_WIDTH - barHalfWidth - kBarMargin + kProgressSlide, 299);
    Progress_Back->setLocalZOrder(1);

    scheduleUpdate();
    Start_Car_Generate(5, 1);
    Start_Crossing_And_Heli();
    Bus_Sound_Id = Audio::get().playEffect(kEngineSound, true);
    return true;
}

void Truck_View::Build_Road() {
    PhysicsShapeCache* bodies = PhysicsShapeCache::getInstance();
    for (int i = 1; i <= kTiles; ++i) {
        const std::string name = "TRV_BG_" + std::to_string(i);
        Road_Tile[i] = Sprite::create(name + ".png");
        Road_Tile[i]->setName(name);
        Road_Tile[i]->setPosition(568, 320 + kTileHeight * (i - 1));
        addChild(Road_Tile[i]);
        bodies->setBodyOnSprite(name, Road_Tile[i]);
    }
    for (int i = 1; i <= kStops; ++i) {
        Stop_Truck[i] = Sprite::create("TRV_Truck.png");
        Stop_Truck[i]->setPosition(Stops[i].Position);
        Stop_Truck[i]->setVisible(false);
        Stop_Truck[i]->setTag(-1);
        Road_Tile[Stops[i].Tile]->addChild(Stop_Truck[i]);
    }
}

void Truck_View::Enter_Effect() {
    Progress_Entry_Exit();
    Hand()->OneWayMove({306, 115}, {718, 115}, 180, 0, 0.5f, kForever);
}

// ------------------------------------------------------------------ input

void Truck_View::Touch_Began_Action() {
    // The delivery walk blocks touches; once the last delivery is made nothing resumes.
    if (busy(Char_Sprite) || Deliveries_Done()) return;
    if (Truck_Sprite->isVisible()) Hand()->HideHand();
    else Resume_Driving();
    Lane_Pos = Truck_Lane_Pos[Lane_No];
    Truck_Drag_Action();
}

void Truck_View::Truck_Drag_Action() {
    if (PopupOpen || busy(Truck_Sprite) || !Truck_Sprite->isVisible()) return;
    if (Lane_Pos.x - Touch_Point.x >= 10 && Lane_No > 1) Change_Lane(Lane_No - 1);
    // Checked from the new lane, so a touch just left of the truck can bring it back.
    if (Lane_Pos.x - Touch_Point.x <= -10 && Lane_No < kLanes) Change_Lane(Lane_No + 1);
}

void Truck_View::Change_Lane(int lane) {
    Lane_No = lane;
    logInfo(std::to_string(Lane_No));
    Lane_Pos = Truck_Lane_Pos[Lane_No];
    Truck_Sprite->setPosition(Lane_Pos);
    // Blocks a change by another touch in the same frame.
    Truck_Sprite->runAction(DelayTime::create(0));
}

void Truck_View::Resume_Driving() {
    Hand()->HideHand();
    for (int i = 1; i <= kStops; ++i) Stop_Truck[i]->setVisible(false);
    Is_Parked = false;
    Truck_Sprite->setVisible(true);
    Bus_Sound_Id = Audio::get().playEffect(kEngineSound, true);
    scheduleUpdate();
    Start_Crossing_And_Heli();
}

// ------------------------------------------------------------------ driving

void Truck_View::update(float) {
    Scroll_Road();
    if (const int stop = Reached_Stop()) Arrive_At_Stop(stop);
    Rearm_Passed_Stops();
    Check_Cars();
}

void Truck_View::Rearm_Passed_Stops() {
    // Only once it is too low to be reached: a bay still beside the truck (after a crash pause,
    // say, or a lane change away and back) counts once per pass.
    for (int i = 1; i <= kStops; ++i)
        if (Stop_Truck[i]->getTag() != -1 && !Stop_Truck[i]->isVisible() && Stop_Pos[i].y < kLowestStopY)
            Stop_Truck[i]->setTag(-1);
}

void Truck_View::Scroll_Road() {
    for (int i = 1; i <= kTiles; ++i) {
        Sprite* tile = Road_Tile[i];
        tile->setPositionY(tile->getPositionY() - kRoadStep);
        if (tile->getPositionY() > kTileWrapY) continue;
        // Tile 13 moves after tile 1 in this pass, so tile 1 goes one step lower to meet it.
        const float above = i == 1 ? Road_Tile[kTiles]->getPositionY() + kTileHeight - kRoadStep
                                   : Road_Tile[i - 1]->getPositionY() + kTileHeight;
        tile->setPositionY(above);
    }
}

Rect Truck_View::Truck_Probe() const {
    const Rect box = Truck_Sprite->getBoundingBox();
    return {box.midX(), box.midY(), 20, 20};
}

int Truck_View::Reached_Stop() {
    const Rect probe = Truck_Probe();
    for (int i = 1; i <= kStops; ++i) {
        Sprite* stop = Stop_Truck[i];
        Stop_Pos[i] = stop->getParent()->nodeToParentTransform().apply(stop->getPosition());
        const Size size = stop->getContentSize();
        Stop_Rect[i] = {Stop_Pos[i].x - size.width / 2, Stop_Pos[i].y - size.height / 2, size.width, size.height};
        if (probe.intersectsRect(Stop_Rect[i]) && !stop->isVisible() && stop->getTag() == -1 &&
            Stop_Pos[i].y >= kLowestStopY)
            return i;
    }
    return 0;
}

void Truck_View::Arrive_At_Stop(int stop) {
    Audio& audio = Audio::get();
    audio.stopEffect(Bus_Sound_Id);
    Is_Parked = true;
    Stop_No = stop;
    Stop_Truck[stop]->setTag(1);
    Stop_Truck[stop]->setVisible(true);
    // The steered truck gives way to the one standing in the bay.
    Truck_Sprite->stopAllActions();
    Truck_Sprite->setVisible(false);
    Effect_Id = audio.playEffect("GrabBtn_Tap.mp3");

    unschedule(kCarKey);
    Remove_All_Cars();
    Start_Car_Generate(5, 0.5f);

    Walk_Delivery_Man(stop);

    unscheduleUpdate();
    Progress_Bar->runAction(ProgressTo::create(0.1, Progress_Bar->getPercentage() + kDeliveryPercent));
    unschedule(kBridgeKey);
}

void Truck_View::Walk_Delivery_Man(int stop) {
    const Stop_Place& place = Stops[stop];
    const float towards = place.From_Right ? -kWalk : kWalk;
    Char_Sprite->setFlippedX(place.From_Right);
    Frame_Animation_WO_SOUND(Char_Sprite, 0, 1, 2, "TRV_Char_", 8, 0.15f);
    Char_Sprite->setPosition(Stop_Pos[stop] + Vec2{place.From_Right ? 600.0f : -600.0f, 100});
    Effect_Id = Audio::get().playEffect(kFootsteps);

    const Vec2 stopAt = Stop_Pos[stop];
    Char_Sprite->runAction(Sequence::create({
        MoveBy::create(2, {towards, 0}),
        DelayTime::create(1),
        CallFunc::create([this, stopAt] {
            Audio::get().stopEffect(Effect_Id);
            Appriciation();
            Particle(this, stopAt, 0.1f, false, 2);
            Char_Sprite->setTexture("TRV_Char_3.png");
        }),
        CallFunc::create([this, place] { Char_Sprite->setFlippedX(!place.From_Right); }),
        CallFunc::create([this] { Effect_Id = Audio::get().playEffect(kFootsteps); }),
        MoveBy::create(place.Walk_Back_Seconds, {-towards, 0}),
        CallFunc::create([this] { Delivery_Man_Back(); }),
    }));
}

bool Truck_View::Deliveries_Done() const { return Progress_Bar->getPercentage() >= 100; }

void Truck_View::Delivery_Man_Back() {
    Audio::get().stopEffect(Effect_Id);
    // Otherwise the truck waits in the bay for the child's next touch, and the hand shows it:
    // a tap where the truck drives on from, which keeps its lane.
    if (!Deliveries_Done()) {
        Hand()->TapEffect(Lane_Pos, 0, 0.5f, kForever, 0);
        return;
    }
    Progress_Entry_Exit();
    unscheduleUpdate();
    Stop_Traffic();
    scheduleOnce([this](float) { View_Done(); }, 1.0f, "View_Done_Delay");
}

void Truck_View::View_Done_Effects() {
    Stop_Traffic();
    Audio& audio = Audio::get();
    audio.stopAllEffects();
    audio.stopEffect(Bus_Sound_Id);
}
