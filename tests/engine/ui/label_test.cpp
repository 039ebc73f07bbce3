/*
 * Measures labels and inspects the pictures they rasterise, using one real font in a temporary
 * asset root. Size checks need no drawing, while picture checks add a label to the scene and read
 * the images and draws that a recording renderer collected. The asset root, its list of missing
 * assets, the trace and the director's frame size are shared by the whole process, so the fixture
 * or the test sets them and puts the directory and frame size back.
 */
#include "engine/ui/label.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/trace.h"
#include "engine/io/asset_root.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// An asset root holding one real font, "Mono.ttf" (DejaVu Sans Mono, wider than the fallback).
class LabelTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
        // path is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "tb-ui-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        root_ = pattern;
        // The font must be installed at this path; copy_file throws when it is not there.
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", root_ / "Mono.ttf");
        // The old directory is remembered before it is replaced, so TearDown can restore it.
        previousRoot_ = AssetRoot::get().directory();
        AssetRoot::get().setDirectory(root_.string());
        // Missing assets and trace entries left by earlier tests would spoil the exact counts
        // below.
        AssetRoot::get().clearMissing();
        Trace::get().clear();
    }
    void TearDown() override {
        // The asset root is pointed away from the temporary directory before that directory is
        // deleted.
        AssetRoot::get().setDirectory(previousRoot_);
        AssetRoot::get().clearMissing();
        fs::remove_all(root_);
        UiTest::TearDown();
    }

    // Measures a label that is not in any scene; its size is available without drawing.
    static float width(const std::string& text, const std::string& font, float size) {
        return Label::createWithTTF(text, font, size)->getContentSize().width;
    }

    fs::path root_;
    std::string previousRoot_;
};

TEST_F(LabelTest, SizeComesFromTheTextTheFontAndTheStyle) {
    Label* empty = Label::createWithTTF("", "Mono.ttf", 30);
    Label* text = Label::createWithTTF("10 3", "Mono.ttf", 30);
    EXPECT_EQ(empty->getContentSize().width, 0);
    EXPECT_GT(text->getContentSize().width, 0);
    EXPECT_GT(empty->getContentSize().height, 0) << "an empty label keeps its line height";

    float previousWidth = 0, previousHeight = 0;
    // Each size must be strictly wider and taller than the one before, so sizes that fell back to
    // a shared font size would fail.
    for (float size : {20.f, 30.f, 45.f, 50.f}) {
        SCOPED_TRACE(size);
        Label* label = Label::createWithTTF("50", "Mono.ttf", size);
        EXPECT_GT(label->getContentSize().width, previousWidth);
        EXPECT_GT(label->getContentSize().height, previousHeight);
        previousWidth = label->getContentSize().width;
        previousHeight = label->getContentSize().height;
    }

    // A copy, because the label's own size changes with each style set below.
    Size plain = text->getContentSize();
    text->enableOutline({255, 255, 255, 255}, 3);
    // An outline of 3 is added on both sides of each axis, hence 6 more in width and height.
    EXPECT_EQ(text->getContentSize(), Size(plain.width + 6, plain.height + 6));
    text->disableOutline();
    EXPECT_EQ(text->getContentSize(), plain);
    text->enableBold();
    EXPECT_GT(text->getContentSize().width, plain.width);

    text->setString("10 30");
    EXPECT_GT(text->getContentSize().width, plain.width);
}

TEST_F(LabelTest, FontIsReadFromTheAssetRoot) {
    // Monospaced "iiii" is far wider than in the proportional fallback.
    EXPECT_GT(width("iiii", "Mono.ttf", 40), 1.5f * width("iiii", "No Such Font.ttf", 40));
    // The font that was found must not be listed, so the list holds just the one name.
    EXPECT_EQ(AssetRoot::get().missingAssets(), std::vector<std::string>{"No Such Font.ttf"});
}

TEST_F(LabelTest, MissingFontIsReportedOnceAndTheFallbackStillShowsText) {
    Label* first = Label::createWithTTF("5$", "Lost Font.ttf", 30);
    Label* second = Label::createWithTTF("5$", "Lost Font.ttf", 45);
    // Two font sizes and a changed text give three occasions to look the font up, yet one report
    // is expected, so reporting goes by name and not by size or label.
    first->setString("10$");
    EXPECT_GT(first->getContentSize().width, 0);
    EXPECT_GT(second->getContentSize().width, 0);
    auto missing = Trace::get().ofKind("missing_asset");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0]["name"], "Lost Font.ttf");
}

// Counts pixels whose colour is mostly the given primary (0 red, 1 green, 2 blue).
int pixelsOf(const RgbaImage& image, int channel) {
    int count = 0;
    // Pixels are four bytes each, in the order red, green, blue, alpha.
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        const uint8_t* p = &image.pixels[i];
        // The modulo picks the other two colours: for blue, 2, it gives 0 and 1. The limits leave
        // out half-transparent edge pixels and blends of fill and outline.
        bool mostly = p[3] > 200 && p[channel] > 200 && p[(channel + 1) % 3] < 60 && p[(channel + 2) % 3] < 60;
        count += mostly;
    }
    return count;
}

