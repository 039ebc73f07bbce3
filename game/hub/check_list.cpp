// The shopping list: drawn at random when the hub is built, shown as a large popup and as a
// compact side panel that slides in from the left edge with a ticked/listed counter.

#include <cstdio>
#include <utility>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "game/core/effects.h"
#include "game/core/scene_helpers.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "game/hub/level_screen.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"

using namespace tb;

namespace {

// In the popup's own space: rows 1 to 3 form the left column, 4 to 6 the right. Element 0 is a
// filler so that row numbers index directly.
constexpr Vec2 kPopupRows[7] = {{}, {300, 600}, {300, 480}, {300, 360}, {740, 600}, {740, 480}, {740, 360}};
constexpr Vec2 kSideRows[7] = {{},
                               {151.63f, 645},
                               {149.92f, 549.55f},
                               {155.04f, 459.95f},
                               {155.89f, 363.52f},
                               {155.04f, 275.63f},
                               {156.75f, 183.47f}};
constexpr float kClosedPopupScale = 0.3f;
// Takes the side panel from x -130 to 140, both less Max_Gap_WIDTH.
constexpr float kPanelSlide = 270;

// The picture follows the row's tag, so the list must be shuffled before rows are built from it.
std::string rowPicture(int row) {
    char name[64];
    std::snprintf(name, sizeof name, "LS_LIST_Shop_%d.png", CheckList_Tag[row]);
    return name;
}

// Builds the six rows with their boxes and hidden ticks; rows past the drawn length are hidden.
// `boxGap` is how far right of the row picture its box stands.
int buildRows(Node* parent, const Vec2 (&places)[7], float rowScale, float boxGap, Sprite* (&rows)[7],
              Sprite* (&ticks)[7]) {
    // With Total_Checklist_View at 4, rows 1 to 3 stay visible and 3 is returned. The other rows
    // are still created, so the arrays have no gaps and callers can ask a row whether it is
    // visible.
    int listed = 0;
    Size first;
    for (int row = 1; row <= 6; ++row) {
        rows[row] = createSprite(parent, rowPicture(row), places[row], rowScale, rowScale, 0);
        rows[row]->setName(rowPicture(row));
        // Row 1's size places the boxes of all six rows, whatever the size of their own pictures.
        if (row == 1) first = rows[1]->getContentSize();
        Sprite* box = createSprite(rows[row], "LS_List_Box.png", {first.width + boxGap, first.height / 2}, 1, 1, 0);
        const Size& b = box->getContentSize();
        ticks[row] = createSprite(box, "LS_Right.png", {b.width / 2, b.height / 2}, 1, 1, 0);
        ticks[row]->setVisible(false);
        if (row < Total_Checklist_View) ++listed;
        else rows[row]->setVisible(false);
    }
    return listed;
}

} // namespace

// Finds hidden rows too, so a caller must check visibility itself. 0 means the view has no row, as
// with the checkout (8).
int LevelScreen::List_Row_Of(int view) {
    for (int row = 1; row <= 6; ++row)
        if (CheckList_Tag[row] == view) return row;
    return 0;
}

void LevelScreen::Check_List_Create() {
    List_Popup_Layer = Layer::create();
    // A closed list is parked here; opening moves the layer to the origin.
    List_Popup_Layer->setPosition(kParked, kParked);
    addChild(List_Popup_Layer, 5);
    List_Dimmer = createSprite(List_Popup_Layer, "Black_Screen.png", {568, 320}, 2, 2, 0);
    List_Dimmer->setOpacity(0);
    List_Popup =
        createSprite(List_Popup_Layer, "LS_Check_List_Popup.png", {568, 320}, kClosedPopupScale, kClosedPopupScale, 0);

    Random_Item_Generate();
    List_Total_CNT = buildRows(List_Popup, kPopupRows, 1, 50, Popup_Row, Popup_Tick);
}

// Starts from 1..6 in order and only swaps, so each shop keeps exactly one row. If row 1 draws 5,
// the tags become 5 2 3 4 1 6 before row 2 draws.
void LevelScreen::Random_Item_Generate() {
    for (int row = 1; row <= 6; ++row) CheckList_Tag[row] = row;
    for (int row = 1; row <= 6; ++row) std::swap(CheckList_Tag[row], CheckList_Tag[Random::get().uniformInt(1, 6)]);
}

// Must run after Check_List_Create, which shuffles the tags and sets the total shown in the
// counter.
void LevelScreen::Side_Panel_Create() {
    Side_Panel = Sprite::create("LS_Arrow_Popup.png");
    Side_Panel->setScale(Item_Scale);
    // The name is the panel's state: "IN" is tucked away at the left edge, "OUT" is slid into
    // view. The per-frame update reads it too.
    Side_Panel->setName("IN");
    Side_Panel->setPosition(-130 - Max_Gap_WIDTH, 228.69f);
    addChild(Side_Panel, 4);
    const Size& panel = Side_Panel->getContentSize();
    createSprite(Side_Panel, "LS_Arrow_Popup_Back.png", {225 + panel.width / 2, 140 + panel.height / 2}, 1, 1.4f, -1);

    Arrow_Item =
        MenuItemImage::create("LS_Arrow.png", "LS_Arrow.png", [this](Ref* sender) { Arrow_Panel_Action(sender); });
    Arrow_Item->setScale(1.6f);
    Arrow_Menu = Menu::create({Arrow_Item});
    Arrow_Menu->setPosition(-25, 350);
    Side_Panel->addChild(Arrow_Menu, 0);

    Counter_Box = createSprite(Side_Panel, "LS_Box.png", {-25, 270}, 1.5f, 1.5f, 0);
    Counter_Label = Label::createWithTTF("0/" + std::to_string(List_Total_CNT), "Cartoon Fun.ttf", 30);
    Counter_Label->setTextColor({0, 0, 0, 255});
    const Size& box = Counter_Box->getContentSize();
    Counter_Label->setPosition(box.width / 2, box.height / 2);
    Counter_Box->addChild(Counter_Label, 1);

    // Same tags and length as the popup, so both show the same shops; the count is already known.
    buildRows(Side_Panel, kSideRows, 0.8f, 70, Side_Row, Side_Tick);

    List_Icon = MenuItemImage::create("LS_Small_Check_List_Icon1.png", "LS_Small_Check_List_Icon1.png",
                                      [this](Ref* sender) { Checklist_Button_Click(sender); });
    List_Icon_Menu = Menu::create({List_Icon});
    List_Icon_Menu->setPosition(1050 + Max_Gap_WIDTH, 55);
    List_Icon_Menu->setEnabled(false);
    // Visibility doubles as a flag: while the icon is hidden, its click handler does nothing and
    // update leaves the scroll view alone.
    List_Icon_Menu->setVisible(false);
    addChild(List_Icon_Menu, 1);
}

