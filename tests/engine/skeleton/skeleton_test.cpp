/*
 * Poses small skeletons loaded from JSON text and compares the resulting bone transforms, slot
 * colours and attachments with values worked out by hand. Data flows from loadData into a
 * Skeleton, is changed by its own fields, by an AnimationState or by a SkeletonAnimation applied
 * at a given time, and is then read back from bones and slots. Local values can be read straight
 * after an animation is applied, while the tests that change the skeleton's fields call
 * updateWorldTransform before they read world transforms. The parameterised test compares three
 * other forms of the wave animation with kWave41, and a separate test checks kWave41 itself
 * against absolute numbers.
 */
#include "engine/skeleton/skeleton.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/skeleton/animation_state.h"
#include "skeleton_fixtures.h"

namespace tb::test {
namespace {

class SkeletonPoseTest : public SkeletonTest {};

// Compares component by component, so a failure names the wrong entry as well as the place given
// in `where`. The translation gets a looser tolerance because its values run to tens or hundreds,
// where float rounding is larger than in the unit-sized axes.
void expectAffineNear(const Affine& actual, const Affine& expected, const std::string& where) {
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << where;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << where;
    EXPECT_NEAR(actual.c, expected.c, 1e-4f) << where;
    EXPECT_NEAR(actual.d, expected.d, 1e-4f) << where;
    EXPECT_NEAR(actual.tx, expected.tx, 1e-3f) << where;
    EXPECT_NEAR(actual.ty, expected.ty, 1e-3f) << where;
}

// Builds the matrix with (a, b) as the turned x axis and (c, d) as the turned y axis, each
// stretched by its own scale. With 90 degrees and scales 2 and 3 this gives about {0, 2, -3, 0},
// without translation.
Affine rotation(float degrees, float sx = 1, float sy = 1) {
    float r = degToRad(degrees);
    return {std::cos(r) * sx, std::sin(r) * sx, -std::sin(r) * sy, std::cos(r) * sy, 0, 0};
}

TEST_F(SkeletonPoseTest, ChildComposesItsParentsTransform) {
    Skeleton skeleton(loadData(kWave41));
    const Bone& arm = *skeleton.findBone("arm");
    float c = std::cos(degToRad(15)), s = std::sin(degToRad(15));
    // The arm's own 30 degrees add to the root's 15.
    Affine expected = rotation(45);
    // The arm's offset (10, 5) is turned by the root's 15 degrees only and then moved by the
    // root's x of 3, which gives about (11.37, 7.42). The arm's own rotation does not move its
    // origin.
    expected.tx = 3 + 10 * c - 5 * s;
    expected.ty = 10 * s + 5 * c;
    expectAffineNear(arm.world, expected, "setup");
    EXPECT_NEAR(arm.worldRotation(), 45, 1e-4f);
}

TEST_F(SkeletonPoseTest, SkeletonPositionAndNegativeScaleMirror) {
    Skeleton plain(loadData(kWave41)), placed(loadData(kWave41));
    placed.position = {100, 50};
    placed.scaleX = -1;
    placed.scaleY = 2;
    // Position and scale are plain fields, so the world transforms have to be recomputed before
    // they are read.
    placed.updateWorldTransform();
    for (size_t i = 0; i < plain.bones().size(); ++i) {
        const Affine& p = plain.bones()[i].world;
        // Skeleton scale acts after the bone's transform: a, c and tx feed the x result and change
        // sign, while b, d and ty feed the y result and double. The arm's origin of about (11.37,
        // 7.42) therefore lands near (88.63, 64.84).
        Affine mirrored{-p.a, 2 * p.b, -p.c, 2 * p.d, 100 - p.tx, 50 + 2 * p.ty};
        expectAffineNear(placed.bones()[i].world, mirrored, "bone " + std::to_string(i));
    }
}

// A child with local identity under a parent turned and scaled, per inheritance mode.
struct InheritCase {
    const char* mode;
    float parentRotation, parentScaleX, parentScaleY;
    Affine expected;
};

TEST_F(SkeletonPoseTest, InheritanceModesKeepWhatTheyName) {
    // The translations here are placeholders that the loop overwrites. A parent at 90 degrees with
    // scales -2 and 2 has axes (0, -2) and (-2, 0). Removing scale leaves (0, -1) and (-1, 0),
    // which is still a reflection; removing the reflection too keeps the x axis and flips the y
    // axis, which is a plain turn by -90 degrees.
    const InheritCase cases[] = {
        {"normal", 90, 2, 3, rotation(90, 2, 3)},
        {"onlyTranslation", 90, 2, 3, rotation(0)},
        {"noRotationOrReflection", 90, 2, 3, {2, 0, 0, 3, 0, 0}},
        {"noScale", 90, 2, 3, rotation(90)},
        {"noScaleOrReflection", 90, 2, 3, rotation(90)},
        // Parent mirrored (negative scaleX): its x axis points to -90 degrees.
        {"noScale", 90, -2, 2, {0, -1, -1, 0, 0, 0}},
        {"noScaleOrReflection", 90, -2, 2, rotation(-90)},
        {"noRotationOrReflection", 90, -2, 2, {2, 0, 0, 2, 0, 0}},
    };
    for (const InheritCase& c : cases) {
        char json[512];
        std::snprintf(json, sizeof json, R"({"bones": [{"name": "root", "rotation": %g, "scaleX": %g, "scaleY": %g},
            {"name": "child", "parent": "root", "x": 1, "inherit": "%s"}]})",
                      c.parentRotation, c.parentScaleX, c.parentScaleY, c.mode);
        auto data = loadData(json);
        ASSERT_TRUE(data) << c.mode;
        Skeleton skeleton(data);
        Affine expected = c.expected;
        // Whatever the mode, the child sits where its parent's full transform puts it.
        Vec2 origin = skeleton.bones()[0].world.apply({1, 0});
        // The child's x of 1 makes this the parent's scaled x axis, about (0, 2) for the case with
        // scales 2 and 3, so a mode that dropped the parent's scale from the position as well
        // would fail.
        expected.tx = origin.x;
        expected.ty = origin.y;
        expectAffineNear(skeleton.bones()[1].world, expected,
                         std::string(c.mode) + " sx " + std::to_string(c.parentScaleX));
    }
}

