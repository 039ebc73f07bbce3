#include "game/activities/dressup/dressup_view.h"

#include <cstdio>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/core/effects.h"
#include "game/core/scene_helpers.h"
#include "game/core/trip_state.h"
#include "game/physics/pixel_collision.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"

using namespace tb;

Setting_Panel* Dressup_STN = nullptr;
Hand_Indication* Dressup_Hand = nullptr;

PixelCollision* Pixel_Detect = nullptr;

namespace {
// What the wardrobe knows about one category.
struct Dress_Kind {
    const char* Thumb;  // "%d" = item
    const char* Prefix; // skeleton slot prefix
    const char* Flying; // the picture that flies onto the baby; none where the curtain closes
    float Flying_Scale;
    const char* Particle_File;
};

const Dress_Kind kKinds[Dressup_View::kCategories + 1] = {
    {},
    {"DV_Bottom_Thumb_%d.png", "Bottom_", nullptr, 0, "Top_Bottom.plist"},
    {"DV_Cap_Thumb_%d.png", "Cap_", "DV_Cap_Move_2_%d.png", 0.15f, "Cap_Particle.plist"},
    {"DV_Goggles_Thumb_%d.png", "Specs_", "DV_Goggles_Thumb_%d.png", 1, "Goggles_L.plist"},
    {"DV_Nacklash_Thumb_%d.png", "Necklace_", "DV_Nacklash_Move_4_%d.png", 1, "Nacklash_Particle.plist"},
    {"DV_Shoes_Thumb_%d.png", "Shoes_L_", "DV_Shoes_Move_5_%d.png", 1, "Shoes_Particle.plist"},
    {"DV_Top_Thumb_%d.png", "Top_", nullptr, 0, "Top_Bottom.plist"},
};

const char* const kCurtainFrames = "DV_Curtain_Anim_";
constexpr int kCurtainOpenFrame = 11;
constexpr float kCurtainFrameTime = 0.05f;
// The curtain stays closed this long; the garment goes on just before it opens.
constexpr float kCurtainClosed = 2.0f;
constexpr float kFlight = 0.5f;
constexpr float kPraiseCoolDown = 2.0f;
constexpr float kDoneButtonScale = 0.75f;

std::string meow() { return numbered("Cat_Expression_meow%d.mp3", Random::get().uniformInt(1, 4)); }
bool curtained(int category) { return category == Dressup_View::Bottom || category == Dressup_View::Top; }

Frame_Setup dressupSetup() {
    Frame_Setup setup;
    setup.Panel_Global = &Dressup_STN;
    setup.Hand_Global = &Dressup_Hand;
    // The corner buttons run down the right edge, above the done button.
    setup.Direction = 4;
    return setup;
}
} // namespace

// clang-format off
const Vec2 Dressup_View::Wear_Point[8] = {
    {}, {949, 232}, {942, 554}, {914, 459}, {949, 400}, {906, 226}, {948, 328}, {981, 227},
};

const Vec2 Dressup_View::Thumb_Position[kCategories + 1][kItems + 1] = {
    {},
    // Bottom 1..10
    {{}, {78, 193}, {119, 190}, {153, 186}, {191, 191}, {232, 185},
         {279, 185}, {313, 186}, {361, 187}, {397, 187}, {439, 186}},
    // Cap 1..10
    {{}, {516, 526}, {528, 418}, {531, 324}, {518, 236}, {525, 142},
         {599, 541}, {604, 463}, {601, 354}, {596, 264}, {602, 165}},
    // Goggles 1..10
    {{}, {83, 499}, {171, 497}, {256, 498}, {342, 498}, {79, 436},
         {425, 498}, {166, 434}, {254, 434}, {334, 431}, {419, 432}},
    // Necklace 1..10
    {{}, {685, 114}, {777, 112}, {867, 113}, {954, 113}, {1044, 115},
         {674, 43}, {773, 41}, {867, 45}, {965, 45}, {1063, 48}},
    // Shoes 1..10
    {{}, {108, 100}, {189, 101}, {266, 102}, {343, 97}, {422, 95},
         {85, 60}, {173, 65}, {259, 61}, {341, 64}, {428, 59}},
    // Top 1..10
    {{}, {79, 315}, {114, 315}, {156, 313}, {191, 315}, {237, 314},
         {273, 314}, {301, 316}, {342, 313}, {371, 316}, {418, 316}},
};
// clang-format on

