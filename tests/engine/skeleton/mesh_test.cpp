// Meshes: weighted vertices follow their bones by weight, deform keys move them (both export
// generations' forms), uvs map through the region's place on the page, and a linked mesh shares
// its parent's geometry and keys.
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/draw_list.h"

#include <gtest/gtest.h>

#include "skeleton_fixtures.h"

namespace tb::test {
namespace {

// Bones: `left` at the origin, `right` at (100, 0) turned 90 degrees, so right-local (x, y)
// lands at (100 - y, x). The square's corners: v0 (-10, -10) on left; v1 bound at (10, -10) to
// right, landing at (110, 10); v2 half on left at (20, 20) and half on right at (20, 0), so
// halfway between (20, 20) and (100, 20): (60, 20); v3 (-10, 10) on left.
// "bend" moves v2's two entries by (10, 0) each over one second: at 0.5 s the left entry sits
// at (25, 20), the right one at bind (25, 0), i.e. (100, 25): v2 at (62.5, 22.5). Skin
// "dressed" links the same mesh, keys included, to the `hand` picture.
const char* const kWeighted4 = R"({"skeleton": {"spine": "4.1.0"},
  "bones": [{"name": "root"}, {"name": "left", "parent": "root"},
            {"name": "right", "parent": "root", "x": 100, "rotation": 90}],
  "slots": [{"name": "skin", "bone": "root", "attachment": "square"}],
  "skins": [{"name": "default", "attachments": {
     "skin": {"square": {"type": "mesh", "path": "arm", "uvs": [0, 1, 1, 1, 1, 0, 0, 0], "triangles": [0, 1, 2, 0, 2, 3],
              "hull": 4, "vertices": [1, 1, -10, -10, 1, 1, 2, 10, -10, 1, 2, 1, 20, 20, 0.5, 2, 20, 0, 0.5, 1, 1, -10, 10, 1]}}}},
    {"name": "dressed", "attachments": {"skin": {"square": {"type": "linkedmesh", "parent": "square", "skin": "default", "path": "hand"}}}}],
  "animations": {"bend": {"attachments": {"default": {"skin": {"square": {"deform": [
     {}, {"time": 1, "offset": 4, "vertices": [10, 0, 10, 0]}]}}}}}}})";

// The same mesh and key in the 3.x layout; the linked mesh (skin "dressed", the same geometry on
// another picture) here opts out of its parent's keys.
const char* const kWeighted37 = R"({"skeleton": {"spine": "3.7.94"},
  "bones": [{"name": "root"}, {"name": "left", "parent": "root"},
            {"name": "right", "parent": "root", "x": 100, "rotation": 90}],
  "slots": [{"name": "skin", "bone": "root", "attachment": "square"}],
  "skins": {"default": {
     "skin": {"square": {"type": "mesh", "path": "arm", "uvs": [0, 1, 1, 1, 1, 0, 0, 0], "triangles": [0, 1, 2, 0, 2, 3],
              "hull": 4, "vertices": [1, 1, -10, -10, 1, 1, 2, 10, -10, 1, 2, 1, 20, 20, 0.5, 2, 20, 0, 0.5, 1, 1, -10, 10, 1]}}},
    "dressed": {"skin": {"square": {"type": "linkedmesh", "parent": "square", "skin": "default", "path": "hand", "deform": false}}}},
  "animations": {"bend": {"deform": {"default": {"skin": {"square": [
     {"time": 0}, {"time": 1, "offset": 4, "vertices": [10, 0, 10, 0]}]}}}}}})";

class MeshTest : public SkeletonTest {
protected:
    Atlas atlas = *parseAtlas(kAtlas4, "hero.atlas");

    static std::vector<Vec2> positionsOf(const DrawList& list, size_t item) {
        const DrawItem& d = list[item];
        return {list.positions.begin() + d.firstVertex, list.positions.begin() + d.firstVertex + d.vertexCount};
    }
    static void expectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << "vertex " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << "vertex " << i;
        }
    }
};

TEST_F(MeshTest, WeightedVerticesFollowTheirBonesByWeight) {
    Skeleton skeleton(loadData(kWeighted4, 1, &atlas));
    skeleton.updateWorldTransform();
    DrawList list = buildDrawList(skeleton, atlas);
    ASSERT_EQ(list.size(), 1u);
    expectPoints(positionsOf(list, 0), {{-10, -10}, {110, 10}, {60, 20}, {-10, 10}});
    EXPECT_EQ(std::vector<uint16_t>(list.indices.begin(), list.indices.begin() + 6),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));

    // Turning `right` back to 0 moves only what is bound to it: v1 to (110, -10), and v2's right
    // half to (120, 0), so v2 to (70, 10).
    skeleton.findBone("right")->rotation = 0;
    skeleton.updateWorldTransform();
    list = buildDrawList(skeleton, atlas);
    expectPoints(positionsOf(list, 0), {{-10, -10}, {110, -10}, {70, 10}, {-10, 10}});
}

