#pragma once
// The candy machine pushed over a plain scene standing in for the hub, on a screen of a given
// size. Taps go to the colour buttons at their place on screen; balls can be dropped by tap or
// set straight into a glass.

#include <string>
#include <vector>

#include <box2d/b2_body.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "game/activities/candy/candy_collect_view.h"
#include "game/core/views.h"
#include "tests/support/game_harness.h"

// The glass of `view` whose front is within [from, to), or 0.
inline int glassBetween(const Candy_Collect_View* view, float from, float to) {
    for (int i = 1; i <= Candy_Collect_View::kGlasses; ++i) {
        const float x = view->Glass_Up[i]->getPositionX();
        if (x >= from && x < to) return i;
    }
    return 0;
}

// Fronts between these x catch a ball dropped at that moment: it falls for about 0.35 s while
// the glass moves on by about 17 points.
constexpr float kLandFrom = 495, kLandTo = 575;

// Plays as a child would, by taps only: whenever a glass is coming under the chute, its colour,
// at most five taps a second, until the counter is out or `seconds` have passed. The taps made.
inline int playByTaps(tb::test::Harness& harness, const Candy_Collect_View* view, double seconds = 180) {
    int taps = 0, lastTap = -100;
    for (int frame = 0; frame < int(seconds * 60) && view->Remaining_Candy > 0; ++frame) {
        const int glass = glassBetween(view, kLandFrom, kLandTo);
        if (glass && frame - lastTap >= 12) {
            const tb::Node* button = view->Candy_Button[view->Glass_Colour[glass]];
            harness.tap(view->convertToWorldSpace(button->getPosition()));
            lastTap = frame;
            ++taps;
        }
        harness.step();
    }
    return taps;
}

struct Screen {
    int width, height;
};

class CandyFixture {
public:
    CandyFixture(Screen screen, uint64_t seed) : harness(seed, screen.width, screen.height) {
        view = harness.pushActivity<Candy_Collect_View>(views::kCandy);
        hub = harness.standIn();
        // The first frame shows the pushed scene.
        harness.step();
    }

    size_t played(const std::string& name) const { return harness.played(name); }
    std::vector<std::string> analytics(const std::string& op) const { return harness.analytics(op); }
    bool inputOn() const { return tb::EventDispatcher::get().isEnabled(); }

    // Where a point of the candy layer is on screen.
    tb::Vec2 onScreen(tb::Vec2 local) const { return view->convertToWorldSpace(local); }
    void tapButton(int colour) { harness.tap(onScreen(view->Candy_Button[colour]->getPosition())); }

    // Ball n, or nullptr once it is gone.
    tb::Sprite* ball(int n) const { return static_cast<tb::Sprite*>(view->Glass_Layer->getChildByTag(n)); }
    bool judged(int n) const { return ball(n)->getColor() == Candy_Collect_View::kJudged; }

    int glassBetween(float from, float to) const { return ::glassBetween(view, from, to); }
    // Steps until some glass stands where a ball from the chute falls into it; returns it.
    int waitForGlassUnderChute() {
        for (int frame = 0; frame < 60 * 20; ++frame) {
            if (int i = glassBetween(kLandFrom, kLandFrom + 1)) return i;
            harness.step();
        }
        ADD_FAILURE() << "no glass came under the chute";
        return 0;
    }
    // A glass of another colour than glass `i`.
    int otherColourGlass(int i) const {
        for (int j = 1; j <= Candy_Collect_View::kGlasses; ++j)
            if (view->Glass_Colour[j] != view->Glass_Colour[i]) return j;
        return 0;
    }
    int otherColour(int colour) const { return colour % Candy_Collect_View::kColours + 1; }

    // Makes a ball of `colour` without a tap and puts it straight into glass `i`.
    int dropInto(int i, int colour) {
        view->Generate_Ball(colour);
        const int n = view->Ball_Count;
        setIntoGlass(n, i);
        return n;
    }
    void setIntoGlass(int n, int i) {
        b2Body* body = view->Body_Of(ball(n));
        const tb::Vec2 at = view->Glass_Hide[i]->getPosition();
        body->SetTransform({at.x / 32, (at.y - 40) / 32}, 0);
        body->SetLinearVelocity({0, 0});
    }

    tb::test::GameHarness harness;
    tb::Scene* hub = nullptr;
    Candy_Collect_View* view = nullptr;
};

class CandyScenario : public CandyFixture, public ::testing::Test {
protected:
    CandyScenario() : CandyFixture({1136, 640}, 3) {}
};
