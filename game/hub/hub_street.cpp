// The street: the scroll view, the street layer with its far background, road tiles, shop
// fronts and their sign buttons, the stop gates and the plant pots.

#include <cstdio>

#include "game/core/effects.h"
#include "game/core/scene_helpers.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "game/hub/level_screen.h"

using namespace tb;

namespace {

struct ShopPlace {
    int shop; // its view number; 0 the mall's entrance
    Vec2 front, button;
};

// The checkout's sign starts out of play; it comes to the street once the trolley holds goods.
constexpr ShopPlace kShops[] = {
    {0, {1000, 390}, {850, 590}},
    {views::kCandy, {1850, 320}, {1700, 520}},
    {views::kToyMachine, {2750, 320}, {2600, 520}},
    {views::kVegetables, {3550, 320}, {3400, 520}},
    {views::kBurger, {4450, 320}, {4300, 520}},
    {views::kPizza, {5300, 320}, {5150, 520}},
    {views::kDressup, {6900, 220}, {7150, 420}},
    {views::kCheckout, {8500, 250}, {LevelScreen::kParked, LevelScreen::kParked}},
};

constexpr Vec2 kGates[4] = {{0, 0}, {1450, 320}, {8000, 320}, {9100, 320}};
constexpr Vec2 kPots[2] = {{0, 301}, {630, 301}};

} // namespace

void LevelScreen::Street_Create() {
    Lvl_Scroll = ScrollView::create();
    Lvl_Scroll->setDirection(ScrollView::Direction::Horizontal);
    Lvl_Scroll->setContentSize({1136 + 2 * Max_Gap_WIDTH, 640});
    Lvl_Scroll->setInnerContainerSize({9088 - 2 * Max_Gap_WIDTH, 640});
    Lvl_Scroll->setPosition(-Max_Gap_WIDTH, 0);
    Lvl_Scroll->addEventListener([this](Ref* sender, ScrollView::EventType type) { Lvl_Scroll_Action(sender, type); });
    // The view already spans the whole width; clipping would only cut the sky and the road off
    // above and below the design height on screens taller than 16:9.
    Lvl_Scroll->setClippingEnabled(false);
    // The street only scrolls once a trolley is chosen (the per-frame rule enables it then).
    Lvl_Scroll->setEnabled(false);
    addChild(Lvl_Scroll, 0);

    // Until the opening sequence ends, the street is the hub's own child so it can be zoomed.
    Street_Layer = Layer::create();
    Street_Layer->setPosition(-Max_Gap_WIDTH, 0);
    addChild(Street_Layer, 0);

    createSprite(Street_Layer, "LS_Back_Bg.png", {341, 452}, Item_Scale, Item_Scale, 0);
    auto* firstTile = createSprite(Street_Layer, numbered("LS_BG_%d.png", 1), {568, 320}, 1, 1, 0);
    float tileWidth = firstTile->getContentSize().width;
    for (int i = 2; i <= 8; ++i)
        createSprite(Street_Layer, numbered("LS_BG_%d.png", i), {568 + float(i - 1) * tileWidth, 320}, 1, 1, 0);

    Shop_Create();

    for (int i = 0; i < 4; ++i)
        Stop_Gate[i] = createSprite(Street_Layer, "LS_Stop_Gate.png", kGates[i], Item_Scale, Item_Scale, 1);

    for (int i = 0; i < 2; ++i) {
        Pot[i] = Button::create("LS_Pot.png", "LS_Pot.png");
        Pot[i]->setTag(101 + i);
        Pot[i]->setScale(Item_Scale);
        Pot[i]->setPosition(kPots[i]);
        Pot[i]->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) { Pot_Action(sender, type); });
        Street_Layer->addChild(Pot[i], 0);
    }
}

void LevelScreen::Shop_Create() {
    for (const ShopPlace& place : kShops) {
        int shop = place.shop;
        Shop_Front[shop] =
            createSprite(Street_Layer, numbered("LS_Shop_%d.png", shop), place.front, Item_Scale, Item_Scale, 1);
        Shop_Front[shop]->setName(numbered("LS_Shop_%d.png", shop));

        std::string sign = numbered("LS_Shop_Button_%d.png", shop);
        Button* button = Button::create(sign, sign);
        button->setTag(shop);
        button->setName(sign);
        button->setPressedActionEnabled(false);
        button->setPosition(place.button);
        button->setEnabled(false);
        if (shop == 0) {
            // The entrance sign never opens anything; it is not greyed like a shop still closed.
            button->setBright(true);
        } else {
            button->addTouchEventListener(
                [this](Ref* sender, Widget::TouchEventType type) { Shop_ReplaceScene(sender, type); });
        }
        Street_Layer->addChild(button, 1);
        Shop_Button[shop] = button;
    }
    Scale_In_out(Shop_Button[views::kCheckout], 0, kForever);
}