const Dressup_View::Category Dressup_View::Shelf_Order[kCategories] = {Cap, Goggles, Shoes, Top, Bottom, Necklace};

Dressup_View::Dressup_View() : Activity_Frame(dressupSetup()) {}

std::string Dressup_View::Slot_Prefix(int category) {
    return category >= 1 && category <= kCategories ? kKinds[category].Prefix : "";
}

Sprite* Dressup_View::Thumb_Of(int category, int item) const {
    if (item < 1 || item > kItems) return nullptr;
    switch (category) {
    case Bottom: return Bottom_Thumb[item];
    case Cap: return Cap_Thumb[item];
    case Goggles: return Goggles_Thumb[item];
    case Necklace: return Necklace_Thumb[item];
    case Shoes: return Shoes_Thumb[item];
    case Top: return Top_Thumb[item];
    default: return nullptr;
    }
}

// ------------------------------------------------------------------ build

bool Dressup_View::Build_Content() {
    Pixel_Detect = PixelCollision::getInstance();
    Build_Room();
    Build_End_Look(2, 1, "CC_Dress_Bag.png");
    // The hub's tap is still under the finger while the room comes in.
    Touch_Duration(1.0f);
    return true;
}

void Dressup_View::Build_Room() {
    Bg_Sprite = createSprite(this, "DV_BG.png", {568, 320}, 1, 1, 0);

    // One step below the panel's level button, so it continues the row down the right edge.
    const float doneScale = Item_Scale + 0.15f;
    const Vec2 levelButton = Panel()->Level_Button->getPosition();
    Done_Button = createSprite(this, "BT_Done.png", {levelButton.x, levelButton.y + Panel()->Button_Row_Step.y},
                               doneScale, doneScale, 2);
    Done_Button->setVisible(false);
    Done_Button->setTag(-1);
    Scale_In_out(Done_Button, 0, -1);

    Window_Up = createSprite(this, "DV_Window_Up.png", {924, 368}, 1, 1, 0);
    Build_Baby();
    Curtain = createSprite(this, "DV_Curtain_Anim_11.png", {935, 282}, 1, 1, 0);
    Cupboard = createSprite(this, "DV_Cupboard.png", {261, 467}, 1, 1, 0);
    Table_1 = createSprite(this, "DV_Table_1.png", {876, 35}, 1, 1, 0);
    Table_2 = createSprite(this, "DV_Table_2.png", {262, 174}, Item_Scale, 0.55f, 0);
    Cap_Stand = createSprite(this, "DV_Cap_Stand.png", {564, 276}, Item_Scale, Item_Scale, 0);
    Build_Thumbs();
}

void Dressup_View::Build_Baby() {
    Baby_Skeleton = SkeletonNode::create("Front_Baby", 1);
    Baby_Skeleton->setPosition(948, 198);
    Baby_Skeleton->setScale(0.22f);
    Baby_Skeleton->setAnimation(0, "Idle", true);
    Baby_Skeleton->runAction(JumpBy::create(1, {0, 0}, 30, 2));
    addChild(Baby_Skeleton, 0);
    Hide_All_Slot();
}

void Dressup_View::Build_Thumbs() {
    for (int n = 1; n <= kItems; ++n)
        for (Category k : Shelf_Order) {
            Sprite* thumb = createSprite(this, numbered(kKinds[k].Thumb, n), {}, Item_Scale, Item_Scale, 0);
            switch (k) {
            case Bottom: Bottom_Thumb[n] = thumb; break;
            case Cap: Cap_Thumb[n] = thumb; break;
            case Goggles: Goggles_Thumb[n] = thumb; break;
            case Necklace: Necklace_Thumb[n] = thumb; break;
            case Shoes: Shoes_Thumb[n] = thumb; break;
            case Top: Top_Thumb[n] = thumb; break;
            }
        }
    All_Tool_Position();
}

