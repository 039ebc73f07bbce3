// The vegetable shop: once the mother's bubble shows what she thinks of, a tap on a clean one
// of that kind gliding past on a shelf, then a look while it flies into the trolley.

#include "engine/scene/director.h"
#include "game/activities/vegetables/food_collect_view.h"
#include "game/bot/bot_strategy.h"

using namespace tb;
using namespace bot_view;
using namespace bot_pace;

namespace {

// Vegetables this far inside the screen edges are fully in sight.
constexpr float kEdge = 120;

class Vegetables_Strategy : public Bot_Strategy {
public:
    explicit Vegetables_Strategy(Food_Collect_View* view) : View(view) {}

    void play(Bot_Hands& hands) override {
        Food_Collect_View* v = View;
        if (!frameIdle(v)) return waitFor("the vegetable shop to take a touch");
        if (v->Target_Index > v->Target_Count) return waitFor("the vegetable shop's end");
        // The bubble has popped up and says what is wanted (it hides now and then; the child
        // remembers). Each wish is a new kind: the one just granted means the next is not up yet.
        const std::string wanted = v->Popup_Veg->getName();
        const bool granted = v->Target_Index != Tapped_Index && wanted == Tapped_Name;
        if (wanted.empty() || granted || v->Thinking_Popup->getScaleY() == 0) return waitFor("the mother's next wish");
        for (int row = 1; row <= Food_Collect_View::kRows; ++row) {
            for (Sprite* vegetable : v->Veg_Sprite[row]) {
                if (vegetable->getName() != wanted || !shown(vegetable) || !still(vegetable)) continue;
                // The shelf glides on until the finger comes down next frame.
                const float glide = float(row == 2 ? -v->Row_Speed[row] : v->Row_Speed[row]);
                const Vec2 at = centreOf(vegetable) + Vec2{glide, 0};
                if (at.x < kEdge || at.x > Director::kDesignSize.width - kEdge || !clearOfPanel(v, at)) continue;
                hands.tap(at, wanted);
                Tapped_Index = v->Target_Index;
                Tapped_Name = wanted;
                hands.pause(kLook);
                return;
            }
        }
        waitFor("a " + wanted + " in reach on a shelf");
    }

private:
    Food_Collect_View* View;
    int Tapped_Index = 0;
    std::string Tapped_Name;
};

} // namespace

std::unique_ptr<Bot_Strategy> Make_Vegetables_Strategy(Scene* scene) {
    auto* view = layerOf<Food_Collect_View>(scene);
    return view ? std::make_unique<Vegetables_Strategy>(view) : nullptr;
}