TEST_F(SkeletonPoseTest, OnlyTranslationStillMirrorsWithTheSkeleton) {
    Skeleton skeleton(loadData(R"({"bones": [{"name": "root", "rotation": 40, "scaleX": 3},
        {"name": "child", "parent": "root", "rotation": 10, "inherit": "onlyTranslation"}]})"));
    skeleton.scaleX = -1;
    skeleton.updateWorldTransform();
    // The mirror stands on the left, so it applies after the child's own 10 degrees and gives
    // about {-0.985, 0.174, 0.174, 0.985}. The root's 40 degrees and its scale of 3 must leave no
    // trace.
    Affine expected = Affine{-1, 0, 0, 1, 0, 0} * rotation(10);
    expectAffineNear(skeleton.bones()[1].world, expected, "mirrored");
}

TEST_F(SkeletonPoseTest, ChildReachesTheKeyedAngleAndHoldsTheSteppedKey) {
    auto data = loadData(kWave41);
    Skeleton skeleton(data);
    AnimationState state(data);
    ASSERT_TRUE(state.setAnimation(0, "wave", false));
    // Steps are increments on one running state, so their order matters: they reach 0.5, 1, 1.5,
    // 1.99, 2 and 3 seconds. The pair 0.49 and 0.01 shows that the stepped key holds until just
    // before the next one.
    struct Step {
        float dt, localRotation;
    } steps[] = {
        {0.5f, 30 + 45},                    // the symmetric ease is exactly halfway at half time
        {0.5f, 30 + 90},                    // the key itself
        {0.5f, 30 + 90},                    // stepped: held
        {0.49f, 30 + 90}, {0.01f, 30 + 45}, // the next key
        {1.0f, 30 + 45},                    // past the end: the last frame is held
    };
    float time = 0;
    for (const Step& step : steps) {
        state.update(step.dt);
        // The time has to advance before the pose is written, or each check would see the previous
        // step. The world rotation is read without a further call, so applying the state must also
        // refresh the world transforms.
        state.apply(skeleton);
        time += step.dt;
        const Bone& arm = *skeleton.findBone("arm");
        EXPECT_NEAR(arm.rotation, step.localRotation, 1e-3f) << "t=" << time;
        EXPECT_NEAR(arm.worldRotation(), 15 + step.localRotation, 1e-3f) << "t=" << time;
    }
}

TEST_F(SkeletonPoseTest, EaseInOutLagsEarlyAndLeadsLate) {
    auto data = loadData(kWave41);
    Skeleton skeleton(data);
    const SkeletonAnimation& wave = *data->findAnimation("wave");
    wave.apply(skeleton, 0.25f);
    EXPECT_LT(skeleton.findBone("arm")->rotation, 30 + 22.5f);
    EXPECT_GT(skeleton.findBone("arm")->rotation, 30);
    wave.apply(skeleton, 0.75f);
    EXPECT_GT(skeleton.findBone("arm")->rotation, 30 + 67.5f);
    EXPECT_LT(skeleton.findBone("arm")->rotation, 30 + 90);
}

// One form of the wave animation, with the label used to name its test instance.
struct Generation {
    const char* label;
    const char* json;
};

class GenerationTest : public SkeletonPoseTest, public ::testing::WithParamInterface<Generation> {};

