// Action chains end on the frame their durations say, and the repeats the game relies on keep
// their promises.
#include <cmath>
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/node.h"
#include "tests/engine/core/director_fixture.h"

namespace tb::test {
namespace {

// One step is a sixtieth of a second, so a duration in seconds times 60 gives the frame to expect:
// 0.25 s is 15 frames.
class ActionTiming : public DirectorFixture {
protected:
    // Runs `action` on a fresh child and returns the frame on which its completion callback ran.
    int frameOfCompletion(FiniteTimeActionPtr action, int maxFrames = 2000) {
        Node* node = Node::create();
        scene->addChild(node);
        int doneAt = -1;
        // The callback is chained behind the action, so it runs in the step that completes it. The
        // result is the director's running frame count, not a count from the start, or -1 if
        // maxFrames steps pass without completion.
        node->runAction(
            Sequence::create({action, CallFunc::create([&] { doneAt = int(Director::get().frameCount()); })}));
        for (int i = 0; i < maxFrames && doneAt < 0; ++i) step();
        return doneAt;
    }
};

TEST_F(ActionTiming, ChainsEndOnTheFrameTheirDurationsSay) {
    struct Case {
        const char* what;
        std::function<FiniteTimeActionPtr()> make;
        int frame;
    };
    // Each case holds a factory, so its action is built only when its turn comes. Instant and
    // zero-length actions expect 1, not 0: runAction itself completes nothing, the next step does.
    std::vector<Case> cases = {
        {"1 s delay", [] { return DelayTime::create(1.0); }, 60},
        {"0.1 s x 6 scale steps",
         [] {
             std::vector<FiniteTimeActionPtr> steps;
             // Six steps of 6 frames make 36. As 0.1 has no exact binary form, this also checks
             // that rounding does not cost an extra frame along the chain.
             for (int i = 0; i < 6; ++i) steps.push_back(ScaleTo::create(0.1, 1.0f + i));
             return Sequence::create(steps);
         },
         36},
        {"instant only", [] { return CallFunc::create([] {}); }, 1},
        {"zero delay", [] { return DelayTime::create(0); }, 1},
        {"spawn lasts as the longest",
         [] {
             // The 0.5 s member ends early, and the callback still waits for the 2 s one: 120
             // frames.
             return Spawn::create({DelayTime::create(0.5), MoveBy::create(2.0, {10, 0})});
         },
         120},
        {"repeat 3 x 0.25 s", [] { return Repeat::create(DelayTime::create(0.25), 3); }, 45},
        {"eased move",
         [] {
             return EaseBackOut::create(MoveTo::create(0.5, {5, 5}));
         },
         30},
        {"nested sequences",
         [] {
             // 12 + 18 + 30 frames: nesting a sequence adds no frame of its own.
             return Sequence::create(
                 {DelayTime::create(0.2), Sequence::create({DelayTime::create(0.3), DelayTime::create(0.5)})});
         },
         60},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The frame count runs on from case to case, so the start is taken off to get this
        // action's own length.
        int start = int(Director::get().frameCount());
        EXPECT_EQ(frameOfCompletion(c.make()) - start, c.frame);
    }
}

TEST_F(ActionTiming, MoveReachesItsTargetExactlyAndCallbacksFireInOrder) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<std::string> log;
    node->runAction(
        Sequence::create({MoveTo::create(0.5, {100, 50}), CallFunc::create([&] { log.push_back("moved"); }),
                          JumpBy::create(0.5, {10, 0}, 30, 2), CallFunc::create([&] { log.push_back("jumped"); })}));
    // The move takes 30 frames; after 29 it must be short of its target and the callback still
    // silent.
    step(29);
    EXPECT_TRUE(log.empty());
    EXPECT_LT(node->getPositionX(), 100);
    step(1);
    // The jump may already have begun with the time left over by the move.
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    // A jump that has begun lifts y a little, hence the tolerance here.
    EXPECT_NEAR(node->getPositionY(), 50, 0.01);
    EXPECT_EQ(log, std::vector<std::string>{"moved"});
    step(30);
    // The jump adds 10 to x and, after its two hops, comes back down to the height it left: 100 +
    // 10 and 50.
    EXPECT_FLOAT_EQ(node->getPositionX(), 110);
    EXPECT_FLOAT_EQ(node->getPositionY(), 50);
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "jumped"}));
    // Finished actions are taken off the node.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatOfTheLargestCountKeepsGoing) {
    Node* node = Node::create();
    scene->addChild(node);
    int loops = 0;
    auto repeat =
        Repeat::create(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] { ++loops; })}), 4294967295u);
    node->runAction(repeat);
    step(60 * 60); // one minute of play
    // 3600 frames at 6 frames a pass make 600 passes.
    EXPECT_EQ(loops, 600);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(repeat->isDone());
}

