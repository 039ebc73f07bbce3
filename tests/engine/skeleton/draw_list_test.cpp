#include "engine/skeleton/draw_list.h"

#include <gtest/gtest.h>

#include "skeleton_fixtures.h"

namespace tb::test {
namespace {

// `hand` shows the rotated, stripped region at its original size (12x16); `arm` the upright one;
// `tag` an attachment with no region in the atlas; `shape` a mesh.
const char* const kFigure =
    R"({"bones": [{"name": "root"}, {"name": "wrist", "parent": "root", "x": 100, "y": 50, "rotation": 90}],
  "slots": [{"name": "arm", "bone": "root", "attachment": "arm", "color": "ffffff80"},
            {"name": "hand", "bone": "wrist", "attachment": "hand", "blend": "additive"},
            {"name": "tag", "bone": "root", "attachment": "tag"},
            {"name": "shape", "bone": "root", "attachment": "shape"}],
  "skins": [{"name": "default", "attachments": {
     "arm": {"arm": {"x": 10, "width": 20, "height": 10, "color": "ff000080"}},
     "hand": {"hand": {"width": 12, "height": 16}},
     "tag": {"tag": {"width": 4, "height": 4}},
     "shape": {"shape": {"type": "mesh"}}}}]})";

class DrawListTest : public SkeletonTest {
protected:
    Atlas atlas = *parseAtlas(kAtlas4, "chars/hero.atlas");

    DrawList draw(Skeleton& skeleton) {
        skeleton.updateWorldTransform();
        return buildDrawList(skeleton, atlas);
    }
    const DrawItem* itemOf(const DrawList& items, const Skeleton& skeleton, const char* slot) {
        for (const DrawItem& item : items.items)
            if (skeleton.slots()[static_cast<size_t>(item.slot)].data->name == slot) return &item;
        return nullptr;
    }
};

// The four corners a region item holds in `pool` (the list's positions or uvs).
void expectCorners(const std::vector<Vec2>& pool, const DrawItem& item, const std::array<Vec2, 4>& expected) {
    ASSERT_EQ(item.vertexCount, 4);
    ASSERT_EQ(item.indexCount, 6);
    for (size_t i = 0; i < 4; ++i) {
        Vec2 actual = pool[static_cast<size_t>(item.firstVertex) + i];
        EXPECT_NEAR(actual.x, expected[i].x, 1e-4f) << "corner " << i;
        EXPECT_NEAR(actual.y, expected[i].y, 1e-4f) << "corner " << i;
    }
}

TEST_F(DrawListTest, StrippedRotatedRegionFillsOnlyItsPackedPart) {
    Skeleton skeleton(loadData(kFigure, 1, &atlas));
    skeleton.findBone("wrist")->rotation = 0;
    auto items = draw(skeleton);
    const DrawItem* hand = itemOf(items, skeleton, "hand");
    ASSERT_TRUE(hand);
    // Original 12x16 centred on the bone; 1 px stripped at the left and 3 at the bottom leave the
    // packed 8x12 at x -5..3, y -5..7.
    expectCorners(items.positions, *hand, {Vec2{95, 45}, Vec2{103, 45}, Vec2{103, 57}, Vec2{95, 57}});
    float u0 = 30 / 64.f, u1 = 42 / 64.f, v0 = 2 / 32.f, v1 = 10 / 32.f;
    expectCorners(items.uvs, *hand, {Vec2{u1, v1}, Vec2{u1, v0}, Vec2{u0, v0}, Vec2{u0, v1}});
    EXPECT_EQ(hand->texture, "chars/hero.png");
    EXPECT_EQ(hand->blend, BlendMode::Additive);
}

TEST_F(DrawListTest, QuadFollowsBoneAndLoaderScale) {
    Skeleton skeleton(loadData(kFigure, 2, &atlas));
    auto items = draw(skeleton);
    const DrawItem* hand = itemOf(items, skeleton, "hand");
    ASSERT_TRUE(hand);
    // Wrist at (200, 100) turned 90 degrees: local (x, y) lands at (200 - y, 100 + x); the
    // packed part is now -10..6 by -10..14.
    expectCorners(items.positions, *hand, {Vec2{210, 90}, Vec2{210, 106}, Vec2{186, 106}, Vec2{186, 90}});
}

