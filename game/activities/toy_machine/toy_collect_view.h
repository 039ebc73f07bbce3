#pragma once
// The toy shop (view 2): a claw machine. Ten toys tumble into the pit under engine physics. The
// joystick steers the claw carriage left and right, the grab button lowers the claw, and a claw
// that touches a toy on its way down closes on it and carries it up. Steered over the chute and
// released, the toy drops through, slides out at the side and a hand takes it. From the fifth
// toy on the done button shows; its tap presents the toy bag and goes back to the street.
//
// Its panel and hand are TCV_STN and TCV_Hand. The bodies come from "Shapes.plist" by node name
// ("ground", "other" for the claw, "Toy1".."Toy10"); no contacts are listened to, every test of
// grip, chute and touch compares bounding boxes in this layer's space.

#include "engine/base/geometry.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/shell/activity_frame.h"

// The overlay panel and the tutorial hand of the claw machine built most recently; never cleared, so
// not to be used once its scene is gone.
extern Setting_Panel* TCV_STN;
extern Hand_Indication* TCV_Hand;

class Toy_Collect_View : public Activity_Frame {
public:
    static constexpr int kToys = 10;
    // Deliveries that bring out the done button.
    static constexpr int kToysForDone = 5;
    static constexpr tb::Vec2 kGravity{0, -150};
    static constexpr const char* kBodyFile = "Shapes.plist";

    // The carriage: where it comes in from, where it rests, how far it travels per frame
    // (whatever the frame time) and between which x its travel ends.
    static constexpr float kCarriageStartY = 1047;
    static constexpr float kCarriageX = 489;
    static constexpr float kCarriageRestY = 547;
    static constexpr float kCarriageStep = 10;
    static constexpr float kCarriageLeftX = 239;
    static constexpr float kCarriageRightX = 759;
    // How far the claw goes down on a grab.
    static constexpr float kClawDrop = 185;
    // Left of this x the tilted stick steers left, right of it right.
    static constexpr float kStickMiddleX = 827;
    static constexpr float kStickTilt = 15;

    // Where a toy from the chute appears, where it is taken, and how far the hand reaches.
    static constexpr tb::Vec2 kChuteOut{1011, 444};
    static constexpr tb::Vec2 kTakePoint{1011, 184};
    static constexpr float kHandReach = 500;
    // Out of play.
    static constexpr tb::Vec2 kParked{100000000, 100000000};

    Toy_Collect_View();
    // A scene with engine physics at kGravity holding one built claw machine.
    static tb::Scene* createScene();

    void Enter_Effect() override;
    // First call: the carriage arrives. Second call (after the done tap): the end, 1.4 s later.
    void Tool_Entry_Exit() override;
    void Tool_End() override;
    void View_Done() override;
    void update(float dt) override;

    // A grab: lowers the claw, or lets the held toy go.
    void Toy_Machine_Action();
    // The grip test while the claw is on its way.
    void Toy_Catch_Action();
    // The chute test of the toy caught last.
    void Toy_Genrate_Pipe1();
    // Toy k slides out of the chute and the hand takes it.
    void Toy_Genrate_Pipe2(int k);

    // The grip area of the claw and the probe of toy k, in this layer's space.
    tb::Rect Grip_Area() const;
    tb::Rect Toy_Probe(int k) const;

    tb::Sprite* Toy_Sprite[kToys + 1] = {};
    tb::Sprite* Machine_1 = nullptr;
    tb::Sprite* Machine_Claw = nullptr;
    tb::Sprite* Machine_4 = nullptr;
    tb::Sprite* Machine_5 = nullptr;
    tb::Sprite* Catch_Dot = nullptr;
    tb::Sprite* Held_Toy = nullptr;
    tb::Sprite* Grab_Button = nullptr;
    tb::Sprite* Stick_Back = nullptr;
    tb::Sprite* Stick = nullptr;
    tb::Sprite* Stick_Front = nullptr;
    tb::Sprite* Pipe_Back = nullptr;
    tb::Sprite* Pipe_Front = nullptr;
    tb::Sprite* Take_Hand = nullptr;
    tb::Sprite* Done_Btn = nullptr;
    tb::Sprite* Ground = nullptr;
    tb::Sprite* Toy_Bag = nullptr;

    bool Stick_Held = false;
    bool Move_Right = false;
    bool Move_Left = false;
    bool Toy_Held = false;
    int Caught_Toy = 0;
    int Toy_CNT = 0;

protected:
    bool Build_Content() override;
    void Touch_Began_Action() override;
    void Touch_Moved(tb::Touch* touch) override;
    void View_Done_Effects() override;

private:
    void Build_Machine();
    void Build_Controls();
    void Carriage_Arrival();
    void Stop_Carriage();
    void Move_Carriage(float dx);
    void Grab_Ready();
    void Grip_Toy(int k);
    void Release_Toy();
    void Take_Toy(tb::Sprite* delivered);

    // The four carriage pictures, which always move together; Machine_5 ends their chains.
    tb::Sprite* Carriage[4] = {};
};
