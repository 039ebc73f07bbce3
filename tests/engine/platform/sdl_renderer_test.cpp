// Small trees drawn headless with the software renderer, checked pixel by pixel.

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/base/trace.h"
#include "engine/io/asset_root.h"
#include "engine/platform/sdl/png_file.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/platform/test_pictures.h"
#include "tests/engine/render/png_bytes.h"
#include "tests/support/case_names.h"
#include "tests/support/harness.h"

namespace tb::test {
namespace {

constexpr Color4B kBlack{0, 0, 0, 255};

class RenderTest : public ::testing::Test {
protected:
    Sprite* spriteOf(const RgbaImage& picture, Vec2 at) {
        Sprite* sprite = Sprite::create();
        sprite->setTexture(harness.renderer().createTexture(picture, "fixture"));
        sprite->setPosition(at);
        return sprite;
    }
    Scene* sceneOn(Color4B background) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(background));
        harness.run(scene);
        return scene;
    }
    Color4B at(Vec2 design) { return Harness::pixelAt(shot, design); }

    Harness harness;
    RgbaImage shot;
};

// A child with a non-uniform scale and a horizontal flip, hung on a rotated parent: wherever the
// parent and child rotations split a quarter turn, the picture lands centred where the parent's
// rotation carries the child's position, turned a quarter clockwise, flipped and stretched.
struct NestedCase {
    float parentRotation, childRotation;
    Vec2 centre; // (568, 320) + the child's offset (100, 0) turned clockwise by the parent
};

class NestedTransformTest : public RenderTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedTransformTest, FlippedScaledChildOfRotatedParentLandsWhereTheTransformSays) {
    const NestedCase& c = GetParam();
    Scene* scene = sceneOn(kBlack);
    Node* parent = Node::create();
    parent->setPosition(568, 320);
    parent->setRotation(c.parentRotation);
    scene->addChild(parent);
    Sprite* child = spriteOf(quadrantPicture(40, 20), {100, 0});
    child->setRotation(c.childRotation);
    child->setScale(2, 1);
    child->setFlippedX(true);
    parent->addChild(child);
    shot = harness.screenshot();

    // The 80 x 20 picture, mirrored, turned a quarter clockwise: 20 wide and 80 tall on screen.
    // Its (mirrored) top-right quadrant, red, comes to the lower right.
    Vec2 o = c.centre;
    EXPECT_TRUE(colorNear(at({o.x + 5, o.y - 20}), kRed));
    EXPECT_TRUE(colorNear(at({o.x + 5, o.y + 20}), kGreen));
    EXPECT_TRUE(colorNear(at({o.x - 5, o.y + 20}), kYellow));
    EXPECT_TRUE(colorNear(at({o.x - 5, o.y - 20}), kBlue));
    // Nothing beyond the turned footprint (x within 10, y within 40 of the centre).
    EXPECT_TRUE(colorNear(at({o.x + 14, o.y}), kBlack));
    EXPECT_TRUE(colorNear(at({o.x - 14, o.y}), kBlack));
    EXPECT_TRUE(colorNear(at({o.x, o.y + 44}), kBlack));
    EXPECT_TRUE(colorNear(at({o.x, o.y - 44}), kBlack));
}

INSTANTIATE_TEST_SUITE_P(QuarterTurnSplits, NestedTransformTest,
                         ::testing::Values(NestedCase{90, 0, {568, 220}}, NestedCase{30, 60, {654.60f, 270}},
                                           NestedCase{-60, 150, {618, 406.60f}}),
                         [](const auto& p) {
                             return caseName("parent " + numberText(p.param.parentRotation) + " child " +
                                             numberText(p.param.childRotation));
                         });

// Turned by a third of a quarter and tinted: every quadrant lands where the turn carries its
// centre, in the tinted colour (the software renderer draws this with one turned copy).
TEST_F(RenderTest, ATurnedTintedSpriteShowsEachQuadrantWhereTheTurnCarriesIt) {
    Scene* scene = sceneOn(kBlack);
    Sprite* sprite = spriteOf(quadrantPicture(80, 40), {568, 320});
    sprite->setRotation(30);
    sprite->setColor({128, 255, 255});
    scene->addChild(sprite);
    shot = harness.screenshot();
    // Quadrant centres (+-20, +-10) turned 30 degrees clockwise.
    EXPECT_TRUE(colorNear(at({555.7f, 338.7f}), {128, 0, 0, 255}));
    EXPECT_TRUE(colorNear(at({590.3f, 318.7f}), kGreen));
    EXPECT_TRUE(colorNear(at({545.7f, 321.3f}), kBlue));
    EXPECT_TRUE(colorNear(at({580.3f, 301.3f}), {128, 255, 0, 255}));
    // The upright picture's corner (608, 340) lies outside the turned one.
    EXPECT_TRUE(colorNear(at({606, 338}), kBlack));
}

