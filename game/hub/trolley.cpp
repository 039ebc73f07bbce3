// The trolley: the carousel of five trolleys drifting along a track after the opening sequence,
// the pick that flies the chosen one to the mother, and the bags laid into it after each shop.

#include <cmath>
#include <cstdio>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "game/core/effects.h"
#include "game/core/scene_helpers.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/hub/level_screen.h"
#include "game/shell/hand_indication.h"

using namespace tb;

namespace {

// The trolleys' distance from each other in the carousel. Trolly_Position_Change() uses it again
// when a trolley wraps round, so the row keeps even gaps.
constexpr float kCarouselSpacing = 400;
// Track and carousel both rise and sink by this much, which keeps them together: the track goes
// from y -510 to -10, the carousel from -500 to 0.
constexpr float kCarouselRise = 500;
// Half the side of the square around a trolley's middle that picks it.
constexpr float kPickHalfSide = 60;
// The track's opacity once it has risen: the carousel can be picked.
constexpr uint8_t kCarouselReady = 254;
// Trolly_Bag_Name has 1000 entries and is filled from index 1, so 999 is the last valid slot.
constexpr int kMaxRecordedBags = 999;

std::string trollyPart(const char* part, int number) {
    char name[64];
    std::snprintf(name, sizeof name, "TS_Trolly_%s_%d.png", part, number);
    return name;
}

// A trolley's back with its front grid centred on it (drawn over what lies inside).
Sprite* trolley(Node* parent, int number, Vec2 at, float scale, int z, int upZ) {
    Sprite* back = createSprite(parent, trollyPart("Back", number), at, scale, scale, z);
    const Size& s = back->getContentSize();
    // The front has to be the back's first child, because Trolly_Panel() fetches the mother's one
    // with getChildren().front().
    createSprite(back, trollyPart("Up", number), {s.width / 2, s.height / 2}, 1, 1, upZ);
    return back;
}

// Gives a trolley (or the flying one) the pictures of trolley `number`, front re-centred.
void dressTrolley(Sprite* back, Sprite* up, int number) {
    back->setTexture(trollyPart("Back", number));
    up->setTexture(trollyPart("Up", number));
    // Read after the new picture is set, so the front is centred on the back it now belongs to.
    const Size& s = back->getContentSize();
    up->setPosition(s.width / 2, s.height / 2);
}

} // namespace

std::string LevelScreen::Bag_Picture(int view) {
    switch (view) {
    case views::kCandy: return "CC_SHOP_Item_1_1.png";
    case views::kToyMachine: return "CC_Toy_Bag.png";
    case views::kVegetables: return "CC_Veg_Bag.png";
    case views::kBurger: return "CC_SHOP_Item_4_1.png";
    case views::kPizza: return "CC_SHOP_Item_5_1.png";
    case views::kDressup: return "CC_Dress_Bag.png";
    default: return "";
    }
}

// Needs Side_Mom to exist already, since her trolley is built as her child and placed from her
// size.
void LevelScreen::Trolly_Panel() {
    Trolly_Track = createSprite(this, "LS_Trolly_Track_1.png", {568, -510}, 1, Item_Scale, 3);
    Trolly_Track->setVisible(false);
    Frame_Animation_WO_SOUND(Trolly_Track, 0, 1, 2, "LS_Trolly_Track_", kForever, 0.15f);

    Trolly_Carousel = Layer::create();
    Trolly_Carousel->setPosition(0, -kCarouselRise);
    Trolly_Carousel->setVisible(false);
    addChild(Trolly_Carousel, 3);
    for (int k = 1; k <= 5; ++k) {
        // The numbers run from right to left: trolley 1 starts at x 1600 and trolley 5 at 0. The
        // right-hand neighbour of trolley k is therefore k - 1, which the wrapping relies on.
        Carousel_Trolly[k] = trolley(Trolly_Carousel, k, {float(5 - k) * kCarouselSpacing, 135}, Item_Scale, 0, 0);
        Carousel_Trolly[k]->setName(trollyPart("Back", k));
    }
    // These two stay invisible and serve as the edges at which a trolley wraps round. They sit
    // equally far, 1368, from the middle at x 568.
    Wrap_Left = createSprite(this, "FCV_ProgressBack.png", {-800, 255}, 1, 1, 0);
    Wrap_Right = createSprite(this, "FCV_ProgressBack.png", {1936, 255}, 1, 1, 0);
    Wrap_Left->setVisible(false);
    Wrap_Right->setVisible(false);

    const Size& mom = Side_Mom->getContentSize();
    // Z-order -1 puts the trolley behind the mother. Its front gets 2 so that bags, added at 1,
    // lie between back and front.
    Mom_Trolly = trolley(Side_Mom, 1, {mom.width / 2 + 1300, mom.height / 2 + 200}, 4, -1, 2);
    Mom_Trolly_Up = static_cast<Sprite*>(Mom_Trolly->getChildren().front());
    Mom_Trolly->setVisible(false);

    Flying_Trolly = Sprite::create();
    Flying_Trolly->setScale(0.7f);
    Flying_Trolly->setPosition(kParked, kParked);
    addChild(Flying_Trolly, 4);
    Flying_Trolly_Up = Sprite::create();
    Flying_Trolly->addChild(Flying_Trolly_Up, 2);
}

