/*
 * Plays tutorial hints as action sequences on two sprites that wait transparent and far away
 * between hints. Each hint first parks its sprite, which stops the hint before it, then sets the
 * pose and starts a new sequence. The hand and the circle share no state, so one of each can run
 * together.
 */
#include "game/shell/hand_indication.h"

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "game/core/trip_state.h"

using namespace tb;

namespace {
const Vec2 kParked{10000, 10000};

// Wraps an instant opacity change as a sequence step. It holds a plain pointer, so it should run
// on the mark itself, as it does here.
std::shared_ptr<CallFunc> opacity(Sprite* mark, uint8_t value) {
    return CallFunc::create([mark, value] { mark->setOpacity(value); });
}
} // namespace

Hand_Indication* Hand_Indication::create() {
    auto* hand = Node::create<Hand_Indication>();
    hand->init();
    return hand;
}

bool Hand_Indication::init() {
    Hand_Sprite = Sprite::create("Hand_indication.png");
    Hand_Sprite->setPosition(kParked);
    Hand_Sprite->setScale(0, 0);
    Hand_Sprite->setOpacity(0);
    addChild(Hand_Sprite, 0);

    Round_1 = Sprite::create("Round_Indication.png");
    Round_1->setPosition(kParked);
    Round_1->setScale(Item_Scale, Item_Scale);
    Round_1->setOpacity(0);
    addChild(Round_1, 0);
    return true;
}

void Hand_Indication::park(Sprite* mark) {
    // Allows a hide call before init has made the sprites.
    if (!mark) return;
    mark->stopAllActions();
    mark->setOpacity(0);
    mark->setPosition(kParked);
}

void Hand_Indication::HideHand() { park(Hand_Sprite); }
void Hand_Indication::HideRound1() { park(Round_1); }

void Hand_Indication::OneWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale, unsigned repeat) {
    park(Hand_Sprite);
    Hand_Sprite->setPosition(from);
    Hand_Sprite->setRotation(float(rotation));
    Hand_Sprite->setScale(scale);
    // The zero-length move back comes after the fade, so the jump to the start is not seen.
    auto cycle = Sequence::create({opacity(Hand_Sprite, 255), MoveTo::create(2.0, to), FadeTo::create(0.5, 0),
                                   MoveTo::create(0, from), DelayTime::create(5.0)});
    // One second is added to the caller's delay: with 0.5 the first glide starts after 1.5 s.
    Hand_Sprite->runAction(
        Sequence::create({DelayTime::create(delay + 1.0), Place::create(from), Repeat::create(cycle, repeat),
                          opacity(Hand_Sprite, 0), MoveTo::create(0, kParked)}));
}

void Hand_Indication::TapEffect(Vec2 at, float delay, float scale, unsigned repeat, int rotation) {
    park(Hand_Sprite);
    Hand_Sprite->setRotation(float(rotation));
    Hand_Sprite->setScale(scale);
    // One pulse lasts 0.6 s and ends at the scale it began with, so repeats join without a jump:
    // 0.8, 0.7, 0.8.
    auto pulse = Sequence::create({ScaleTo::create(0.3, scale - 0.1f), ScaleTo::create(0.3, scale)});
    Hand_Sprite->runAction(Sequence::create(
        {DelayTime::create(delay), Place::create(at), opacity(Hand_Sprite, 255), Repeat::create(pulse, repeat)}));
}

void Hand_Indication::Round1Indi1(Vec2 at, float delay, float scale, unsigned repeat) {
    park(Round_1);
    // The circle can be placed at once because it stays transparent until the delay is over. With
    // repeat 3 it then shows for about 0.1 + 3 * 0.8 = 2.5 s.
    Round_1->setPosition(at);
    Round_1->setScale(scale);
    auto pulse = Sequence::create({ScaleTo::create(0.4, scale - 0.1f), ScaleTo::create(0.4, scale)});
    Round_1->runAction(
        Sequence::create({DelayTime::create(delay), FadeTo::create(0.1, 255), Repeat::create(pulse, repeat),
                          opacity(Round_1, 0), MoveTo::create(0, kParked)}));
}
