#pragma once
// The delivery truck after the food packing. The road scrolls down without end while the truck
// keeps near the bottom; a tap left or right of it changes lane. Five parked-truck pictures on
// the road mark the delivery stops: reaching one parks the truck there, a delivery man walks to
// it and back, and the bar gains a fifth. Cars come up from behind and a touch of one is a
// crash that only costs time; bridges, trains and a helicopter cross over as decoration. After
// the fifth delivery the scene goes back to the street.
//
// Every hit test uses bounding boxes; the truck, the road tiles and the cars still carry their
// bodies from "TruckShape.plist", which leave them where this scene moves them.

#include <vector>

#include "engine/fx/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/shell/activity_frame.h"

// The overlay panel and the tutorial hand of the truck drive built most recently; never cleared, so
// not to be used once its scene is gone.
extern Setting_Panel* TRV_STN;
extern Hand_Indication* TRV_Hand;

class Truck_View : public Activity_Frame {
public:
    static constexpr int kTiles = 13;
    static constexpr int kStops = 5;
    static constexpr int kLanes = 4;
    // Points the road moves down each frame, whatever the frame time.
    static constexpr float kRoadStep = 10;
    static constexpr float kTileHeight = 640;
    // A tile at or below this y is lifted to the top of the loop.
    static constexpr float kTileWrapY = -7000;
    // The bar gains this much per delivery.
    static constexpr float kDeliveryPercent = 20;

    Truck_View();
    // A scene with engine physics at the default gravity holding one built truck drive.
    static tb::Scene* createScene();

    void Enter_Effect() override;
    void update(float dt) override;
    // The lane-change rule, after every accepted touch.
    void Truck_Drag_Action();

    // Traffic: one car, one crossing (bridge or railway), one helicopter.
    void Car_Generate();
    void CarBridge_Generate();
    void Helicopter_Generate();

    // No tools in this activity; the bar is the only frame member in use.
    void Tool_Entry_Exit() override {}

    tb::Sprite* Road_Tile[kTiles + 1] = {};
    tb::Sprite* Stop_Truck[kStops + 1] = {};
    tb::Vec2 Stop_Pos[kStops + 1];
    tb::Rect Stop_Rect[kStops + 1];
    tb::Sprite* Truck_Sprite = nullptr;
    tb::Vec2 Truck_Lane_Pos[kLanes + 1] = {{}, {365, 143}, {501, 143}, {660, 143}, {820, 143}};
    int Lane_No = 2;
    tb::Vec2 Lane_Pos;
    tb::Sprite* Char_Sprite = nullptr;
    tb::ParticleSystem* Crash_Particle = nullptr;
    int Stop_No = 0;
    bool Is_Parked = false;
    unsigned Bus_Sound_Id = 0;

    int Car_CNT = 0;
    float Car_Lane_Pos[kLanes + 1] = {0, 321, 446, 612, 750};
    // The cars on the road, in tag order: the per-frame checks look at these only, so their
    // work does not grow with every car ever made.
    std::vector<tb::Sprite*> Cars;
    int Bridge_CNT = 0;
    int Heli_CNT = 0;

    // Where each stop stands on its tile and how its delivery man walks.
    struct Stop_Place {
        int Tile;
        tb::Vec2 Position;
        // The man starts on the right of the stop and walks left (mirrored), or the other way.
        bool From_Right;
        float Walk_Back_Seconds;
    };
    static const Stop_Place Stops[kStops + 1];

    // Schedule keys, for tests and for stopping the generators.
    static constexpr const char* kCarKey = "Car_Generate";
    static constexpr const char* kBridgeKey = "CarBridge_Generate";
    static constexpr const char* kHeliKey = "Helicopter_Generate";
    // The engine's loop while the truck drives.
    static constexpr const char* kEngineSound = "busrunning_SFX.mp3";

protected:
    bool Build_Content() override;
    void Touch_Began_Action() override;
    // Nothing to drag: moves and ends do nothing here.
    void Touch_Moved(tb::Touch*) override {}
    void Touch_Ended(tb::Touch*) override {}
    // The end stops the traffic and every sound, the engine's loop too.
    void View_Done_Effects() override;

private:
    void Build_Road();
    // Puts the truck into `lane` at once.
    void Change_Lane(int lane);
    void Scroll_Road();
    // The first stop the truck reaches this frame, or 0.
    int Reached_Stop();
    void Arrive_At_Stop(int stop);
    void Walk_Delivery_Man(int stop);
    void Delivery_Man_Back();
    // The bar is full: the last delivery is made and the end is on its way.
    bool Deliveries_Done() const;
    void Resume_Driving();
    // A bay that has gone by below the truck may count again when the road brings it round.
    void Rearm_Passed_Stops();
    // The removal and crash rules; at most one car is handled a frame.
    void Check_Cars();
    void Crash(tb::Sprite* car);
    // A lane, drawn at random among those where `car` keeps clear of the truck standing in the
    // bay and of the place the truck drives on from; 0 if there is none.
    int Lane_Clear_Of_Parked_Truck(const tb::Sprite* car);
    void Remove_Car(tb::Sprite* car);
    // The 20 x 20 square whose lower-left corner is the centre of the truck's box.
    tb::Rect Truck_Probe() const;

    void Start_Car_Generate(float interval, float firstDelay);
    void Start_Crossing_And_Heli();
    void Stop_Traffic();
    void Remove_All_Cars();
};
