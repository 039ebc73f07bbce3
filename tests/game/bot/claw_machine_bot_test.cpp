// The autoplay bot in the claw machine, whatever the pile looks like: it takes five toys and
// taps done, and when no toy can be had it says what it waits for and leaves by the exit button
// and yes, as a patient child would, instead of going silent.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "game/bot/autoplay_bot.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "tests/game/activities/toy_machine/toy_fixture.h"

namespace {

class ClawBot : public ToyScenario {
protected:
    ClawBot() { harness.advance(kArrived); }
    ~ClawBot() override { Autoplay_Bot::get().stop(); }

    bool playUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += tb::Director::kFixedStep) harness.step();
        return done();
    }
    size_t botRecords(const std::string& what, const std::string& value) const {
        size_t n = 0;
        for (const auto& record : harness.trace("bot")) n += record.value(what, "") == value;
        return n;
    }
};

TEST_F(ClawBot, AToyLyingAgainstTheClawAtRestIsTakenAndTheBotFinishes) {
    // Piled so high that it touches the claw at rest: the bot used to pass it over, then every
    // other toy, and then plan nothing for good.
    const tb::Rect grip = view->Grip_Area();
    tb::Sprite* toy = view->Toy_Sprite[6];
    toy->setPosition(grip.midX() - 5, grip.midY() - 10);
    if (tb::PhysicsBody* body = tb::PhysicsBody::of(*toy)) body->setDynamic(false);
    Autoplay_Bot::get().start();
    ASSERT_TRUE(playUntil([this] { return view->Tool_Step == 1; }, 240)) << "the done button was never tapped";
    EXPECT_GE(view->Toy_CNT, Toy_Collect_View::kToysForDone);
    EXPECT_EQ(botRecords("what", "grab toy 6"), 1u) << "the toy against the claw was not the first taken";
    EXPECT_EQ(botRecords("do", "give up"), 0u);
}

TEST_F(ClawBot, WithNoToyInReachTheBotSaysSoAndLeavesByTheExitButton) {
    clearPit();
    Autoplay_Bot::get().start();
    harness.advance(Autoplay_Bot::kQuietReport + 1);
    bool said = false;
    for (const auto& record : harness.trace("bot"))
        said = said || (record.value("do", "") == "wait" && record.value("for", "") == "a toy the claw can reach");
    EXPECT_TRUE(said) << "no wait record saying what the bot waits for";
    ASSERT_TRUE(playUntil([this] { return harness.scene() == hub; }, Autoplay_Bot::kPatience + 10))
        << "the bot did not leave the claw machine";
    EXPECT_EQ(botRecords("what", "exit yes"), 1u);
    EXPECT_FALSE(Done_View[views::kToyMachine]);
}

} // namespace
