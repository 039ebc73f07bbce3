// The store hub: the locker sequence, the trolley, one visit to the delivery truck (a door tap
// opens the mall doors while the truck is parked before them, then the truck itself: food
// packing and the drive), then the shops of the list and one shop off the list, in street order,
// and last the checkout. Between shops the bot scrolls the street with the finger until the
// next sign is on screen, and closes the list popup the hub opens after a listed shop. A shop
// left before its end (by the monkey, say) is opened again, up to three times.

#include <algorithm>
#include <map>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "game/bot/bot_strategy.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/hub/level_screen.h"

using namespace tb;
using namespace bot_view;
using namespace bot_pace;

namespace {

// The part of the screen where a shop sign is tapped rather than scrolled to.
constexpr float kTapLeft = 180;
// Anything at least this far inside the screen can be tapped at all.
constexpr float kEdgeTap = 40;
// The road: nothing to tap there, so a drag on it only scrolls.
constexpr float kRoadY = 170;

// The truck's tag while it stands parked before the doors.
constexpr int kTruckParked = 1;
// A shop left before its end (someone else pressed exit) is opened again, this often in all.
constexpr int kOpensPerShop = 3;

// What the bot remembers of the trip at one hub, across its visits to the shops: how often it
// opened each (the truck as kTruckVisit).
struct Trip_Memory {
    const LevelScreen* Hub = nullptr;
    std::map<int, int> Opened;
};
Trip_Memory& memory() {
    static Trip_Memory trip;
    return trip;
}

class Hub_Strategy : public Bot_Strategy {
public:
    explicit Hub_Strategy(LevelScreen* hub) : Hub(hub) {
        // A hub without a trolley is a new trip (a new hub may reuse a freed one's address).
        if (memory().Hub != hub || hub->Chosen_Trolly == 0) memory() = {hub, {}};
    }

    void play(Bot_Hands& hands) override {
        if (PopupOpen) return waitFor("the popup to close");
        if (Hub->CheckList_Open) {
            Close_List(hands);
            return;
        }
        switch (Hub->Intro_Step) {
        case 1: Dispenser(hands); return;
        case 2: Ticket(hands); return;
        case 3: Bag(hands); return;
        default: break;
        }
        if (Hub->Chosen_Trolly == 0) Trolley(hands);
        else Shops(hands);
    }

private:
    void Dispenser(Bot_Hands& hands) {
        if (!Hub->Intro_Done || !still(Hub->Street_Layer) || !Hub->Locker_Button->isEnabled())
            return waitFor("the ticket dispenser");
        hands.pause(kStreetLook);
        hands.tap(centreOf(Hub->Locker_Button), "ticket dispenser");
        hands.pause(kStreetLook);
    }

    void Ticket(Bot_Hands& hands) {
        Sprite* ticket = Hub->Ticket;
        if (!shown(ticket) || ticket->getScaleY() != 1 || !still(ticket) || !still(Hub->Attendant_Hand) ||
            !still(Hub->Drag_Proxy))
            return waitFor("the ticket");
        LevelScreen* hub = Hub;
        const Vec2 from = centreOf(ticket);
        hands.pause(kStreetLook);
        // Held until the attendant's hand has come in, then carried into it.
        hands.drag([from] { return from; }, [hub] { return centreOf(hub->Attendant_Hand); }, "ticket", 30, 50);
        hands.pause(kStreetLook);
    }

    void Bag(Bot_Hands& hands) {
        Sprite* bag = Hub->Locker_Bag;
        if (!shown(bag) || !still(Hub->Attendant_Hand) || !still(Hub->Drag_Proxy)) return waitFor("the locker bag");
        LevelScreen* hub = Hub;
        const Vec2 from = centreOf(bag);
        hands.pause(kStreetLook);
        hands.drag([from] { return from; }, [hub] { return centreOf(hub->Locker_Door[hub->Locker_No]); },
                   "bag to locker " + std::to_string(Hub->Locker_No), 30);
        hands.pause(kStreetLook);
    }

    void Trolley(Bot_Hands& hands) {
        // Opacity 254 marks the carousel as up (the track's frames run for ever).
        waitFor("a trolley in reach");
        if (!shown(Hub->Trolly_Track) || Hub->Trolly_Track->getOpacity() != 254) return;
        for (int k = 1; k <= 5; ++k) {
            const Vec2 at = centreOf(Hub->Carousel_Trolly[k]);
            if (at.x < 300 || at.x > 836) continue;
            hands.pause(kStreetLook);
            // The carousel drifts 2 units a frame; aim where the trolley will be.
            hands.tap(at - Vec2{2.0f * 37, 0}, "trolley " + std::to_string(k));
            hands.pause(2.5f); // while the choice of the trolley plays out
            return;
        }
    }

