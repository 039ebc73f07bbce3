/*
 * Plays the checkout as one chain of steps counted by Tool_Step. With n goods in the basket, steps
 * 0 to 2n - 1 alternate between dragging a good to the belt and scanning it; then come the bill
 * button (2n), the bill for the mother (2n + 1), the drawer button (2n + 2), the notes (2n + 3)
 * and the bag (2n + 4). Touch_Began_Action and Touch_Moved read the step to decide what a touch
 * may do, a finished action calls Tool_Entry_Exit to advance it, and Tool_Indication shows the
 * hint that belongs to it.
 */
#include "game/activities/checkout/cash_counter.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "game/bridge/bridge_class.h"
#include "game/core/effects.h"
#include "game/core/scene_helpers.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"

using namespace tb;

// checkoutSetup hands the addresses of these two to the base frame.
Setting_Panel* CC_STN = nullptr;
Hand_Indication* CC_Hand = nullptr;

namespace {
const char* const kTapSound = "Tap_Button.mp3";
const char* const kDisplayFont = "digital-7 (italic).ttf";
const char* const kTagFont = "Marker_Felt.ttf";
// The order is 1, 5, 50, 10, not by value. kCompartmentPositions and the counts in Build_Notes use
// the same index, so the three must change together. Index 0 is unused because the loops start at
// 1.
const char* const kNotePictures[Cash_Counter::kCompartments + 1] = {"", "CC_Money_1.png", "CC_Money_5.png",
                                                                    "CC_Money_50.png", "CC_Money_10.png"};
const Vec2 kCompartmentPositions[Cash_Counter::kCompartments + 1] = {{}, {882, 63}, {792, 76}, {934, 118}, {847, 128}};
constexpr Vec2 kNoteStart{195.86f, 200.53f};
constexpr Vec2 kBeltStart{-638.89f, 0};
constexpr Rect kBeltDrop{118, 91, 100, 100};
constexpr Rect kScannerArea{650, 85, 110, 70};
constexpr Rect kMotherHand{250, 172, 50, 50};
constexpr Rect kMotherBag{180, 180, 70, 110};
// However tall a banner is reported, the counter keeps half the height.
constexpr float kLeastBannerRoom = 0.5f;

Frame_Setup checkoutSetup() {
    Frame_Setup setup;
    setup.Panel_Global = &CC_STN;
    setup.Hand_Global = &CC_Hand;
    setup.Direction = 1;
    setup.Tap_Sound_File = kTapSound;
    setup.Pick_Up_Sound_File = kTapSound;
    setup.Enter_Effect_Delay = 0.3f;
    setup.Exit = View_Exit::New_Trip;
    return setup;
}

int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Random::get().engine()); }

// Six parts of 0.1 s, 0.6 s in all. The scales are absolute, so the sprite ends at 1 x 1 whatever
// its scale was before.
std::shared_ptr<Sequence> jelly() {
    return Sequence::create({ScaleTo::create(0.1, 0.8f, 1), ScaleTo::create(0.1, 1, 0.8f), ScaleTo::create(0.1, 1, 1),
                             ScaleTo::create(0.1, 1.1f, 0.9f), ScaleTo::create(0.1, 0.9f, 1),
                             ScaleTo::create(0.1, 1, 1)});
}

// A box of 30 x 30 about the middle, so that the carried bag counts by its centre and not by the
// edge of its large picture.
Rect square30(const Rect& box) { return Rect(box.midX() - 15, box.midY() - 15, 30, 30); }
} // namespace

Cash_Counter::Cash_Counter() : Activity_Frame(checkoutSetup()) {}

bool Cash_Counter::init() {
    if (!Activity_Frame::init()) return false;
    // Tool_Entry_Exit adds one to Tool_Step on every call, so a timer left running under this key
    // would skip steps; here the step moves on when something the child did has played out.
    unschedule("Tool_Entry_Exit");
    scheduleUpdate();
    return true;
}

std::string Cash_Counter::Bag_Picture(int view) {
    switch (view) {
    case 1: return "CC_SHOP_Item_1_1.png";
    case 2: return "CC_Toy_Bag.png";
    case 3: return "CC_Veg_Bag.png";
    case 4: return "CC_SHOP_Item_4_1.png";
    case 5: return "CC_SHOP_Item_5_1.png";
    case 6: return "CC_Dress_Bag.png";
    default: return "";
    }
}