TEST_P(GenerationTest, SamePoseAsTheOtherExports) {
    auto reference = loadData(kWave41), data = loadData(GetParam().json);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), reference->bones.size());
    Skeleton expected(reference), actual(data);
    // Samples the ends, points between keys, the stretch held by the stepped key and a time past
    // the last key at 2 seconds.
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f, 1.3f, 1.5f, 1.75f, 2.0f, 2.5f}) {
        for (Skeleton* s : {&expected, &actual}) {
            // The reset keeps values from the previous time out of this one, and the world update
            // has to come last because it works from the local values that the animation wrote.
            s->setToSetupPose();
            s->data().findAnimation("wave")->apply(*s, t);
            s->updateWorldTransform();
        }
        for (size_t i = 0; i < expected.bones().size(); ++i)
            expectAffineNear(actual.bones()[i].world, expected.bones()[i].world,
                             "bone " + std::to_string(i) + " t=" + std::to_string(t));
        const SkeletonColor& e = expected.slots()[0].color;
        const SkeletonColor& a = actual.slots()[0].color;
        EXPECT_NEAR(a.r, e.r, 1e-5f);
        EXPECT_NEAR(a.g, e.g, 1e-5f);
        EXPECT_NEAR(a.a, e.a, 1e-5f) << "t=" << t;
    }
}

// The kWave41 form is absent because it is the reference the others are compared with.
INSTANTIATE_TEST_SUITE_P(Exports, GenerationTest,
                         ::testing::Values(Generation{"v37", kWave37}, Generation{"v38", kWave38},
                                           Generation{"v42", kWave42}),
                         ByLabel());

TEST_F(SkeletonPoseTest, ReferenceExportPosesWhereItsKeysSay) {
    // Guards the generation comparison against a fault all forms would share.
    auto data = loadData(kWave41);
    Skeleton skeleton(data);
    const SkeletonAnimation& wave = *data->findAnimation("wave");
    wave.apply(skeleton, 1);
    EXPECT_NEAR(skeleton.findBone("arm")->scaleX, 1.5f, 1e-5f);
    EXPECT_NEAR(skeleton.findBone("arm")->scaleY, 0.75f, 1e-5f);
    EXPECT_NEAR(skeleton.findSlot("armSlot")->color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(skeleton.findBone("root")->x, 3, 1e-5f);
    wave.apply(skeleton, 1.5f);
    EXPECT_GT(skeleton.findBone("root")->x, 3);
    // A straight line from 3 at one second to 23 at two seconds would pass 13 here.
    EXPECT_LT(skeleton.findBone("root")->x, 3 + 10); // the ease-in is behind the straight line
    wave.apply(skeleton, 2);
    EXPECT_NEAR(skeleton.findBone("root")->x, 23, 1e-4f);
    EXPECT_NEAR(skeleton.findBone("root")->y, -10, 1e-4f);
    EXPECT_NEAR(skeleton.findSlot("armSlot")->color.r, 1, 1e-5f);
    // Colour bytes map to 0..1 by division by 255. The tolerance is tight enough to tell 128/255,
    // about 0.502, from one half.
    EXPECT_NEAR(skeleton.findSlot("armSlot")->color.g, 128 / 255.f, 1e-5f);
}

TEST_F(SkeletonPoseTest, AttachmentKeysSwapAndClearTheSlot) {
    auto data =
        loadData(R"({"bones": [{"name": "root"}], "slots": [{"name": "eye", "bone": "root", "attachment": "open"}],
        "skins": [{"name": "default", "attachments": {"eye": {"open": {}, "shut": {}}}}],
        "animations": {"blink": {"slots": {"eye": {"attachment": [{"time": 0.5, "name": "shut"}, {"time": 1, "name": null}]}}}}})");
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    const SkeletonAnimation& blink = *data->findAnimation("blink");
    struct Case {
        // A null `shown` means the slot must be empty. Before the first key the setup attachment
        // stays, each key takes effect exactly at its time, and a key whose name is null clears
        // the slot.
        float time;
        const char* shown;
    } cases[] = {{0.2f, "open"}, {0.5f, "shut"}, {0.9f, "shut"}, {1.0f, nullptr}};
    for (const Case& c : cases) {
        // Starting from the setup pose makes the result depend on this case's time alone, not on
        // what the case before left in the slot.
        skeleton.setToSetupPose();
        blink.apply(skeleton, c.time);
        const Attachment* shown = skeleton.findSlot("eye")->attachment;
        if (c.shown) {
            // Stops the test before the name is read through a null pointer.
            ASSERT_TRUE(shown) << c.time;
            EXPECT_EQ(shown->name, c.shown) << c.time;
        } else {
            EXPECT_FALSE(shown) << c.time;
        }
    }
}

} // namespace
} // namespace tb::test
