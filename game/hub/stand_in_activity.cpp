#include "game/hub/stand_in_activity.h"

#include "game/core/effects.h"
#include "game/core/trip_state.h"
#include "game/shell/hand_indication.h"

using namespace tb;

namespace {
Setting_Panel* SIA_STN = nullptr;
Hand_Indication* SIA_Hand = nullptr;

Frame_Setup standInSetup() {
    Frame_Setup setup;
    setup.Panel_Global = &SIA_STN;
    setup.Hand_Global = &SIA_Hand;
    return setup;
}
} // namespace

Stand_In_Activity::Stand_In_Activity() : Activity_Frame(standInSetup()) {}

bool Stand_In_Activity::Build_Content() {
    Background = createSprite(this, "BV_BG.png", {568, 320}, 1, 1, 0);
    Plate = createSprite(this, "BV_Plate.png", {700, 170}, Item_Scale, Item_Scale, 1);
    Bun_Thumb = createSprite(this, "BV_Item_Thumb_5.png", {250, 330}, Item_Scale, Item_Scale, 1);
    return true;
}

void Stand_In_Activity::Tool_Indication() {
    Activity_Frame::Tool_Indication();
    if (Bun_Thumb->isVisible()) Hand()->OneWayMove(Bun_Thumb->getPosition(), Plate->getPosition(), 0, 0, 0.8f, -1);
}

void Stand_In_Activity::Touch_Began_Action() {
    if (Bun_Thumb->isVisible() && Bun_Thumb->getBoundingBox().containsPoint(Touch_Point))
        Click_Common_Action(Bun_Thumb, "BV_Item_Use_5.png", Touch_Point);
}

void Stand_In_Activity::Touch_Ended(Touch* touch) {
    const bool carrying = Tool_Active;
    Activity_Frame::Touch_Ended(touch);
    if (!carrying) return;
    if (!Plate->getBoundingBox().containsPoint(Touch_Point)) {
        Bun_Thumb->setVisible(true);
        return;
    }
    unschedule(kToolIndicationKey);
    Tool_Sprite->setVisible(false);
    createSprite(this, "BV_Item_Use_5.png", Plate->getPosition() + Vec2{0, 30}, Item_Scale, Item_Scale, 1);
    Tool_Done_Particle(Plate->getPosition());
    View_Done();
}
