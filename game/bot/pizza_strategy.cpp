// The pizza shop: each step is one drag, started once the hand shows it. Toppings, dough and
// baked pizza are carried as pictures that hang above the finger, so the drag aims what is
// carried, not the finger, at the drop area; the spatula is held by its handle.

#include "game/activities/pizza/pizza_making.h"
#include "game/bot/bot_strategy.h"
#include "game/shell/hand_indication.h"

using namespace tb;
using namespace bot_view;
using namespace bot_pace;

namespace {

// Where the child holds the spatula and where it pushes it to: into the oven, and over to the
// plate. The blade's middle is where the dough and the baked pizza go onto it.
constexpr Vec2 kSpatulaHandle{175, 20};
constexpr Vec2 kIntoOven{200, 150};
constexpr Vec2 kOverPlate{420, 20};
constexpr Vec2 kBladeMiddle{Pizza_Making::Spatula_Blade.origin.x + Pizza_Making::Spatula_Blade.size.width / 2,
                            Pizza_Making::Spatula_Blade.origin.y + Pizza_Making::Spatula_Blade.size.height / 2};
// The open box, where the finished pizza goes.
constexpr Vec2 kIntoBox{180, 170};

class Pizza_Strategy : public Bot_Strategy {
public:
    explicit Pizza_Strategy(Pizza_Making* pizza) : Pizza(pizza) {}

    void play(Bot_Hands& hands) override {
        Pizza_Making* p = Pizza;
        if (!frameIdle(p)) return waitFor("the pizza shop to take a touch");
        if (p->Pizza_Step >= Pizza_Making::kLastStep) return waitFor("the pizza shop's end");
        // The hand shows each step once everything of the one before has settled.
        if (still(PM_Hand->Hand_Sprite) || !still(p->Spatula) || !still(p->Oven_Pizza) || !still(p->Base_Pizza))
            return waitFor("the hint of the next step");
        hands.pause(kLook);
        switch (p->Pizza_Step) {
        case 1: {
            const int k = p->Topping_Step;
            carry(hands, p->Topping_Thumb[k]->getPosition(), Pizza_Making::Plate_Point, "topping " + std::to_string(k));
            break;
        }
        case 2: drag(hands, Pizza_Making::Plate_Point, kBladeMiddle, "dough onto the spatula"); break;
        case 3: drag(hands, kSpatulaHandle, kIntoOven, "spatula into the oven"); break;
        case 4: carry(hands, p->Oven_Pizza->getPosition(), kBladeMiddle, "baked pizza onto the spatula"); break;
        case 5: drag(hands, kSpatulaHandle, kOverPlate, "spatula to the plate"); break;
        case 6:
            // The box slides in well after the hand has come back.
            if (!shown(p->Pizza_Box) || !still(p->Pizza_Box)) return waitFor("the pizza box");
            carry(hands, Pizza_Making::Plate_Point, kIntoBox, "pizza into the box");
            break;
        default: break;
        }
        hands.pause(kLook);
    }

private:
    Vec2 world(Vec2 local) const { return Pizza->convertToWorldSpace(local); }

    // The finger itself goes from `from` to `to` (layer points).
    void drag(Bot_Hands& hands, Vec2 from, Vec2 to, const std::string& what) {
        const Vec2 a = world(from), b = world(to);
        hands.drag([a] { return a; }, [b] { return b; }, what);
    }
    // The picture picked up at `from` ends centred on `to`.
    void carry(Bot_Hands& hands, Vec2 from, Vec2 to, const std::string& what) {
        Pizza_Making* p = Pizza;
        const Vec2 a = world(from), b = world(to);
        hands.drag([a] { return a; }, [p, a, b] { return b - (centreOf(p->Tool_Sprite) - a); }, what);
    }

    Pizza_Making* Pizza;
};

} // namespace

std::unique_ptr<Bot_Strategy> Make_Pizza_Strategy(Scene* scene) {
    auto* pizza = layerOf<Pizza_Making>(scene);
    return pizza ? std::make_unique<Pizza_Strategy>(pizza) : nullptr;
}
