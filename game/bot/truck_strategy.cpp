// The truck drive: into the lane of the next bay coming down the road, one tap beside the truck
// per lane; in a bay, a wait for the delivery man and a tap on the truck to drive on.

#include <cstdlib>

#include "game/activities/truck/truck_view.h"
#include "game/bot/bot_strategy.h"

using namespace tb;
using namespace bot_view;
using namespace bot_pace;

namespace {

// A bay nearer than this above the truck comes too soon to change lanes for it.
constexpr float kTooNear = 120;
// The truck's probe, a square this wide from the middle of its box.
constexpr float kProbe = 20;

using Truck = Truck_View;

class Truck_Strategy : public Bot_Strategy {
public:
    explicit Truck_Strategy(Truck* view) : View(view) {}

    void play(Bot_Hands& hands) override {
        Truck* v = View;
        if (!frameIdle(v)) return waitFor("the truck drive to take a touch");
        if (v->Progress_Bar->getPercentage() >= 100) return waitFor("the drive's end");
        if (!still(v->Char_Sprite)) return waitFor("the delivery man");
        const float y = v->Truck_Sprite->getPositionY();
        if (!shown(v->Truck_Sprite)) {
            // Parked in a bay and the delivery made: on to the next.
            hands.pause(kGlance);
            hands.tap(world({v->Lane_Pos.x, y}), "drive on");
            return;
        }
        if (!still(v->Truck_Sprite)) return waitFor("the truck to change lanes");
        const int lane = Lane_For_Next_Bay();
        if (lane == 0 || lane == v->Lane_No) return waitFor("the next bay");
        // A touch moves the truck one lane towards it, and back again if it lands beyond the
        // new lane: so the child touches the next lane itself.
        const int next = lane < v->Lane_No ? v->Lane_No - 1 : v->Lane_No + 1;
        hands.tap(world({v->Truck_Lane_Pos[next].x, y}), "lane " + std::to_string(next));
        hands.pause(kGlance);
    }

private:
    Vec2 world(Vec2 local) const { return View->convertToWorldSpace(local); }

    // The lane nearest the truck's that meets the lowest bay still to come, or 0.
    int Lane_For_Next_Bay() const {
        Truck* v = View;
        const float truckY = v->Truck_Sprite->getPositionY();
        int stop = 0;
        Vec2 stopAt;
        for (int i = 1; i <= Truck::kStops; ++i) {
            Sprite* bay = v->Stop_Truck[i];
            if (bay->isVisible() || bay->getTag() != -1) continue;
            const Vec2 at = bay->getParent()->nodeToParentTransform().apply(bay->getPosition());
            if (at.y < truckY + kTooNear || (stop != 0 && at.y >= stopAt.y)) continue;
            stop = i;
            stopAt = at;
        }
        if (stop == 0) return 0;
        const float half = v->Stop_Truck[stop]->getContentSize().width / 2;
        int best = 0;
        for (int lane = 1; lane <= Truck::kLanes; ++lane) {
            const float x = v->Truck_Lane_Pos[lane].x;
            if (x + kProbe < stopAt.x - half || x > stopAt.x + half) continue;
            if (best == 0 || std::abs(lane - v->Lane_No) < std::abs(best - v->Lane_No)) best = lane;
        }
        return best;
    }

    Truck* View;
};

} // namespace

std::unique_ptr<Bot_Strategy> Make_Truck_Strategy(Scene* scene) {
    auto* view = layerOf<Truck>(scene);
    return view ? std::make_unique<Truck_Strategy>(view) : nullptr;
}