void Dressup_View::All_Tool_Position() {
    for (int k = 1; k <= kCategories; ++k)
        for (int n = 1; n <= kItems; ++n) Thumb_Of(k, n)->setPosition(Thumb_Position[k][n]);
}

bool Dressup_View::Wear(const std::string& prefix, int category, int item, float alpha) {
    const std::string number = std::to_string(item);
    bool found = Baby_Skeleton->setSlotAlpha(prefix + number, alpha);
    if (category == Shoes) found &= Baby_Skeleton->setSlotAlpha("Shoes_R_" + number, alpha);
    if (category == Top && Has_Sleeves(item)) {
        found &= Baby_Skeleton->setSlotAlpha("Top_L_" + number, alpha);
        found &= Baby_Skeleton->setSlotAlpha("Top_R_" + number, alpha);
    }
    return found;
}

void Dressup_View::Hide_All_Slot() {
    std::string firstMissing;
    int missing = 0;
    for (int k = 1; k <= kCategories; ++k)
        for (int n = 1; n <= kItems; ++n)
            if (!Wear(kKinds[k].Prefix, k, n, 0) && missing++ == 0) firstMissing = kKinds[k].Prefix + std::to_string(n);
    // A skeleton that failed to load was reported by name already.
    if (missing > 0 && !Baby_Skeleton->isEmpty())
        logWarning("Dressup_View: Front_Baby.json lacks the slots of " + std::to_string(missing) +
                   " garments (first: " + firstMissing + "); they cannot be shown");
}

// ------------------------------------------------------------------ entry

void Dressup_View::Enter_Effect() {
    play(meow());
    play("baby_voice-09.mp3");
    // Just below and left of the first bottom, pointing up at it.
    Hand()->TapEffect(Bottom_Thumb[1]->getPosition() - Vec2{40, 60}, 0, 0.45f, -1, 45);
}

// ------------------------------------------------------------------ touches

void Dressup_View::Touch_Began_Action() {
    // The curtain moving or a garment on its way: the room is not ready for the next one.
    if (busy(Curtain) || busy(Bg_Sprite)) return;

    if (Done_Button->isVisible() && Done_Button->getTag() == -1 &&
        Done_Button->getBoundingBox().containsPoint(Touch_Point)) {
        Done_Button_Action();
        return;
    }
    // Higher numbers lie over lower ones where thumbs overlap, so they are asked first.
    for (int n = kItems; n >= 1; --n)
        for (Category k : Shelf_Order) {
            Sprite* thumb = Thumb_Of(k, n);
            if (!Thumb_Hit(k, thumb)) continue;
            Common_Apply_Method(k, n, kKinds[k].Prefix, thumb);
            return;
        }
}

bool Dressup_View::Thumb_Hit(int category, Sprite* thumb) const {
    if (busy(thumb) || !thumb->getBoundingBox().containsPoint(Touch_Point)) return false;
    // Tops and bottoms hang close together on the rail: only the garment itself counts, not
    // the air around it. Nothing outside the box can be lit, so the box is asked first.
    if (curtained(category)) return Pixel_Detect->collidesWithPoint(thumb, Touch_Point);
    return true;
}

void Dressup_View::Done_Button_Action() {
    Touch_Disable();
    Tap_Sound();
    Done_Button->stopAllActions();
    Done_Button->setScale(kDoneButtonScale);
    Done_Button->runAction(
        Sequence::create({ScaleTo::create(0.1, Item_Scale), ScaleTo::create(0.1, kDoneButtonScale)}));
    // Used once.
    Done_Button->setTag(1);
    scheduleOnce([this](float) { View_Done(); }, 2.0f, "View_Done_Delay");
}

// ------------------------------------------------------------------ dressing