// Splits a price into the fewest notes. For 68: one fifty, (60 - 50) / 10 = one ten, and the rest
// of 8 gives one five and three ones. A price of 0 gives no notes.
Cash_Counter::Notes Cash_Counter::Notes_For(int price) {
    const int rest = price % 10;
    Notes notes;
    notes.Fifty = price / 50;
    notes.Ten = (10 * (price / 10) - 50 * (price / 50)) / 10;
    notes.Five = rest / 5;
    notes.One = rest % 5;
    return notes;
}

void Cash_Counter::Money_Calculation() {
    const Notes notes = Notes_For(Price_Sum);
    One_CNT = notes.One;
    Five_CNT = notes.Five;
    Ten_CNT = notes.Ten;
    Fifty_CNT = notes.Fifty;
    Note_CNT = notes.Total();
}

// ------------------------------------------------------------------ build

bool Cash_Counter::Build_Content() {
    Tool_Step = 0;
    // The order matters: the basket sets Price_Sum, Money_Calculation splits that into note
    // counts, the scenery needs the basket's names and prices, and Build_Notes needs the counts.
    Build_Basket();
    Money_Calculation();
    Build_Scenery();
    Build_Counter();
    Build_Notes();

    Tool_Sprite->setVisible(false);
    // Price_Tag returns the label, whose parent is the tag picture, so hiding the parent hides
    // both. Touch_Began_Action writes the real price when a good is picked up.
    Tool_Price = Price_Tag(Tool_Sprite, 0);
    Tool_Price->getParent()->setVisible(false);
    return true;
}

void Cash_Counter::Build_Basket() {
    int i = 0;
    // Finished shops are packed without gaps from index 1: with only views 2 and 5 done, they
    // become goods 1 and 2 and Basket_CNT is 2. The same index then serves Basket_Name,
    // SHOP_ITEM_PRICE, Trolly_Item and Belt_Item.
    for (int view = views::kFirstShop; view <= views::kLastShop; ++view) {
        if (!Done_View[view]) continue;
        ++i;
        Basket_Name[i] = Bag_Picture(view);
        // Both ends are included, so even a single good costs at least 2$ and gives the mother a
        // note to pay with; without one, step 2n + 3 could never be completed.
        SHOP_ITEM_PRICE[i] = uniform(2, 6);
        Price_Sum += SHOP_ITEM_PRICE[i];
    }
    Basket_CNT = i;
}

Label* Cash_Counter::Price_Tag(Sprite* on, int price) {
    const Size size = on->getContentSize();
    Sprite* tag = createSprite(on, "SHV_PriceTag.png", {size.width / 2 - 30, size.height / 2 - 50}, 1, 1, 0);
    Label* label = Label::createWithTTF(numbered("%d$", price), kTagFont, 20);
    label->setTextColor({0, 0, 0, 255});
    label->enableBold();
    label->enableOutline({255, 255, 255, 255}, 1);
    label->setPosition(18.5f, 50.49f);
    label->setRotation(-90);
    tag->addChild(label);
    return label;
}

void Cash_Counter::Build_Scenery() {
    Back_Bg = createSprite(this, "CC_Bg_Back.png", {568, 320}, 1, 1, 0);
    Bg_Sprite = createSprite(this, "CC_Bg.png", {568, 320}, 1, 1, 0);
    Door[1] = createSprite(this, "LS_Door_1.png", {295, 456}, 0.65f, 0.6f, 0);
    Door[2] = createSprite(this, "LS_Door_2.png", {537, 456}, 0.65f, 0.6f, 0);

    const int picked = Trolly_No;
    Trolly = createSprite(this, numbered("TS_Trolly_Up_%d.png", picked), {-70, 170}, Item_Scale, Item_Scale, 0);
    Trolly->setVisible(false);
    const Size trolley = Trolly->getContentSize();
    // The back gets order -2 and the goods below get -1, which puts them between the trolley's
    // back and its front.
    createSprite(Trolly, numbered("TS_Trolly_Back_%d.png", picked), {trolley.width / 2, trolley.height / 2}, 1, 1, -2);
    for (int k = 1; k <= Basket_CNT; ++k) {
        Trolly_Item[k] = createSprite(Trolly, Basket_Name[k], {float(uniform(170, 260)), float(uniform(200, 250))},
                                      Item_Scale, Item_Scale, -1);
        // The name is the picture file: Touch_Began_Action passes it on as the picture to carry.
        Trolly_Item[k]->setName(Basket_Name[k]);
        Price_Tag(Trolly_Item[k], SHOP_ITEM_PRICE[k]);
    }

    Mom = SkeletonNode::create("Side_Mom", 0.13f);
    Mom->setPosition(-280, 140);
    Mom->setVisible(false);
    Mom->setAnimation(0, "Walking_2", true);
    addChild(Mom);
    Baby = SkeletonNode::create("Side_Baby", 0.13f);
    Baby->setPosition(-280, 115);
    Baby->setVisible(false);
    Baby->setAnimation(0, "Walking", true);
    addChild(Baby);

    Table_Frame = createSprite(this, "CC_Table_Frame_1.png", {642, 7}, 1, 1, 0);
    Table = createSprite(this, "CC_Table.png", {642, 7}, 1, 1, 0);
    // Starts 500 points below its place and is lifted to y = 223 by Enter_Effect. The belt goods
    // are its children, so their positions and moves are in the bag's own space, drawn at 0.45 of
    // the layer's scale.
    Bag = createSprite(this, "CC_Bag_Front.png", {555, -277}, 0.45f, 0.45f, 0);
    const Size bag = Bag->getContentSize();
    createSprite(Bag, "CC_Bag_Back.png", {bag.width / 2, bag.height / 2}, 1, 1, -2);
    for (int k = 1; k <= Basket_CNT; ++k) {
        Belt_Item[k] = createSprite(Bag, Basket_Name[k], kBeltStart, 1, 1, 0);
        Belt_Item[k]->setName(Basket_Name[k]);
        Belt_Item[k]->setVisible(false);
        Price_Tag(Belt_Item[k], SHOP_ITEM_PRICE[k]);
    }
}

