// The six drags of the pizza: what a touch picks up in each step, where it must be dropped,
// what a good drop does and how a missed one goes back.

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "game/activities/pizza/pizza_making.h"
#include "game/core/effects.h"
#include "game/core/scene_helpers.h"

using namespace tb;

namespace {
// Added to the touch both when the spatula is taken and while it is dragged, so it doesn't jump at
// the first move. A finger at (150, 100) puts the spatula at (195, 170).
constexpr Vec2 kSpatulaGrip{45, 70};
const Color3B kWhite{255, 255, 255};
const Color3B kShade{50, 50, 50};

Vec2 centreOf(const Rect& r) { return {r.midX(), r.midY()}; }
// Takes the centre and works out the corner: centre (100, 50) with side 30 starts at (85, 35).
Rect square(Vec2 centre, float side) { return {centre.x - side / 2, centre.y - side / 2, side, side}; }

// One pass takes 0.4 seconds and ends on white, so it can be repeated without a jump and leaves no
// tint behind after a single run.
std::shared_ptr<Sequence> shadeAndBack() {
    return Sequence::create(
        {TintTo::create(0.2, kShade.r, kShade.g, kShade.b), TintTo::create(0.2, kWhite.r, kWhite.g, kWhite.b)});
}
} // namespace

// ------------------------------------------------------------------ picking up

bool Pizza_Making::Touched(const Node* target) const {
    // The busy test also covers a thing that is still flying home, and a bowl for the 0.4 seconds
    // of its shading after a pick.
    return target->isVisible() && !busy(target) && target->getBoundingBox().containsPoint(Touch_Point);
}

void Pizza_Making::Touch_Began_Action() {
    // Blocks all picks while one of these is moving. After Drop_On_Plate, for example, the box is
    // busy for 6 seconds, so the baked pizza can't be taken before the box stands in place.
    if (busy(Oven_Pizza) || busy(Pizza_Box) || busy(Spatula)) return;
    switch (Pizza_Step) {
    case 1: Pick_Topping(); break;
    case 2:
        if (!Touched(Base_Pizza)) return;
        Take_Hold();
        Base_Pizza->setPosition(Touch_Point);
        break;
    case 3:
    case 5:
        if (!Touched(Spatula)) return;
        Take_Hold();
        Spatula->setPosition(Touch_Point + kSpatulaGrip);
        Spatula->setLocalZOrder(2);
        break;
    case 4:
        if (!Touched(Oven_Pizza)) return;
        Oven_Smoke->stopSystem();
        Click_Common_Action(Oven_Pizza, "PM_Backed_Pizza.png", Touch_Point);
        break;
    case 6:
        if (Touched(Base_Pizza)) Click_Common_Action(Base_Pizza, "PM_Backed_Pizza.png", Touch_Point);
        break;
    default: break;
    }
}

// Any bowl can be picked, but only the one whose turn it is shows a faint, blinking preview on the
// dough. Picked_Topping is kept because Drop_Topping compares it with the expected one and
// Tool_End needs it to find the bowl to fly back to.
void Pizza_Making::Pick_Topping() {
    for (int k = 1; k <= kToppings; ++k) {
        Sprite* thumb = Topping_Thumb[k];
        if (!Touched(thumb)) continue;
        Picked_Topping = k;
        Click_Common_Action(thumb, "PM_Use_" + std::to_string(k) + ".png", Touch_Point);
        // The bowl stays where it is; only a spoonful leaves it.
        thumb->setVisible(true);
        thumb->runAction(shadeAndBack());
        if (k == Topping_Step) {
            Sprite* preview = Topping[k];
            preview->setVisible(true);
            preview->setColor(kWhite);
            preview->setOpacity(140);
            preview->runAction(RepeatForever::create(shadeAndBack()));
        }
        return;
    }
}

// These drags move the real sprite and skip Click_Common_Action, so the steps needed from it are
// done here. Without Tool_Active, Touch_Moved would ignore the drag.
void Pizza_Making::Take_Hold() {
    Hide_Hand_Marks();
    play("Button_Press.mp3");
    Cancel_Vocal();
    Tool_Active = true;
}

