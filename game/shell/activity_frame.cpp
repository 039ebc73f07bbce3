/*
 * Runs the life of an activity scene. init builds the overlays, frame members and the activity's
 * content, then attaches the touch listener and the opening timers. A touch passes the gates here
 * before it reaches the overridable handlers; picking up a tool sets Tool_Active, which ties later
 * moves to that finger until Reset_Began clears it. Input is switched for the whole dispatcher, so
 * locks and timed unlocks all go through the Touch_ methods. View_Done puts back a held tool,
 * plays the ending and schedules Leave, which changes the scene.
 */
#include "game/shell/activity_frame.h"

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/analytics.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "game/core/effects.h"
#include "game/core/scene_helpers.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/shell/hand_indication.h"
#include "game/shell/scene_links.h"
#include "game/shell/setting_panel.h"

using namespace tb;

namespace {
// The node name of Progress_Back holds the bar's state; Progress_Entry_Exit compares and swaps
// these two.
const char* const kClosed = "CLOSE";
const char* const kOpen = "OPEN";

} // namespace

Activity_Frame::Activity_Frame(Frame_Setup setup) : Setup(std::move(setup)) {}

bool Activity_Frame::init() {
    if (!Setup.Panel_Global || !Setup.Hand_Global) return false;
    Direction = Setup.Direction;
    Tool_Step = -1;

    Own_Hand = Hand_Indication::create();
    addChild(Own_Hand, Setup.Overlay_Z_Order);
    // Added after the hand, so the panel is drawn above it.
    Own_Panel = Setting_Panel::create();
    addChild(Own_Panel, Setup.Overlay_Z_Order);
    Panel_Shown.Bind(Setup.Panel_Global, Own_Panel);
    Hand_Shown.Bind(Setup.Hand_Global, Own_Hand);

    // The overlays and frame members must exist before Build_Content, which may place or use them.
    // When it fails, init stops before a listener or timer is set.
    Create_Frame_Members();
    if (!Build_Content()) return false;

    auto touches = TouchListener::create();
    touches->onTouchBegan = [this](Touch* touch, Event*) { return Touch_Began(touch); };
    // The popup and finger tests sit in these lambdas, not in the virtual handlers, so an override
    // keeps the gating without calling the base.
    touches->onTouchMoved = [this](Touch* touch, Event*) {
        if (!PopupOpen && !Other_Finger(touch)) Touch_Moved(touch);
    };
    touches->onTouchEnded = [this](Touch* touch, Event*) {
        if (!PopupOpen && !Other_Finger(touch)) Touch_Ended(touch);
    };
    touches->onTouchCancelled = [this](Touch* touch, Event*) { Touch_Cancelled(touch); };
    EventDispatcher::get().addListener(touches, this);
    // A popup is modal: what the finger carries goes back before it shows.
    Panel()->On_Popup_Open = [this] { Cancel_Tool(); };

    setScale(Max_ScaleX, Max_ScaleY);
    // The panel is a child of the scaled layer, so the inverse scale cancels the stretch: at 1.25
    // it gets 0.8, and the product is 1.
    Panel()->setScale(1 / Max_ScaleX, 1 / Max_ScaleY);

    scheduleOnce([this](float) { Enter_Effect(); }, Setup.Enter_Effect_Delay, "Enter_Effect");
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, Setup.Tool_Entry_Delay, "Tool_Entry_Exit");
    return true;
}

// All pieces share one z and start at opacity 0; the order of adding puts the rays over the
// dimming and the bag over both.
void Activity_Frame::Build_End_Look(int z, float raysScale, const std::string& bag) {
    Dim_Screen = Sprite::create("Black_Screen.png");
    Dim_Screen->setPosition(568, 320);
    Dim_Screen->setScale(2);
    Dim_Screen->setOpacity(0);
    addChild(Dim_Screen, z);
    Rays = Sprite::create("PM_Rays.png");
    Rays->setPosition(568, 320);
    Rays->setScale(raysScale);
    Rays->setOpacity(0);
    addChild(Rays, z);
    if (bag.empty()) return;
    Shop_Item = Sprite::create(bag);
    Shop_Item->setPosition(568, 320);
    Shop_Item->setOpacity(0);
    addChild(Shop_Item, z);
}