void Cash_Counter::Build_Counter() {
    Scanner = createSprite(this, "CC_Scanner_Thumb.png", {843, 143}, Item_Scale, Item_Scale, 0);
    Scanner_Light = createSprite(Scanner, "CC_Scanner_Light.png", {36, 311}, 0, 0, 0);
    Scanner_Light->setAnchorPoint({0.9f, 0.88f});
    Counter = createSprite(this, "CC_Counter_Part_1.png", {975, 37}, Item_Scale, Item_Scale, 0);
    Cash_Drawer = createSprite(this, "CC_Counter_Part_2.png", {853, 66}, Item_Scale, Item_Scale, 0);

    Display = Label::createWithTTF("0$", kDisplayFont, 50);
    Display->setTextColor({164, 242, 241, 255});
    Display->setPosition(1026, 332);
    addChild(Display, 1);
    Price_Popup = Label::createWithTTF("+0", kDisplayFont, 50);
    Price_Popup->setTextColor({0, 0, 0, 255});
    Price_Popup->setPosition(438, 209);
    Price_Popup->setVisible(false);
    addChild(Price_Popup, 1);

    Bill = createSprite(this, "CC_Bill_Receipt_1.png", {901, 300}, Item_Scale, Item_Scale, 0);
    Bill->setVisible(false);
    Drawer_Button = createSprite(this, "CC_Counter_Button_1.png", {1043, 216}, Item_Scale, Item_Scale, 0);
    Drawer_Button->setTag(-1);
    Bill_Button = createSprite(this, "CC_Bill_Button_1.png", {985, 180}, Item_Scale, Item_Scale, 0);
    Bill_Button->setTag(-1);
}

void Cash_Counter::Build_Notes() {
    // Slot 0 stays null so that notes count from 1 like the goods. A total of 8$ fills slots 1 to
    // 3 with ones and slot 4 with a five.
    Note.assign(size_t(Note_CNT) + 1, nullptr);
    // The mother's notes lie in this order: ones, fives, fifties, tens.
    const int counts[kCompartments + 1] = {0, One_CNT, Five_CNT, Fifty_CNT, Ten_CNT};
    int i = 0;
    for (int kind = 1; kind <= kCompartments; ++kind)
        for (int c = 0; c < counts[kind]; ++c) {
            Sprite* note = createSprite(this, kNotePictures[kind], kNoteStart, Item_Scale, Item_Scale, 0);
            note->setName(kNotePictures[kind]);
            note->setVisible(false);
            Note[size_t(++i)] = note;
        }
    for (int c = 1; c <= kCompartments; ++c) {
        // Drop targets only: the box counts, the picture is never drawn.
        Compartment[c] =
            createSprite(this, kNotePictures[c], kCompartmentPositions[c], Item_Scale - 0.05f, Item_Scale - 0.05f, 0);
        // Counter_Intersect_Call matches a note to its compartment by comparing these names, so
        // both must come from kNotePictures.
        Compartment[c]->setName(kNotePictures[c]);
        Compartment[c]->setVisible(false);
    }
}

// ------------------------------------------------------------------ coordinates

