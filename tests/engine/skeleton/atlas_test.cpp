/*
 * Parses short atlas texts and checks the pages, regions, texture coordinates and warnings that
 * come out. parseAtlas takes the text and the atlas file's name; the name supplies the folder for
 * page paths and identifies the file in warnings. regionTexCoords then combines a region with the
 * size of its page to give four corners. Some faults cost only the line or value concerned, while
 * a text without any page gives no atlas at all.
 */
#include "engine/skeleton/atlas.h"

#include <gtest/gtest.h>

#include "skeleton_fixtures.h"

namespace tb::test {
namespace {

class AtlasTest : public SkeletonTest {};

// The tolerance suits coordinates normalised to the page, where one pixel of a 64-pixel page is
// about 0.016.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
}

struct AtlasForm {
    const char* label;
    std::string text;
};

// The same checks run on every text form, so all of them must describe exactly the same page and
// two regions.
class AtlasFormTest : public AtlasTest, public ::testing::WithParamInterface<AtlasForm> {};

TEST_P(AtlasFormTest, ReadsPagesAndRegionsAlike) {
    auto atlas = parseAtlas(GetParam().text, "chars/hero.atlas");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages.size(), 1u);
    EXPECT_EQ(atlas->pages[0].name, "hero.png");
    // The page's path is its name placed in the folder of the atlas file.
    EXPECT_EQ(atlas->pages[0].path, "chars/hero.png");
    EXPECT_EQ(atlas->pages[0].width, 64);
    EXPECT_EQ(atlas->pages[0].height, 32);
    ASSERT_EQ(atlas->regions.size(), 2u);

    // findRegion gives a signed index into `regions`, hence the cast.
    const AtlasRegion& arm = atlas->regions[static_cast<size_t>(atlas->findRegion("arm"))];
    EXPECT_EQ(arm.x, 2);
    EXPECT_EQ(arm.y, 2);
    EXPECT_EQ(arm.width, 20);
    EXPECT_EQ(arm.height, 10);
    EXPECT_EQ(arm.origWidth, 20);
    EXPECT_EQ(arm.origHeight, 10);
    EXPECT_EQ(arm.degrees, 0);
    EXPECT_EQ(arm.index, -1);

    // Width and height are those of the upright picture, 8x12; turned by 90 degrees it takes up
    // 12x8 on the page. The offsets place this trimmed picture within its untrimmed 12x16
    // original.
    const AtlasRegion& hand = atlas->regions[static_cast<size_t>(atlas->findRegion("hand"))];
    EXPECT_EQ(hand.x, 30);
    EXPECT_EQ(hand.y, 2);
    EXPECT_EQ(hand.width, 8);
    EXPECT_EQ(hand.height, 12);
    EXPECT_EQ(hand.storedWidth(), 12);
    EXPECT_EQ(hand.storedHeight(), 8);
    EXPECT_EQ(hand.degrees, 90);
    EXPECT_EQ(hand.offsetX, 1);
    EXPECT_EQ(hand.offsetY, 3);
    EXPECT_EQ(hand.origWidth, 12);
    EXPECT_EQ(hand.origHeight, 16);
    EXPECT_FALSE(warned("skeleton atlas"));
}

INSTANTIATE_TEST_SUITE_P(Generations, AtlasFormTest,
                         ::testing::Values(AtlasForm{"v3", kAtlas3}, AtlasForm{"v4", kAtlas4},
                                           AtlasForm{"v4WithHeader",
                                                     std::string("version: 4.1\nformat: x\n\n") + kAtlas4},
                                           AtlasForm{"windowsLineEnds",
                                                     [] {
                                                         std::string crlf;
                                                         for (char c : std::string(kAtlas4)) {
                                                             // Each line end becomes "\r\n"; a parser that kept
                                                             // the '\r' would carry it into names and values.
                                                             if (c == '\n') crlf += '\r';
                                                             crlf += c;
                                                         }
                                                         return crlf;
                                                     }()}),
                         ByLabel());

TEST_F(AtlasTest, TexCoordsOfUprightRegionFollowItsRectangle) {
    auto atlas = parseAtlas(kAtlas4, "hero.atlas");
    ASSERT_TRUE(atlas);
    // The corners come in the order bottom-left, bottom-right, top-right, top-left. The 20x10
    // region at (2, 2) therefore spans 2 to 22 across and 2 to 12 down, divided by the page's 64
    // and 32.
    auto uv = regionTexCoords(*atlas, atlas->regions[0]);
    // Bottom-left of the image is the bottom-left of its page rectangle (v counts down).
    expectNear(uv[0], {2 / 64.f, 12 / 32.f});
    expectNear(uv[1], {22 / 64.f, 12 / 32.f});
    expectNear(uv[2], {22 / 64.f, 2 / 32.f});
    expectNear(uv[3], {2 / 64.f, 2 / 32.f});
}