TEST_F(LabelTest, DrawsTheTextAsAPictureOfItsSizeWithFillOverOutline) {
    Label* label = Label::createWithTTF("8", "Mono.ttf", 40);
    label->setTextColor({255, 0, 0, 255});
    label->setPosition(300, 200);
    scene->addChild(label);

    auto plain = drawScene();
    // The first draw makes exactly one picture for the label.
    ASSERT_EQ(plain.made.size(), 1u);
    ASSERT_EQ(plain.draws.size(), 1u);
    const RgbaImage& image = plain.made[0].image;
    EXPECT_EQ(Size(float(image.width), float(image.height)), label->getContentSize());
    EXPECT_GT(pixelsOf(image, 0), 20);
    // No blue before the outline is switched on, so blue found later can come only from the
    // outline.
    EXPECT_EQ(pixelsOf(image, 2), 0);
    Rect box = test::RecordingRenderer::bounds(plain.draws[0]);
    // The position names the label's centre, so the box starts half a picture to the left and
    // below.
    EXPECT_EQ(box, Rect(300 - image.width / 2.f, 200 - image.height / 2.f, float(image.width), float(image.height)));

    label->enableOutline({0, 0, 255, 255}, 4);
    auto outlined = drawScene();
    ASSERT_EQ(outlined.made.size(), 1u);
    const RgbaImage& both = outlined.made[0].image;
    EXPECT_EQ(Size(float(both.width), float(both.height)), label->getContentSize());
    // Half the earlier count leaves room for edge pixels that now blend with the outline and no
    // longer pass the limits.
    EXPECT_GT(pixelsOf(both, 0), pixelsOf(image, 0) / 2) << "the fill stays on top";
    EXPECT_GT(pixelsOf(both, 2), 20) << "the outline shows around it";
    // Byte 3 is the alpha of the first pixel.
    EXPECT_EQ(both.pixels[3], 0) << "the corner stays transparent";
}

// On a big screen the text is drawn at the size it covers there, not magnified: the picture grows
// with the screen (in half steps) while the label keeps its size in design units.
TEST_F(LabelTest, TextIsDrawnAtTheScreensScaleAndKeepsItsDesignSize) {
    // `rasterScale` is the expected number of picture pixels per design unit, given the screen's
    // size and the node's own scale.
    struct Case {
        Size frame;
        float nodeScale;
        float rasterScale;
    };
    const Size designSize = Label::createWithTTF("Shop", "Mono.ttf", 40)->getContentSize();
    // The larger ratio of screen to design counts and is rounded up to a half step: 2340 / 1136 is
    // about 2.06 and becomes 2.5, though 1080 / 640 is only about 1.69. A node scale of 1.6
    // becomes 2 in the same way, and about 7 for the largest screen is cut to the maximum.
    for (Case c : {Case{{1136, 640}, 1, 1}, Case{{2272, 1280}, 1, 2}, Case{{2340, 1080}, 1, 2.5f},
                   Case{{1136, 640}, 1.6f, 2}, Case{{8000, 4500}, 1, Label::kMaxRasterScale}}) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height << " scale " << c.nodeScale);
        Director::get().setFrameSize(c.frame);
        // Removes the label of the previous case, which would otherwise add a picture and a draw
        // of its own.
        scene->removeAllChildren();
        Label* label = Label::createWithTTF("Shop", "Mono.ttf", 40);
        label->setScale(c.nodeScale);
        label->setPosition(300, 200);
        scene->addChild(label);
        auto drawn = drawScene();
        ASSERT_EQ(drawn.made.size(), 1u);
        const RgbaImage& image = drawn.made[0].image;
        // Glyph sizes are rounded to whole pixels, and one design unit covers rasterScale of them,
        // so the allowance grows with the scale.
        EXPECT_NEAR(float(image.height), designSize.height * c.rasterScale, c.rasterScale + 1);
        EXPECT_EQ(label->getContentSize(), designSize);
        const Rect box = test::RecordingRenderer::bounds(drawn.draws[0]);
        EXPECT_NEAR(box.size.height, designSize.height * c.nodeScale, 2 * c.nodeScale);
        EXPECT_NEAR(box.size.width, designSize.width * c.nodeScale, 2 * c.nodeScale);
    }
    // The director is shared, so later tests need the design size back.
    Director::get().setFrameSize(Director::kDesignSize);
}

TEST_F(LabelTest, PictureIsRemadeOnlyWhenTheTextChanges) {
    Label* label = Label::createWithTTF("12", "Mono.ttf", 30);
    scene->addChild(label);
    // One renderer is kept for the whole test, so its counts add up over the visits; drawScene
    // would start a new recording each time.
    test::RecordingRenderer renderer;
    scene->visit(renderer, Affine::identity());
    scene->visit(renderer, Affine::identity());
    label->setString("12");
    scene->visit(renderer, Affine::identity());
    // Three visits share one picture, because setting the same text again does not count as a
    // change.
    EXPECT_EQ(renderer.made.size(), 1u);
    label->setString("11");
    scene->visit(renderer, Affine::identity());
    EXPECT_EQ(renderer.made.size(), 2u);
    label->setString("");
    scene->visit(renderer, Affine::identity());
    EXPECT_EQ(renderer.made.size(), 2u);
    // Three draws of "12" and one of "11"; the visit with empty text adds neither a picture nor a
    // draw.
    EXPECT_EQ(renderer.draws.size(), 4u) << "empty text draws nothing";
}

TEST_F(LabelTest, NodeColourAndOpacityTintTheWholeLabel) {
    Label* label = Label::createWithTTF("3", "Mono.ttf", 30);
    label->setColor({0, 255, 0});
    label->setOpacity(128);
    scene->addChild(label);
    auto drawn = drawScene();
    ASSERT_EQ(drawn.draws.size(), 1u);
    // The tint travels in the vertex colours, with the opacity as alpha.
    EXPECT_EQ(drawn.draws[0].vertices[0].color, (Color4B{0, 255, 0, 128}));
    label->setOpacity(0);
    // A fully transparent label is skipped instead of being drawn invisibly.
    EXPECT_TRUE(drawScene().draws.empty());
}

} // namespace
} // namespace tb
