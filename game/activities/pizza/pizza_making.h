#pragma once
// The pizza shop (view 5): six toppings in a fixed order on the dough, the raw pizza onto the
// spatula, the spatula into the oven, the baked pizza back out onto the spatula, onto the plate,
// and into the box, which closes. Every step is one drag that ends in its drop area; a drag that
// ends anywhere else sends the dragged thing back and shows the hint again.
//
// Its panel and hand are PM_STN and PM_Hand, drawn at z-order 5.

#include <string>

#include "engine/base/geometry.h"
#include "engine/fx/particle_system.h"
#include "game/shell/activity_frame.h"

// The overlay panel and the tutorial hand of the pizza shop built most recently; never cleared, so
// not to be used once its scene is gone.
extern Setting_Panel* PM_STN;
extern Hand_Indication* PM_Hand;

class Pizza_Making : public Activity_Frame {
public:
    Pizza_Making();
    static tb::Scene* createScene() { return Activity_Frame::createScene<Pizza_Making>(); }

    static constexpr int kToppings = 6;
    // The step after the box has closed: nothing is left to drag.
    static constexpr int kLastStep = 7;

    // Drop areas in layer coordinates.
    static constexpr tb::Rect Spatula_Blade{111, 155, 160, 66};
    static constexpr tb::Rect Oven_Mouth{200, 396, 110, 110};
    static constexpr tb::Rect Open_Box_Area{115, 140, 130, 55};
    static constexpr tb::Vec2 Spatula_Home{175, 60};
    static constexpr tb::Vec2 Plate_Point{509, 192};
    // Where the box stands once it has slid in, ready for the pizza.
    static constexpr tb::Vec2 Box_Ready_Point{157, 226};
    // Where the spatula stops to slide the baked pizza onto the plate.
    static constexpr tb::Vec2 Spatula_Serve_Point{327, 37};

    tb::Sprite* Pizza_Bg_Back = nullptr;
    tb::Sprite* Oven_Fire = nullptr;
    tb::Sprite* Oven_Net = nullptr;
    tb::Sprite* Oven_Pizza = nullptr;
    tb::ParticleSystem* Oven_Smoke = nullptr;
    tb::Sprite* Pizza_Bg = nullptr;
    tb::ParticleSystem* Lamp_Particle = nullptr;
    tb::Sprite* Spatula = nullptr;
    tb::Sprite* Spatula_Pizza = nullptr;
    tb::Sprite* Plate = nullptr;
    tb::Sprite* Base_Pizza = nullptr;
    tb::Sprite* Topping_Thumb[kToppings + 1] = {};
    tb::Sprite* Topping[kToppings + 1] = {};
    tb::Sprite* Pizza_Box = nullptr;
    tb::Sprite* Box_Pizza = nullptr;

    int Pizza_Step = 1;
    int Topping_Step = 1;
    int Picked_Topping = 0;
    unsigned Vocal_Id = 0;

    // The hint of the current step, and its voice.
    void Indication_Call();
    void Vocal_Call();

    void Enter_Effect() override;
    // The pizza has no tool sequence: its hints follow Pizza_Step instead.
    void Tool_Entry_Exit() override {}
    void Tap_Sound() override;
    void Click_Common_Action(tb::Sprite* tapped, const std::string& picture, tb::Vec2 position) override;
    void Tool_End() override;
    void Stop_Tool_Effects() override;
    void Tool_Done_Particle(tb::Vec2 position) override;

    // Where the pizza on the spatula is, in layer coordinates, and the rectangle its drops test:
    // its unscaled picture centred there.
    tb::Vec2 Spatula_Pizza_Position() const;
    tb::Rect Spatula_Pizza_Rect() const;

protected:
    bool Build_Content() override;
    void Touch_Began_Action() override;
    void Touch_Moved(tb::Touch* touch) override;
    void View_Done_Effects() override;

private:
    void Build_Oven();
    void Build_Counter();
    void Build_End_Pictures();

    void Cancel_Vocal();
    void Vocal_After(float seconds);

    // Whether the touch is on `target` and it may be taken (shown and not animating).
    bool Touched(const tb::Node* target) const;
    void Pick_Topping();
    // The dough and the spatula are dragged themselves rather than as a tool picture.
    void Take_Hold();
    void Drag_To_Touch();
    void Drop_Test();
    void Drop_Topping();
    void Drop_On_Spatula();
    void Drop_In_Oven();
    void Drop_Baked_On_Spatula();
    void Drop_On_Plate();
    void Drop_In_Box();
    // The tool picture flies back to what it was picked from, which reappears.
    void Return_Tool_To(tb::Sprite* picked);
    void Stop_Topping_Preview();
};