void Activity_Frame::Play_End_Look() {
    // An activity that never called Build_End_Look has no dim screen, and this pointer stands for
    // the rays as well.
    if (!Dim_Screen) return;
    Dim_Screen->runAction(FadeTo::create(0.3, 200));
    Rays->runAction(
        Sequence::create({FadeIn::create(0.3), Repeat::create(RotateBy::create(3.0, 360), kRepeatForever)}));
    if (Shop_Item) Present_Bag(Shop_Item);
}

void Activity_Frame::Present_Bag(Sprite* bag) {
    bag->runAction(Sequence::create({FadeIn::create(0.3), Jelly_Steps(bag->getScaleX(), bag->getScaleY())}));
}

void Activity_Frame::Create_Frame_Members() {
    Center_Node = Sprite::create();
    Center_Node->setPosition(568, 320);
    addChild(Center_Node);

    if (Setup.Has_Progress_Bar) {
        Progress_Back = Sprite::create("Common_Progress_Back.png");
        // Closed, the bar waits at x 1620 plus the gap, right of the 1136-wide design; opening
        // moves it 1000 left, to 620 plus the gap.
        Progress_Back->setPosition(1620 + Max_Gap_WIDTH, 568);
        Progress_Back->setRotation(90);
        Progress_Back->setName(kClosed);
        Progress_Back->setVisible(false);
        addChild(Progress_Back);

        Sprite* fill = Sprite::create("Common_Progress_Up.png");
        const Size picture = fill->getContentSize();
        Progress_Bar = ProgressTimer::create(fill);
        Progress_Bar->setPosition(picture.width / 2, picture.height / 2);
        Progress_Bar->setBarChangeRate({1, 0});
        Progress_Bar->setMidpoint({1, 0});
        Progress_Bar->setPercentage(0);
        Progress_Back->addChild(Progress_Bar);
    }

    Tool_Sprite = Sprite::create();
    // Anchored at the middle of its lower edge, so the tool stands above the finger and stays in
    // sight.
    Tool_Sprite->setAnchorPoint({0.5f, 0});
    Tool_Sprite->setScale(Item_Scale);
    addChild(Tool_Sprite, 2);
}

// ------------------------------------------------------------------ input

void Activity_Frame::onEnter() {
    Layer::onEnter();
    Panel_Shown.Show();
    Hand_Shown.Show();
    // The hub switched input off at the tap that opened us, and however we came in (with a fade
    // or without one, behind an interstitial) the activity takes input from its entrance on,
    // unless its own build set a lock of its own.
    if (!Entered && !Locked_Itself) Touch_Enable();
    Entered = true;
}

void Activity_Frame::Touch_Enable() {
    // Drops a pending timed unlock. Otherwise a Touch_Duration(2) followed after 1 s by a
    // Touch_Disable would still switch input back on at 2 s.
    unschedule(kTouchEnableKey);
    Locked_Itself = false;
    EventDispatcher::get().setEnabled(true);
}

void Activity_Frame::Touch_Disable() {
    unschedule(kTouchEnableKey);
    Locked_Itself = true;
    EventDispatcher::get().setEnabled(false);
}

void Activity_Frame::Touch_Duration(float seconds) {
    // Touch_Disable also clears the earlier timer, so the latest call decides: 3 s, then 1 s asked
    // for one second later, unlocks at 2 s.
    Touch_Disable();
    scheduleOnce([this](float) { Touch_Enable(); }, seconds, kTouchEnableKey);
}

bool Activity_Frame::Frame_Busy() const { return busy(Tool_Sprite) || busy(Progress_Bar) || busy(Progress_Back); }

bool Activity_Frame::Touch_Began(Touch* touch) {
    // Claimed either way, so moved and ended arrive even for a touch that did nothing here.
    // A second finger while a tool is in hand does nothing, and leaves the first one's point.
    if (Tool_Active) return true;
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (PopupOpen || Frame_Busy()) return true;
    Touch_Began_Action();
    // Touch_Began_Action may have picked up a tool, usually through Click_Common_Action; only then
    // does this finger become its owner.
    if (Tool_Active) Tool_Touch_Id = touch->getId();
    return true;
}

