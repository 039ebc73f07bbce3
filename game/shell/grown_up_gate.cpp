/*
 * Shows a three-number question on a dimmed card and judges each touch until the question is
 * answered or missed. Open draws the numbers and stores the two callbacks, Touch_Began finds the
 * key under a touch, Answered compares it with the number at Progress_, and Finish takes the card
 * down whichever way the round ended. Open_ brackets the round: while it is false, touches are
 * passed on and Finish returns at once, so a second ending has no effect.
 */
#include "game/shell/grown_up_gate.h"

#include <algorithm>
#include <utility>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/event/event_dispatcher.h"
#include "game/core/scene_helpers.h"
#include "game/core/trip_state.h"

using namespace tb;

namespace {
// Slot 0 is a filler so that a number is its own index: kWords[7] is "SEVEN".
const char* const kWords[Grown_Up_Gate::kKeys + 1] = {"",     "ONE", "TWO",   "THREE", "FOUR",
                                                      "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
const char* const kFont = "Cartoon Fun.ttf";
// Card coordinates of the pad: three columns and three rows under the instruction.
constexpr float kKeyColumn[3] = {330, 550, 770};
// The card's y axis points up, so the first row (360) holds 1 to 3 and the last (110) holds 7 to
// 9.
constexpr float kKeyRow[3] = {360, 235, 110};
const Vec2 kInstructionAt{550, 490};
const Vec2 kCloseAt{1050, 650};

} // namespace

Grown_Up_Gate* Grown_Up_Gate::create() {
    auto* gate = Node::create<Grown_Up_Gate>();
    gate->init();
    return gate;
}

bool Grown_Up_Gate::init() {
    Dim = Sprite::create("Black_Screen.png");
    Dim->setPosition(568, 320);
    Dim->setScale(2.0f);
    Dim->setOpacity(0);
    addChild(Dim);

    Card = Sprite::create("GG_Gate_Card.png");
    Card->setPosition(568, 320);
    Card->setScale(0);
    addChild(Card);

    Instruction = Label::createWithTTF("", kFont, 64);
    Instruction->setTextColor({60, 40, 30, 255});
    Instruction->setPosition(kInstructionAt);
    Card->addChild(Instruction);

    Close_Button = Sprite::create("BT_CLOSE.png");
    Close_Button->setPosition(kCloseAt);
    Card->addChild(Close_Button);
    Build_Keys();

    Touches_ = TouchListener::create();
    Touches_->setSwallowTouches(true);
    Touches_->onTouchBegan = [this](Touch* touch, Event*) { return Touch_Began(touch->getLocation()); };
    EventDispatcher::get().addListener(Touches_, this);
    return true;
}

void Grown_Up_Gate::Build_Keys() {
    for (int number = 1; number <= kKeys; ++number) {
        Sprite* key = Sprite::create("GG_Key.png");
        // Keys count from 1 and the grid from 0: for 6, 5 % 3 = 2 and 5 / 3 = 1, which gives x
        // 770, y 235.
        key->setPosition(kKeyColumn[(number - 1) % 3], kKeyRow[(number - 1) / 3]);
        Card->addChild(key);
        Label* digit = Label::createWithTTF(std::to_string(number), kFont, 70);
        const Size& size = key->getContentSize();
        digit->setPosition(size.width / 2, size.height / 2);
        key->addChild(digit);
        Key[size_t(number)] = key;
    }
}

std::string Grown_Up_Gate::Question() const {
    std::string text = "Tap";
    // A space goes before the first word and a comma before the others: {4, 1, 8} reads "Tap FOUR,
    // ONE, EIGHT".
    for (int i = 0; i < kAnswerLength; ++i) text += std::string(i ? ", " : " ") + kWords[Answer_[size_t(i)]];
    return text;
}

void Grown_Up_Gate::Open(std::function<void()> passed, std::function<void()> closed) {
    Passed_ = std::move(passed);
    Closed_ = std::move(closed);
    // Three different numbers, new each time the card opens.
    for (int i = 0; i < kAnswerLength; ++i) {
        int number = 0;
        // Only the first i slots are searched, so numbers left from the last question do not
        // count. For i = 0 the range is empty and the first draw stands.
        do number = Random::get().uniformInt(1, kKeys);
        while (std::find(Answer_.begin(), Answer_.begin() + i, number) != Answer_.begin() + i);
        Answer_[size_t(i)] = number;
    }
    Progress_ = 0;
    Instruction->setString(Question());
    Open_ = true;
    Audio::get().playEffect("PanelIn.mp3");
    Card->stopAllActions();
    Dim->stopAllActions();
    Card->runAction(EaseBackOut::create(ScaleTo::create(0.5, Item_Scale)));
    Dim->runAction(FadeTo::create(0.2, 200));
}

void Grown_Up_Gate::Close() { Finish(false); }

bool Grown_Up_Gate::Touch_Began(Vec2 world) {
    // While the card is up every touch is its own, and one that is not the next number ends it.
    if (!Open_) return false;
    // The touch is claimed but not judged while the card is still growing, so an early tap does
    // not end the question.
    if (Card->getNumberOfRunningActions() > 0) return true;
    const Vec2 onCard = Card->convertToNodeSpace(world);
    for (int number = 1; number <= kKeys; ++number)
        if (inside(Key[size_t(number)], onCard)) {
            Answered(number);
            return true;
        }
    // Blank card, the dimmed surround and the close button all end up here; the button has no
    // handler of its own.
    Finish(false);
    return true;
}

void Grown_Up_Gate::Answered(int number) {
    if (number != Answer_[size_t(Progress_)]) {
        Finish(false);
        return;
    }
    Audio::get().playEffect("Button_Press.mp3");
    Key[size_t(number)]->runAction(Sequence::create({ScaleTo::create(0.1, 0.9f), ScaleTo::create(0.1, 1.0f)}));
    // The third right number takes Progress_ from 2 to 3. Finish clears Open_ in the same call, so
    // no later touch reads Answer_[3].
    if (++Progress_ == kAnswerLength) Finish(true);
}

void Grown_Up_Gate::Finish(bool passed) {
    if (!Open_) return;
    // Cleared before the callbacks run, so a Close made from inside one of them returns at once.
    Open_ = false;
    Card->stopAllActions();
    Dim->stopAllActions();
    Audio::get().playEffect("PanelOut.mp3");
    Dim->runAction(FadeTo::create(0.3, 0));
    // Like the other popups, the card counts as open until it has shrunk away.
    auto onClosed = std::exchange(Closed_, nullptr);
    Card->runAction(Sequence::create({EaseBackIn::create(ScaleTo::create(0.3, 0)), CallFunc::create([onClosed] {
                                          if (onClosed) onClosed();
                                      })}));
    // Emptied on a miss too, so a stale callback cannot outlive its question. It runs right away,
    // about 0.3 s before the closed callback.
    auto onPassed = std::exchange(Passed_, nullptr);
    if (passed && onPassed) onPassed();
}