void LevelScreen::Open_CheckList() {
    // Never over the panel's popup, nor once "yes" was chosen (the list after a bag comes 2 s
    // later, when the child may have done either); the tick waits for the next time it opens.
    if (!Lvl_Stn->Can_Open_Popup()) return;
    Lvl_Stn->Level_Button->setEnabled(false);
    play("PanelIn.mp3");
    // While this is set, update returns early and cannot switch the scrolling back on.
    CheckList_Open = true;
    Lvl_Scroll->setEnabled(false);
    List_Popup_Layer->setPosition(0, 0);
    List_Dimmer->runAction(FadeTo::create(0.5, 200));
    List_Popup->setVisible(true);
    // The tick waits for the popup to reach full size, because its particles are placed from where
    // the tick then stands.
    List_Popup->runAction(Sequence::create(
        {EaseBackOut::create(ScaleTo::create(0.5, Item_Scale)), CallFunc::create([this] { List_Tick_Step(); })}));
}

void LevelScreen::List_Tick_Step() {
    int row = List_Row_Of(Visit_View);
    // Row 0 is tested first, as the arrays hold nothing there. An existing tick ends the step, so
    // reopening the list does not repeat the reward.
    if (row == 0 || !Popup_Row[row]->isVisible() || Popup_Tick[row]->isVisible() || !Done_View[Visit_View]) return;
    play("OkTap.mp3");
    Popup_Tick[row]->setVisible(true);
    Scale_In_out(Popup_Tick[row], 0, kForever);
    // The tick sits inside box, row, popup and layer, while the particles are added to the hub, so
    // its position is converted.
    Vec2 tick = Hub_Position(Popup_Tick[row]);
    Tool_Particle_Show(tick.x, tick.y);
    play("baby_voice-09.mp3");
}

void LevelScreen::Close_CheckList() {
    Lvl_Stn->Level_Button->setEnabled(true);
    play("PanelOut.mp3");
    List_Dimmer->runAction(FadeTo::create(0.5, 0));
    List_Popup->runAction(Sequence::create(
        {EaseBackIn::create(ScaleTo::create(0.5, kClosedPopupScale)), Hide::create(), CallFunc::create([this] {
             // With the side panel out, the street stays still after the list closes.
             if (Side_Panel->getName() == "IN") Lvl_Scroll->setEnabled(true);
             List_Popup_Layer->setPosition(kParked, kParked);
             // Cleared last, so touches during the closing half second still count as touches on
             // the list and cannot reach the side panel.
             CheckList_Open = false;
         })}));
}

void LevelScreen::Checklist_Button_Click(Ref* sender) {
    if (PopupOpen || CheckList_Open || !List_Icon_Menu->isVisible() || Side_Panel->getName() != "IN") return;
    Open_CheckList();
}

void LevelScreen::Arrow_Panel_Action(Ref* sender) { Arrow_Common_Code(); }

void LevelScreen::Arrow_Common_Code() {
    // A tap during a slide is dropped, so each relative move starts from a resting position.
    if (Side_Panel->getNumberOfRunningActions() > 0 || PopupOpen || CheckList_Open) return;
    bool slideOut = Side_Panel->getName() == "IN";
    Lvl_Scroll->setEnabled(!slideOut);
    play(slideOut ? "PanelIn.mp3" : "PanelOut.mp3");
    // Changed as the slide begins, so the name tells where the panel is heading, not whether it
    // has arrived.
    Side_Panel->setName(slideOut ? "OUT" : "IN");
    Side_Panel->runAction(MoveBy::create(0.5, {slideOut ? kPanelSlide : -kPanelSlide, 0}));
    Arrow_Item->runAction(RotateTo::create(0.1, slideOut ? 180 : 0));
}

void LevelScreen::List_Touch_Began(Vec2 world) {
    Vec2 at = convertToNodeSpace(world);
    if (CheckList_Open) {
        Vec2 inLayer = List_Popup_Layer->convertToNodeSpace(world);
        // The dimmer's fade lasts as long as the popup's scaling, so a running fade means the list
        // is still opening or closing and the tap is ignored. The popup's box is in its layer's
        // space, hence the separate conversion.
        if (List_Dimmer->getNumberOfRunningActions() == 0 && !List_Popup->getBoundingBox().containsPoint(inLayer))
            Close_CheckList();
        return;
    }
    // A tap beside a panel at rest in its out position slides it back; the test for running
    // actions is needed because the name already reads "OUT" during the slide.
    if (!Side_Panel->getBoundingBox().containsPoint(at) && Side_Panel->getNumberOfRunningActions() == 0 &&
        Side_Panel->getName() == "OUT")
        Arrow_Common_Code();
}
