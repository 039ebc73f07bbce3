/*
 * Plays small clips on a one-bone skeleton and reads the resulting pose to check how tracks,
 * queues, loops, time scales and listeners behave. A test sets or queues entries on a track, then
 * calls step(), which advances the state and writes the pose to the skeleton. Because the clips
 * move at 100 units per second, a rotation or x of 25 means the entry stands at 0.25 s. The
 * skeleton and the state share one SkeletonData and keep their values between steps, so the order
 * of calls within a test matters.
 */
#include "engine/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include "skeleton_fixtures.h"

namespace tb::test {
namespace {

// "turn" rotates the root 100 degrees per second for 1 s and "slide" moves it 100 per second for
// 2 s, so the pose reads back each entry's animation time; "fade" keys the `body` slot's alpha.
const char* const kClips = R"({"skeleton": {"spine": "4.1.0"}, "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "color": "ffffffff"}, {"name": "badge", "bone": "root", "color": "ffffffff"}],
  "animations": {
    "turn": {"bones": {"root": {"rotate": [{"value": 0}, {"time": 1, "value": 100}]}}},
    "slide": {"bones": {"root": {"translate": [{"x": 0}, {"time": 2, "x": 200}]}}},
    "fade": {"slots": {"body": {"alpha": [{"value": 1}, {"time": 1, "value": 0}]}}}}})";

class AnimationStateTest : public SkeletonTest {
protected:
    // Declared first because members are initialised in order of declaration and both the skeleton
    // and the state are built from it.
    std::shared_ptr<SkeletonData> data = loadData(kClips);
    Skeleton skeleton{data};
    AnimationState state{data};

    // Update only moves time on; the pose changes in apply, so both must run before a test reads
    // rotation() or x().
    void step(float dt) {
        state.update(dt);
        state.apply(skeleton);
    }
    float rotation() { return skeleton.bones()[0].rotation; }
    float x() { return skeleton.bones()[0].x; }
    // An empty string stands for a track with no current entry, so tests can compare names without
    // a null check.
    std::string playing(int track = 0) {
        TrackEntry* entry = state.current(track);
        return entry ? entry->animation().name : "";
    }
};

TEST_F(AnimationStateTest, QueuedAnimationStartsWhenTheFirstCompletes) {
    state.setAnimation(0, "turn", false);
    state.addAnimation(0, "slide", false);
    step(0.5f);
    EXPECT_EQ(playing(), "turn");
    EXPECT_NEAR(rotation(), 50, 1e-3f);
    EXPECT_EQ(x(), 0);
    step(0.75f); // 0.25 s past the end of "turn"
    EXPECT_EQ(playing(), "slide");
    EXPECT_NEAR(state.current(0)->trackTime(), 0.25f, 1e-5f);
    EXPECT_NEAR(x(), 25, 1e-3f);
    EXPECT_EQ(rotation(), 0); // back to setup: "slide" does not key rotation
}

// Queued at 1.25 s, "slide" has to wait for 2.0 s, not for the end of the loop that had already
// passed at 1.0 s. The last step reaches 2.25 s, which leaves 0.25 s for "slide" and so x = 25.
TEST_F(AnimationStateTest, QueuedAfterALoopWaitsForTheEndOfTheCurrentLoop) {
    state.setAnimation(0, "turn", true);
    step(1.25f);
    EXPECT_NEAR(rotation(), 25, 1e-3f); // wrapped into the second loop
    state.addAnimation(0, "slide", false);
    step(0.5f);
    EXPECT_EQ(playing(), "turn");
    EXPECT_NEAR(rotation(), 75, 1e-3f);
    step(0.5f); // the loop ended at 2.0 s
    EXPECT_EQ(playing(), "slide");
    EXPECT_NEAR(x(), 25, 1e-3f);
}

TEST_F(AnimationStateTest, LoopingWrapsAndAOneShotHoldsItsLastFrame) {
    struct Case {
        bool loop;
        float time, rotation;
    } cases[] = {{true, 0.5f, 50},  {true, 1.5f, 50},   {true, 3.25f, 25},
                 {false, 0.5f, 50}, {false, 1.5f, 100}, {false, 7, 100}};
    for (const Case& c : cases) {
        // Setting the animation anew starts a fresh entry at time 0, so the cases do not add up.
        // Looping, 3.25 s wraps to 0.25 s and gives 25; a one-shot stays at 100 from 1 s on.
        state.setAnimation(0, "turn", c.loop);
        step(c.time);
        EXPECT_NEAR(rotation(), c.rotation, 1e-3f) << "loop " << c.loop << " t=" << c.time;
    }
}

TEST_F(AnimationStateTest, StateAndEntryTimeScalesMultiply) {
    struct Case {
        float stateScale, entryScale, rotation;
    } cases[] = {{1, 1, 30}, {2, 1, 60}, {2, 0.5f, 30}, {0.5f, 0.5f, 7.5f}, {0, 3, 0}};
    for (const Case& c : cases) {
        // The state's scale outlives an entry, so each case sets it again. With 2 and 0.5 the step
        // of 0.3 s stays 0.3 s and gives 30; with 0.5 and 0.5 it shrinks to 0.075 s and gives 7.5.
        state.setTimeScale(c.stateScale);
        state.setAnimation(0, "turn", false)->setTimeScale(c.entryScale);
        step(0.3f);
        EXPECT_NEAR(rotation(), c.rotation, 1e-3f) << c.stateScale << " x " << c.entryScale;
    }
}

