/*
 * Counts the fixed steps of 1/60 s on which scheduled callbacks fire, and checks how keys, pauses
 * and changes made inside a callback affect them. The nodes sit in the running scene and the
 * director drives them, so the expected values are whole frames.
 */
#include <vector>

#include "engine/scene/node.h"
#include "tests/engine/core/director_fixture.h"

namespace tb::test {
namespace {

using ScheduleTest = DirectorFixture;

TEST_F(ScheduleTest, OneShotAndRepeatingSchedulesFireOnTheirFrames) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<uint64_t> once, repeating;
    node->scheduleOnce([&](float) { once.push_back(Director::get().frameCount()); }, 2.0f, "once");
    node->schedule([&](float) { repeating.push_back(Director::get().frameCount()); }, "rep", 0.5f, 2, 1.0f);
    step(200);
    // Two seconds are 120 steps, counted from the reset in the fixture.
    EXPECT_EQ(once, std::vector<uint64_t>{120});
    // First after the delay, then every interval, repeat + 1 times in all.
    EXPECT_EQ(repeating, (std::vector<uint64_t>{60, 90, 120}));
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(ScheduleTest, CancelByKeyAndPauseWithTheNode) {
    Node* node = Node::create();
    scene->addChild(node);
    int a = 0, b = 0;
    // An interval of 0 fires on every step.
    node->schedule([&](float) { ++a; }, "a", 0);
    node->schedule([&](float) { ++b; }, "b", 0);
    step(10);
    node->unschedule("a");
    // Pausing stops "b" without cancelling it, while "a" stays cancelled after the resume.
    node->pause();
    step(10);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 10);
    node->resume();
    step(5);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 15);
}

TEST_F(ScheduleTest, UpdateRunsEveryFrameAndWorkAddedDuringAStepStartsNextFrame) {
    struct Counter : Node {
        int frames = 0;
        void update(float) override { ++frames; }
    };
    auto* counter = Node::create<Counter>();
    counter->scheduleUpdate();
    scene->addChild(counter);
    int late = 0;
    Node* other = Node::create();
    scene->addChild(other);
    // 0.1 s falls due in step six. The schedule added there must wait for step seven, even though
    // its node may come later in the same pass.
    counter->scheduleOnce([&](float) { other->schedule([&](float) { ++late; }, "late", 0); }, 0.1f, "add");
    step(6);
    EXPECT_EQ(late, 0);
    step(1);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(counter->frames, 7);
}

TEST_F(ScheduleTest, ACallbackMayCancelItsOwnSchedule) {
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule(
        [&](float) {
            // The schedule is cancelled while it is running, and the third call is the last of ten
            // steps.
            if (++calls == 3) node->unschedule("self");
        },
        "self", 0);
    step(10);
    EXPECT_EQ(calls, 3);
}

} // namespace
} // namespace tb::test
