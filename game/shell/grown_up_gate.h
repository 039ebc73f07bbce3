#pragma once
// The grown-up's gate in front of every way out of the game (the privacy page today): a card that
// asks for three numbers written as words ("SEVEN, TWO, NINE") to be tapped on a pad of nine
// keys, in order. A reader of six does it at once; a small child tapping at random does not: any
// tap that is not the next number closes the card quietly, so random taps never get through.
//
// The overlay panel owns the gate like its other popups (one at a time, the back key closes it,
// PopupOpen while it is up); this class is the card and its answer.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/event/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/label.h"

class Grown_Up_Gate : public tb::Layer {
public:
    static constexpr int kKeys = 9;
    static constexpr int kAnswerLength = 3;

    static Grown_Up_Gate* create();
    bool init();

    // Shows the card with a new question; `passed` runs once, when the last number is tapped.
    // `closed` runs whenever the card has gone, passed or not.
    void Open(std::function<void()> passed, std::function<void()> closed);
    // Takes the card away without an answer.
    void Close();
    bool Is_Open() const { return Open_; }

    // The question being asked, in the order the numbers must be tapped (1..9).
    const std::array<int, kAnswerLength>& Answer() const { return Answer_; }
    // The instruction as shown, e.g. "Tap SEVEN, TWO, NINE".
    std::string Question() const;

    tb::Sprite* Dim = nullptr;
    tb::Sprite* Card = nullptr;
    tb::Label* Instruction = nullptr;
    tb::Sprite* Close_Button = nullptr;
    std::array<tb::Sprite*, kKeys + 1> Key = {}; // 1..9

private:
    void Build_Keys();
    bool Touch_Began(tb::Vec2 world);
    void Answered(int number);
    void Finish(bool passed);

    bool Open_ = false;
    int Progress_ = 0;
    std::array<int, kAnswerLength> Answer_ = {};
    std::function<void()> Passed_, Closed_;
    std::shared_ptr<tb::TouchListener> Touches_;
};
