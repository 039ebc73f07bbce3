// The candy machine: whenever a glass is coming under the chute, the button of its colour.

#include "engine/event/event_dispatcher.h"
#include "game/activities/candy/candy_collect_view.h"
#include "game/bot/bot_strategy.h"
#include "game/core/trip_state.h"

using namespace tb;
using namespace bot_view;
using namespace bot_pace;

namespace {

// A ball falls for about a third of a second, while a glass moves on by some 17 points: a
// glass whose front is between these x when the button is tapped catches the ball.
constexpr float kCatchFrom = 495, kCatchTo = 575;

class Candy_Strategy : public Bot_Strategy {
public:
    explicit Candy_Strategy(Candy_Collect_View* view) : View(view) {}

    void play(Bot_Hands& hands) override {
        if (PopupOpen || !EventDispatcher::get().isEnabled()) return waitFor("the candy machine to take a touch");
        if (View->Remaining_Candy < 1) return waitFor("the candy machine's end");
        for (int i = 1; i <= Candy_Collect_View::kGlasses; ++i) {
            const float x = View->Glass_Up[i]->getPositionX();
            if (x < kCatchFrom || x >= kCatchTo) continue;
            const int colour = View->Glass_Colour[i];
            hands.tap(centreOf(View->Candy_Button[colour]), "candy " + std::to_string(colour));
            hands.pause(kBetweenTaps);
            return;
        }
        waitFor("a glass under the chute");
    }

private:
    Candy_Collect_View* View;
};

} // namespace

std::unique_ptr<Bot_Strategy> Make_Candy_Strategy(Scene* scene) {
    auto* view = layerOf<Candy_Collect_View>(scene);
    return view ? std::make_unique<Candy_Strategy>(view) : nullptr;
}
