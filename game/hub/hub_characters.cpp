// The mother and the baby (seen from the side while they walk, and the front-view pair kept
// hidden), the cashier cat at the checkout, walking and facing while the street scrolls, and the
// hub's reward effect.

#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "game/core/effects.h"
#include "game/hub/level_screen.h"

using namespace tb;

namespace {

constexpr float kSideScale = 0.13f;
// A finger that moved less than this did not turn the walkers.
constexpr float kTurnDistance = 2;
// Seconds over which one animation gives way to the next, so starting and stopping a walk
// blends the limbs instead of snapping them to the new pose.
constexpr float kCharacterMix = 0.2f;

// The scale is the node's, not the skeleton data's: the walkers turn by the sign of their
// horizontal scale, and the mother's trolley hangs off her in her own (scaled) space.
SkeletonNode* character(Node* parent, const char* name, float scale, Vec2 at, int z) {
    SkeletonNode* node = SkeletonNode::create(name, 1);
    node->setDefaultMix(kCharacterMix);
    node->setScale(scale);
    node->setPosition(at);
    parent->addChild(node, z);
    return node;
}

void hideSlots(SkeletonNode* node, const char* pattern, int last) {
    char slot[64];
    for (int n = 1; n <= last; ++n) {
        std::snprintf(slot, sizeof slot, pattern, n);
        node->setSlotAlpha(slot, 0);
    }
}

} // namespace

void LevelScreen::Character_Create() {
    Side_Mom = character(Street_Layer, "Side_Mom", kSideScale, {650, 80}, 1);
    Side_Baby = character(Street_Layer, "Side_Baby", kSideScale, {650, 55}, 2);
    Side_Mom->setAnimation(0, "Idle", true);
    Side_Baby->setAnimation(0, "Idle", true);
    Side_Mom->setTimeScale(1.5f);
    Side_Baby->setTimeScale(1.6f);

    Front_Mom = character(Street_Layer, "Front_mom", 0.12f, {650, 80}, 2);
    Front_Baby = character(Street_Layer, "Front_Baby", 0.10f, {650, 55}, 2);
    for (SkeletonNode* front : {Front_Mom, Front_Baby}) {
        front->setAnimation(0, "Front_Walking", true);
        front->setVisible(false);
    }

    Sprite* checkout = Shop_Front[views::kCheckout];
    const Size& w = checkout->getContentSize();
    Cashier_Cat = character(checkout, "Kitty_dressup", 0.25f, {w.width / 2, w.height / 2 + 25}, -1);
    Cashier_Cat->setAnimation(0, "idle_Happy", true);
    Hide_All_Slot();
}

void LevelScreen::Hide_All_Slot() {
    // The cat wears only its first top and bottom; the front-view pair wear nothing extra.
    for (const char* prefix :
         {"Top_", "Bottom_", "Shoes_", "Goggals_", "Hat_", "Necklace_", "L_Dress_Hand_", "R_Dress_Hand_"}) {
        hideSlots(Cashier_Cat, (std::string(prefix) + "%d").c_str(), 10);
    }
    Cashier_Cat->setSlotAlpha("Top_1", 1);
    Cashier_Cat->setSlotAlpha("Bottom_1", 1);
    for (SkeletonNode* front : {Front_Mom, Front_Baby}) {
        for (const char* pattern :
             {"Bottom_%d", "Cap_%d", "Shoes_L_%d", "Shoes_R_%d", "Top_%d", "Necklace_%d", "Specs_%d"})
            hideSlots(front, pattern, 10);
        hideSlots(front, "Top_L_%d", 8);
        hideSlots(front, "Top_R_%d", 8);
    }
}

void LevelScreen::Lvl_Scroll_Action(Ref* sender, ScrollView::EventType type) {
    auto* scroll = static_cast<ScrollView*>(sender);
    Audio& audio = Audio::get();
    switch (type) {
    case ScrollView::EventType::ScrollingBegan:
        audio.stopEffect(Walk_Sound_Id);
        Last_Scroll_Pos = scroll->getTouchBeganPosition();
        break;
    case ScrollView::EventType::Scrolling: {
        Vec2 now = scroll->getTouchMovePosition();
        float d = Last_Scroll_Pos.x - now.x;
        float facing = d <= -kTurnDistance ? -kSideScale : d >= kTurnDistance ? kSideScale : 0;
        if (facing != 0) {
            Side_Mom->setScaleX(facing);
            Side_Baby->setScaleX(facing);
        }
        Last_Scroll_Pos = now;
        if (!Walking) {
            Side_Mom->setAnimation(0, "Walking_2", true);
            Side_Baby->setAnimation(0, "Walking", true);
            Walk_Sound_Id = audio.playEffect("Character_Walk.mp3", true);
            Walking = true;
        }
        break;
    }
    case ScrollView::EventType::ScrollingEnded:
        if (Walking) {
            Side_Mom->setAnimation(0, "Walking_2", false);
            Side_Mom->addAnimation(0, "Trolley_Idle", true);
            Side_Baby->setAnimation(0, "Walking", false);
            Side_Baby->addAnimation(0, "Idle", true);
            audio.stopEffect(Walk_Sound_Id);
            Walking = false;
        }
        break;
    }
}

void LevelScreen::Tool_Particle_Show(float x, float y) {
    Side_Mom->setAnimation(0, "Happy", false);
    Side_Mom->addAnimation(0, List_Icon_Menu->isVisible() ? "Trolley_Idle" : "Idle", true);
    Side_Baby->setAnimation(0, "Happy", false);
    Side_Baby->addAnimation(0, "Idle", true);
    Particle_Use(this, "LVL_CLICL_Par.plist", 0.5f, {x, y}, 5, 1);
    Appriciation();
    char meow[64];
    std::snprintf(meow, sizeof meow, "Cat_Expression_meow%d.mp3", Random::get().uniformInt(1, 4));
    Audio::get().playEffect(meow);
}