TEST_F(ActionTiming, RepeatOfAnInstantRunsOncePerStepInsteadOfHanging) {
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    // The repeated action takes no time, so a loop that repeats until the step's time is used up
    // would never end. One pass per step gives 10 calls in 10 steps.
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4294967295u));
    step(10);
    EXPECT_EQ(calls, 10);
}

TEST_F(ActionTiming, RepeatForeverCarriesLeftoverTime) {
    Node* node = Node::create();
    scene->addChild(node);
    int loops = 0;
    node->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.25), CallFunc::create([&] { ++loops; })})));
    step(60);
    // A pass takes 15 frames, so 4 fit into 60. If each pass lost a frame at its restart, the
    // fourth would end only after frame 60.
    EXPECT_EQ(loops, 4);
}

TEST_F(ActionTiming, PausedNodeKeepsItsPendingChainAndFinishesAfterResume) {
    Node* node = Node::create();
    scene->addChild(node);
    bool done = false;
    node->runAction(Sequence::create({DelayTime::create(1.0), CallFunc::create([&] { done = true; })}));
    step(30);
    node->pause();
    // Paused steps do not count towards the delay: 30 frames before the pause and 30 after the
    // resume make up its 60, however long the pause.
    step(120);
    EXPECT_FALSE(done);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->resume();
    step(29);
    EXPECT_FALSE(done);
    step(1);
    EXPECT_TRUE(done);
}

TEST_F(ActionTiming, StoppingByTagLeavesOtherActions) {
    Node* node = Node::create();
    scene->addChild(node);
    auto a = node->runAction(MoveBy::create(1, {10, 0}));
    auto b = node->runAction(RotateBy::create(1, 90));
    // The tag is set once the action is already running, and the lookup by tag must still find it.
    b->setTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    node->stopAction(a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, CallbackThatStopsEverythingEndsTheChainThere) {
    Node* node = Node::create();
    scene->addChild(node);
    int after = 0;
    // Both callbacks are instant and would run in the same step. The first stops the very sequence
    // that is calling it, so the sequence must survive that call and then not go on to the second.
    node->runAction(
        Sequence::create({CallFunc::create([&] { node->stopAllActions(); }), CallFunc::create([&] { ++after; })}));
    step(5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, PropertyActionsReachTheirEnds) {
    Node* node = Node::create();
    scene->addChild(node);
    node->setScale(0.6f);
    node->setRotation(350);
    // The four actions change different properties over the same 30 frames. ScaleBy multiplies
    // what is there: 0.6 x 2 = 1.2 across and 0.6 x 0.5 = 0.3 down. The others name their end
    // values.
    node->runAction(Spawn::create({ScaleBy::create(0.5, 2.0f, 0.5f), RotateTo::create(0.5, 10),
                                   FadeTo::create(0.5, 100), TintTo::create(0.5, 10, 20, 30)}));
    step(30);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.3f);
    // A turn from 350 that ends at 370 is the same angle as 10, so the full circle is taken off
    // first.
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.f), 10, 1e-3); // the short way, through 360
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_EQ(node->getColor(), (Color3B{10, 20, 30}));
}

TEST_F(ActionTiming, BlinkTogglesAndRestoresVisibility) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Blink::create(1.0, 2));
    int hiddenFrames = 0;
    for (int i = 0; i < 60; ++i) {
        step();
        if (!node->isVisible()) ++hiddenFrames;
    }
    // The bound asks for more than a third of the frames hidden, without fixing the exact rhythm
    // of the two blinks.
    EXPECT_GT(hiddenFrames, 20);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTiming, ActionRunBeforeTheNodeEntersWaitsForIt) {
    Node* node = Node::create();
    // No parent holds the node yet, so the test keeps its own reference through the 60 steps and
    // gives it up once the scene has taken the node as a child.
    node->retain();
    node->runAction(MoveBy::create(0.5, {50, 0}));
    step(60);
    // Time spent outside the scene is not made up later: the move has not begun, and it takes its
    // full 30 frames after the node enters.
    EXPECT_EQ(node->getPositionX(), 0);
    scene->addChild(node);
    node->release();
    step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
}

} // namespace
} // namespace tb::test
