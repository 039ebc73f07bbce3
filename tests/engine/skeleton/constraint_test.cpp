// IK and transform constraints, on chains small enough to work out with a pencil.
#include "engine/skeleton/animation_state.h"

#include <cmath>

#include <gtest/gtest.h>

#include "skeleton_fixtures.h"

namespace tb::test {
namespace {

// A leg: `thigh` and `shin` 50 long each from the origin along x; `foot`, the target, is a
// child of the root so it stays where it is put. "step" moves the hip 40 along x in a second
// while keying the foot at (70, -20).
std::string leg(const std::string& ik) {
    return R"({"skeleton": {"spine": "4.1.0"},
      "bones": [{"name": "root"}, {"name": "hip", "parent": "root"},
                {"name": "thigh", "parent": "hip", "length": 50}, {"name": "shin", "parent": "thigh", "x": 50, "length": 50},
                {"name": "foot", "parent": "root"}],
      "ik": [)" +
           ik + R"(],
      "animations": {"step": {"bones": {"hip": {"translate": [{"x": 0}, {"time": 1, "x": 40}]},
                                        "foot": {"translate": [{"x": 70, "y": -20}]}}}}})";
}

struct ChainCase {
    std::string label;
    std::string ik;
    Vec2 target;
    Vec2 knee, tip;
};

class TwoBoneIkTest : public SkeletonTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(TwoBoneIkTest, TipReachesTheTargetOrPointsAtIt) {
    const ChainCase& c = GetParam();
    Skeleton skeleton(loadData(leg(c.ik)));
    skeleton.findBone("foot")->x = c.target.x;
    skeleton.findBone("foot")->y = c.target.y;
    skeleton.updateWorldTransform();
    const Bone& shin = *skeleton.findBone("shin");
    Vec2 tip = shin.world.apply({50, 0});
    EXPECT_NEAR(shin.worldPosition().x, c.knee.x, 1e-3f);
    EXPECT_NEAR(shin.worldPosition().y, c.knee.y, 1e-3f);
    EXPECT_NEAR(tip.x, c.tip.x, 1e-3f);
    EXPECT_NEAR(tip.y, c.tip.y, 1e-3f);
}

// In reach at 60: cos A = (50² + 60² - 50²) / (2 * 50 * 60) = 0.6, so the thigh turns 53.13
// degrees off the line to the target and the knee sits at (30, -40) (bending positively: the
// shin turns counter-clockwise) or (30, 40). Out of reach both bones point at the target.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoBoneIkTest,
    ::testing::Values(ChainCase{"inReachBendsPositively",
                                R"({"name": "knee", "bones": ["thigh", "shin"], "target": "foot"})",
                                {60, 0},
                                {30, -40},
                                {60, 0}},
                      ChainCase{
                          "inReachBendsNegatively",
                          R"({"name": "knee", "bones": ["thigh", "shin"], "target": "foot", "bendPositive": false})",
                          {60, 0},
                          {30, 40},
                          {60, 0}},
                      ChainCase{"outOfReachPointsStraight",
                                R"({"name": "knee", "bones": ["thigh", "shin"], "target": "foot"})",
                                {0, 150},
                                {0, 50},
                                {0, 100}},
                      // Stretching scales the thigh by 150 / 100, and the shin with it.
                      ChainCase{"stretchReaches",
                                R"({"name": "knee", "bones": ["thigh", "shin"], "target": "foot", "stretch": true})",
                                {0, 150},
                                {0, 75},
                                {0, 150}},
                      // Mix 0: the bones keep their own pose.
                      ChainCase{"mixZero",
                                R"({"name": "knee", "bones": ["thigh", "shin"], "target": "foot", "mix": 0})",
                                {60, 0},
                                {50, 0},
                                {100, 0}}),
    ByLabel());

TEST_F(SkeletonTest, SoftnessEasesTheLastStretchOfReach) {
    // Reach 100, softness 10, target 95 away: the knee of the curve is at 90, 5 past it the chain
    // reaches 90 + 5 - 5² / 40 = 94.375.
    Skeleton skeleton(
        loadData(leg(R"({"name": "knee", "bones": ["thigh", "shin"], "target": "foot", "softness": 10})")));
    skeleton.findBone("foot")->x = 95;
    skeleton.updateWorldTransform();
    Vec2 tip = skeleton.findBone("shin")->world.apply({50, 0});
    EXPECT_NEAR(tip.x, 94.375f, 1e-3f);
    EXPECT_NEAR(tip.y, 0, 1e-3f);
}

