/*
 * Turns a view number into a minimal playable screen. The number first selects the frame's
 * settings, which go to the base class, and is then kept to choose the room, the goods and the
 * caption. Once the screen has entered, input is switched on and a hint points at the done button.
 * A touch on that button hides it and hands control back to the frame through View_Done().
 */
#include "game/hub/stand_in_activity.h"

#include "game/core/effects.h"
#include "game/core/trip_state.h"
#include "game/hub/level_screen.h"
#include "game/shell/activity_globals.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"

using namespace tb;

namespace {

// What differs between the views' frames: their globals, layout variant, overlay z-order, tap
// sound and the way out.
Frame_Setup setupFor(int view) {
    // Fields that a case leaves alone keep the defaults of Frame_Setup.
    Frame_Setup setup;
    switch (view) {
    case 1: setup.Panel_Global = &CCV_STN, setup.Hand_Global = &CCV_Hand; break;
    case 2: setup.Panel_Global = &TCV_STN, setup.Hand_Global = &TCV_Hand; break;
    case 3:
        setup.Panel_Global = &FCV_STN, setup.Hand_Global = &FCV_Hand;
        setup.Tap_Sound_File = "Food_Click.mp3";
        break;
    case 4: setup.Panel_Global = &BV_STN, setup.Hand_Global = &BV_Hand; break;
    case 5:
        setup.Panel_Global = &PM_STN, setup.Hand_Global = &PM_Hand;
        setup.Overlay_Z_Order = 5;
        break;
    case 6:
        setup.Panel_Global = &Dressup_STN, setup.Hand_Global = &Dressup_Hand;
        setup.Direction = 4;
        break;
    case 8:
        setup.Panel_Global = &CC_STN, setup.Hand_Global = &CC_Hand;
        setup.Tap_Sound_File = "Tap_Button.mp3";
        setup.Exit = View_Exit::New_Trip;
        break;
    default:
        // Food packing: no view of its own; it comes back to the hub instead of driving the truck.
        setup.Panel_Global = &FPV_STN, setup.Hand_Global = &FPV_Hand;
        setup.Own_End_Event = "FoodPacking_View_End";
        break;
    }
    return setup;
}

const char* backgroundFor(int view) {
    switch (view) {
    case 1: return "CM_BG.png";
    case 2: return "TCV_BG.png";
    case 3: return "FCV_BG.png";
    case 4: return "BV_BG.png";
    case 5: return "PM_BG.png";
    case 6: return "DV_BG.png";
    case 8: return "CC_Bg.png";
    default: return "FPV_BG.png";
    }
}

} // namespace

// The base class is built before View is set, so the settings come from a free function that takes
// the parameter and not from a member.
Stand_In_Activity::Stand_In_Activity(int view) : Activity_Frame(setupFor(view)), View(view) {}

Scene* Stand_In_Activity::createScene(int view) {
    Scene* scene = Scene::create();
    auto* layer = Node::create<Stand_In_Activity>(view);
    // If init() fails the layer is left out, and the caller still gets a scene, though an empty
    // one.
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool Stand_In_Activity::Build_Content() {
    Background = createSprite(this, backgroundFor(View), {568, 320}, 1, 1, 0);
    std::string bag = LevelScreen::Bag_Picture(View);
    // Views 0 and 8 have no bag picture, so they show the truck.
    Goods = createSprite(this, bag.empty() ? "LS_Truck.png" : bag, {400, 300}, Item_Scale, Item_Scale, 1);
    Done_Button = createSprite(this, "BT_Done.png", {760, 300}, 1, 1, 1);
    std::string name = View == 0 ? "FoodPacking_View" : Setting_Panel::View_Name_Of(View);
    Caption = Label::createWithTTF("Stand-in: " + name, "Cartoon Fun.ttf", 40);
    Caption->setTextColor({0, 0, 0, 255});
    Caption->setPosition(568, 560);
    addChild(Caption, 1);
    return true;
}

void Stand_In_Activity::Enter_Effect() {
    // The hub switched input off when the shop was tapped; a real game lets it back in when its
    // first hint comes up.
    Touch_Enable();
    Hand()->TapEffect(Done_Button->getPosition() - Vec2{0, 60}, 0, 0.6f, 4294967295u, 0);
}

void Stand_In_Activity::Touch_Began_Action() {
    // The button's visibility is the guard against finishing twice: the first hit hides it, and
    // later touches stop here.
    if (!Done_Button->isVisible() || !Done_Button->getBoundingBox().containsPoint(Touch_Point)) return;
    Tap_Sound();
    Done_Button->setVisible(false);
    Tool_Done_Particle(Done_Button->getPosition());
    View_Done();
}
