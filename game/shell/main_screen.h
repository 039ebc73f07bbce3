#pragma once
// The title scene: the mall front with sliding doors and two plants, mother and child walking
// in, the logo dropping in and hopping, the breathing play button (to a new shopping trip), the
// privacy-policy button and the overlay panel with its settings button.

#include "engine/event/touch.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/core/scene_global.h"

class Setting_Panel;

// The title scene's overlay panel (the scene built most recently).
extern Setting_Panel* MS_STN;

class MainScreen : public tb::Layer {
public:
    static tb::Scene* createScene();
    bool init();

    tb::Sprite* Title_Back_Bg = nullptr;
    tb::Sprite* Title_Bg = nullptr;
    tb::Sprite* Door_1 = nullptr;
    tb::Sprite* Pot_1 = nullptr;
    tb::Sprite* Door_2 = nullptr;
    tb::Sprite* Pot_2 = nullptr;
    tb::SkeletonNode* Mom_Skeleton = nullptr;
    tb::SkeletonNode* Baby_Skeleton = nullptr;
    tb::Sprite* Title_Logo = nullptr;
    tb::Sprite* Title_Basket = nullptr;
    tb::Sprite* Scanner_Light = nullptr;
    tb::Sprite* Play_Button = nullptr;
    tb::ParticleSystem* Play_Particle = nullptr;
    tb::Sprite* Privacy_Button = nullptr;
    unsigned Walk_Sound_Id = 0;
    tb::Vec2 Touch_Point;

    // From the build: the entrance starts after 1 s, input comes back after 2 s.
    static constexpr float kEntranceDelay = 1.0f;
    static constexpr float kInputOffAtBuild = 2.0f;
    // A tapped plant rests this long before it rustles again.
    static constexpr float kPotRest = 2.5f;

    void onEnter() override;

private:
    Scene_Global<Setting_Panel> Panel_Shown;
    void Create_Members();
    void Entrance();
    void Walk_In(tb::SkeletonNode* walker);
    bool Touch_Began(tb::Touch* touch);
    void Play_Action();
    void Privacy_Action();
    void Pot_Action(tb::Sprite* pot);
    void Door_Action();
    void Touch_Duration(float seconds);
};