// ------------------------------------------------------------------ dragging and dropping

void Pizza_Making::Touch_Moved(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (!Tool_Active) return;
    // Drops are tested on every move and not on release, so a step completes as soon as the areas
    // meet. The drag has to come first, because the tests read the positions it sets.
    Drag_To_Touch();
    Drop_Test();
}

void Pizza_Making::Drag_To_Touch() {
    switch (Pizza_Step) {
    case 2: Base_Pizza->setPosition(Touch_Point); break;
    case 3:
    case 5: Spatula->setPosition(Touch_Point + kSpatulaGrip); break;
    default: Tool_Sprite->setPosition(Touch_Point); break;
    }
}

void Pizza_Making::Drop_Test() {
    switch (Pizza_Step) {
    case 1: Drop_Topping(); break;
    case 2: Drop_On_Spatula(); break;
    case 3: Drop_In_Oven(); break;
    case 4: Drop_Baked_On_Spatula(); break;
    case 5: Drop_On_Plate(); break;
    case 6: Drop_In_Box(); break;
    default: break;
    }
}

// Two squares of side 30 meet when the centres are less than 30 apart on both axes: offsets of 9
// and 12 count, an offset of 40 doesn't. A wrong topping is refused here however well it is
// placed, and stays in the hand.
void Pizza_Making::Drop_Topping() {
    const Rect spoon = square(centreOf(Tool_Sprite->getBoundingBox()), 30);
    const Rect dough = square(centreOf(Base_Pizza->getBoundingBox()), 30);
    if (Picked_Topping != Topping_Step || !spoon.intersectsRect(dough)) return;
    Reset_Began();
    Tool_Sprite->setVisible(false);
    play("Put_Item.mp3");
    Sprite* topping = Topping[Topping_Step];
    // The preview sprite becomes the real topping. Its blinking may stop halfway through a tint
    // and it is still at opacity 140, so colour and opacity are set anew.
    topping->stopAllActions();
    topping->setVisible(true);
    topping->setColor(kWhite);
    topping->setOpacity(255);
    topping->runAction(EaseBounceOut::create(JumpBy::create(1.0, {0, 0}, 10, 1)));
    Jelly_effect(topping, 0, 1);
    Tool_Done_Particle(Base_Pizza->getPosition());
    // The sixth topping raises the counter to 7 and moves on to step 2. This must happen before
    // Indication_Call, which uses the counter as an index in step 1, where 7 would be past the end
    // of the array.
    if (++Topping_Step > kToppings) Pizza_Step = 2;
    Indication_Call();
    Vocal_After(0.25f);
}

void Pizza_Making::Drop_On_Spatula() {
    if (!square(centreOf(Base_Pizza->getBoundingBox()), 30).intersectsRect(Spatula_Blade)) return;
    Reset_Began();
    play("Button_Scale.mp3");
    // Goes back to the plate although hidden: Drop_On_Plate takes its target from this sprite's
    // box and later shows it again as the baked pizza.
    Base_Pizza->setPosition(Plate_Point);
    Base_Pizza->setVisible(false);
    Spatula_Pizza->setVisible(true);
    Jelly_effect(Spatula_Pizza, 0, 1);
    Tool_Done_Particle(Spatula_Pizza_Position());
    Pizza_Step = 3;
    Indication_Call();
}