// With an empty hand no finger counts as foreign, so moves and ends of plain touches still get
// through.
bool Activity_Frame::Other_Finger(const Touch* touch) const { return Tool_Active && touch->getId() != Tool_Touch_Id; }

void Activity_Frame::Touch_Cancelled(Touch* touch) {
    if (!Other_Finger(touch)) Cancel_Tool();
}

void Activity_Frame::Cancel_Tool() {
    if (!Tool_Active) return;
    Tool_Cancelled();
    // Cleared here too, so an override of Tool_Cancelled that skips Reset_Began still leaves the
    // hand empty and a second cancel does nothing.
    Tool_Active = false;
}

void Activity_Frame::Touch_Moved(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (Tool_Active) Tool_Sprite->setPosition(Touch_Point);
}

void Activity_Frame::Touch_Ended(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (!Tool_Active) return;
    // Reached when the tool is let go over no target; a target hit is for the activity's override
    // to handle. The hint waits until Tool_End has cleared the old marks.
    Tool_End();
    if (Setup.Hint_After_Let_Go) scheduleOnce([this](float) { Tool_Indication(); }, 0.2f, kToolIndicationKey);
}

// ------------------------------------------------------------------ hints and sounds

void Activity_Frame::Hide_Hand_Marks() {
    Hand()->HideHand();
    Hand()->HideRound1();
}

void Activity_Frame::Tap_Sound() {
    Hide_Hand_Marks();
    play(Setup.Tap_Sound_File);
}

void Activity_Frame::Tool_Entry_Exit() {
    // Only the first call, which takes the step from -1 to 0, asks for the hint; later calls just
    // count up.
    const bool first = Tool_Step == -1;
    ++Tool_Step;
    if (first) scheduleOnce([this](float) { Tool_Indication(); }, 0.51f, kToolIndicationKey);
}

void Activity_Frame::Tool_Indication() { Hide_Hand_Marks(); }

void Activity_Frame::Tap_Indication() { Hide_Hand_Marks(); }

// ------------------------------------------------------------------ tools

void Activity_Frame::Click_Common_Action(Sprite* tapped, const std::string& picture, Vec2 position) {
    Hide_Hand_Marks();
    play(Setup.Pick_Up_Sound_File);
    Tool_Active = true;
    if (tapped) tapped->setVisible(false);
    Tool_Sprite->setRotation(0);
    Tool_Sprite->setOpacity(255);
    Tool_Sprite->setTexture(picture);
    Tool_Sprite->setVisible(true);
    Tool_Sprite->setScale(Item_Scale);
    Tool_Sprite->setAnchorPoint({0.5f, 0});
    Tool_Sprite->setPosition(position);
    Tool_Sprite->setFlippedX(false);
    Hide_Hand_Marks();
    // The corner buttons stay away while a tool is in hand.
    Panel()->Hide_All_Btn();
}

// The steps interlock by time: the finished tool leaves from 0.2 to 0.7 s, the next one comes in
// from 0.7 to 1.2 s, and the hint follows at 1.21 s, when the newcomer stands still. Either sprite
// may be null. The finished one ends hidden, 1000 units left of its place, before
// Finished_Tool_Gone is called.
void Activity_Frame::Commom_Tool_Done(Sprite* finished, Sprite* next) {
    play("Tool_Exit.mp3");
    Tool_Sprite->runAction(EaseBackIn::create(MoveBy::create(0.5, {-1200, 0})));
    if (finished)
        finished->runAction(
            Sequence::create({DelayTime::create(0.2), EaseBackIn::create(MoveBy::create(0.5, {-kToolSlide, 0})),
                              Hide::create(), CallFunc::create([this, finished] { Finished_Tool_Gone(finished); })}));
    // The next tool waits 1000 units left of its place and comes in from there.
    if (next)
        next->runAction(
            Sequence::create({DelayTime::create(0.7), Show::create(), CallFunc::create([] { play("Tool_Exit.mp3"); }),
                              EaseBackOut::create(MoveBy::create(0.5, {kToolSlide, 0}))}));
    scheduleOnce([this](float) { Tool_Indication(); }, 1.21f, kToolIndicationKey);
}