TEST_F(RenderTest, TintAndOpacityBlendOverWhatIsBelowAndDoNotCascade) {
    Scene* scene = sceneOn({0, 0, 255, 255});
    Sprite* tinted = spriteOf(solidPicture(100, 100, {255, 255, 255, 255}), {300, 300});
    tinted->setColor({255, 0, 0});
    tinted->setOpacity(128);
    scene->addChild(tinted);
    // Hangs off the tinted sprite, outside its picture: drawn in its own colour, fully opaque.
    Sprite* child = spriteOf(solidPicture(20, 20, {255, 255, 255, 255}), {150, 50});
    tinted->addChild(child);
    // A fully transparent parent still shows its child (the candy machine's ball).
    Sprite* ghost = spriteOf(solidPicture(50, 50, {255, 255, 255, 255}), {700, 300});
    ghost->setOpacity(0);
    ghost->addChild(spriteOf(solidPicture(20, 20, {0, 255, 0, 255}), {25, 25}));
    scene->addChild(ghost);
    shot = harness.screenshot();

    // red * 128/255 over blue * 127/255
    EXPECT_TRUE(colorNear(at({300, 300}), {128, 0, 127, 255}));
    EXPECT_TRUE(colorNear(at({400, 300}), {255, 255, 255, 255}));
    EXPECT_TRUE(colorNear(at({700, 300}), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(at({680, 285}), {0, 0, 255, 255})) << "the transparent parent's own picture shows";
}

TEST_F(RenderTest, InvisibleParentHidesItsChildrenAndZOrderDecidesWhatIsOnTop) {
    Scene* scene = sceneOn(kBlack);
    Sprite* hidden = spriteOf(solidPicture(40, 40, kRed), {200, 200});
    hidden->addChild(spriteOf(solidPicture(40, 40, kGreen), {100, 20}));
    hidden->setVisible(false);
    scene->addChild(hidden);

    Sprite* back = spriteOf(solidPicture(60, 60, kBlue), {600, 300});
    Sprite* front = spriteOf(solidPicture(60, 60, kYellow), {620, 300});
    scene->addChild(front, 2);
    scene->addChild(back, 1);
    Sprite* under = spriteOf(solidPicture(60, 60, kGreen), {50, 30}); // child below its parent
    front->addChild(under, -1);
    shot = harness.screenshot();

    EXPECT_TRUE(colorNear(at({200, 200}), kBlack));
    EXPECT_TRUE(colorNear(at({280, 200}), kBlack));
    EXPECT_TRUE(colorNear(at({610, 300}), kYellow)) << "higher z is drawn later";
    EXPECT_TRUE(colorNear(at({580, 300}), kBlue));
    EXPECT_TRUE(colorNear(at({640, 300}), kYellow)) << "a negative-z child goes under its parent";
    EXPECT_TRUE(colorNear(at({660, 300}), kGreen));
}

// The exact-fit stretch: the design space covers any screen completely, whatever its aspect.
TEST(RenderStretchTest, DesignSpaceCoversTheWholeScreenAtAnyAspect) {
    Harness harness(1, 500, 480);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({255, 0, 0, 255}, 568, 320)); // the design's lower-left quarter
    harness.run(scene);
    RgbaImage shot = harness.screenshot();
    ASSERT_EQ(shot.width, 500);
    ASSERT_EQ(shot.height, 480);
    EXPECT_TRUE(colorNear(Harness::pixel(shot, 0, 479), kRed));
    EXPECT_TRUE(colorNear(Harness::pixel(shot, 249, 240), kRed));
    EXPECT_TRUE(colorNear(Harness::pixel(shot, 251, 479), kBlack));
    EXPECT_TRUE(colorNear(Harness::pixel(shot, 0, 238), kBlack));
}

struct BlendCase {
    BlendMode mode;
    Color4B source, below, expected;
};