Vec2 Cash_Counter::In_Layer(const Node* node) const {
    // A node's position is in its parent's space. Going through world space makes goods inside the
    // trolley comparable with things placed directly on this layer.
    return convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

Rect Cash_Counter::Box_In_Layer(const Node* node) const {
    const Rect box = node->getBoundingBox();
    if (node->getParent() == this) return box;
    // Two opposite corners are enough as long as no parent is rotated. The minimum and the
    // absolute difference keep the size positive if a negative scale swaps the corners.
    const Vec2 a = convertToNodeSpace(node->getParent()->convertToWorldSpace(box.origin));
    const Vec2 b = convertToNodeSpace(node->getParent()->convertToWorldSpace({box.maxX(), box.maxY()}));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool Cash_Counter::Touched(const Node* node) const {
    // The bounding box is in the parent's space, so the touch is taken there too, rather than the
    // box brought to the layer.
    return node->getBoundingBox().containsPoint(
        node->getParent()->convertToNodeSpace(convertToWorldSpace(Touch_Point)));
}

void Cash_Counter::update(float) {
    // The screen's own squash stays; a banner takes its share of the height on top of it.
    setScaleY(Max_ScaleY * std::max(BridgeClass::scaleMyView(), kLeastBannerRoom));
}

// ------------------------------------------------------------------ entry and steps

void Cash_Counter::Enter_Effect() {
    Effect_Id = Audio::get().playEffect("Character_Walk.mp3");
    Mom->setVisible(true);
    // The mother walks from x = -280 to 220. The extra second after her arrival keeps her action
    // running, so Busy() turns touches away until 4 s have passed.
    Mom->runAction(Sequence::create({MoveBy::create(3.0, {500, 0}), CallFunc::create([this] {
                                         Audio::get().stopEffect(Effect_Id);
                                         Mom->setAnimation(0, "Trolley_Idle", true);
                                         Baby->addAnimation(0, "Idle", true);
                                     }),
                                     DelayTime::create(1.0)}));
    Baby->setVisible(true);
    Baby->runAction(MoveBy::create(3.0, {500, 0}));
    Trolly->setVisible(true);
    Trolly->runAction(MoveBy::create(3.0, {500, 0}));
    play("PanelIn.mp3");
    Bag->setVisible(true);
    Bag->runAction(EaseBackOut::create(MoveBy::create(1.0, {0, 500})));
    // Just after the 3 s walk has ended, so the first good rises from a trolley that stands still.
    scheduleOnce([this](float) { Item_Up_Action(); }, 3.1f, "Item_Up_Action");
}

void Cash_Counter::Item_Up_Action() {
    // An empty basket, or one whose last good is already up, leaves Current_Item where it is and
    // so keeps it a valid index.
    if (Current_Item >= Basket_CNT) return;
    Sprite* entry = Trolly_Item[++Current_Item];
    play("Tool_Exit.mp3");
    entry->runAction(Sequence::create({EaseBackOut::create(MoveBy::create(0.5, {0, 250})), jelly()}));
    scheduleOnce([this](float) { Tool_Indication(); }, 0.51f, kToolIndicationKey);
}

void Cash_Counter::Tool_Entry_Exit() {
    // The step is raised first, so the branches look at the step now beginning. With two goods,
    // steps 0 and 2 are drags, 1 and 3 are scans, and 4 is the bill button.
    const int s = ++Tool_Step;
    const int n = Basket_CNT;
    auto hintAfter = [this](float delay) {
        scheduleOnce([this](float) { Tool_Indication(); }, delay, kToolIndicationKey);
    };
    if (s < 2 * n - 1) {
        if (s % 2 == 1) {
            hintAfter(0.51f);
        } else {
            // The next good starts to rise after 0.5 s, and the hint waits until 1.1 s because the
            // rise itself takes another 0.5 s and the hand has to start from where the good comes
            // to rest.
            scheduleOnce([this](float) { Item_Up_Action(); }, 0.5f, "Item_Up_Action");
            hintAfter(1.1f);
        }
    } else if (s == 2 * n - 1) {
        hintAfter(1.1f);
    } else if (s == 2 * n) {
        // All goods are scanned: the mother lets go of the trolley, which rolls off to the left
        // from x = 430 to -270 and hides.
        Mom->setAnimation(0, "Idle", true);
        Trolly->runAction(Sequence::create({DelayTime::create(1.0), CallFunc::create([] { play("Tool_Exit.mp3"); }),
                                            MoveBy::create(1.0, {-700, 0}), Hide::create()}));
        hintAfter(0.51f);
    } else {
        Tool_Indication();
    }
}

void Cash_Counter::Tool_Indication() {
    // Old marks go first, so calling this again for the same step replaces the hint instead of
    // adding to it. Past step 2n + 4 no branch applies and the screen stays without a hint.
    Hide_Hand_Marks();
    const int s = Tool_Step;
    const int n = Basket_CNT;
    if (n == 0) return;
    if (s < 2 * n - 1 && s % 2 == 0) {
        // The target point lies inside kBeltDrop, as the later targets lie inside kScannerArea,
        // kMotherHand and kMotherBag. Moving one of those areas means moving its hint too.
        Hand()->OneWayMove(In_Layer(Trolly_Item[Current_Item]), {150, 119}, 0, 0, 0.5f, -1);
    } else if (s < 2 * n && s % 2 == 1) {
        Hand()->Round1Indi1({741, 146}, 0, 1.2f, -1);
    } else if (s == 2 * n) {
        Hand()->Round1Indi1(Bill_Button->getPosition(), 0, 1.0f, -1);
    } else if (s == 2 * n + 1) {
        Hand()->OneWayMove(Bill->getPosition(), {255, 190}, -45, 0, 0.5f, -1);
    } else if (s == 2 * n + 2) {
        Hand()->Round1Indi1(Drawer_Button->getPosition(), 0, 1.0f, -1);
    } else if (s == 2 * n + 3) {
        // One hint per note still out; the last one started is the one that stays.
        for (int i = 1; i <= Note_CNT; ++i) {
            Sprite* note = Note[size_t(i)];
            // Notes already put in the drawer are hidden, so they get no hint.
            if (!note->isVisible()) continue;
            for (int c = 1; c <= kCompartments; ++c)
                if (Compartment[c]->getName() == note->getName())
                    Hand()->OneWayMove(note->getPosition() - Vec2{0, 30}, Compartment[c]->getPosition() - Vec2{0, 30},
                                       30, 0, 0.35f, -1);
        }
    } else if (s == 2 * n + 4) {
        Hand()->OneWayMove({552, 233}, {202, 221}, 0, 0, 0.35f, -1);
    }
}

// Shows where the thing just picked up should go: a ring at the mother's hand for the bill, a
// blinking copy at the start of the belt for a good. Notes and the bag get no extra mark.
void Cash_Counter::Tap_Indication() {
    const int s = Tool_Step;
    if (s == 2 * Basket_CNT + 1) {
        Hand()->Round1Indi1({255, 180}, 0, 0.6f, -1);
    } else if (s % 2 == 0 && s < 2 * Basket_CNT - 1) {
        Sprite* ghost = Belt_Item[Current_Item];
        ghost->setPosition(kBeltStart);
        ghost->setVisible(true);
        Blink_Ghost(ghost);
    }
}

void Cash_Counter::Blink_Ghost(Sprite* entry) {
    // Runs until Stop_Ghost ends it.
    entry->runAction(RepeatForever::create(
        Sequence::create({TintTo::create(0.15, 50, 50, 50), TintTo::create(0.15, 255, 255, 255)})));
}

void Cash_Counter::Stop_Ghost(Sprite* entry) {
    entry->stopAllActions();
    // The blink can be cut off while the picture is dark, so its colour has to be put back.
    entry->setColor(Color3B::white());
}

// ------------------------------------------------------------------ touches

bool Cash_Counter::Busy() const { return !idle(Mom) || !idle(Bg_Sprite); }

void Cash_Counter::Click_Common_Action(Sprite* tapped, const std::string& picture, Vec2 position) {
    Activity_Frame::Click_Common_Action(tapped, picture, position);
    // Tool_End reads this to know where a tool that missed its target has to return.
    Picked_Sprite = tapped;
    const Size size = Tool_Sprite->getContentSize();
    Node* tag = Tool_Price->getParent();
    tag->setPosition(size.width / 2 - 30, size.height / 2 - 50);
    // The bill (2n + 1) and the notes (2n + 3) are carried at odd steps, so parity alone hides
    // their tag. The bag's step 2n + 4 is even, so for it the comparison with Last_Step() decides.
    tag->setVisible(Tool_Step % 2 == 0 && Tool_Step < Last_Step() - 1);
    Tap_Indication();
}

void Cash_Counter::Touch_Began_Action() {
    if (Busy() || Basket_CNT == 0) return;
    const int s = Tool_Step;
    const int n = Basket_CNT;
    Sprite* entry = Trolly_Item[Current_Item];
    // A good that is still rising or wobbling cannot be taken. Its price must be written before
    // Click_Common_Action shows the tag.
    if (entry && entry->isVisible() && idle(entry) && Touched(entry)) {
        Tool_Price->setString(numbered("%d$", SHOP_ITEM_PRICE[Current_Item]));
        Click_Common_Action(entry, entry->getName(), Touch_Point);
        return;
    }
    // Scanning depends on the good's tag, not on the step: -1 on the trolley, 1 on the belt, 2
    // once scanned. A second tap therefore cannot add the same price twice.
    if (kScannerArea.containsPoint(Touch_Point) && idle(Scanner) && idle(Scanner_Light) && entry &&
        entry->getTag() == 1) {
        Scanner_Action();
    } else if (Touched(Bill_Button) && Bill_Button->getTag() == -1 && s == 2 * n) {
        Bill_Button_Action();
    } else if (Touched(Bill) && Bill->isVisible() && s == 2 * n + 1) {
        Click_Common_Action(Bill, "CC_Bill_Receipt_7.png", Touch_Point);
    } else if (Touched(Drawer_Button) && Drawer_Button->getTag() == -1 && s == 2 * n + 2) {
        Drawer_Button_Action();
    } else if (s == 2 * n + 3 && Pick_Up_Note()) {
        // A note taken; a touch beside every note goes on to the doors.
    } else if (s == 2 * n + 4 && Bag->isVisible() && Touched(Bag)) {
        Click_Common_Action(Bag, "CC_Bag_Move.png", Touch_Point);
    } else if (Touched(Door[1]) && idle(Door[1]) && !Tool_Active) {
        Door_Common_Call();
    } else if (Touched(Door[2]) && idle(Door[2]) && !Tool_Active) {
        Door_Common_Call();
    }
}

bool Cash_Counter::Pick_Up_Note() {
    // The last note laid down lies on top.
    for (int i = Note_CNT; i >= 1; --i) {
        Sprite* note = Note[size_t(i)];
        if (!note->isVisible() || !Touched(note)) continue;
        Carried_Note = i;
        Click_Common_Action(note, note->getName(), Touch_Point);
        return true;
    }
    return false;
}

void Cash_Counter::Bill_Button_Action() {
    // The step only changes 1.4 s later; until then this tag is what stops a second press from
    // starting the bill again. Drawer_Button_Action uses its own tag in the same way.
    Bill_Button->setTag(1);
    Bill_Button->setTexture("CC_Bill_Button_2.png");
    play("Bill_Out_Sfx.mp3");
    Bill->setVisible(true);
    Frame_Animation_WO_SOUND(Bill, 0.1f, 2, 7, "CC_Bill_Receipt_", 1, 0.15f);
    Bill_Button->runAction(Sequence::create({DelayTime::create(1.05), CallFunc::create([this] {
                                                 Bill_Button->setTexture("CC_Bill_Button_1.png");
                                                 Appriciation();
                                                 Particle(this, {906, 294}, 0.1f, false, 2);
                                             })}));
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 1.4f, "Tool_Entry_Exit");
}

void Cash_Counter::Drawer_Button_Action() {
    Drawer_Button->setTag(1);
    Drawer_Button->setTexture("CC_Counter_Button_2.png");
    play("fridge_Door.mp3");
    Frame_Animation_WO_SOUND(Cash_Drawer, 0, 2, 5, "CC_Counter_Part_", 1, 0.15f);
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.5f, "Tool_Entry_Exit");
}