struct DeformCase {
    std::string label;
    const char* json;
    bool linkFollows;
};

class DeformTest : public MeshTest, public ::testing::WithParamInterface<DeformCase> {};

TEST_P(DeformTest, KeyMovesTheBoundPositionsHalfwayAtHalfTime) {
    auto data = loadData(GetParam().json, 1, &atlas);
    const std::vector<Vec2> bent = {{-10, -10}, {110, 10}, {62.5f, 22.5f}, {-10, 10}};
    const std::vector<Vec2> setup = {{-10, -10}, {110, 10}, {60, 20}, {-10, 10}};
    for (const char* skin : {"default", "dressed"}) {
        Skeleton skeleton(data);
        ASSERT_TRUE(skeleton.setSkin(skin));
        AnimationState state(data);
        state.setAnimation(0, "bend", false);
        state.update(0.5f);
        state.apply(skeleton);
        DrawList list = buildDrawList(skeleton, atlas);
        ASSERT_EQ(list.size(), 1u) << skin;
        bool linked = std::string(skin) == "dressed";
        EXPECT_EQ(list[0].texture, "hero.png");
        expectPoints(positionsOf(list, 0), !linked || GetParam().linkFollows ? bent : setup);
        // v0's uv (0, 1) is its picture's bottom-left: `arm`'s at page (2, 12); for the linked mesh,
        // `hand`'s (stored turned, 1 px stripped at the left and 3 at the bottom) at page (45, 11).
        Vec2 uv = list.uvs[static_cast<size_t>(list[0].firstVertex)];
        Vec2 expected = linked ? Vec2{45 / 64.f, 11 / 32.f} : Vec2{2 / 64.f, 12 / 32.f};
        EXPECT_NEAR(uv.x, expected.x, 1e-5f) << skin;
        EXPECT_NEAR(uv.y, expected.y, 1e-5f) << skin;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, DeformTest,
                         ::testing::Values(DeformCase{"nested4x", kWeighted4, true},
                                           DeformCase{"flat3x", kWeighted37, false}),
                         ByLabel());

TEST_F(MeshTest, UnweightedMeshSitsInItsBoneAndMapsUvsThroughTheRegion) {
    // `hand` is stored turned a quarter with whitespace stripped (packed 8x12 of 12x16, 1 px off
    // the left, 3 off the bottom). The packed part's top-left, at u 1/12 and v 1/16 of the
    // original picture, is page (30, 10); its bottom-right, u 9/12, v 13/16, is page (42, 2), and its
    // bottom-left, u 1/12, v 13/16, page (42, 10): the picture is stored turned.
    auto data = loadData(R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 5, "rotation": 90}],
      "slots": [{"name": "s", "bone": "b", "attachment": "m"}],
      "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "path": "hand",
          "uvs": [0.0833333, 0.0625, 0.75, 0.8125, 0.0833333, 0.8125], "triangles": [0, 1, 2],
          "vertices": [1, 2, 3, 4, 5, 6]}}}}]})",
                         1, &atlas);
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    DrawList list = buildDrawList(skeleton, atlas);
    ASSERT_EQ(list.size(), 1u);
    // Bone at (5, 0) turned 90: (x, y) -> (5 - y, x).
    expectPoints(positionsOf(list, 0), {{3, 1}, {1, 3}, {-1, 5}});
    std::vector<Vec2> uvs(list.uvs.begin(), list.uvs.begin() + 3);
    expectPoints(uvs, {{30 / 64.f, 10 / 32.f}, {42 / 64.f, 2 / 32.f}, {42 / 64.f, 10 / 32.f}});
}

TEST_F(MeshTest, BrokenMeshesAreLeftOutWithAReason) {
    auto data = loadData(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
      "skins": [{"name": "default", "attachments": {"s": {
         "corner": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 3], "vertices": [0, 0, 1, 0, 1, 1]},
         "bones": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2], "vertices": [1, 7, 0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 1]},
         "short": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2], "vertices": [2, 0, 0, 0]},
         "orphan": {"type": "linkedmesh", "parent": "nobody"}}}}]})",
                         1, &atlas);
    ASSERT_TRUE(data);
    const Skin& skin = data->skins[0];
    EXPECT_FALSE(skin.find(0, "corner"));
    EXPECT_FALSE(skin.find(0, "bones"));
    EXPECT_FALSE(skin.find(0, "short"));
    EXPECT_EQ(skin.find(0, "orphan")->region, -1);
    for (const char* part :
         {"triangle corner that is not one of its 3 vertices", "binds a vertex to a bone that does not exist",
          "weighted vertices that do not add up", "names parent 'nobody'"})
        EXPECT_TRUE(warned(part)) << part;
}

} // namespace
} // namespace tb::test
