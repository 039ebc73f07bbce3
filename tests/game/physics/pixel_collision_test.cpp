#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/physics/pixel_collision.h"
#include "tests/support/harness.h"

namespace {

using tb::Vec2;

// A 40 x 40 picture: a transparent margin 10 wide around an opaque middle whose left half is
// red and whose right half is pure green. The margin is white at alpha 0, so only a hit test
// that honours alpha sees it as empty.
constexpr int kSide = 40, kMargin = 10;

tb::RgbaImage garmentPicture() {
    tb::RgbaImage image{kSide, kSide, std::vector<uint8_t>(size_t(kSide) * kSide * 4)};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &image.pixels[(size_t(y) * kSide + size_t(x)) * 4];
            bool inside = x >= kMargin && x < kSide - kMargin && y >= kMargin && y < kSide - kMargin;
            bool red = x < kSide / 2;
            p[0] = !inside || red ? 255 : 0;
            p[1] = !inside || !red ? 255 : 0;
            p[2] = !inside ? 255 : 0;
            p[3] = inside ? 255 : 0;
        }
    return image;
}

// Points in the sprite's own content space (origin bottom-left; the picture is symmetric top to
// bottom, so its rows' direction does not matter) and whether they hit.
struct Probe {
    Vec2 local;
    bool hit;
    const char* what;
};
const Probe kProbes[] = {
    {{15, 20}, true, "red middle"},  {{12, 12}, true, "red near the corner"},   {{25, 20}, false, "green middle"},
    {{5, 20}, false, "left margin"}, {{35, 20}, false, "right margin"},         {{15, 4}, false, "bottom margin"},
    {{15, 36}, false, "top margin"}, {{-20, 20}, false, "outside the picture"},
};

struct Pose {
    const char* what;
    int screenWidth, screenHeight;
    Vec2 parentPosition;
    // An activity layer is scaled by the screen's shape (1 x 0.75 at 4:3, 0.89 x 1 at 2:1).
    Vec2 parentScale;
    Vec2 position;
    float rotation, scaleX, scaleY;
    Vec2 anchor;
};

void PrintTo(const Pose& pose, std::ostream* out) { *out << pose.what; }

class PixelCollisionTest : public ::testing::TestWithParam<Pose> {};

