// The checkout, phase by phase: bag onto the belt, scan, bill button, bill to the mother,
// drawer button, each note into its compartment, shopping bag to the mother.

#include "game/activities/checkout/cash_counter.h"
#include "game/bot/bot_strategy.h"

using namespace tb;
using namespace bot_view;
using namespace bot_pace;

namespace {

// Where the child aims, in the checkout's own coordinates: the belt, the scanner window, the
// mother's hand and, for the shopping bag, her arm.
constexpr Vec2 kBelt{168, 190};
constexpr Vec2 kScanner{705, 120};
constexpr Vec2 kMotherHand{275, 230};
constexpr Vec2 kMotherArm{215, 235};

class Checkout_Strategy : public Bot_Strategy {
public:
    explicit Checkout_Strategy(Cash_Counter* counter) : Counter(counter) {}

    void play(Bot_Hands& hands) override {
        Cash_Counter* c = Counter;
        const int n = c->Basket_CNT;
        const int s = c->Tool_Step;
        waitFor("the checkout's next step");
        if (n == 0) return waitFor("a basket at the checkout");
        if (c->Tool_Active || !still(c->Tool_Sprite) || !still(c->Mom) || !still(c->Bg_Sprite))
            return waitFor("the checkout to settle");
        Sprite* entry = c->Trolly_Item[c->Current_Item];
        if (s < 2 * n && s % 2 == 0) {
            if (entry && shown(entry) && still(entry) && entry->getTag() == -1) carry(hands, entry, kBelt, "bag");
        } else if (s < 2 * n) {
            if (entry->getTag() == 1 && still(c->Scanner_Light))
                tap(hands, c->convertToWorldSpace(kScanner), "scanner");
        } else if (s == 2 * n) {
            if (c->Bill_Button->getTag() == -1) tap(hands, centreOf(c->Bill_Button), "bill button");
        } else if (s == 2 * n + 1) {
            if (shown(c->Bill) && still(c->Bill)) carry(hands, c->Bill, kMotherHand, "bill");
        } else if (s == 2 * n + 2) {
            if (c->Drawer_Button->getTag() == -1) tap(hands, centreOf(c->Drawer_Button), "drawer button");
        } else if (s == 2 * n + 3) {
            // The note on top of the pile, into the compartment of its value.
            for (int i = c->Note_CNT; i >= 1; --i) {
                Sprite* note = c->Note[size_t(i)];
                if (!shown(note)) continue;
                if (!still(note)) return;
                for (int k = 1; k <= Cash_Counter::kCompartments; ++k)
                    if (c->Compartment[k]->getName() == note->getName())
                        carry(hands, note, c->Compartment[k]->getPosition(), note->getName());
                return;
            }
        } else if (s == 2 * n + 4) {
            if (shown(c->Bag) && still(c->Bag)) carry(hands, c->Bag, kMotherArm, "shopping bag");
        }
    }

private:
    void tap(Bot_Hands& hands, Vec2 at, const std::string& what) {
        hands.pause(kLook);
        hands.tap(at, what);
        hands.pause(kLook);
    }
    // Drags `node` so that the picture in hand ends centred on `target` (checkout coordinates).
    void carry(Bot_Hands& hands, Node* node, Vec2 target, const std::string& what) {
        Cash_Counter* c = Counter;
        const Vec2 from = centreOf(node);
        hands.pause(kLook);
        hands.drag([from] { return from; },
                   [c, from, target] { return c->convertToWorldSpace(target) - (centreOf(c->Tool_Sprite) - from); },
                   what);
        hands.pause(kLook);
    }

    Cash_Counter* Counter;
};

} // namespace

std::unique_ptr<Bot_Strategy> Make_Checkout_Strategy(Scene* scene) {
    auto* counter = layerOf<Cash_Counter>(scene);
    return counter ? std::make_unique<Checkout_Strategy>(counter) : nullptr;
}