TEST_F(AtlasTest, TexCoordsOfRotatedRegionUndoTheQuarterTurn) {
    auto atlas = parseAtlas(kAtlas4, "hero.atlas");
    ASSERT_TRUE(atlas);
    auto uv = regionTexCoords(*atlas, atlas->regions[1]);
    // Stored 12x8 at (30, 2), turned counter-clockwise: the image's top edge lies along the
    // stored left side, so its top-left corner is the stored bottom-left one.
    float u0 = 30 / 64.f, u1 = 42 / 64.f, v0 = 2 / 32.f, v1 = 10 / 32.f;
    // The far edges use the stored size, 30 + 12 = 42 and 2 + 8 = 10; the upright 8x12 would reach
    // past the region's bottom edge and stop short of its right one.
    expectNear(uv[0], {u1, v1});
    expectNear(uv[1], {u1, v0});
    expectNear(uv[2], {u0, v0});
    expectNear(uv[3], {u0, v1});
}

TEST_F(AtlasTest, RotationInDegreesTurnsByQuarters) {
    struct Case {
        const char* value;
        // Negative turns wrap into the range from 0 up to 360, so -90 becomes 270, and the words
        // "true" and "false" stand for 90 and 0.
        int degrees;
    } cases[] = {{"0", 0}, {"90", 90}, {"180", 180}, {"270", 270}, {"-90", 270}, {"true", 90}, {"false", 0}};
    for (const Case& c : cases) {
        auto atlas =
            parseAtlas(std::string("p.png\nsize: 8, 8\nr\nbounds: 0, 0, 2, 4\nrotate: ") + c.value + "\n", "a.atlas");
        ASSERT_TRUE(atlas) << c.value;
        EXPECT_EQ(atlas->regions[0].degrees, c.degrees) << c.value;
    }
}

// After a blank line the next name opens a page instead of another region. Regions refer to their
// page by index, and those read earlier must keep theirs.
TEST_F(AtlasTest, SecondPageAfterBlankLineOwnsItsRegions) {
    auto atlas =
        parseAtlas(std::string(kAtlas4) + "\nmore.png\nsize: 16, 16\nbelt\nbounds: 1, 1, 4, 4\n", "hero.atlas");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages.size(), 2u);
    EXPECT_EQ(atlas->pages[1].path, "more.png");
    EXPECT_EQ(atlas->regions[static_cast<size_t>(atlas->findRegion("belt"))].page, 1);
    EXPECT_EQ(atlas->regions[static_cast<size_t>(atlas->findRegion("hand"))].page, 0);
}

TEST_F(AtlasTest, TextWithoutPagesIsRefusedNamingTheFile) {
    EXPECT_FALSE(parseAtlas("", "empty.atlas"));
    EXPECT_TRUE(warned("empty.atlas"));
    // Keys with no page name before them have nothing to belong to, so this text is refused just
    // like an empty one.
    EXPECT_FALSE(parseAtlas("size: 4, 4\nformat: RGBA8888\n", "keys.atlas"));
    EXPECT_TRUE(warned("keys.atlas"));
}

TEST_F(AtlasTest, BadNumberIsWarnedWithItsLineAndSkipped) {
    auto atlas = parseAtlas("p.png\nsize: 8, 8\nr\nbounds: 1, x, 2, 2\n", "bad.atlas");
    ASSERT_TRUE(atlas);
    // One bad number drops the whole line: the width stays 0 although its own value, 2, could be
    // read. The region itself is kept.
    EXPECT_EQ(atlas->regions[0].width, 0);
    EXPECT_TRUE(warned("bad.atlas line 4"));
}

// Coordinates are pixels divided by the page size, so without a size there is nothing to divide
// by. The atlas still loads with a warning, and all four corners are zero.
TEST_F(AtlasTest, PageWithoutSizeGivesNoTexCoords) {
    auto atlas = parseAtlas("p.png\nr\nbounds: 1, 1, 2, 2\n", "nosize.atlas");
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(warned("nosize.atlas: page p.png has no 'size'"));
    for (Vec2 uv : regionTexCoords(*atlas, atlas->regions[0])) expectNear(uv, {0, 0});
}

TEST_F(AtlasTest, PageFilterChoosesSmoothSampling) {
    struct Case {
        const char* filter;
        bool linear;
    };
    const Case cases[] = {{"Linear, Linear", true},
                          {"Nearest, Nearest", false},
                          {"MipMapLinearLinear, Linear", true},
                          {"Nearest, Linear", true},
                          {nullptr, false}};
    for (const Case& c : cases) {
        std::string text = "p.png\nsize: 4, 4\n";
        if (c.filter) text += std::string("filter: ") + c.filter + "\n";
        auto atlas = parseAtlas(text + "r\n  bounds: 0, 0, 4, 4\n", "p.atlas");
        ASSERT_TRUE(atlas);
        EXPECT_EQ(atlas->pages[0].linearFilter, c.linear) << (c.filter ? c.filter : "no filter line");
    }
}

} // namespace
} // namespace tb::test