void LevelScreen::Trolly_Panel_Enter() {
    play("PanelIn.mp3");
    Trolly_Track->setVisible(true);
    Trolly_Track->runAction(Sequence::create({MoveBy::create(1, {0, kCarouselRise}), CallFunc::create([this] {
                                                  // From here on a touch may hide the hint that the
                                                  // next line shows; Trolly_Touch_Began() checks this
                                                  // opacity.
                                                  Trolly_Track->setOpacity(kCarouselReady);
                                                  Indication_Call();
                                              })}));
    Trolly_Carousel->setVisible(true);
    Trolly_Carousel->runAction(MoveBy::create(1, {0, kCarouselRise}));
}

// Moves a trolley that touches an edge marker to the other end of the row, one spacing beyond the
// trolley there. If trolley 1 reaches the right edge while trolley 5 is at x 300, it goes to -100.
// The edges are compared in hub coordinates, but the new place is in the carousel's own.
void LevelScreen::Trolly_Position_Change() {
    Rect right = Hub_Box(Wrap_Right), left = Hub_Box(Wrap_Left);
    for (int k = 1; k <= 5; ++k) {
        Sprite* trolly = Carousel_Trolly[k];
        Rect box = Hub_Box(trolly);
        if (box.intersectsRect(right)) {
            trolly->setPositionX(Carousel_Trolly[k == 1 ? 5 : k - 1]->getPositionX() - kCarouselSpacing);
        } else if (box.intersectsRect(left)) {
            trolly->setPositionX(Carousel_Trolly[k == 5 ? 1 : k + 1]->getPositionX() + kCarouselSpacing);
            if (k == 5) break;
        }
    }
}

void LevelScreen::Trolly_Touch_Began() {
    if (Trolly_Track->getOpacity() == kCarouselReady && Chosen_Trolly == 0) {
        Lvl_Hnd->HideHand();
        Lvl_Hnd->HideRound1();
    }
}

int LevelScreen::Trolly_At(Vec2 world) const {
    Vec2 at = Trolly_Carousel->convertToNodeSpace(world);
    for (int k = 1; k <= 5; ++k) {
        Rect box = Carousel_Trolly[k]->getBoundingBox();
        // A trolley centred at x 800 is hit at 745, which is 55 away, and missed at 735, which is
        // 65 away. With centres 400 apart, the 120-wide squares cannot overlap.
        if (std::fabs(at.x - box.midX()) <= kPickHalfSide && std::fabs(at.y - box.midY()) <= kPickHalfSide) return k;
    }
    return 0;
}

void LevelScreen::Trolly_Pick(Vec2 world) {
    if (!Trolly_Track->isVisible() || Chosen_Trolly != 0 || CheckList_Open) return;
    int k = Trolly_At(world);
    if (k == 0) return;

    play("Button_Press.mp3");
    Lvl_Hnd->HideHand();
    Lvl_Hnd->HideRound1();
    // Set before any animation starts, so the check at the top turns away a second tap during the
    // flight.
    Chosen_Trolly = k;
    // The shops that show the trolley (the vegetables, the checkout) show this one.
    Trolly_No = k;
    Trolly_Track->stopAllActions();
    Trolly_Carousel->stopAllActions();

    dressTrolley(Mom_Trolly, Mom_Trolly_Up, k);
    // The mother's trolley is dressed while hidden and appears after 0.5 seconds, just as the
    // flying one lands on it and hides.
    Mom_Trolly->runAction(Sequence::create(
        {DelayTime::create(0.5), Show::create(), ScaleTo::create(0.2, 3.8f), ScaleTo::create(0.2, 4)}));
    Carousel_Trolly[k]->setVisible(false);
    play("Tool_Exit.mp3");

    Vec2 target = Hub_Position(Mom_Trolly);
    dressTrolley(Flying_Trolly, Flying_Trolly_Up, k);
    Flying_Trolly->setPosition(convertToNodeSpace(world));
    Flying_Trolly->setVisible(true);
    // Takes 0.3 + 0.2 = 0.5 seconds, the same as the jump it runs beside. Between the two steps
    // the z-order falls from 4 to 1, so the trolley comes down behind the hub's higher layers.
    auto shrinkAndLand = Sequence::create({ScaleTo::create(0.3, 0.45f), CallFunc::create([this] {
                                               Flying_Trolly->setLocalZOrder(1);
                                               play("Tool_Exit.mp3");
                                           }),
                                           ScaleTo::create(0.2, 0.7f)});
    Flying_Trolly->runAction(
        Sequence::create({Spawn::create({JumpTo::create(0.5, target, 150, 1), shrinkAndLand}), Hide::create()}));
    Particle(this, target, 2, false, 3);
    char laugh[64];
    std::snprintf(laugh, sizeof laugh, "baby_laugh_0%d.mp3", Random::get().uniformInt(1, 2));
    play(laugh);
    // Leaves time for the landing and the bounce of the mother's trolley, which ends after 0.5 +
    // 0.2 + 0.2 = 0.9 seconds.
    runAction(Sequence::create({DelayTime::create(1), CallFunc::create([this] { Trolly_Panel_Exit(); })}));
}

