/*
 * Steps Animate actions on a sprite and compares the picture shown after each step with the
 * expected run. The director takes no part: a helper starts the action and steps it by 1/60 s, so
 * index n of its result is the state after step n + 1. Frame names are given directly or come from
 * numberedFrames, which looks for files in the fixture's scratch folder.
 */
#include "engine/fx/animate.h"

#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/sprite.h"
#include "tests/engine/fx/fx_fixture.h"

namespace tb {
namespace {

class AnimateTest : public test::FxTest {
protected:
    // Steps `action` on `sprite` frame by frame and notes the picture shown after each step.
    static std::vector<std::string> picturesPerStep(const ActionPtr& action, Sprite* sprite, int steps) {
        // The action has to have its target before the first step.
        action->startWithTarget(sprite);
        std::vector<std::string> shown;
        for (int i = 0; i < steps; ++i) {
            // A finished action is not stepped again, but the list keeps growing, so its tail
            // shows which picture is left on the sprite.
            if (!action->isDone()) action->step(1.f / 60.f);
            shown.push_back(sprite->getPictureName());
        }
        return shown;
    }
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndKeepsTheLastOne) {
    Sprite* sprite = Sprite::create("Still.png");
    auto animate = Animate::create(Animation({"A.png", "B.png", "C.png"}, 0.1f));
    EXPECT_NEAR(animate->getDuration(), 0.3, 1e-6);
    std::vector<std::string> shown = picturesPerStep(animate, sprite, 30);
    // 0.1 s is six steps: frames change exactly at steps 6 and 12; step 18 ends the action.
    struct Case {
        int step; // 1-based
        const char* picture;
    };
    for (Case c : {Case{1, "A.png"}, Case{5, "A.png"}, Case{6, "B.png"}, Case{11, "B.png"}, Case{12, "C.png"},
                   Case{17, "C.png"}, Case{18, "C.png"}, Case{30, "C.png"}}) {
        EXPECT_EQ(shown[c.step - 1], c.picture) << "step " << c.step;
    }
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(sprite->getTexture()->name(), "C.png") << "the texture itself follows, not only the name";
}

TEST_F(AnimateTest, LoopsAndRepeatPlayTheFramesAgainInARow) {
    // 0.05 s is three steps; a frame's turn starts on the step that reaches its time.
    const std::vector<std::string> twice = {"A.png", "A.png", "B.png", "B.png", "B.png", "A.png", "A.png",
                                            "A.png", "B.png", "B.png", "B.png", "B.png", "B.png"};

    // The third argument is the number of loops: 2 loops of 2 frames at 0.05 s make 0.2 s.
    Animation looped({"A.png", "B.png"}, 0.05f, 2);
    EXPECT_NEAR(looped.duration(), 0.2, 1e-6);
    auto byLoops = Animate::create(looped);
    auto byRepeat = Repeat::create(Animate::create(Animation({"A.png", "B.png"}, 0.05f)), 2);
    for (const ActionPtr& action : {ActionPtr(byLoops), ActionPtr(byRepeat)}) {
        Sprite* sprite = Sprite::create("Still.png");
        // The first A has only two entries, because step 3 already reaches 0.05 s and shows B. The
        // last B has five: its turn covers steps 9 to 11, the action ends on step 12, and step 13
        // shows what stays.
        EXPECT_EQ(picturesPerStep(action, sprite, 13), twice);
        EXPECT_TRUE(action->isDone());
    }
}

TEST_F(AnimateTest, AnimationWithoutFramesKeepsThePictureAndOnlyTakesTime) {
    Sprite* sprite = Sprite::create("Still.png");
    auto wait = Sequence::create({DelayTime::create(0.1), Animate::create(Animation({}, 0.15f, 4))});
    std::vector<std::string> shown = picturesPerStep(wait, sprite, 10);
    EXPECT_EQ(shown, std::vector<std::string>(10, "Still.png"));
    // Without frames, the 0.15 s delay and the 4 loops do not add up to 0.6 s: the whole sequence
    // is over within ten steps, about 0.17 s.
    EXPECT_TRUE(wait->isDone());
}

TEST_F(AnimateTest, NumberedFramesSkipMissingNumbersInEitherDirection) {
    // Number 3 is left out on purpose, and the picture with the other extension must not fill the
    // gap.
    for (int k : {1, 2, 4, 5}) dir.write("LD_Basket_Anim_" + std::to_string(k) + ".png", "x");
    dir.write("LD_Basket_Anim_3.jpg", "wrong extension");
    struct Case {
        int from, to;
        std::vector<std::string> numbers;
    };
    // A start above the end counts down. A range with no files gives an empty list, and 0..2 just
    // skips the missing 0.
    for (const Case& c : {Case{1, 5, {"1", "2", "4", "5"}}, Case{5, 1, {"5", "4", "2", "1"}}, Case{3, 3, {}},
                          Case{4, 4, {"4"}}, Case{0, 2, {"1", "2"}}, Case{6, 9, {}}}) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
        std::vector<std::string> expected;
        for (const std::string& n : c.numbers) expected.push_back("LD_Basket_Anim_" + n + ".png");
        EXPECT_EQ(numberedFrames("LD_Basket_Anim_", c.from, c.to), expected);
    }
    EXPECT_TRUE(AssetRoot::get().missingAssets().empty()) << "probing for optional frames reports nothing";
}

TEST_F(AnimateTest, RunsOnTheSpriteThroughItsNodeAfterADelay) {
    // The files only have to exist: no renderer is set here, so their one letter of content is
    // enough.
    for (int k : {1, 2}) dir.write("LS_Pizza_Frame_" + std::to_string(k) + ".png", "x");
    Sprite* sprite = Sprite::create("LS_Pizza_Frame_1.png");
    auto frames = Animation(numberedFrames("LS_Pizza_Frame_", 1, 2), 0.1f);
    auto chain = Sequence::create({DelayTime::create(0.5), Repeat::create(Animate::create(frames), 3)});
    EXPECT_NEAR(chain->getDuration(), 0.5 + 3 * 0.2, 1e-6);
    // The chain lasts 1.1 s, or 66 steps; the other six show the picture that remains.
    std::vector<std::string> shown = picturesPerStep(chain, sprite, 72);
    // Index 29 is step 30, and 30 / 60 is 0.5 s; from there the picture changes every six steps.
    EXPECT_EQ(shown[29], "LS_Pizza_Frame_1.png"); // 0.5 s: the first frame starts
    EXPECT_EQ(shown[35], "LS_Pizza_Frame_2.png"); // 0.6 s
    EXPECT_EQ(shown[41], "LS_Pizza_Frame_1.png"); // 0.7 s: the second round
    EXPECT_EQ(shown[71], "LS_Pizza_Frame_2.png"); // after 1.1 s: the last frame stays
    EXPECT_TRUE(chain->isDone());
}

} // namespace
} // namespace tb