class BlendModeTest : public RenderTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendModeTest, CombinesWithWhatIsBelow) {
    const BlendCase& c = GetParam();
    Scene* scene = sceneOn(c.below);
    Sprite* sprite = spriteOf(solidPicture(50, 50, c.source), {300, 300});
    sprite->setBlendMode(c.mode);
    scene->addChild(sprite);
    shot = harness.screenshot();
    EXPECT_TRUE(colorNear(at({300, 300}), c.expected));
}

// The mode and the case's place in the table.
std::string blendCaseName(const ::testing::TestParamInfo<BlendCase>& info) {
    const std::map<BlendMode, std::string> modes = {{BlendMode::Normal, "Normal"},
                                                    {BlendMode::Additive, "Additive"},
                                                    {BlendMode::Multiply, "Multiply"},
                                                    {BlendMode::Screen, "Screen"},
                                                    {BlendMode::Premultiplied, "Premultiplied"}};
    return modes.at(info.param.mode) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BlendModeTest,
    ::testing::Values(BlendCase{BlendMode::Normal, {255, 255, 255, 64}, {0, 0, 0, 255}, {64, 64, 64, 255}},
                      BlendCase{BlendMode::Additive, {200, 0, 0, 255}, {0, 0, 200, 255}, {200, 0, 200, 255}},
                      BlendCase{BlendMode::Additive, {200, 200, 0, 128}, {100, 0, 0, 255}, {200, 100, 0, 255}},
                      BlendCase{BlendMode::Multiply, {128, 128, 128, 255}, {200, 100, 50, 255}, {100, 50, 25, 255}},
                      // The software renderer has no custom modes: screen falls back to additive,
                      // premultiplied to normal.
                      BlendCase{BlendMode::Screen, {100, 100, 100, 255}, {50, 50, 50, 255}, {150, 150, 150, 255}},
                      BlendCase{BlendMode::Premultiplied, {255, 0, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}}),
    blendCaseName);

TEST_F(RenderTest, FallbackBlendIsLoggedOncePerMode) {
    Scene* scene = sceneOn(kBlack);
    for (int i = 0; i < 3; ++i) {
        Sprite* s = spriteOf(solidPicture(10, 10, kRed), {100.f + 20 * i, 100});
        s->setBlendMode(BlendMode::Screen);
        scene->addChild(s);
    }
    harness.screenshot();
    harness.screenshot();
    int screenLines = 0;
    for (auto& line : harness.trace("log"))
        if (line["message"].get<std::string>().find("screen blending") != std::string::npos) ++screenLines;
    EXPECT_EQ(screenLines, 1);
}

// Clips itself to its content rectangle while drawing its children, as a scroll view does.
class ClipNode : public Node {
public:
    void visit(Renderer& renderer, const Affine& parentToWorld) override {
        const Size& s = getContentSize();
        renderer.pushClip((parentToWorld * nodeToParentTransform()).applyToRect({0, 0, s.width, s.height}));
        Node::visit(renderer, parentToWorld);
        renderer.popClip();
    }
};

TEST_F(RenderTest, ClipsNestAsIntersectionsAndEndWithTheirNode) {
    Scene* scene = sceneOn(kBlack);
    auto* outer = Node::create<ClipNode>();
    outer->setContentSize({200, 100});
    outer->setPosition(100, 100); // clips to x 100..300, y 100..200
    scene->addChild(outer);
    auto* inner = Node::create<ClipNode>();
    inner->setContentSize({200, 200});
    inner->setPosition(150, -50); // in the world x 250..450, y 50..250: with outer, x 250..300
    outer->addChild(inner);
    outer->addChild(LayerColor::create(kRed, 1000, 1000), -1);
    auto* fill = LayerColor::create(kGreen, 1000, 1000);
    fill->setPosition(-500, -500);
    inner->addChild(fill);
    // After both clips are popped, drawing reaches the whole screen again.
    auto* after = LayerColor::create(kBlue, 50, 50);
    after->setPosition(1000, 500);
    scene->addChild(after);
    shot = harness.screenshot();

    EXPECT_TRUE(colorNear(at({150, 150}), kRed));
    EXPECT_TRUE(colorNear(at({275, 150}), kGreen));
    EXPECT_TRUE(colorNear(at({275, 210}), kBlack)) << "above the outer clip";
    EXPECT_TRUE(colorNear(at({320, 150}), kBlack)) << "right of the outer clip";
    EXPECT_TRUE(colorNear(at({90, 150}), kBlack));
    EXPECT_TRUE(colorNear(at({1020, 520}), kBlue));
}

