// The store hub: the locker sequence, the trolley, then the shops of the list and one shop off
// the list, in street order, and last the checkout. Between shops the bot scrolls the street
// with the finger until the next shop sign is on screen, and closes the list popup the hub
// opens after a listed shop.

#include <algorithm>
#include <set>

#include "engine/event/event_dispatcher.h"
#include "game/bot/bot_strategy.h"
#include "game/core/trip_state.h"
#include "game/hub/level_screen.h"

using namespace tb;
using namespace bot_view;

namespace {

constexpr float kLook = 0.6f;
constexpr int kCheckout = 8;
// The part of the screen where a shop sign is tapped rather than scrolled to.
constexpr float kTapLeft = 180, kTapRight = 956;
// The road: nothing to tap there, so a drag on it only scrolls.
constexpr float kRoadY = 170;

// Shops whose activity keeps all input off after the hub's tap, so no child (and no bot) can
// play or leave it yet; the bot passes them by until that is fixed.
const std::set<int> kUnplayable = {3};

// What the bot remembers of the trip at one hub, across its visits to the shops.
struct Trip_Memory {
    const LevelScreen* Hub = nullptr;
    std::set<int> Opened;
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
        if (PopupOpen) return;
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
        if (!Hub->Intro_Done || !still(Hub->Street_Layer) || !Hub->Locker_Button->isEnabled()) return;
        hands.pause(kLook);
        hands.tap(centreOf(Hub->Locker_Button), "ticket dispenser");
        hands.pause(kLook);
    }

    void Ticket(Bot_Hands& hands) {
        Sprite* ticket = Hub->Ticket;
        if (!shown(ticket) || ticket->getScaleY() != 1 || !still(ticket) || !still(Hub->Attendant_Hand) ||
            !still(Hub->Drag_Proxy))
            return;
        LevelScreen* hub = Hub;
        const Vec2 from = centreOf(ticket);
        hands.pause(kLook);
        // Held until the attendant's hand has come in, then carried into it.
        hands.drag([from] { return from; }, [hub] { return centreOf(hub->Attendant_Hand); }, "ticket", 30, 50);
        hands.pause(kLook);
    }

    void Bag(Bot_Hands& hands) {
        Sprite* bag = Hub->Locker_Bag;
        if (!shown(bag) || !still(Hub->Attendant_Hand) || !still(Hub->Drag_Proxy)) return;
        LevelScreen* hub = Hub;
        const Vec2 from = centreOf(bag);
        hands.pause(kLook);
        hands.drag([from] { return from; }, [hub] { return centreOf(hub->Locker_Door[hub->Locker_No]); },
                   "bag to locker " + std::to_string(Hub->Locker_No), 30);
        hands.pause(kLook);
    }

    void Trolley(Bot_Hands& hands) {
        // Opacity 254 marks the carousel as up (the track's frames run for ever).
        if (!shown(Hub->Trolly_Track) || Hub->Trolly_Track->getOpacity() != 254) return;
        for (int k = 1; k <= 5; ++k) {
            const Vec2 at = centreOf(Hub->Carousel_Trolly[k]);
            if (at.x < 300 || at.x > 836) continue;
            hands.pause(kLook);
            // The carousel drifts 2 units a frame; aim where the trolley will be.
            hands.tap(at - Vec2{2.0f * 37, 0}, "trolley " + std::to_string(k));
            hands.pause(2.5f);
            return;
        }
    }

    // The shops still to visit: the list, then the first shop not on it, in street order.
    std::vector<int> Plan() const {
        std::vector<int> views;
        for (int row = 1; row < Total_Checklist_View && row <= 6; ++row) views.push_back(CheckList_Tag[row]);
        for (int view = 1; view <= 6; ++view)
            if (std::find(views.begin(), views.end(), view) == views.end()) {
                views.push_back(view);
                break;
            }
        std::sort(views.begin(), views.end());
        std::erase_if(views, [](int view) { return kUnplayable.count(view) > 0; });
        return views;
    }

    void Shops(Bot_Hands& hands) {
        if (!shown(Hub->List_Icon) || !Hub->Lvl_Scroll->isEnabled() || !still(Hub->Street_Layer)) return;
        for (int view : Plan())
            if (!memory().Opened.count(view)) {
                Open(hands, Hub->Shop_Button[view], "shop " + std::to_string(view));
                return;
            }
        Button* checkout = Hub->Shop_Button[kCheckout];
        if (checkout->isEnabled() && checkout->getOpacity() == 255) Open(hands, checkout, "checkout");
    }

    void Open(Bot_Hands& hands, Button* sign, const std::string& what) {
        const Vec2 at = centreOf(sign);
        if (at.x < kTapLeft || at.x > kTapRight) {
            const float shift = std::clamp(at.x - 568, -700.0f, 700.0f);
            const Vec2 from{568 + shift / 2, kRoadY}, to{568 - shift / 2, kRoadY};
            hands.drag([from] { return from; }, [to] { return to; }, "scroll", 40, 4);
            hands.pause(1.0f);
            return;
        }
        hands.pause(kLook);
        hands.tap(at, what);
        hands.pause(2.0f);
    }

    void Close_List(Bot_Hands& hands) {
        if (!still(Hub->List_Dimmer) || !still(Hub->List_Popup)) return;
        hands.pause(1.5f); // a look at the ticked list
        const Rect box = Hub->List_Popup->getBoundingBox();
        const Vec2 corner = Hub->List_Popup->getParent()->convertToWorldSpace({box.maxX(), box.minY()});
        hands.tap({std::min(corner.x + 40, 1100.0f), std::max(corner.y - 40, 30.0f)}, "close list");
        hands.pause(kLook);
    }

    LevelScreen* Hub;
};

} // namespace

void Bot_Note_Opened(int view) { memory().Opened.insert(view); }

std::unique_ptr<Bot_Strategy> Make_Hub_Strategy(Scene* scene) {
    auto* hub = layerOf<LevelScreen>(scene);
    return hub ? std::make_unique<Hub_Strategy>(hub) : nullptr;
}
