/*
 * Runs a SkeletonPlayer on files held in memory, from loading to drawing. The fixture's reader
 * serves the `files` map and records each name asked for, so a test can check the load order or
 * break one file before create() runs. Working files are checked through the pose, draw list and
 * bounds, broken ones through the log and an empty player.
 */
#include "engine/skeleton/skeleton_player.h"

#include <map>

#include <gtest/gtest.h>

#include "skeleton_fixtures.h"

namespace tb::test {
namespace {

const char* const kHero = R"({"skeleton": {"spine": "4.1.0"}, "bones": [{"name": "root"}],
  "slots": [{"name": "hand", "bone": "root", "attachment": "hand"}],
  "skins": [{"name": "default", "attachments": {"hand": {"hand": {"width": 12, "height": 16}}}}],
  "animations": {"spin": {"bones": {"root": {"rotate": [{}, {"time": 1, "value": 90}]}}}}})";

class SkeletonPlayerTest : public SkeletonTest {
protected:
    std::map<std::string, std::string> files = {{"chars/hero.json", kHero}, {"chars/hero.atlas", kAtlas4}};
    std::vector<std::string> asked;

    // The function captures the fixture, so it must not outlive it. Names are recorded before the
    // lookup, so misses show in `asked` too, and nullopt keeps a missing file apart from an empty
    // one.
    SkeletonFileReader reader() {
        return [this](const std::string& name) -> std::optional<std::string> {
            asked.push_back(name);
            auto it = files.find(name);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
    }
};

TEST_F(SkeletonPlayerTest, CreatesFromNameAndPlays) {
    SkeletonPlayer player = SkeletonPlayer::create("chars/hero", 1, reader());
    ASSERT_FALSE(player.empty());
    EXPECT_EQ(asked, (std::vector<std::string>{"chars/hero.atlas", "chars/hero.json"}));
    auto items = player.drawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].texture, "chars/hero.png");

    ASSERT_TRUE(player.state().setAnimation(0, "spin", false));
    player.update(1);
    EXPECT_NEAR(player.skeleton().bones()[0].worldRotation(), 90, 1e-3f);
    // The packed 8x12 part at x -5..3, y -5..7, turned a quarter: x -7..5, y -5..3.
    Rect bounds = player.boundingBox();
    // The 12 x 16 original is centred on the bone, x -6..6 and y -8..8. Stripping 1 on the left
    // and 3 at the bottom puts the packed corner at (-5, -5). A quarter turn takes (x, y) to (-y,
    // x), so y -5..7 becomes x -7..5.
    EXPECT_NEAR(bounds.minX(), -7, 1e-3f);
    EXPECT_NEAR(bounds.maxX(), 5, 1e-3f);
    EXPECT_NEAR(bounds.minY(), -5, 1e-3f);
    EXPECT_NEAR(bounds.maxY(), 3, 1e-3f);
}

TEST_F(SkeletonPlayerTest, ScaleGrowsTheDrawnSkeleton) {
    Rect one = SkeletonPlayer::create("chars/hero", 1, reader()).boundingBox();
    Rect half = SkeletonPlayer::create("chars/hero", 0.5f, reader()).boundingBox();
    EXPECT_NEAR(half.size.width, one.size.width / 2, 1e-4f);
    EXPECT_NEAR(half.size.height, one.size.height / 2, 1e-4f);
    // Without this, two empty boxes would pass the comparisons above.
    EXPECT_GT(one.size.width, 0);
}

struct BrokenFiles {
    const char* label;
    const char* file;
    std::optional<std::string> content; // none: the file is missing
    const char* message;
};

class BrokenSkeletonTest : public SkeletonPlayerTest, public ::testing::WithParamInterface<BrokenFiles> {};

TEST_P(BrokenSkeletonTest, GivesAnEmptySkeletonThatIsSafeToUse) {
    const BrokenFiles& c = GetParam();
    // The change has to come before create(), which does the reading.
    if (c.content) files[c.file] = *c.content;
    else files.erase(c.file);
    SkeletonPlayer player = SkeletonPlayer::create("chars/hero", 1, reader());
    EXPECT_TRUE(player.empty());
    EXPECT_TRUE(warned(c.message)) << c.message;
    EXPECT_EQ(player.state().setAnimation(0, "spin", true), nullptr);
    EXPECT_EQ(player.skeleton().findSlot("hand"), nullptr);
    player.update(0.5f);
    EXPECT_TRUE(player.drawList().empty());
    EXPECT_EQ(player.boundingBox(), Rect());
}

// The explicit lengths matter for the binary case: it starts with a zero byte, where a plain C
// string would end. The empty atlas is a present but empty string, so the read succeeds and the
// atlas text itself is rejected.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSkeletonTest,
    ::testing::Values(BrokenFiles{"missingJson", "chars/hero.json", std::nullopt, "cannot read chars/hero.json"},
                      BrokenFiles{"missingAtlas", "chars/hero.atlas", std::nullopt, "cannot read chars/hero.atlas"},
                      BrokenFiles{"garbageJson", "chars/hero.json", std::string("{\"bones\": [", 11),
                                  "skeleton chars/hero.json not loaded"},
                      BrokenFiles{"binaryJson", "chars/hero.json", std::string("\x00\xff\x13", 3),
                                  "skeleton chars/hero.json not loaded"},
                      BrokenFiles{"emptyAtlas", "chars/hero.atlas", std::string(), "skeleton atlas chars/hero.atlas"}),
    ByLabel());

} // namespace
} // namespace tb::test