void LevelScreen::Trolly_Panel_Exit() {
    play("PanelIn.mp3");
    Trolly_Track->runAction(
        Sequence::create({MoveBy::create(0.5, {0, -kCarouselRise}), Hide::create(), CallFunc::create([this] {
                              // The locker doors and shops become tappable when the track has sunk
                              // out of the way, half a second after the scrolling and the list
                              // icon are switched on.
                              for (int n = 1; n <= 8; ++n) Locker_Door[n]->setEnabled(true);
                              for (int shop = views::kFirstShop; shop <= views::kLastShop; ++shop)
                                  Shop_Button[shop]->setEnabled(true);
                          })}));
    Trolly_Carousel->runAction(Sequence::create({MoveBy::create(0.5, {0, -kCarouselRise}), Hide::create()}));
    Lvl_Scroll->setEnabled(true);
    List_Icon_Menu->setEnabled(true);
    List_Icon_Menu->setVisible(true);
    Scale_In_out(List_Icon, 0, kForever);
    Arrow_Menu->runAction(MoveBy::create(1, {500, 0}));
    Counter_Box->runAction(MoveBy::create(1, {500, 0}));
    play("OkTap.mp3");
}

void LevelScreen::Checkout_Pulse() {
    Button* checkout = Shop_Button[views::kCheckout];
    // Called after each bag, so the running pulse is stopped and the scale reset first; otherwise
    // the new pulse would start from whatever size the old one had reached.
    checkout->stopAllActions();
    checkout->setScale(1);
    checkout->setOpacity(255);
    Scale_In_out(checkout, 0, kForever);
}

void LevelScreen::Trolly_Common_Item() {
    const int view = Visit_View;
    const std::string bag = Bag_Picture(view);
    // A visit without a bag picture changes neither the trolley, the list nor the checkout.
    if (bag.empty()) return;

    Button* checkout = Shop_Button[views::kCheckout];
    checkout->setRotation(45);
    checkout->setEnabled(true);
    checkout->setPosition(8200, 370);
    Checkout_Pulse();

    ++Trolly_Slot_CNT;
    // The count goes on past the limit, but the name is no longer stored: a 1000th bag is still
    // laid into the trolley without being recorded.
    if (Trolly_Slot_CNT <= kMaxRecordedBags) Trolly_Bag_Name[Trolly_Slot_CNT] = bag;
    const Size& back = Mom_Trolly->getContentSize();
    // The random x spreads the bags so that they do not all cover each other. The anchor set below
    // makes the given y the bag's bottom edge.
    Sprite* goods =
        createSprite(Mom_Trolly, bag, {float(Random::get().uniformInt(220, 300)), back.height / 2 - 70}, 0.8f, 0.8f, 1);
    goods->setAnchorPoint({0.5f, 0});
    Vec2 trolly = Hub_Position(Mom_Trolly);
    Tool_Particle_Show(trolly.x, trolly.y);

    int row = List_Row_Of(view);
    // A shop that is not on the list still puts its bag into the trolley, but ticks nothing and
    // does not open the list.
    if (row == 0 || !Popup_Row[row]->isVisible()) return;
    // A second visit to the same shop finds its tick already showing and is not counted again, so
    // 2/5 stays 2/5.
    if (!Side_Tick[row]->isVisible()) ++List_Done_CNT;
    Counter_Label->setString(std::to_string(List_Done_CNT) + "/" + std::to_string(List_Total_CNT));
    Side_Tick[row]->setVisible(true);
    Touch_Duration(2);
    runAction(Sequence::create({DelayTime::create(2), CallFunc::create([this] { Open_CheckList(); })}));
}