// Counts as soon as the pizza touches the oven mouth, even while the finger still moves.
void Pizza_Making::Drop_In_Oven() {
    if (!Spatula_Pizza_Rect().intersectsRect(Oven_Mouth)) return;
    const Vec2 pizzaAt = Spatula_Pizza_Position();
    Reset_Began();
    Spatula_Pizza->runAction(Sequence::create({DelayTime::create(0.2), CallFunc::create([] { play("Tool_Exit.mp3"); }),
                                               Hide::create(), Place::create({219, 474})}));
    // The spatula arrives after 0.1 seconds and waits until 0.2. At that moment its own pizza
    // hides and Oven_Pizza appears, so the one seems to become the other before the spatula goes
    // home.
    Spatula->runAction(
        Sequence::create({MoveTo::create(0.1, {233, 239}), DelayTime::create(0.1), MoveTo::create(0.5, Spatula_Home)}));
    // The pizza is busy while it bakes, so it cannot be taken out before it is done.
    Oven_Pizza->runAction(Sequence::create({DelayTime::create(0.2), Show::create(), MoveBy::create(0.25, {0, 50}),
                                            CallFunc::create([this] { Oven_Smoke->resetSystem(); }),
                                            DelayTime::create(5.0), CallFunc::create([this] {
                                                // Reached about 5.45 seconds after the drop: 0.2 of
                                                // waiting, 0.25 of sliding in and 5 of baking. The
                                                // hint is given only here, since the pizza can't be
                                                // taken earlier, while the voice comes after 0.5
                                                // seconds.
                                                Oven_Pizza->setTexture("PM_Backed_Pizza.png");
                                                Indication_Call();
                                            })}));
    Tool_Done_Particle(pizzaAt);
    Pizza_Step = 4;
    Vocal_After(0.5f);
}

void Pizza_Making::Drop_Baked_On_Spatula() {
    if (!square(centreOf(Tool_Sprite->getBoundingBox()), 30).intersectsRect(Spatula_Blade)) return;
    Reset_Began();
    play("Button_Scale.mp3");
    Tool_Sprite->setVisible(false);
    Spatula_Pizza->setTexture("PM_Backed_Pizza.png");
    Spatula_Pizza->setVisible(true);
    Jelly_effect(Spatula_Pizza, 0, 1);
    Tool_Done_Particle({190, 155});
    Pizza_Step = 5;
    Indication_Call();
}

void Pizza_Making::Drop_On_Plate() {
    const Rect plateSide = Base_Pizza->getBoundingBox();
    // The target is a square of side 10 around the middle of the right edge of the dough's place
    // on the plate. For an edge at (600, 192) it covers 595 to 605 by 187 to 197, so the pizza has
    // to be carried well over the plate.
    if (!Spatula_Pizza_Rect().intersectsRect(square({plateSide.maxX(), plateSide.midY()}, 10))) return;
    Reset_Began();

    Pizza_Box->runAction(
        Sequence::create({DelayTime::create(5.0), Show::create(), CallFunc::create([] { play("Tool_Exit.mp3"); }),
                          EaseBackOut::create(MoveBy::create(1.0, {500, 0}))}));
    // The spatula is home after 1.5 seconds, leaves to the left at 3.5 and is hidden at 4. The box
    // starts at 5, when the space is free, and its move of 500 takes it from x -343 to 157,
    // exactly Box_Ready_Point.
    Spatula->runAction(
        Sequence::create({MoveTo::create(0.5, Spatula_Serve_Point), DelayTime::create(0.5),
                          CallFunc::create([] { play("Tool_Exit.mp3"); }), MoveTo::create(0.5, Spatula_Home),
                          DelayTime::create(2.0), MoveBy::create(0.5, {-500, 0}), Hide::create()}));
    // The slide starts while the spatula stands at its serving point, so the plate is measured
    // from there in the spatula's own space.
    const Vec2 plate =
        (Base_Pizza->getPosition() - Spatula_Serve_Point) / Spatula->getScaleX() + Spatula->getAnchorPointInPoints();
    // The offset from serving point to plate is (182, 155) in the layer. Dividing by the scale
    // turns it into the spatula's own units, (364, 310) at a scale of 0.5, and the anchor is added
    // because children are placed from the lower left corner.
    Spatula_Pizza->runAction(
        Sequence::create({DelayTime::create(1.0), MoveTo::create(0.25, plate + Vec2{0, 330}), Hide::create()}));

    Base_Pizza->setTexture("PM_Backed_Pizza.png");
    // The toppings are still visible children of the dough and would otherwise lie on top of the
    // baked picture.
    for (int k = 1; k <= kToppings; ++k) Topping[k]->setOpacity(0);
    // The 1.25 seconds match the end of the slide above (1.0 plus 0.25), so this pizza appears as
    // the one from the spatula hides.
    Base_Pizza->runAction(Sequence::create({DelayTime::create(1.25), Show::create(),
                                            CallFunc::create([this] { Tool_Done_Particle(Plate->getPosition()); })}));
    Pizza_Step = 6;
    Vocal_After(0.25f);
    Indication_Call();
}

