// Food packing behind the truck: a food coming down the belt whose packet stands ready in a
// corner, carried off the belt and let go over that packet, until all are packed.

#include <memory>

#include "game/activities/food_packing/food_packing_view.h"
#include "game/bot/bot_strategy.h"

using namespace tb;
using namespace bot_view;
using namespace bot_pace;

namespace {

// Foods between these heights on the belt are in plain sight and not about to leave it.
constexpr float kBeltTop = 560, kBeltBottom = 120;

using Packing = FoodPacking_View;

class Food_Packing_Strategy : public Bot_Strategy {
public:
    explicit Food_Packing_Strategy(Packing* view) : View(view) {}

    void play(Bot_Hands& hands) override {
        Packing* v = View;
        if (!frameIdle(v)) return waitFor("food packing to take a touch");
        if (v->Remain_CNT == 0) return waitFor("food packing's end");
        for (Sprite* food : v->Foods) {
            if (!shown(food) || still(food)) continue; // still: taken, packed or lost
            const Vec2 at = centreOf(food);
            if (at.y > kBeltTop || at.y < kBeltBottom) continue;
            const int corner = Ready_Corner(food->getName());
            if (corner == 0) continue;
            Sprite* slot = v->Packet_Slot[corner];
            auto down = std::make_shared<Vec2>();
            hands.pause(kGlance);
            // Taken where it has come down to by the time the finger lands on it.
            hands.drag([food, down] { return *down = centreOf(food); },
                       [v, slot, down] { return centreOf(slot) - (centreOf(v->Tool_Sprite) - *down); },
                       food->getName() + " to corner " + std::to_string(corner));
            return;
        }
        waitFor("a food on the belt whose packet is ready");
    }

private:
    // The corner whose packet wants `food` and stands there empty and grown in, or 0.
    int Ready_Corner(const std::string& food) const {
        for (int c = 1; c <= Packing::kCorners; ++c) {
            if (View->Packet_Slot[c]->getName() != food) continue;
            Sprite* packet = View->Corner_Packet(c);
            if (packet && shown(packet) && still(packet)) return c;
        }
        return 0;
    }

    Packing* View;
};

} // namespace

std::unique_ptr<Bot_Strategy> Make_Food_Packing_Strategy(Scene* scene) {
    auto* view = layerOf<Packing>(scene);
    return view ? std::make_unique<Food_Packing_Strategy>(view) : nullptr;
}
