#pragma once
// What every activity scene of the mall is built on: one overlay panel and one tutorial hand
// (reached through the activity's pair of globals), input gating, a tool that follows the
// finger, the swap of finished tools, the progress bar sliding in and out, the praise of a
// finished step, and the end with its big particle, pause and way back.
//
// An activity derives from Activity_Frame, hands its constructor a Frame_Setup, lays out its
// content in Build_Content and overrides the members its game changes.

#include <functional>
#include <string>

#include "engine/event/touch.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/progress_timer.h"
#include "game/core/scene_global.h"
#include "game/core/scene_of.h"

class Setting_Panel;
class Hand_Indication;

// Where an activity goes when it is done.
enum class View_Exit {
    Pop_To_Hub,    // the hub underneath shows again (5 s)
    New_Trip,      // a newly built hub, 1 s fade (2 s): the checkout
    Next_Activity, // the scene of Frame_Setup::Next_Scene, 0.5 s fade (2 s), input left on
};

struct Frame_Setup {
    // The activity's pair of globals (BV_STN and BV_Hand, ...). They show the panel and hand of
    // the entered activity; the activity's own code reaches its own through Panel() and Hand().
    Setting_Panel** Panel_Global = nullptr;
    Hand_Indication** Hand_Global = nullptr;
    int Direction = 1;
    int Overlay_Z_Order = 3;
    bool Has_Progress_Bar = false;
    std::string Tap_Sound_File = "Button_Press.mp3";
    // What picking up a tool sounds like (the checkout's pick-ups sound like its taps).
    std::string Pick_Up_Sound_File = "Button_Press.mp3";
    float Enter_Effect_Delay = 0.5f;
    float Tool_Entry_Delay = 1.0f;
    // The tool hint 0.2 s after a tool is let go off every target; shops whose own let-go brings
    // the next hint back (the burger, the pizza) leave it off.
    bool Hint_After_Let_Go = true;
    View_Exit Exit = View_Exit::Pop_To_Hub;
    std::function<tb::Scene*()> Next_Scene;
    // Empty: the panel's end report (Log_Print). Otherwise this event is logged instead and no
    // view is marked done (food packing and the truck drive, which are no views).
    std::string Own_End_Event;
};

class Activity_Frame : public tb::Layer {
public:
    // A new scene holding one built activity (an activity whose build fails is logged and left out).
    template <class Activity> static tb::Scene* createScene() { return Scene_Of<Activity>(); }

    bool init();
    void onEnter() override;

    // All input of the scene, the panel's included.
    void Touch_Enable();
    void Touch_Disable();
    void Touch_Duration(float seconds);

    virtual void Tap_Sound();
    virtual void Enter_Effect() {}
    virtual void Tool_Entry_Exit();
    virtual void Tool_Indication();
    virtual void Tap_Indication();
    virtual void Click_Common_Action(tb::Sprite* tapped, const std::string& picture, tb::Vec2 position);
    virtual void Commom_Tool_Done(tb::Sprite* finished, tb::Sprite* next);
    virtual void Tool_End();
    virtual void Reset_Began();
    virtual void Progress_Entry_Exit();
    virtual void Tool_Done_Particle(tb::Vec2 position);
    virtual void View_Done();

    tb::Sprite* Center_Node = nullptr;
    // The look of the end the shops share, once a shop built it: a dimmed screen, the turning rays
    // and the bag some shops present. The frame's end dims and turns them; the shop presents its
    // bag (View_Done_Effects).
    tb::Sprite* Dim_Screen = nullptr;
    tb::Sprite* Rays = nullptr;
    tb::Sprite* Shop_Item = nullptr;
    tb::Sprite* Tool_Sprite = nullptr;
    tb::Sprite* Progress_Back = nullptr;
    tb::ProgressTimer* Progress_Bar = nullptr;
    int Tool_Step = -1;
    unsigned Effect_Id = 0;
    bool Tool_Active = false;
    // The finger that picked up the tool in hand.
    int Tool_Touch_Id = -1;
    tb::Vec2 Touch_Point;

    // How far the progress bar and the swapped tools travel.
    static constexpr float kProgressSlide = 1000;
    static constexpr float kToolSlide = 1000;
    // Seconds from the end to the way out.
    static float pauseBeforeLeaving(View_Exit exit) { return exit == View_Exit::Pop_To_Hub ? 5.0f : 2.0f; }

protected:
    explicit Activity_Frame(Frame_Setup setup);

    Setting_Panel* Panel() const { return Own_Panel; }
    Hand_Indication* Hand() const { return Own_Hand; }
    void Hide_Hand_Marks();
    // Lays out the end's look at `z` where the shop builds it, so its place in the drawing order
    // among the shop's own pictures is the shop's; `bag` is the bag the shop presents ("" none).
    void Build_End_Look(int z, float raysScale, const std::string& bag = "");
    // The bag shown at the end: it fades in and wobbles once. The frame presents Shop_Item itself.
    void Present_Bag(tb::Sprite* bag);

    // The activity's own layout, between the frame members and the touch listener.
    virtual bool Build_Content() { return true; }
    // A touch that got past the gates (no popup, no tool in hand, nothing of the frame moving).
    virtual void Touch_Began_Action() {}
    // What stops when a tool is let go: the frame's pulse of the centre and the held tool's sound;
    // a shop with a pulse of its own stops that instead.
    virtual void Stop_Tool_Effects();
    // What the shop adds to the end's dim screen and rays: its bag or goods presented, its voice.
    virtual void View_Done_Effects() {}
    // The finished tool of a swap has left the screen.
    virtual void Finished_Tool_Gone(tb::Sprite* finished) {}

    // Touch moved and ended as the frame does them; activities extend them. While a tool is in
    // hand only the finger that picked it up reaches them, and no touch does while a popup is open.
    virtual void Touch_Moved(tb::Touch* touch);
    virtual void Touch_Ended(tb::Touch* touch);
    // The tool in hand was taken from the finger (a popup opened, or the touch was cancelled):
    // it goes back as when let go over no target, which Tool_End does in most activities.
    virtual void Tool_Cancelled() { Tool_End(); }

    const Frame_Setup Setup;
    // The key of the pending Tool_Indication schedule, for activities that cancel it.
    static constexpr const char* kToolIndicationKey = "Tool_Indication";

private:
    Setting_Panel* Own_Panel = nullptr;
    Hand_Indication* Own_Hand = nullptr;
    Scene_Global<Setting_Panel> Panel_Shown;
    Scene_Global<Hand_Indication> Hand_Shown;
    bool Entered = false;
    // The activity switched input off itself and has not switched it on again.
    bool Locked_Itself = false;

    void Play_End_Look();
    bool Touch_Began(tb::Touch* touch);
    bool Other_Finger(const tb::Touch* touch) const;
    void Touch_Cancelled(tb::Touch* touch);
    void Cancel_Tool();
    bool Frame_Busy() const;
    void Create_Frame_Members();
    void Leave();
};