TEST_F(AnimationStateTest, TimePastAHandOverPlaysAtTheNextEntrysSpeed) {
    state.setAnimation(0, "turn", false)->setTimeScale(2);
    state.addAnimation(0, "slide", false)->setTimeScale(0.5f);
    step(0.75f); // "turn" ends after 0.5 s; 0.25 s remain, played at half speed
    EXPECT_EQ(playing(), "slide");
    // 0.25 s at half speed is 0.125 s of "slide", hence 12.5; carrying over the speed of "turn"
    // would give 50.
    EXPECT_NEAR(x(), 12.5f, 1e-3f);
}

TEST_F(AnimationStateTest, OneShotThatEndedLongAgoHandsOverFromTheStart) {
    state.setAnimation(0, "turn", false);
    // "turn" has been over for 4 s when "slide" is queued. That idle time must not be handed on: x
    // would then be at its end value of 200 instead of 25.
    step(5);
    state.addAnimation(0, "slide", false);
    step(0.25f);
    EXPECT_EQ(playing(), "slide");
    EXPECT_NEAR(x(), 25, 1e-3f);
}

TEST_F(AnimationStateTest, SeveralShortEntriesCanEndInOneUpdate) {
    state.setAnimation(0, "turn", false);
    state.addAnimation(0, "turn", false);
    state.addAnimation(0, "slide", false);
    // 1 s for each "turn" leaves 0.5 s for "slide", so the hand-over has to repeat within a single
    // update.
    step(2.5f);
    EXPECT_EQ(playing(), "slide");
    EXPECT_NEAR(x(), 50, 1e-3f);
}

TEST_F(AnimationStateTest, CompleteListenerFiresOncePerLoopEnd) {
    int completions = 0;
    state.setAnimation(0, "turn", true)->setCompleteListener([&](TrackEntry&) { ++completions; });
    // The entry time passes 1 s in the second step (1.2 s) and 2 s in the fourth (2.4 s).
    for (int i = 0; i < 4; ++i) step(0.6f); // 2.4 s: two loop ends
    EXPECT_EQ(completions, 2);

    int oneShot = 0;
    state.setAnimation(0, "turn", false)->setCompleteListener([&](TrackEntry&) { ++oneShot; });
    for (int i = 0; i < 4; ++i) step(0.6f);
    EXPECT_EQ(oneShot, 1); // holding the last frame is not completing again
}

// The callback replaces the very entry it is called for, so the state has to cope with its track
// changing under it. The 0.2 s by which "turn" overran is not given to the new entry: after
// another 0.5 s x is 50, not 70.
TEST_F(AnimationStateTest, ListenerMayReplaceItsOwnEntry) {
    state.setAnimation(0, "turn", false)->setCompleteListener([&](TrackEntry& done) {
        EXPECT_EQ(done.animation().name, "turn");
        state.setAnimation(0, "slide", false);
    });
    step(1.2f);
    EXPECT_EQ(playing(), "slide");
    step(0.5f);
    EXPECT_NEAR(x(), 50, 1e-3f);
}

TEST_F(AnimationStateTest, HigherTrackOverwritesLowerOne) {
    state.setAnimation(0, "turn", false);
    // At half speed this track stands at 0.2 s when track 0 stands at 0.4 s, so 20 rather than 40
    // shows which one wins. Track 0 keeps running underneath and shows 50 at 0.5 s once track 1 is
    // cleared.
    state.setAnimation(1, "turn", false)->setTimeScale(0.5f);
    state.setAnimation(2, "slide", false);
    step(0.4f);
    EXPECT_NEAR(rotation(), 20, 1e-3f);
    EXPECT_NEAR(x(), 40, 1e-3f); // different property: both tracks show
    state.clearTrack(1);
    step(0.1f);
    EXPECT_NEAR(rotation(), 50, 1e-3f);
}

TEST_F(AnimationStateTest, GameColourOnUnkeyedSlotsStaysAndKeyedSlotsReturnToSetup) {
    state.setAnimation(0, "fade", false);
    // Set by hand, as game code would; none of the clips keys this slot, so apply must leave it
    // alone.
    skeleton.findSlot("badge")->color.a = 0;
    step(0.5f);
    EXPECT_NEAR(skeleton.findSlot("body")->color.a, 0.5f, 1e-5f);
    EXPECT_EQ(skeleton.findSlot("badge")->color.a, 0);
    state.setAnimation(0, "turn", false);
    step(0.1f);
    EXPECT_EQ(skeleton.findSlot("body")->color.a, 1); // "fade" left: its slot is set up again
    EXPECT_EQ(skeleton.findSlot("badge")->color.a, 0);
}

// A refused call returns null, so its result cannot be chained into setTimeScale() without a
// check, and the entry already playing goes on.
TEST_F(AnimationStateTest, UnknownNamesAndNegativeTracksWarnAndChangeNothing) {
    state.setAnimation(0, "turn", false);
    EXPECT_EQ(state.setAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(state.addAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(warned("skeleton animation 'dance' not found"));
    EXPECT_EQ(state.setAnimation(-1, "slide", true), nullptr);
    EXPECT_TRUE(warned("asked for track -1"));
    EXPECT_EQ(playing(), "turn");
}

TEST_F(AnimationStateTest, AddingToAnEmptyTrackStartsAtOnce) {
    ASSERT_TRUE(state.addAnimation(3, "slide", false));
    EXPECT_EQ(playing(3), "slide");
    step(0.5f);
    EXPECT_NEAR(x(), 50, 1e-3f);
    state.clearTracks();
    step(0.5f);
    // With no entry left to key it, x returns to its setup value rather than staying at 50.
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(playing(3), "");
}

} // namespace
} // namespace tb::test