void Cash_Counter::Door_Common_Call() {
    play("Door_Slider.mp3");
    // The moves are relative and cancel out after 7 s. The caller checks that the door is idle,
    // since a second run started halfway would leave the doors out of place.
    Door[1]->runAction(
        Sequence::create({MoveBy::create(2.0, {-150, 0}), DelayTime::create(3.0), MoveBy::create(2.0, {150, 0})}));
    Door[2]->runAction(
        Sequence::create({MoveBy::create(2.0, {150, 0}), DelayTime::create(3.0), MoveBy::create(2.0, {-150, 0})}));
}

void Cash_Counter::Touch_Moved(Touch* touch) {
    Activity_Frame::Touch_Moved(touch);
    // Targets are tested while the finger is still moving, not on release. Once Drop_Taken has
    // cleared Tool_Active, the rest of the same drag ends here and cannot count the drop again.
    if (!Tool_Active) return;
    const int s = Tool_Step;
    const int n = Basket_CNT;
    if (s % 2 == 0 && s < 2 * n) Basket_Item_Move();
    else if (s == 2 * n + 1) Give_Bill();
    else if (s == 2 * n + 3) Counter_Intersect_Call();
    else if (s == 2 * n + 4 && square30(Tool_Sprite->getBoundingBox()).intersectsRect(kMotherBag)) Bag_Intersect();
}