TEST_F(RenderTest, ClipsThatDoNotOverlapDrawNothing) {
    Scene* scene = sceneOn(kBlack);
    auto* outer = Node::create<ClipNode>();
    outer->setContentSize({100, 100});
    scene->addChild(outer);
    auto* inner = Node::create<ClipNode>();
    inner->setContentSize({100, 100});
    inner->setPosition(300, 300);
    outer->addChild(inner);
    auto* fill = LayerColor::create(kRed, 1136, 640);
    fill->setPosition(-300, -300);
    inner->addChild(fill);
    shot = harness.screenshot();
    EXPECT_TRUE(colorNear(at({50, 50}), kBlack));
    EXPECT_TRUE(colorNear(at({350, 350}), kBlack));
}

class PictureFileTest : public RenderTest {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("tb_render_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        AssetRoot::get().setDirectory(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // A 40 x 30 picture file in one green, shown at (500, 300) on black.
    Sprite* greenPictureSprite() {
        writeFile("green.png", pngBytes(40, 30));
        Scene* scene = sceneOn(kBlack);
        Sprite* sprite = Sprite::create("green.png");
        sprite->setPosition(500, 300);
        scene->addChild(sprite);
        return sprite;
    }
    void writeFile(const std::string& name, const Bytes& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::filesystem::path dir;
};

TEST_F(PictureFileTest, PictureFilesLoadWithTheirSizeAndPixels) {
    ASSERT_TRUE(savePng(quadrantPicture(30, 16), (dir / "quads.png").string()));
    Scene* scene = sceneOn(kBlack);
    Sprite* sprite = Sprite::create("quads.png");
    ASSERT_FALSE(sprite->getTexture()->isPlaceholder());
    EXPECT_EQ(sprite->getContentSize(), Size(30, 16));
    sprite->setPosition(500, 300);
    scene->addChild(sprite);
    shot = harness.screenshot();
    EXPECT_TRUE(colorNear(at({492, 304}), kRed));
    EXPECT_TRUE(colorNear(at({508, 296}), kYellow));
}

TEST_F(PictureFileTest, MissingOrBrokenPictureIsReportedOnceAndShowsTheChecker) {
    std::filesystem::path broken = dir / "broken.png";
    FILE* f = std::fopen(broken.c_str(), "w");
    std::fputs("not a picture", f);
    std::fclose(f);
    Scene* scene = sceneOn({0, 0, 255, 255});
    for (const char* name : {"absent.png", "broken.png", "absent.png"}) {
        Sprite* s = Sprite::create(name);
        ASSERT_TRUE(s->getTexture()->isPlaceholder()) << name;
        s->setPosition(300, 300);
        scene->addChild(s);
    }
    EXPECT_EQ(harness.trace("missing_asset").size(), 2u);
    shot = harness.screenshot();
    // 64 x 64 checker of 8-pixel squares, magenta at its top-left corner.
    EXPECT_TRUE(colorNear(at({268 + 4, 332 - 4}), {255, 0, 255, 255}));
    EXPECT_TRUE(colorNear(at({268 + 12, 332 - 4}), kBlack));
    EXPECT_TRUE(colorNear(at({268 + 12, 332 - 12}), {255, 0, 255, 255}));
}

TEST_F(PictureFileTest, APictureIsDecodedOnlyWhenItIsFirstDrawn) {
    Sprite* sprite = greenPictureSprite();
    const auto* texture = static_cast<const SdlTexture*>(sprite->getTexture().get());
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30)) << "the size comes from the header alone";
    EXPECT_TRUE(texture->waitsForPixels());
    harness.step(10);
    EXPECT_TRUE(texture->waitsForPixels()) << "steps without drawing decoded it";
    shot = harness.screenshot();
    EXPECT_FALSE(texture->waitsForPixels());
    EXPECT_TRUE(colorNear(at({500, 300}), {40, 200, 90, 255}));
}