    // The shops still to visit: the list, then the first shop not on it, in street order.
    std::vector<int> Plan() const {
        std::vector<int> views;
        for (int row = 1; row < Total_Checklist_View && row <= 6; ++row) views.push_back(CheckList_Tag[row]);
        for (int view = views::kFirstShop; view <= views::kLastShop; ++view)
            if (std::find(views.begin(), views.end(), view) == views.end()) {
                views.push_back(view);
                break;
            }
        std::sort(views.begin(), views.end());
        return views;
    }

    void Shops(Bot_Hands& hands) {
        if (!shown(Hub->List_Icon) || !Hub->Lvl_Scroll->isEnabled() || !still(Hub->Street_Layer))
            return waitFor("the street to settle");
        // First, while the trip has not yet chosen a shop, the truck.
        std::map<int, int>& opened = memory().Opened;
        if (!opened.count(kTruckVisit)) {
            Visit_Truck(hands);
            return;
        }
        for (int view : Plan())
            if (!Done_View[view] && opened[view] < kOpensPerShop) {
                Open(hands, Hub->Shop_Button[view], "shop " + std::to_string(view));
                return;
            }
        Button* checkout = Hub->Shop_Button[views::kCheckout];
        if (checkout->isEnabled() && checkout->getOpacity() == 255) {
            Open(hands, checkout, "checkout");
            return;
        }
        // No bag in the trolley yet and every shop tried as often as planned: try them again.
        for (auto& [view, count] : opened)
            if (view != kTruckVisit) count = 0;
        waitFor("the checkout sign");
    }

    void Open(Bot_Hands& hands, Button* sign, const std::string& what) {
        if (!In_Reach(hands, sign)) return;
        hands.pause(kStreetLook);
        hands.tap(centreOf(sign), what);
        hands.pause(kSceneChange);
    }

    // The doors open while the truck stands parked before them, then the truck.
    void Visit_Truck(Bot_Hands& hands) {
        // The doors stand at the very start of the street, where it scrolls no further.
        if (!In_Reach(hands, Hub->Door[1], kEdgeTap)) return;
        if (Hub->Truck->getTag() != kTruckParked) return waitFor("the truck to park"); // a child waits for it
        if (!Hub->Doors_Open) {
            if (!still(Hub->Door[1])) return waitFor("the doors");
            hands.pause(kStreetLook);
            hands.tap(centreOf(Hub->Door[1]), "doors");
            hands.pause(kGlance);
            return;
        }
        // Its middle may lie off the left edge while its cab is in sight.
        const Vec2 truck = centreOf(Hub->Truck);
        hands.tap({std::max(truck.x, kEdgeTap), truck.y}, "truck");
        hands.pause(kSceneChange);
    }

    // Whether `node` stands where a child taps it; if not, the street is scrolled towards it.
    bool In_Reach(Bot_Hands& hands, const Node* node, float margin = kTapLeft) {
        const Vec2 at = centreOf(node);
        if (at.x >= margin && at.x <= Director::kDesignSize.width - margin) return true;
        const float shift = std::clamp(at.x - 568, -700.0f, 700.0f);
        const Vec2 from{568 + shift / 2, kRoadY}, to{568 - shift / 2, kRoadY};
        hands.drag([from] { return from; }, [to] { return to; }, "scroll", 40, 4);
        hands.pause(kSettle);
        return false;
    }

    void Close_List(Bot_Hands& hands) {
        if (!still(Hub->List_Dimmer) || !still(Hub->List_Popup)) return waitFor("the list to settle");
        hands.pause(1.5f); // a look at the ticked list
        const Rect box = Hub->List_Popup->getBoundingBox();
        const Vec2 corner = Hub->List_Popup->getParent()->convertToWorldSpace({box.maxX(), box.minY()});
        hands.tap({std::min(corner.x + 40, 1100.0f), std::max(corner.y - 40, 30.0f)}, "close list");
        hands.pause(kStreetLook);
    }

    LevelScreen* Hub;
};

} // namespace

void Bot_Note_Opened(int view) { ++memory().Opened[view]; }

void Bot_Forget_Trip() { memory() = {}; }

std::unique_ptr<Bot_Strategy> Make_Hub_Strategy(Scene* scene) {
    auto* hub = layerOf<LevelScreen>(scene);
    return hub ? std::make_unique<Hub_Strategy>(hub) : nullptr;
}
