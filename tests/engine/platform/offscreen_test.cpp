// The off-screen target: one node drawn alone into a cleared RGBA picture the size of the
// screen, read back at once (the dress-up's pixel-exact hit test).

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/platform/test_pictures.h"
#include "tests/support/harness.h"

namespace tb::test {
namespace {

class OffscreenTest : public ::testing::Test {
protected:
    explicit OffscreenTest(int width = 1136, int height = 640) : harness(1, width, height) {}

    // A half transparent green picture at (200, 100), 40 x 40 design units, on a red screen.
    void SetUp() override {
        scene = Scene::create();
        scene->addChild(LayerColor::create({255, 0, 0, 255}));
        harness.run(scene);
        sprite = Sprite::create();
        sprite->setTexture(harness.renderer().createTexture(solidPicture(40, 40, {0, 255, 0, 128}), "half green"));
        sprite->setPosition(200, 100);
        scene->addChild(sprite);
    }

    RgbaImage drawAlone(bool r, bool g, bool b, bool a) {
        Renderer& renderer = harness.renderer();
        renderer.beginOffscreen(r, g, b, a);
        sprite->visit(renderer, sprite->getParent()->nodeToWorldTransform());
        return renderer.endOffscreen();
    }

    Harness harness;
    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(OffscreenTest, DrawsOneNodeAloneOnTransparentAndReadsItBack) {
    harness.renderer().beginFrame();
    RgbaImage image = drawAlone(true, true, true, true);
    ASSERT_EQ(image.width, 1136);
    ASSERT_EQ(image.height, 640);
    // Blended onto transparent black: colour scaled by its alpha, alpha as drawn.
    EXPECT_TRUE(colorNear(Harness::pixelAt(image, {200, 100}), {0, 128, 0, 128}));
    EXPECT_TRUE(colorNear(Harness::pixelAt(image, {240, 100}), {0, 0, 0, 0})) << "the red screen is not in it";
    EXPECT_TRUE(colorNear(Harness::pixelAt(image, {200, 125}), {0, 0, 0, 0}));
}

TEST_F(OffscreenTest, ChannelsNotWrittenStayCleared) {
    harness.renderer().beginFrame();
    RgbaImage alphaOnly = drawAlone(false, false, false, true);
    EXPECT_TRUE(colorNear(Harness::pixelAt(alphaOnly, {200, 100}), {0, 0, 0, 128}));
    RgbaImage colourOnly = drawAlone(true, true, true, false);
    EXPECT_TRUE(colorNear(Harness::pixelAt(colourOnly, {200, 100}), {0, 128, 0, 0}));
}

TEST_F(OffscreenTest, TargetStartsClearedEachTimeAndLeavesTheScreenAlone) {
    harness.renderer().beginFrame();
    drawAlone(true, true, true, true);
    sprite->setPosition(600, 400);
    RgbaImage second = drawAlone(true, true, true, true);
    EXPECT_TRUE(colorNear(Harness::pixelAt(second, {200, 100}), {0, 0, 0, 0})) << "nothing left of the first drawing";
    EXPECT_TRUE(colorNear(Harness::pixelAt(second, {600, 400}), {0, 128, 0, 128}));

    // The screen itself was not drawn on, and drawing there afterwards still works.
    RgbaImage screen = harness.renderer().readPixels();
    EXPECT_TRUE(colorNear(Harness::pixelAt(screen, {600, 400}), {0, 0, 0, 255}));
    RgbaImage frame = harness.screenshot();
    EXPECT_TRUE(colorNear(Harness::pixelAt(frame, {600, 400}), {127, 128, 0, 255}));
}

TEST_F(OffscreenTest, ClipOfTheScreenDoesNotCutTheTargetAndComesBackAfter) {
    SdlRenderer& renderer = harness.renderer();
    renderer.beginFrame();
    renderer.pushClip({0, 0, 10, 10});
    RgbaImage image = drawAlone(true, true, true, true);
    EXPECT_TRUE(colorNear(Harness::pixelAt(image, {200, 100}), {0, 128, 0, 128}));
    // Still clipped to the corner on the screen.
    scene->visit(renderer, Affine::identity());
    renderer.popClip();
    RgbaImage screen = renderer.readPixels();
    EXPECT_TRUE(colorNear(Harness::pixelAt(screen, {5, 5}), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(Harness::pixelAt(screen, {200, 100}), {0, 0, 0, 255}));
}

// The target has the screen's pixel size, and design positions map onto it the same way.
class SmallScreenOffscreenTest : public OffscreenTest {
protected:
    SmallScreenOffscreenTest() : OffscreenTest(568, 480) {}
};

TEST_F(SmallScreenOffscreenTest, TargetHasTheScreensPixelSize) {
    harness.renderer().beginFrame();
    RgbaImage image = drawAlone(true, true, true, true);
    ASSERT_EQ(image.width, 568);
    ASSERT_EQ(image.height, 480);
    EXPECT_TRUE(colorNear(Harness::pixelAt(image, {200, 100}), {0, 128, 0, 128}));
    EXPECT_TRUE(colorNear(Harness::pixelAt(image, {200, 125}), {0, 0, 0, 0}));
}

} // namespace
} // namespace tb::test