TEST_F(PictureFileTest, APictureOffTheScreenOrScaledToNothingIsNeverDecoded) {
    writeFile("green.png", pngBytes(40, 30));
    writeFile("hidden.png", pngBytes(40, 30));
    Scene* scene = sceneOn(kBlack);
    Sprite* far = Sprite::create("green.png");
    far->setPosition(1136 + 21, 300); // just past the right edge
    scene->addChild(far);
    Sprite* closed = Sprite::create("hidden.png"); // a popup before it opens
    closed->setPosition(500, 300);
    closed->setScale(0);
    scene->addChild(closed);
    harness.screenshot();
    EXPECT_TRUE(static_cast<const SdlTexture*>(far->getTexture().get())->waitsForPixels());
    EXPECT_TRUE(static_cast<const SdlTexture*>(closed->getTexture().get())->waitsForPixels());
    far->setPositionX(1136 + 19); // one pixel column on the screen
    harness.screenshot();
    EXPECT_FALSE(static_cast<const SdlTexture*>(far->getTexture().get())->waitsForPixels());
}

// Beyond the renderer's budget of decoded pixels the pictures drawn longest ago let theirs go at
// once, never one of the frame being drawn, and come back whole when drawn again.
TEST_F(PictureFileTest, PixelsBeyondTheBudgetGoOldestFirstButNeverThoseOfTheFrameDrawn) {
    const size_t onePicture = 40u * 30u * 4u;
    harness.renderer().setPixelBudget(2 * onePicture);
    Scene* scene = sceneOn(kBlack);
    std::vector<Sprite*> sprites;
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        writeFile(name, pngBytes(40, 30));
        Sprite* sprite = Sprite::create(name);
        sprite->setPosition(500, 300);
        sprite->setVisible(false);
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    auto held = [&](int n) {
        return !static_cast<const SdlTexture*>(sprites[n]->getTexture().get())->waitsForPixels();
    };
    for (Sprite* shown : sprites) {
        for (Sprite* sprite : sprites) sprite->setVisible(sprite == shown);
        harness.screenshot();
    }
    EXPECT_FALSE(held(0)) << "the oldest kept its pixels past the budget";
    EXPECT_TRUE(held(1));
    EXPECT_TRUE(held(2));
    EXPECT_EQ(harness.renderer().decodedPictureBytes(), 2 * onePicture);

    for (Sprite* sprite : sprites) sprite->setVisible(true); // all three in one frame
    shot = harness.screenshot();
    EXPECT_TRUE(held(0) && held(1) && held(2));
    EXPECT_TRUE(colorNear(at({500, 300}), {40, 200, 90, 255}));
}

TEST_F(PictureFileTest, APictureNotShownForTwoSecondsLetsItsPixelsGoAndComesBackWhole) {
    Sprite* sprite = greenPictureSprite();
    const auto* texture = static_cast<const SdlTexture*>(sprite->getTexture().get());
    harness.screenshot();
    sprite->setVisible(false);
    for (uint64_t frame = 0; frame + 1 < SdlRenderer::kIdleFrames; ++frame) harness.renderer().beginFrame();
    EXPECT_FALSE(texture->waitsForPixels()) << "let go before it was idle for two seconds";
    EXPECT_EQ(harness.renderer().decodedPictureBytes(), 40u * 30u * 4u);
    for (int frame = 0; frame < 64; ++frame) harness.renderer().beginFrame();
    EXPECT_TRUE(texture->waitsForPixels());
    EXPECT_EQ(harness.renderer().decodedPictureBytes(), 0u);
    sprite->setVisible(true);
    shot = harness.screenshot();
    EXPECT_TRUE(colorNear(at({500, 300}), {40, 200, 90, 255}));
    EXPECT_TRUE(harness.trace("missing_asset").empty());
}