TEST_F(SkeletonTest, OneBoneIkAimsByItsMixAndStretchesOrCompresses) {
    struct Case {
        const char* ik;
        float targetY, rotation, scaleX;
    };
    // The thigh is 50 long: fully aimed at (0, y) it turns 90 degrees; reaching 20 away it
    // compresses to 0.4 when asked, reaching 100 it stretches to 2.
    const Case cases[] = {
        {R"({"name": "aim", "bones": ["thigh"], "target": "foot"})", 20, 90, 1},
        {R"({"name": "aim", "bones": ["thigh"], "target": "foot", "mix": 0.5})", 20, 45, 1},
        {R"({"name": "aim", "bones": ["thigh"], "target": "foot", "compress": true})", 20, 90, 0.4f},
        {R"({"name": "aim", "bones": ["thigh"], "target": "foot", "stretch": true})", 20, 90, 1},
        {R"({"name": "aim", "bones": ["thigh"], "target": "foot", "stretch": true})", 100, 90, 2},
    };
    for (const Case& c : cases) {
        Skeleton skeleton(loadData(leg(c.ik)));
        skeleton.findBone("foot")->y = c.targetY;
        skeleton.updateWorldTransform();
        const Affine& world = skeleton.findBone("thigh")->world;
        EXPECT_NEAR(skeleton.findBone("thigh")->worldRotation(), c.rotation, 1e-3f) << c.ik;
        EXPECT_NEAR(std::hypot(world.a, world.b), c.scaleX, 1e-4f) << c.ik << " to " << c.targetY;
    }
}

TEST_F(SkeletonTest, PlantedFootStaysPutWhileTheHipMoves) {
    auto data = loadData(leg(R"({"name": "knee", "bones": ["thigh", "shin"], "target": "foot"})"));
    Skeleton skeleton(data);
    AnimationState state(data);
    state.setAnimation(0, "step", false);
    for (int frame = 0; frame < 4; ++frame) {
        state.update(0.25f);
        state.apply(skeleton);
        Vec2 tip = skeleton.findBone("shin")->world.apply({50, 0});
        EXPECT_NEAR(tip.x, 70, 1e-3f) << frame;
        EXPECT_NEAR(tip.y, -20, 1e-3f) << frame;
        EXPECT_NEAR(skeleton.findBone("thigh")->worldPosition().x, 10 * (frame + 1), 1e-3f) << frame;
    }
}

TEST_F(SkeletonTest, IkKeysChangeTheMixOverTime) {
    auto data = loadData(R"({"skeleton": {"spine": "4.1.0"},
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "length": 10}, {"name": "aim", "parent": "root", "y": 20}],
      "ik": [{"name": "look", "bones": ["arm"], "target": "aim"}],
      "animations": {"relax": {"ik": {"look": [{"mix": 1}, {"time": 1, "mix": 0}]}}}})");
    Skeleton skeleton(data);
    AnimationState state(data);
    state.setAnimation(0, "relax", false);
    state.update(0.25f);
    state.apply(skeleton);
    EXPECT_NEAR(skeleton.findBone("arm")->worldRotation(), 67.5f, 1e-3f);
}

TEST_F(SkeletonTest, TransformConstraintMovesBonesTowardsTheTargetByItsMixes) {
    // `follower` at (10, 0) takes half the target's turn and place: the target sits at (0, 40)
    // turned 90, plus an offset of 10 degrees; so the follower turns 50 and moves to (5, 20).
    auto data = loadData(R"({"skeleton": {"spine": "4.1.0"},
      "bones": [{"name": "root"}, {"name": "follower", "parent": "root", "x": 10, "length": 10},
                {"name": "child", "parent": "follower", "x": 10},
                {"name": "target", "parent": "root", "y": 40, "rotation": 90}],
      "transform": [{"name": "follow", "bones": ["follower"], "target": "target", "rotation": 10,
                     "mixRotate": 0.5, "mixX": 0.5, "mixScaleX": 0, "mixShearY": 0}]})");
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    const Bone& follower = *skeleton.findBone("follower");
    EXPECT_NEAR(follower.worldRotation(), 50, 1e-3f);
    EXPECT_NEAR(follower.worldPosition().x, 5, 1e-3f);
    EXPECT_NEAR(follower.worldPosition().y, 20, 1e-3f);
    // Its child is rebuilt on the moved bone: 10 along a 50-degree axis.
    const Bone& child = *skeleton.findBone("child");
    EXPECT_NEAR(child.worldPosition().x, 5 + 10 * std::cos(degToRad(50)), 1e-3f);
    EXPECT_NEAR(child.worldPosition().y, 20 + 10 * std::sin(degToRad(50)), 1e-3f);
}

TEST_F(SkeletonTest, ConstraintsNamingUnknownBonesAreLeftOut) {
    auto data =
        loadData(R"({"bones": [{"name": "root"}, {"name": "a", "parent": "root"}, {"name": "b", "parent": "root"}],
      "ik": [{"name": "ghost", "bones": ["nobody"], "target": "root"}, {"name": "apart", "bones": ["a", "b"], "target": "root"}],
      "transform": [{"name": "blind", "bones": ["a"], "target": "nobody"}]})");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->ik.empty());
    EXPECT_TRUE(data->transforms.empty());
    for (const char* part : {"IK constraint 'ghost' names a bone", "its second bone is not a child of the first",
                             "transform constraint 'blind' has no bones or no known target"})
        EXPECT_TRUE(warned(part)) << part;
}

} // namespace
} // namespace tb::test