// Ends the carrying but leaves Tool_Sprite as it is: most callers hide it, while Give_Bill lets it
// fly into the mother's hand.
void Cash_Counter::Drop_Taken() {
    Hide_Hand_Marks();
    Audio::get().stopEffect(Effect_Id);
    Panel()->Show_All_Btn();
    Tool_Active = false;
}

void Cash_Counter::Basket_Item_Move() {
    const int k = Current_Item;
    // The tag check lets each good onto the belt once.
    if (!Tool_Sprite->getBoundingBox().intersectsRect(kBeltDrop) || Trolly_Item[k]->getTag() != -1) return;
    Drop_Taken();
    Tool_Sprite->setVisible(false);
    Trolly_Item[k]->setTag(1);

    Sprite* entry = Belt_Item[k];
    Stop_Ghost(entry);
    entry->setName("1");
    entry->setVisible(true);
    // Along the belt, a hop towards the bag's side and a rise, 1.33 s in all, in the bag's space.
    entry->runAction(Sequence::create({MoveTo::create(0.88, {-103.33f, 0}), JumpTo::create(0.25, {245.56f, 0}, 80, 1),
                                       MoveBy::create(0.2, {0, 270})}));
    // Changes nothing on screen; it keeps Busy() true for a second, so the scanner cannot be
    // tapped while the good is still on its way along the belt.
    Bg_Sprite->runAction(DelayTime::create(1.0));
    Jelly_effect(entry, 0, 1);
    Frame_Animation_WO_SOUND(Table_Frame, 0, 1, 2, "CC_Table_Frame_", 4, 0.11f);
    Appriciation();
    Particle(this, {157, 129}, 0.1f, false, 2);
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.21f, "Tool_Entry_Exit");
}

