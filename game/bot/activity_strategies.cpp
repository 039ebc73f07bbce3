// The title scene, the activities the bot plays, and the way out of those it does not know.

#include "engine/scene/director.h"
#include "engine/ui/menu_item.h"
#include "game/activities/burger/burger_view.h"
#include "game/bot/bot_strategy.h"
#include "game/core/trip_state.h"
#include "game/shell/hand_indication.h"
#include "game/shell/main_screen.h"
#include "game/shell/setting_panel.h"

using namespace tb;
using namespace bot_view;
using namespace bot_pace;

namespace {

class Title_Strategy : public Bot_Strategy {
public:
    explicit Title_Strategy(MainScreen* title) : Title(title) {}
    void play(Bot_Hands& hands) override {
        Sprite* play = Title->Play_Button;
        // It breathes for ever once it has grown in; a child taps it when it is there.
        if (play->getTag() != -1 || play->getScaleY() < Item_Scale * 0.8f) return waitFor("the play button to grow in");
        hands.pause(kLook);
        hands.tap(centreOf(play), "play");
    }

private:
    MainScreen* Title;
};

// Each step: the ingredient the hand points at, from its thumb onto its slot.
class Burger_Strategy : public Bot_Strategy {
public:
    explicit Burger_Strategy(Burger_View* burger) : Burger(burger) {}
    void play(Bot_Hands& hands) override {
        const int step = Burger->Burger_Step;
        if (step >= Burger_View::kDone) return waitFor("the burger's end");
        if (Burger->Tool_Active || !still(Burger->Tool_Sprite)) return waitFor("the ingredient in hand to settle");
        // Wait for the hint of this step.
        if (BV_Hand->Hand_Sprite->getNumberOfRunningActions() == 0) return waitFor("the hint of the next step");
        const int item = Burger_View::Burger_Order[step];
        Sprite* thumb = Burger->Item_Thumb[item];
        Sprite* slot = Burger->Item_Use[step];
        Burger_View* burger = Burger;
        const Vec2 from = centreOf(thumb);
        // The carried picture hangs above the finger: aim its centre, not the finger, at the slot.
        hands.drag([from] { return from; },
                   [burger, slot, from] { return centreOf(slot) - (centreOf(burger->Tool_Sprite) - from); },
                   "ingredient " + std::to_string(item));
        hands.pause(kLook);
    }

private:
    Burger_View* Burger;
};

// An activity the bot cannot play yet: the exit button, then yes. Nothing is marked done.
class Leave_Strategy : public Bot_Strategy {
public:
    explicit Leave_Strategy(Setting_Panel* panel) : Panel(panel) {}
    bool wantsExitPopup() const override { return true; }
    void play(Bot_Hands& hands) override {
        if (!Panel) return waitFor("a scene with an exit button");
        if (!Panel->Exit_Open) {
            if (!shown(Panel->Level_Button) || !still(Panel->Level_Button) || PopupOpen)
                return waitFor("the exit button");
            hands.pause(kBeforeLeaving);
            hands.tap(centreOf(Panel->Level_Button), "exit button");
        } else if (still(Panel->Exit_Popup) && still(Panel->Exit_Dim)) {
            hands.tap(centreOf(Panel->Exit_Yes), "exit yes");
            hands.pause(kLeaving);
        }
    }

private:
    Setting_Panel* Panel;
};

} // namespace

std::unique_ptr<Bot_Strategy> Make_Title_Strategy(Scene* scene) {
    auto* title = layerOf<MainScreen>(scene);
    return title ? std::make_unique<Title_Strategy>(title) : nullptr;
}

std::unique_ptr<Bot_Strategy> Make_Burger_Strategy(Scene* scene) {
    auto* burger = layerOf<Burger_View>(scene);
    return burger ? std::make_unique<Burger_Strategy>(burger) : nullptr;
}

std::unique_ptr<Bot_Strategy> Make_Leave_Strategy(Scene* scene) {
    return std::make_unique<Leave_Strategy>(
        panelOf(scene->getChildren().empty() ? nullptr : scene->getChildren().front()));
}
