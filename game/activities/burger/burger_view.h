#pragma once
// The burger shop: nine ingredient thumbs on the counter and a plate. A spoken instruction and
// the hand name the next ingredient; the child drags it onto the plate, one layer at a time in
// a fixed order. The sauce bottle is not stacked but pours over the burger. After the ninth
// layer the plate is shown in the middle of a darkened screen and the scene goes back to the
// street.

#include <string>

#include "engine/fx/particle_system.h"
#include "engine/scene/layer.h"
#include "game/shell/activity_frame.h"

// The overlay panel and the tutorial hand of the burger shop built most recently; never cleared, so
// not to be used once its scene is gone.
extern Setting_Panel* BV_STN;
extern Hand_Indication* BV_Hand;

class Burger_View : public Activity_Frame {
public:
    static constexpr int kItems = 9;
    // The ingredient that pours instead of being stacked.
    static constexpr int kSauce = 9;
    // Burger_Step after the last layer.
    static constexpr int kDone = kItems + 1;

    Burger_View();
    static tb::Scene* createScene() { return Activity_Frame::createScene<Burger_View>(); }

    // Speaks the instruction of the current step.
    void VOCAL_CALL();
    // The hand glides from the current step's thumb towards the plate.
    void Indication_Call();
    void Enter_Effect() override;
    void Click_Common_Action(tb::Sprite* tapped, const std::string& picture, tb::Vec2 position) override;
    // Drop test, run on every move while an ingredient is dragged.
    void Burger_Set();
    // The sauce bottle reached the burger: it pours.
    void Catch_Up_Action();
    // The ingredient was let go off its slot: back to its thumb.
    void Tool_End() override;
    // No tools to sequence here: the steps are driven by the drops.
    void Tool_Entry_Exit() override {}

    // The ingredient stacked at each step (1-based; element 0 unused).
    static constexpr int Burger_Order[kItems + 1] = {0, 5, 2, 7, 3, 4, 6, 8, 9, 1};
    // Ingredient n's thumb on the counter and the place of slot n on the plate.
    static const tb::Vec2 Thumb_Position[kItems + 1];
    static const tb::Vec2 Slot_Position[kItems + 1];
    // What ingredient n looks like in the hand.
    static std::string Carried_Picture(int item);

    tb::Sprite* Bg_Sprite = nullptr;
    tb::ParticleSystem* Lamp_Particle = nullptr;
    tb::Sprite* Plate = nullptr;
    tb::Layer* Burger_Layer = nullptr;
    tb::Sprite* Item_Thumb[kItems + 1] = {};
    tb::Sprite* Item_Use[kItems + 1] = {};
    tb::Sprite* Sauce_Stream = nullptr;

    int Burger_Step = 1;
    int Picked_Item = 0;
    unsigned Vocal_Id = 0;

protected:
    bool Build_Content() override;
    void Touch_Began_Action() override;
    void Touch_Moved(tb::Touch* touch) override;
    void View_Done_Effects() override;

private:
    int Current_Ingredient() const { return Burger_Step < kDone ? Burger_Order[Burger_Step] : 0; }
    tb::Sprite* Current_Slot() const { return Burger_Step < kDone ? Item_Use[Burger_Step] : nullptr; }
    // A 30 x 30 square around the centre of a node's box, in this layer's space.
    tb::Rect Centre_Square(const tb::Node* node) const;
    void Stop_Vocal();
    void Preview_Slot(tb::Sprite* slot);
    void Clear_Slot_Tint(tb::Sprite* slot);
};
