#pragma once
// The candy shop (view 1): a gumball machine over a conveyor of twenty glasses, each marked with
// one of six candy colours, gliding to the right. Each tap on one of the six colour buttons drops
// a ball of that colour, which falls, bounces and rolls under its own Box2D world. A ball that
// lands in a glass of its colour takes one off the counter; at 0 the belt stops, the candy bag is
// presented on a darkened screen and the child goes back to the street.
//
// Its panel and hand are CCV_STN and CCV_Hand. The world is in metres at 32 points per metre,
// and its coordinates are those of Glass_Layer (which sits at the origin of this layer).

#include <deque>
#include <memory>
#include <string>

#include <box2d/b2_body.h>

#include "engine/scene/layer.h"
#include "engine/ui/label.h"
#include "game/shell/activity_frame.h"

class b2World;
class GB2ShapeCache;

// The overlay panel and the tutorial hand of the candy machine built most recently; never cleared, so
// not to be used once its scene is gone.
extern Setting_Panel* CCV_STN;
extern Hand_Indication* CCV_Hand;

class Candy_Collect_View : public Activity_Frame {
public:
    static constexpr int kGlasses = 20;
    static constexpr int kColours = 6;
    static constexpr int kStartCandy = 50;
    static constexpr float kPointsPerMetre = 32;
    // Where every ball leaves the machine.
    static constexpr tb::Vec2 Ball_Start{572, 387};
    // Glasses move by this much each frame, whatever the frame time.
    static constexpr float kGlassStep = 0.8f;
    // The glasses stand this far apart, and the belt carrying them is as long as all of them, so
    // a glass coming round again lands in its own place and never on another glass.
    static constexpr float kGlassSpacing = 300;
    static constexpr float kBeltLength = kGlasses * kGlassSpacing;
    static constexpr tb::Color3B kNotJudged{255, 0, 255};
    static constexpr tb::Color3B kJudged{255, 127, 0};
    // How long a ball lives: a second of spinning out of the chute, then 17 s.
    static constexpr float kBallLife = 18;

    static const tb::Vec2 Button_Position[kColours + 1];

    Candy_Collect_View();
    ~Candy_Collect_View() override;
    static tb::Scene* createScene() { return Activity_Frame::createScene<Candy_Collect_View>(); }

    void Generate_Boundry();
    void Generate_Glass();
    void Generate_Ball(int colour);
    void Glass_Body_Move();
    void Enter_Effect() override;
    // No tools come and go here.
    void Tool_Entry_Exit() override {}
    void View_Done() override;
    void update(float dt) override;

    // The body carrying this sprite (a ball or a glass), or nullptr.
    b2Body* Body_Of(const tb::Node* sprite) const;

    tb::Sprite* Bg_Sprite = nullptr;
    tb::Sprite* Track_Sprite = nullptr;
    tb::Layer* Glass_Layer = nullptr;
    tb::Sprite* Machine_Bottom = nullptr;
    tb::Sprite* Machine_Ball = nullptr;
    tb::Sprite* Machine_Top = nullptr;
    tb::Label* Count_Label = nullptr;
    tb::Sprite* Candy_Button[kColours + 1] = {};
    tb::Sprite* Glass_Back[kGlasses + 1] = {};
    tb::Sprite* Glass_Up[kGlasses + 1] = {};
    tb::Sprite* Glass_Hide[kGlasses + 1] = {};
    tb::Sprite* Glass_Dummy[kGlasses + 1] = {};

    // Colour 1..6 of each glass, drawn once at build.
    int Glass_Colour[kGlasses + 1] = {};
    GB2ShapeCache* Shape_Cache = nullptr;
    std::unique_ptr<b2World> Candy_World;
    b2Body* Floor_Body = nullptr;
    b2BodyDef Glass_Def[kGlasses + 1];
    b2Body* Glass_Body[kGlasses + 1] = {};

    int Remaining_Candy = kStartCandy;
    // Balls made so far; ball n is the child of Glass_Layer with tag n.
    int Ball_Count = 0;
    // The balls still in play, oldest first: judging looks at these only, never at every ball
    // ever made.
    std::deque<tb::Sprite*> Live_Balls;

protected:
    bool Build_Content() override;
    void Touch_Began_Action() override;
    void View_Done_Effects() override;

private:
    void Press_Button(int colour);
    // The physics step of one frame, cut into as many short steps as the fastest ball needs.
    void Step_World(float dt);
    void Sync_Sprites();
    void Judge_Balls();
    // The catch area of a glass, in this layer's space.
    tb::Rect Catch_Rect(int glass) const;
    void Forget_Ball(tb::Sprite* ball);
    void Count_Ball();
};