TEST_F(PictureFileTest, AScenePushedWithAFadeDecodesItsPicturesOnlyOnceTheCoveredScenesAreLetGo) {
    Sprite* street = greenPictureSprite();
    writeFile("shop.png", pngBytes(50, 20));
    Scene* shop = Scene::create();
    Sprite* counter = Sprite::create("shop.png");
    counter->setPosition(500, 300);
    shop->addChild(counter);
    const auto* streetPicture = static_cast<const SdlTexture*>(street->getTexture().get());
    const auto* shopPicture = static_cast<const SdlTexture*>(counter->getTexture().get());
    harness.screenshot();
    Director::get().pushScene(shop, 0.4f);
    // Frame by frame through the fade, drawn as a window draws: the street until the black
    // middle, the shop from then on, and never the pixels of both at once.
    bool shopShown = false;
    for (int frame = 0; frame < 30; ++frame) {
        harness.step();
        harness.renderer().beginFrame();
        Director::get().draw(harness.renderer());
        shopShown = shopShown || !shopPicture->waitsForPixels();
        const size_t decoded = harness.renderer().decodedPictureBytes();
        EXPECT_TRUE(decoded == 40u * 30u * 4u || decoded == 50u * 20u * 4u) << decoded << " bytes at frame " << frame;
        EXPECT_NE(shopShown, !streetPicture->waitsForPixels()) << "frame " << frame;
    }
    EXPECT_TRUE(shopShown);
    Director::get().popScene(0.4f);
    harness.advance(0.5);
    shot = harness.screenshot();
    EXPECT_TRUE(colorNear(at({500, 300}), {40, 200, 90, 255})) << "the street comes back whole";
    EXPECT_EQ(harness.renderer().decodedPictureBytes(), 40u * 30u * 4u);
}

// A broken picture shows the checker, at its own size wherever the header still tells it, and
// is reported once by name: at load when the header or the chunks show the damage, when first
// drawn when only decoding finds it.
struct BrokenPictureCase {
    const char* name;
    std::function<Bytes()> make;
    Size shownSize;
    bool reportedAtLoad;
    const char* reason;
};

const Bytes kNotDeflate = {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF};

class BrokenPictureTest : public PictureFileTest, public ::testing::WithParamInterface<BrokenPictureCase> {};

TEST_P(BrokenPictureTest, ShowsTheCheckerAtItsSizeAndIsReportedOnce) {
    const BrokenPictureCase& c = GetParam();
    writeFile("broken.png", c.make());
    Scene* scene = sceneOn({0, 0, 255, 255});
    Sprite* sprite = Sprite::create("broken.png");
    sprite->setAnchorPoint({0, 1});
    sprite->setPosition(300, 400);
    scene->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), c.shownSize);
    EXPECT_EQ(harness.trace("missing_asset").size(), c.reportedAtLoad ? 1u : 0u);
    shot = harness.screenshot();
    harness.screenshot();

    auto reports = harness.trace("missing_asset");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["name"], "broken.png");
    EXPECT_NE(reports[0]["reason"].get<std::string>().find(c.reason), std::string::npos) << reports[0]["reason"];
    EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
    // The 64 x 64 checker of 8-pixel squares stretched over the picture: magenta in its
    // top-left square, black in the next one across, blue (the background) past its far corner.
    const float squareW = c.shownSize.width / 8, squareH = c.shownSize.height / 8;
    EXPECT_TRUE(colorNear(at({300 + squareW / 2, 400 - squareH / 2}), {255, 0, 255, 255}));
    EXPECT_TRUE(colorNear(at({300 + squareW * 1.5f, 400 - squareH / 2}), kBlack));
    EXPECT_TRUE(colorNear(at({300 + c.shownSize.width + 2, 400 - c.shownSize.height - 2}), {0, 0, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(Damage, BrokenPictureTest,
                         ::testing::Values(BrokenPictureCase{"PixelsThatDoNotInflate",
                                                             [] { return pngBytes(160, 80, &kNotDeflate); },
                                                             {160, 80},
                                                             false,
                                                             "does not decode"},
                                           BrokenPictureCase{"ChunkLengthFlipped",
                                                             [] {
                                                                 Bytes png = pngBytes(160, 80);
                                                                 png[kPngBackgroundAt + 1] ^= 0x40;
                                                                 return png;
                                                             },
                                                             {160, 80},
                                                             true,
                                                             "claims 4194310 bytes"},
                                           BrokenPictureCase{"ClaimsTooMuch",
                                                             [] { return pngBytes(60000, 60000, &kNotDeflate); },
                                                             {64, 64},
                                                             true,
                                                             "4096 x 4096"}),
                         tb::test::ownName);

TEST_F(RenderTest, PicturesOfTheWrongByteCountAreRefused) {
    RgbaImage bad{4, 4, std::vector<uint8_t>(10)};
    EXPECT_EQ(harness.renderer().createTexture(bad, "short"), nullptr);
    EXPECT_FALSE(harness.trace("log").empty());
}

} // namespace
} // namespace tb::test