void Cash_Counter::Give_Bill() {
    if (!Tool_Sprite->getBoundingBox().intersectsRect(kMotherHand)) return;
    Drop_Taken();
    Tool_Sprite->runAction(Spawn::create({JumpTo::create(0.3, {270, 197}, 40, 1), ScaleTo::create(0.3, 0)}));
    // The mother pays: her notes fly onto the counter one after the other.
    for (int i = 1; i <= Note_CNT; ++i) {
        const Vec2 to{float(uniform(505, 615)), float(uniform(110, 120))};
        // Note i sets off at 0.3 + 0.15 * i seconds, the first 0.3 being the bill's own flight,
        // and takes 0.15 s. With four notes the last lands at 1.05 s.
        Note[size_t(i)]->runAction(
            Sequence::create({DelayTime::create(0.3 + 0.15 * i), Show::create(),
                              CallFunc::create([] { play("Tool_Exit.mp3"); }), MoveTo::create(0.15, to)}));
    }
    play("Coin_Show.mp3");
    // A little after the last landing: with four notes 0.3 + 0.6 + 0.2 = 1.1 s. The count is part
    // of the delay, so a larger sum does not open the next step while notes are still in the air.
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.3f + 0.15f * float(Note_CNT) + 0.2f, "Tool_Entry_Exit");
}

void Cash_Counter::Counter_Intersect_Call() {
    const std::string& carried = Note[size_t(Carried_Note)]->getName();
    for (int c = 1; c <= kCompartments; ++c) {
        Sprite* compartment = Compartment[c];
        // Over a compartment of another value nothing happens and the child goes on carrying the
        // note.
        if (compartment->getName() != carried ||
            !compartment->getBoundingBox().intersectsRect(Tool_Sprite->getBoundingBox()))
            continue;
        Drop_Taken();
        Tool_Sprite->setVisible(false);
        ++Notes_Placed;
        play("Put_Sfx.mp3");
        Appriciation();
        Particle(this, compartment->getPosition(), 0.1f, false, 2);
        // Drop_Taken has removed the hints, so they are drawn again for the notes still out. The
        // last note closes the drawer and moves on to the bag instead.
        if (Notes_Placed < Note_CNT) {
            Tool_Indication();
            return;
        }
        Drawer_Button->setTexture("CC_Counter_Button_1.png");
        play("fridge_Door.mp3");
        Reverse_Frame_Animation(Cash_Drawer, 0, 2, 5, "CC_Counter_Part_", 1, 0.15f);
        Tool_Entry_Exit();
        return;
    }
}

