// Widgets drawn headless with the software renderer, checked pixel by pixel.

#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_timer.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/harness.h"

namespace tb::test {
namespace {

constexpr Color4B kBlack{0, 0, 0, 255};

RgbaImage solidPicture(int w, int h, Color4B c) {
    RgbaImage image{w, h, {}};
    // Four bytes per pixel in the order r, g, b, a; a 200 x 40 picture gets 32000 bytes.
    for (int i = 0; i < w * h; ++i) image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
    return image;
}

class WidgetPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        // An opaque black backdrop, so a spot the widget leaves undrawn reads as `kBlack`.
        scene->addChild(LayerColor::create(kBlack));
        harness.run(scene);
    }
    // Reads the stored `shot`, so a test must take its screenshot first, and again after changing
    // the scene.
    Color4B at(Vec2 design) const { return Harness::pixelAt(shot, design); }

    Harness harness;
    Scene* scene = nullptr;
    RgbaImage shot;
};

TEST_F(WidgetPixelsTest, LabelShowsItsTextInsideItsBox) {
    Label* label = Label::createWithTTF("HH", "No Font Here.ttf", 60);
    label->setTextColor({255, 255, 0, 255});
    label->setPosition(568, 320);
    scene->addChild(label);
    shot = harness.screenshot();
    Rect box = label->getBoundingBox();
    int lit = 0, litOutside = 0;
    for (int x = 0; x < 1136; x += 2)
        for (int y = 0; y < 640; y += 2) {
            Color4B c = at({float(x), float(y)});
            // The thresholds leave out blended edge pixels: yellow half mixed with black is about
            // (127, 127, 0) and does not count.
            bool yellow = c.r > 200 && c.g > 200 && c.b < 60;
            (box.containsPoint({float(x), float(y)}) ? lit : litOutside) += yellow;
        }
    // Without this check a label that drew nothing would pass, as it has no yellow outside its box
    // either.
    EXPECT_GT(lit, 50);
    EXPECT_EQ(litOutside, 0);
}

TEST_F(WidgetPixelsTest, ProgressBarShowsOnlyTheFilledPart) {
    Sprite* picture = Sprite::create();
    picture->setTexture(harness.renderer().createTexture(solidPicture(200, 40, {255, 0, 0, 255}), "bar"));
    ProgressTimer* bar = ProgressTimer::create(picture);
    // Midpoint x 0 fills from the left, and the change rate lets only the width vary. Half of 200
    // is 100, so red covers x 468 to 568: 560 is inside, 580 is not.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(568, 320); // spans x 468..668
    scene->addChild(bar);
    shot = harness.screenshot();
    EXPECT_EQ(at({480, 320}), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at({560, 320}), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at({580, 320}), kBlack);
    EXPECT_EQ(at({660, 320}), kBlack);
}

TEST_F(WidgetPixelsTest, ScrollViewShowsItsContentOnlyInsideTheView) {
    ScrollView* view = ScrollView::create();
    view->setContentSize({400, 300});
    view->setInnerContainerSize({1000, 300});
    view->setPosition(100, 50);
    view->addChild(LayerColor::create({0, 255, 0, 255}, 1000, 300));
    scene->addChild(view);
    // The green layer now spans world x -100 to 900, beyond both sides of the view, so 90 and 510
    // are black only because of the clip. The layer is no taller than the view, so y 360 is black
    // either way.
    view->setInnerContainerPosition({-200, 0});
    shot = harness.screenshot();
    EXPECT_EQ(at({110, 60}), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at({490, 340}), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at({90, 200}), kBlack);
    EXPECT_EQ(at({510, 200}), kBlack) << "the street beyond the view is clipped";
    EXPECT_EQ(at({300, 360}), kBlack);
}

} // namespace
} // namespace tb::test
