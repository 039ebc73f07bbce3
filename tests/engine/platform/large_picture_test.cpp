// Pictures much larger than the screen, on wide screens: SDL's software triangles crashed on a
// dimmer twice the screen's size and smeared large pictures, so these frames are checked whole.
#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/platform/test_pictures.h"
#include "tests/support/harness.h"

namespace tb::test {
namespace {

struct Screen {
    int width, height;
};

class LargePicture : public ::testing::TestWithParam<Screen> {};

TEST_P(LargePicture, ADimmerTwiceTheScreenCoversItEvenly) {
    Harness harness(1, GetParam().width, GetParam().height);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({255, 255, 255, 255}));
    Sprite* dimmer = Sprite::create();
    dimmer->setTexture(harness.renderer().createTexture(solidPicture(1400, 860, {0, 0, 0, 255}), "dimmer"));
    dimmer->setPosition(568, 320);
    dimmer->setScale(2);
    dimmer->setOpacity(200);
    scene->addChild(dimmer);
    harness.run(scene);
    RgbaImage shot = harness.screenshot();
    Color4B first = Harness::pixel(shot, 0, 0);
    EXPECT_LT(first.r, 80); // white under 200/255 black
    for (int y = 0; y < shot.height; y += 37)
        for (int x = 0; x < shot.width; x += 41) ASSERT_EQ(Harness::pixel(shot, x, y), first) << x << "," << y;
}

TEST_P(LargePicture, ABackgroundWiderThanTheScreenKeepsItsPictureInPlace) {
    Harness harness(1, GetParam().width, GetParam().height);
    Scene* scene = Scene::create();
    // Four coloured quarters; the picture's centre sits on the design centre.
    Sprite* background = Sprite::create();
    background->setTexture(harness.renderer().createTexture(quadrantPicture(1400, 860), "background"));
    background->setPosition(568, 320);
    scene->addChild(background);
    harness.run(scene);
    RgbaImage shot = harness.screenshot();
    Color4B topLeft = Harness::pixelAt(shot, {100, 600}), topRight = Harness::pixelAt(shot, {1036, 600});
    Color4B bottomLeft = Harness::pixelAt(shot, {100, 40}), bottomRight = Harness::pixelAt(shot, {1036, 40});
    // Every quarter shows one colour all the way to the screen's corner and the centre lines.
    EXPECT_EQ(Harness::pixelAt(shot, {1, 639}), topLeft);
    EXPECT_EQ(Harness::pixelAt(shot, {560, 330}), topLeft);
    EXPECT_EQ(Harness::pixelAt(shot, {1135, 639}), topRight);
    EXPECT_EQ(Harness::pixelAt(shot, {576, 330}), topRight);
    EXPECT_EQ(Harness::pixelAt(shot, {1, 1}), bottomLeft);
    EXPECT_EQ(Harness::pixelAt(shot, {560, 310}), bottomLeft);
    EXPECT_EQ(Harness::pixelAt(shot, {1135, 1}), bottomRight);
    EXPECT_EQ(Harness::pixelAt(shot, {576, 310}), bottomRight);
    EXPECT_NE(topLeft, bottomRight);
}

// Turned a little, the picture reaches past every edge of the screen (SDL's software triangles
// crashed on this at 1920 x 1080; it is one turned copy): each quarter still shows its colour
// near its corner of the screen, and the turn shows along the centre lines.
TEST_P(LargePicture, ATurnedBackgroundWiderThanTheScreenKeepsItsQuarters) {
    Harness harness(1, GetParam().width, GetParam().height);
    Scene* scene = Scene::create();
    Sprite* background = Sprite::create();
    background->setTexture(harness.renderer().createTexture(quadrantPicture(1400, 860), "background"));
    background->setPosition(568, 320);
    background->setRotation(10);
    scene->addChild(background);
    harness.run(scene);
    RgbaImage shot = harness.screenshot();
    EXPECT_EQ(Harness::pixelAt(shot, {20, 620}), kRed);
    EXPECT_EQ(Harness::pixelAt(shot, {1116, 620}), kGreen);
    EXPECT_EQ(Harness::pixelAt(shot, {20, 20}), kBlue);
    EXPECT_EQ(Harness::pixelAt(shot, {1116, 20}), kYellow);
    // Turned clockwise, the vertical centre line leans right at the top: just right of the
    // centre, high up, is still the left half.
    EXPECT_EQ(Harness::pixelAt(shot, {600, 620}), kRed);
    EXPECT_EQ(Harness::pixelAt(shot, {536, 20}), kYellow);
}

INSTANTIATE_TEST_SUITE_P(Screens, LargePicture,
                         ::testing::Values(Screen{1136, 640}, Screen{1920, 1080}, Screen{2340, 1080},
                                           Screen{1024, 768}),
                         [](const auto& p) {
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

} // namespace
} // namespace tb::test