void Cash_Counter::Bag_Intersect() {
    Tool_Sprite->setVisible(false);
    Drop_Taken();
    Appriciation();
    Particle(this, {218, 246}, 0.1f, false, 2);
    Tool_Entry_Exit();
    // The family takes the bag and walks out.
    Mom->runAction(
        Sequence::create({DelayTime::create(1.0), CallFunc::create([this] {
                              Mom->setAnimation(0, "Walking", true);
                              Effect_Id = Audio::get().playEffect("Character_Walk.mp3");
                          }),
                          MoveBy::create(5.0, {1300, 0}),
                          CallFunc::create([this] { Audio::get().stopEffect(Effect_Id); }), Hide::create()}));
    Baby->runAction(
        Sequence::create({DelayTime::create(1.0), CallFunc::create([this] { Baby->setAnimation(0, "Walking", true); }),
                          MoveBy::create(5.0, {1300, 0}), Hide::create()}));
    // Has to follow Drop_Taken, which shows the panel's buttons again.
    Panel()->Hide_All_Btn();
    // Equals the mother's 1 s pause plus her 5 s walk, by which time she has gone from x = 220 to
    // 1520, out of view. Her running action keeps Busy() true, so no touch interferes meanwhile.
    scheduleOnce([this](float) { View_Done(); }, 6.0f, "View_Done_Call");
}

void Cash_Counter::Tool_End() {
    Activity_Frame::Tool_End();
    Sprite* picked = Picked_Sprite;
    if (!picked) return;
    // Goods are children of the trolley while Tool_Sprite moves in layer coordinates, so the way
    // back has to be converted.
    Vec2 back = In_Layer(picked);
    // A good that missed the belt also takes its blinking copy off the belt; the copy comes back
    // with the next pick-up.
    if (picked == Trolly_Item[Current_Item]) {
        Sprite* ghost = Belt_Item[Current_Item];
        Stop_Ghost(ghost);
        ghost->setVisible(false);
    }
    Tool_Sprite->runAction(Sequence::create({MoveTo::create(0.2, back), Hide::create()}));
    // Shown just as the tool arrives after 0.2 s, so the two are not seen side by side.
    picked->runAction(Sequence::create({DelayTime::create(0.2), Show::create()}));
    play("Tool_Exit.mp3");
}

// ------------------------------------------------------------------ scanning

void Cash_Counter::Scanner_Action() {
    const int k = Current_Item;
    Trolly_Item[k]->setTag(2);
    Scanner->setTexture("CC_Scanner_2.png");
    Scanner->setPosition(845, 174);
    play("CC_scanning.mp3");

    // Grows scan by scan: goods of 3$ and 5$ make the display read 3$ and then 8$. After the last
    // scan it equals Price_Sum, the sum the notes were made for.
    Bill_Total += SHOP_ITEM_PRICE[k];
    Price_Popup->setScale(Item_Scale);
    // The previous scan faded the popup to nothing and moved it up by 70, so opacity and position
    // are both set afresh.
    Price_Popup->setOpacity(255);
    Price_Popup->setString(numbered("+%d$", SHOP_ITEM_PRICE[k]));
    Price_Popup->setPosition(565, 220);
    Price_Popup->setVisible(true);
    Price_Popup->runAction(Sequence::create(
        {Spawn::create({MoveBy::create(0.3, {0, 70}), FadeOut::create(0.3)}), Hide::create(), CallFunc::create([this] {
             Display->setString(numbered("%d$", Bill_Total));
             Jelly_effect(Display, 0, 1);
         })}));

    // 0.15 + 0.75 + 0.15 = 1.05 s of light, the same time the good waits below before it jumps, so
    // it leaves when the scan is over.
    Scanner_Light->runAction(Sequence::create({ScaleTo::create(0.15, 1), Blink::create(0.75, 5),
                                               ScaleTo::create(0.15, 0), Hide::create(), CallFunc::create([this] {
                                                   Scanner->setTexture("CC_Scanner_Thumb.png");
                                                   Scanner->setPosition(843, 143);
                                               })}));

    Sprite* entry = Belt_Item[k];
    const float x = float(uniform(150, 200));
    // All positions are in the bag's space. The good jumps above the bag, drops to order -1
    // between the bag's back (-2) and its front, shrinks and sinks in, and is hidden once inside.
    entry->runAction(Sequence::create({
        DelayTime::create(1.05),
        CallFunc::create([] { play("Tool_Exit.mp3"); }),
        EaseIn::create(JumpTo::create(0.5, {200, 316}, 120, 1), 2),
        CallFunc::create([entry] { entry->setLocalZOrder(-1); }),
        ScaleTo::create(0.15, 0.6f),
        MoveTo::create(0.15, {x, 100}),
        CallFunc::create([this] {
            play("Put_Sfx.mp3");
            Bag->runAction(Sequence::create({MoveBy::create(0.1, {0, -15}), MoveBy::create(0.1, {0, 15})}));
            Appriciation();
            Particle(this, {546, 214}, 0.1f, false, 2);
        }),
        Hide::create(),
    }));
    // The good is in the bag after 1.85 s, so the next step begins just after it has landed.
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 2.0f, "Tool_Entry_Exit");
}