TEST_F(DrawListTest, AttachmentPlacementRotatesAndScalesTheQuad) {
    auto data = loadData(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "arm"}],
        "skins": [{"name": "default", "attachments": {"s": {"arm": {"x": 5, "y": 1, "rotation": 90, "scaleX": 2, "width": 20, "height": 10}}}}]})",
                         1, &atlas);
    Skeleton skeleton(data);
    auto items = draw(skeleton);
    ASSERT_EQ(items.size(), 1u);
    // Local corners (-20, -5) .. (20, 5) after scaleX 2, turned 90: (x, y) -> (-y, x), then moved.
    expectCorners(items.positions, items[0], {Vec2{10, -19}, Vec2{10, 21}, Vec2{0, 21}, Vec2{0, -19}});
}

TEST_F(DrawListTest, TintMultipliesSkeletonSlotAndAttachment) {
    Skeleton skeleton(loadData(kFigure, 1, &atlas));
    skeleton.color = {0.5f, 1, 1, 1};
    auto items = draw(skeleton);
    const DrawItem* arm = itemOf(items, skeleton, "arm");
    ASSERT_TRUE(arm);
    float half = 128 / 255.f;
    EXPECT_NEAR(arm->tint.r, 0.5f, 1e-5f);
    EXPECT_NEAR(arm->tint.g, 0, 1e-5f);
    EXPECT_NEAR(arm->tint.a, half * half, 1e-5f);
    EXPECT_EQ(arm->blend, BlendMode::Normal);
}

TEST_F(DrawListTest, OnlyVisibleBoundRegionsDrawInSlotOrder) {
    Skeleton skeleton(loadData(kFigure, 1, &atlas));
    auto items = draw(skeleton);
    ASSERT_EQ(items.size(), 2u); // no region for `tag`, meshes not drawn
    EXPECT_EQ(items[0].slot, 0);
    EXPECT_EQ(items[1].slot, 1);

    skeleton.findSlot("arm")->color.a = 0;
    items = draw(skeleton);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].slot, 1);

    skeleton.color.a = 0;
    EXPECT_TRUE(draw(skeleton).empty());
}

TEST_F(DrawListTest, BoundsCoverEveryQuad) {
    Skeleton skeleton(loadData(kFigure, 1, &atlas));
    skeleton.findBone("wrist")->rotation = 0;
    Rect bounds = drawListBounds(draw(skeleton));
    // arm: 20x10 around (10, 0); hand: x 95..103, y 45..57.
    EXPECT_NEAR(bounds.minX(), 0, 1e-4f);
    EXPECT_NEAR(bounds.minY(), -5, 1e-4f);
    EXPECT_NEAR(bounds.maxX(), 103, 1e-4f);
    EXPECT_NEAR(bounds.maxY(), 57, 1e-4f);
    EXPECT_EQ(drawListBounds({}), Rect());
}

TEST_F(DrawListTest, DarkColourIsAddedToTheLightOneAndThePageFilterTravels) {
    // Light 0x80 grey at half alpha, dark 0x40: the tint becomes 0x80 + 0x40 of 0xff per channel.
    auto data = loadData(R"({"bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "arm", "color": "80808080", "dark": "406000"},
                  {"name": "plain", "bone": "root", "attachment": "arm", "color": "80808080"}],
        "skins": [{"name": "default", "attachments": {"s": {"arm": {"width": 20, "height": 10}},
                                                     "plain": {"arm": {"width": 20, "height": 10}}}}]})",
                         1, &atlas);
    Skeleton skeleton(data);
    auto items = draw(skeleton);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_NEAR(items[0].tint.r, (128 + 64) / 255.f, 1e-5f);
    EXPECT_NEAR(items[0].tint.g, (128 + 96) / 255.f, 1e-5f);
    EXPECT_NEAR(items[0].tint.b, 128 / 255.f, 1e-5f);
    EXPECT_NEAR(items[0].tint.a, 128 / 255.f, 1e-5f);
    EXPECT_NEAR(items[1].tint.r, 128 / 255.f, 1e-5f); // no dark colour: as before
    EXPECT_TRUE(items[0].linearFilter);               // the atlas page says Linear
}

} // namespace
} // namespace tb::test