TEST_P(PixelCollisionTest, OnlyLitRedPixelsOfTheSpriteHit) {
    const Pose& pose = GetParam();
    tb::test::Harness harness(1, pose.screenWidth, pose.screenHeight);
    tb::Scene* scene = tb::Scene::create();
    // The parent moves the garment and may squash it as a screen's shape does.
    tb::Layer* parent = tb::Layer::create();
    parent->setPosition(pose.parentPosition);
    parent->setScale(pose.parentScale.x, pose.parentScale.y);
    scene->addChild(parent);
    tb::Sprite* sprite = tb::Sprite::create();
    sprite->setTexture(harness.renderer().createTexture(garmentPicture(), "garment"));
    sprite->setPosition(pose.position);
    sprite->setRotation(pose.rotation);
    sprite->setScale(pose.scaleX, pose.scaleY);
    sprite->setAnchorPoint(pose.anchor);
    parent->addChild(sprite);
    // Something else red under the whole screen: the test must draw the sprite alone.
    tb::Sprite* backdrop = tb::Sprite::create();
    backdrop->setTexture(harness.renderer().createTexture(garmentPicture(), "backdrop"));
    backdrop->setScale(100);
    backdrop->setPosition(300, 300);
    scene->addChild(backdrop, -1);
    harness.run(scene);

    for (const Probe& probe : kProbes) {
        Vec2 point = sprite->nodeToParentTransform().apply(probe.local);
        EXPECT_EQ(PixelCollision::getInstance()->collidesWithPoint(sprite, point), probe.hit)
            << probe.what << " at parent point (" << point.x << ", " << point.y << ")";
    }
    EXPECT_FLOAT_EQ(sprite->getPositionX(), pose.position.x);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), pose.position.y);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, PixelCollisionTest,
    ::testing::Values(
        Pose{"plain", 1136, 640, {0, 0}, {1, 1}, {300, 200}, 0, 1, 1, {0.5f, 0.5f}},
        Pose{"moved parent", 1136, 640, {200, -50}, {1, 1}, {300, 200}, 0, 1, 1, {0.5f, 0.5f}},
        Pose{"turned and scaled", 1136, 640, {40, 30}, {1, 1}, {500, 300}, 90, 3, 2, {0.5f, 0.5f}},
        Pose{"turned 30 with a corner anchor", 1136, 640, {0, 0}, {1, 1}, {600, 300}, 30, 4, 4, {0, 0}},
        Pose{"flattened screen", 800, 600, {0, 0}, {1, 1}, {400, 300}, 0, 3, 3, {0.5f, 0.5f}},
        Pose{"wide screen", 1560, 720, {10, 10}, {1, 1}, {700, 250}, -45, 3, 5, {1, 1}},
        // The parent's scale is part of what the screen shows.
        Pose{"layer squashed at 4 to 3", 1024, 768, {0, 80}, {1, 0.75f}, {300, 200}, 0, 3, 3, {0.5f, 0.5f}},
        Pose{"layer narrowed at 2 to 1", 1280, 640, {64, 0}, {0.8875f, 1}, {900, 300}, 20, 3, 3, {0.5f, 0.5f}},
        Pose{"turned under a scaled parent", 1136, 640, {0, 0}, {2, 1.5f}, {600, 350}, 60, 1.5f, 2, {0.5f, 0.5f}}),
    [](const ::testing::TestParamInfo<Pose>& param) {
        std::string name = param.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(PixelCollisionAfterwards, TheScreenIsDrawnInAllChannelsAgain) {
    tb::test::Harness harness;
    tb::Scene* scene = tb::Scene::create();
    tb::Sprite* sprite = tb::Sprite::create();
    sprite->setTexture(harness.renderer().createTexture(garmentPicture(), "garment"));
    sprite->setScale(4);
    sprite->setPosition(568, 320);
    scene->addChild(sprite);
    harness.run(scene);
    ASSERT_FALSE(PixelCollision::getInstance()->collidesWithPoint(sprite, {568 + 20, 320}));
    ASSERT_TRUE(PixelCollision::getInstance()->collidesWithPoint(sprite, {568 - 20, 320}));

    tb::RgbaImage shot = harness.screenshot();
    tb::Color4B green = tb::test::Harness::pixelAt(shot, {568 + 20, 320});
    tb::Color4B red = tb::test::Harness::pixelAt(shot, {568 - 20, 320});
    EXPECT_EQ(green.g, 255);
    EXPECT_EQ(green.r, 0);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
}

TEST(PixelCollisionWithoutRenderer, NothingHits) {
    tb::TextureCache::get().setRenderer(nullptr);
    tb::Sprite* sprite = tb::Sprite::create();
    sprite->retain();
    EXPECT_FALSE(PixelCollision::getInstance()->collidesWithPoint(sprite, {0, 0}));
    EXPECT_FALSE(PixelCollision::getInstance()->collidesWithPoint(nullptr, {0, 0}));
    sprite->release();
}

TEST(PixelReaderNode, ReadsABlockBottomUpAndZerosOutsideTheTarget) {
    // 3 x 2 target, rows top to bottom; pixel value = 10 * column + row-from-bottom.
    tb::RgbaImage target{3, 2, std::vector<uint8_t>(3 * 2 * 4)};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            for (int c = 0; c < 4; ++c)
                target.pixels[(size_t(row) * 3 + size_t(column)) * 4 + size_t(c)] = uint8_t(10 * column + (1 - row));
    PixelCollision::PixelReaderNode reader;
    reader.readPoint = {1, 0};
    reader.readSize = {3, 2};
    reader.read(target);
    ASSERT_EQ(reader.readBuffer.size(), 24u);
    const uint8_t expected[] = {10, 20, 0, 11, 21, 0}; // the third column is past the right edge
    for (int i = 0; i < 6; ++i) EXPECT_EQ(reader.readBuffer[size_t(i) * 4], expected[i]) << "pixel " << i;

    reader.readPoint = {0, 1};
    reader.readSize = {1, 1};
    reader.read(target);
    EXPECT_EQ(reader.readBuffer.size(), 24u); // never shrinks
    EXPECT_EQ(reader.readBuffer[0], 1);
}

} // namespace
