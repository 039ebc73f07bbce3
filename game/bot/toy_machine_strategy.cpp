// The claw machine: steer the carriage over the toy lying highest in the pit, grab, steer the
// caught toy over the chute and let it go; from the fifth toy taken, the done button. A toy the
// claw missed twice, or that twice fell back into the pit when let go (a long one can land on
// the divider and tip back), is left alone for a while, as a child tries another.

#include <algorithm>
#include <cmath>
#include <map>

#include "game/activities/toy_machine/toy_collect_view.h"
#include "game/bot/bot_strategy.h"

using namespace tb;
using namespace bot_view;
using namespace bot_pace;

namespace {

constexpr int kGrabUnused = -1;
// Misses after which a toy is passed over.
constexpr int kMissesToGiveUp = 2;
// The longest the stick is held over (the whole travel takes some 52 frames).
constexpr int kLongestSteer = 90;
// How far below the claw's resting grip a toy's middle may lie and still be reached on the way
// down (the drop, the grip's half height and the toy probe's height).
constexpr float kReach = Toy_Collect_View::kClawDrop + 20 + 30;

using V = Toy_Collect_View;

class Toy_Machine_Strategy : public Bot_Strategy {
public:
    explicit Toy_Machine_Strategy(V* view) : View(view) {}

    void play(Bot_Hands& hands) override {
        V* v = View;
        if (!frameIdle(v) || v->Tool_Step != 0 || v->Stick_Held || v->Grab_Button->getTag() != kGrabUnused)
            return waitFor("the claw machine to take a touch");
        for (Sprite* part : {v->Machine_1, v->Machine_Claw, v->Machine_4, v->Machine_5})
            if (!still(part)) return waitFor("the claw to come back up");
        if (v->Toy_Held) {
            Aimed = 0;
            Deliver(hands);
            return;
        }
        if (Aimed != 0) {
            ++Misses[Aimed];
            Aimed = 0;
        }
        if (Released != 0) {
            Sprite* toy = v->Toy_Sprite[Released];
            // In the chute the machine takes the toy over (its tag); back in the pit it lies still.
            if (toy->getTag() == kGrabUnused && !still(toy)) return waitFor("the toy let go to land");
            if (toy->getTag() == kGrabUnused && toy->isVisible()) ++Misses[Released];
            Released = 0;
        }
        if (v->Toy_CNT >= V::kToysForDone && shown(v->Done_Btn) && v->Done_Btn->getOpacity() == 255) {
            hands.pause(kLook);
            hands.tap(centreOf(v->Done_Btn), "claw machine done");
            return;
        }
        Catch(hands);
    }

private:
    Vec2 world(Vec2 local) const { return View->convertToWorldSpace(local); }
    float gripX() const { return View->Grip_Area().midX(); }

    // Holds the stick pushed over until the carriage stands at `carriageX` (layer space).
    void Steer(Bot_Hands& hands, float carriageX, const std::string& what) {
        V* v = View;
        const float carriage = v->Machine_1->getPositionX();
        const bool right = carriageX > carriage;
        const Vec2 stick = centreOf(v->Stick);
        const float pushX = V::kStickMiddleX + (right ? 150.0f : -150.0f);
        const Vec2 pushed = world({pushX, v->Stick->getPositionY() + 60});
        const float stopAt = carriageX + (right ? -V::kCarriageStep / 2 : V::kCarriageStep / 2);
        hands.hold(
            stick, pushed,
            [v, right, stopAt] {
                const float at = v->Machine_1->getPositionX();
                return right ? at >= stopAt : at <= stopAt;
            },
            what, kLongestSteer);
        hands.pause(kLook);
    }

    void Deliver(Bot_Hands& hands) {
        V* v = View;
        if (v->Machine_1->getPositionX() < V::kCarriageRightX) {
            Steer(hands, V::kCarriageRightX, "to the chute");
            return;
        }
        Released = v->Caught_Toy;
        hands.tap(centreOf(v->Grab_Button), "let go");
        hands.pause(kLook);
    }

    void Catch(Bot_Hands& hands) {
        V* v = View;
        int k = Best_Toy();
        if (k == 0 && !Misses.empty()) {
            Misses.clear(); // every toy in reach was tried: try them all again
            k = Best_Toy();
        }
        if (k == 0) return waitFor("a toy the claw can reach");
        // The middle of the toy's probe under the middle of the grip, as near as the travel goes.
        const float carriage = v->Machine_1->getPositionX();
        const float want =
            std::clamp(carriage + v->Toy_Probe(k).midX() - gripX(), V::kCarriageLeftX, V::kCarriageRightX);
        if (std::abs(want - carriage) >= V::kCarriageStep) {
            Steer(hands, want, "over toy " + std::to_string(k));
            return;
        }
        hands.pause(kLook);
        hands.tap(centreOf(v->Grab_Button), "grab toy " + std::to_string(k));
        Aimed = k;
    }

    // The toy still in the pit, within the claw's reach and travel and not given up for now,
    // that lies highest.
    int Best_Toy() const {
        V* v = View;
        const Rect grip = v->Grip_Area();
        const float offset = grip.midX() - v->Machine_1->getPositionX();
        int best = 0;
        float bestY = 0;
        for (int k = 1; k <= V::kToys; ++k) {
            Sprite* toy = v->Toy_Sprite[k];
            if (!toy->isVisible() || toy->getTag() != kGrabUnused) continue;
            const auto missed = Misses.find(k);
            if (missed != Misses.end() && missed->second >= kMissesToGiveUp) continue;
            const Rect probe = v->Toy_Probe(k);
            const float x = probe.midX();
            if (x < V::kCarriageLeftX + offset - 20 || x > V::kCarriageRightX + offset + 20) continue;
            if (probe.minY() < grip.midY() - kReach) continue; // below the claw's way down
            if (best == 0 || probe.minY() > bestY) {
                best = k;
                bestY = probe.minY();
            }
        }
        return best;
    }

    V* View;
    int Aimed = 0;
    // The toy let go over the chute, until it is seen in the chute or back in the pit.
    int Released = 0;
    std::map<int, int> Misses;
};

} // namespace

std::unique_ptr<Bot_Strategy> Make_Toy_Machine_Strategy(Scene* scene) {
    auto* view = layerOf<Toy_Collect_View>(scene);
    return view ? std::make_unique<Toy_Machine_Strategy>(view) : nullptr;
}