void Pizza_Making::Drop_In_Box() {
    // Unlike the drops on the spatula, this one tests the whole picture and not a small square at
    // its centre, so touching the box area with an edge is enough.
    if (!Tool_Sprite->getBoundingBox().intersectsRect(Open_Box_Area)) return;
    Reset_Began();
    Tool_Sprite->setVisible(false);
    Box_Pizza->setVisible(true);
    Jelly_effect(Box_Pizza, 0, 1);
    // The pizza is hidden before the lid picture is set, since as a child of the box it would be
    // drawn over the closed lid.
    Box_Pizza->runAction(Sequence::create({DelayTime::create(2.0), Hide::create(), CallFunc::create([this] {
                                               play("HO_Box_Open.mp3");
                                               Pizza_Box->setTexture("PM_Close_Pizza_Box.png");
                                               Jelly_effect(Pizza_Box, 0, 1);
                                           })}));
    Tool_Done_Particle(Pizza_Box->getPosition());
    // No switch on the step has a case for 7, so nothing can be picked, dragged or hinted at any
    // more. The voice still plays, because Vocal_Call builds its file name from the number.
    Pizza_Step = kLastStep;
    Vocal_After(0.25f);
    scheduleOnce([this](float) { View_Done(); }, 6.0f, "Pizza_Done");
}

// ------------------------------------------------------------------ letting go elsewhere

void Pizza_Making::Tool_End() {
    // Releases the tool before anything flies back. In steps 2, 3 and 5 the dragged sprite itself
    // returns; in the others the tool picture flies to where it was taken from. The hint follows
    // once the thing has landed.
    Reset_Began();
    Tool_Sprite->stopAllActions();
    switch (Pizza_Step) {
    case 1:
        Stop_Topping_Preview();
        Return_Tool_To(Topping_Thumb[Picked_Topping]);
        break;
    case 2:
        play("Tool_Exit.mp3");
        Base_Pizza->runAction(
            Sequence::create({MoveTo::create(0.5, Plate_Point), CallFunc::create([this] { Indication_Call(); })}));
        break;
    case 3:
    case 5:
        play("Tool_Exit.mp3");
        Spatula->runAction(
            Sequence::create({MoveTo::create(0.5, Spatula_Home), CallFunc::create([this] { Indication_Call(); })}));
        break;
    case 4: Return_Tool_To(Oven_Pizza); break;
    case 6: Return_Tool_To(Base_Pizza); break;
    default: break;
    }
}

void Pizza_Making::Stop_Topping_Preview() {
    // Keeps the index inside the array, whose last topping is 6.
    if (Topping_Step > kToppings) return;
    Sprite* preview = Topping[Topping_Step];
    preview->stopAllActions();
    preview->setVisible(false);
    preview->setColor(kWhite);
    preview->setOpacity(255);
    Indication_Call();
}

void Pizza_Making::Return_Tool_To(Sprite* picked) {
    play("Tool_Exit.mp3");
    Tool_Sprite->runAction(Sequence::create({MoveTo::create(0.2, picked->getPosition()), Hide::create(),
                                             CallFunc::create([this] { Indication_Call(); }), DelayTime::create(0.1)}));
    // Appears after the same 0.2 seconds the tool picture needs for its flight, so one replaces
    // the other on the spot. A bowl was visible all along, and for it this changes nothing.
    picked->runAction(Sequence::create({DelayTime::create(0.2), Show::create()}));
}