void Dressup_View::Common_Apply_Method(int category, int item, const std::string& prefix, Sprite* thumb) {
    if (curtained(category)) Close_Curtaion_Action();
    Hand()->HideHand();
    play("Button_Press.mp3");
    Jelly_effect(thumb, 0, 1);

    float wait = kCurtainClosed;
    if (kKinds[category].Flying) {
        Fly_To_Baby(category, item, thumb, Wear_Point[category]);
        if (category == Shoes) Fly_To_Baby(category, item, thumb, Wear_Point[7]);
        wait = kFlight;
    }
    // Bg_Sprite carries the pending garment: while it runs, touches wait.
    Bg_Sprite->runAction(Sequence::create({DelayTime::create(wait), CallFunc::create([this, category, item, prefix] {
                                               Apply_Garment(category, item, prefix);
                                           }),
                                           DelayTime::create(0.1)}));
}

void Dressup_View::Fly_To_Baby(int category, int item, const Sprite* thumb, Vec2 to) {
    const Dress_Kind& kind = kKinds[category];
    Sprite* flying =
        createSprite(this, numbered(kind.Flying, item), thumb->getPosition(), kind.Flying_Scale, kind.Flying_Scale, 2);
    flying->setRotation(thumb->getRotation());
    flying->runAction(Sequence::create(
        {Spawn::create({MoveTo::create(kFlight, to), RotateTo::create(kFlight, 0)}), RemoveSelf::create()}));
}

void Dressup_View::Apply_Garment(int category, int item, const std::string& prefix) {
    Dress_Category = category;
    Chosen_Item[category] = item;
    Hide_Tool_Slot(prefix);
    // Tops and bottoms are praised when the curtain opens.
    if (!curtained(category)) Tool_Done_Particle();
    Done_Enable();
}

void Dressup_View::Hide_Tool_Slot(const std::string& prefix) {
    const int k = Dress_Category;
    if (k < 1 || k > kCategories) return;
    for (int i = 1; i <= kItems; ++i) Wear(prefix, k, i, 0);
    Wear(prefix, k, Chosen_Item[k], 1);
}

void Dressup_View::Close_Curtaion_Action() {
    play("Curtain_Close.mp3");
    Reverse_Frame_Animation(Curtain, 0, 1, kCurtainOpenFrame, kCurtainFrames, 1, kCurtainFrameTime);
    // Scheduled on the curtain, not on this layer: a step walks a node's actions before its
    // children's, and the garment's apply step (an action on Bg_Sprite, which comes before the
    // curtain) must run first when both fall due in the same step, or the praise at the opening
    // would be for the category worn before.
    Curtain->scheduleOnce([this](float) { Open_Curtaion_Action(); }, kCurtainClosed, "Open_Curtaion_Action");
}

void Dressup_View::Open_Curtaion_Action() {
    play("Curtain_Close.mp3");
    Frame_Animation_WO_SOUND(Curtain, 0, 1, kCurtainOpenFrame, kCurtainFrames, 1, kCurtainFrameTime);
    Tool_Done_Particle();
}

void Dressup_View::Tool_Done_Particle() {
    const int k = Dress_Category;
    if (k >= 1 && k <= kCategories) {
        const char* file = kKinds[k].Particle_File;
        Particle_Use(this, file, 0.2f, Wear_Point[k], 1, 1);
        // The second sparkle of a pair is silent: one sound per change.
        if (k == Goggles) Particle_Use(this, file, 0.2f, Second_Goggles_Point, 1, 3);
        if (k == Shoes) Particle_Use(this, file, 0.2f, Wear_Point[7], 1, 3);
    }
    if (!busy(Cap_Stand)) {
        Appriciation();
        Cap_Stand->runAction(DelayTime::create(kPraiseCoolDown));
    }
    const bool happy = Random::get().uniformInt(1, 50) % 2 == 1;
    Baby_Skeleton->setAnimation(0, happy ? "Happy" : "Funny", false);
    Baby_Skeleton->addAnimation(0, "Idle", true);
    Audio::get().stopEffect(Meow_Id);
    Meow_Id = Audio::get().playEffect(meow());
}

void Dressup_View::Done_Enable() {
    if (!Done_Button->isVisible()) Done_Button->setVisible(true);
}