void Activity_Frame::Tool_End() {
    Tool_Sprite->stopAllActions();
    Reset_Began();
}

// Undoes the hand state set by Click_Common_Action, but leaves Tool_Sprite where it is and
// visible.
void Activity_Frame::Reset_Began() {
    Hide_Hand_Marks();
    Stop_Tool_Effects();
    Panel()->Show_All_Btn();
    Tool_Active = false;
}

void Activity_Frame::Stop_Tool_Effects() {
    Center_Node->stopAllActions();
    Audio::get().stopEffect(Effect_Id);
}

void Activity_Frame::Progress_Entry_Exit() {
    if (!Progress_Back) return;
    if (Progress_Back->getName() != kClosed) {
        // The name changes before the slide starts, so it tells where the bar is heading, not
        // where it is. The fill is emptied only on opening, so a closing bar keeps its level while
        // in view.
        Progress_Back->setName(kClosed);
        play("PanelOut.mp3");
        Progress_Back->runAction(
            Sequence::create({EaseBackIn::create(MoveBy::create(0.5, {kProgressSlide, 0})), Hide::create()}));
    } else {
        Progress_Bar->setPercentage(0);
        Progress_Back->setName(kOpen);
        play("PanelIn.mp3");
        Progress_Back->setVisible(true);
        Progress_Back->runAction(EaseBackOut::create(MoveBy::create(0.5, {-kProgressSlide, 0})));
    }
}

void Activity_Frame::Tool_Done_Particle(Vec2 position) {
    Appriciation();
    Particle(this, position, 0.1f, false, 2);
}

// ------------------------------------------------------------------ the end

void Activity_Frame::View_Done() {
    // Input goes off for the end: what a finger still holds goes back now, in every shop.
    Cancel_Tool();
    const bool isView = Setup.Own_End_Event.empty();
    if (isView) Panel()->Log_Print();
    else Analytics::get().logEvent(Setup.Own_End_Event);
    unscheduleUpdate();
    // Only the shops are done; the checkout ends the trip instead.
    const int view = Panel()->Scene_Level();
    // Both tests are needed: an activity with its own end event is never marked, and a view that
    // is no shop is not either.
    if (isView && views::isShop(view)) Done_View[view] = true;
    Play_End_Look();
    View_Done_Effects();
    Panel()->Icon_Hide();
    // Must come after Cancel_Tool, because putting a tool back normally ends in Reset_Began, which
    // shows the corner buttons again.
    Panel()->Hide_All_Btn();
    // Starts just above the top edge and rains down over the whole scene.
    Particle(this, {568, 690}, 0.2f, true, 10);
    if (Setup.Exit != View_Exit::Next_Activity) Touch_Disable();
    scheduleOnce([this](float) { Leave(); }, pauseBeforeLeaving(Setup.Exit), "View_Done");
}

void Activity_Frame::Leave() {
    // The child already chose to leave by the panel ("yes" or home): that way out stands.
    if (Panel()->Is_Leaving()) return;
    Director& director = Director::get();
    switch (Setup.Exit) {
    case View_Exit::Pop_To_Hub:
        // View_Done switched the dispatcher off, and that switch is not tied to this scene, so it
        // is turned on before the hub takes over.
        Touch_Enable();
        director.popScene();
        break;
    case View_Exit::New_Trip:
        Touch_Enable();
        // A new trip starts over: the old hub under this scene goes too.
        director.replaceAllScenes(Create_Hub_Scene(), 1.0f);
        break;
    case View_Exit::Next_Activity:
        // Input was left on for this exit, so there is nothing to switch back. With no Next_Scene
        // set, the current scene stays.
        if (Setup.Next_Scene) director.replaceScene(Setup.Next_Scene(), 0.5f);
        break;
    }
}
