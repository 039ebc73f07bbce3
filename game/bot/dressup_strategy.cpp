// The clothes shop: one garment of each category, then the done button.

#include <iterator>

#include "engine/event/event_dispatcher.h"
#include "game/activities/dressup/dressup_view.h"
#include "game/bot/bot_strategy.h"
#include "game/core/trip_state.h"

using namespace tb;
using namespace bot_view;
using namespace bot_pace;

namespace {

struct Pick {
    Dressup_View::Category category;
    int item;
};
// What the child puts on, in this order. The middle of each of these thumbs is its own cloth,
// not a neighbour's, so a tap there takes it.
constexpr Pick kOutfit[] = {
    {Dressup_View::Cap, 3},   {Dressup_View::Goggles, 5}, {Dressup_View::Necklace, 4},
    {Dressup_View::Shoes, 6}, {Dressup_View::Top, 10},    {Dressup_View::Bottom, 10},
};

class Dressup_Strategy : public Bot_Strategy {
public:
    explicit Dressup_Strategy(Dressup_View* view) : View(view) {}

    void play(Bot_Hands& hands) override {
        Dressup_View* v = View;
        // The room waits while the curtain moves or a garment is on its way.
        if (PopupOpen || !EventDispatcher::get().isEnabled() || !still(v->Curtain) || !still(v->Bg_Sprite))
            return waitFor("the curtain and the garment on its way");
        if (v->Done_Button->getTag() != -1) return waitFor("the dress-up's end");
        hands.pause(kLook);
        if (Next < std::size(kOutfit)) {
            const Pick pick = kOutfit[Next++];
            hands.tap(centreOf(v->Thumb_Of(pick.category, pick.item)),
                      Dressup_View::Slot_Prefix(pick.category) + std::to_string(pick.item));
        } else if (shown(v->Done_Button)) {
            hands.tap(centreOf(v->Done_Button), "dress-up done");
        }
    }

private:
    Dressup_View* View;
    size_t Next = 0;
};

} // namespace

std::unique_ptr<Bot_Strategy> Make_Dressup_Strategy(Scene* scene) {
    auto* view = layerOf<Dressup_View>(scene);
    return view ? std::make_unique<Dressup_Strategy>(view) : nullptr;
}
