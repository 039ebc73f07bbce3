/*
 * Pins down which names an AssetRoot lets through to files and how it reports the ones it cannot
 * supply. A name is judged as text, joined to the root directory and looked up; refused names and
 * failed reads land in a list and in the Trace, once per name until the list is cleared. The Trace
 * is shared, so SetUp empties it before each test, while the root and its list are new each time.
 */
#include "engine/io/asset_root.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "tests/engine/io/scratch_dir.h"

namespace tb {
namespace {

using namespace std::string_literals;

class AssetRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        Trace::get().clear();
        // The s suffix keeps all six bytes; as a plain C string the content would stop at the
        // zero, after four.
        scratch.write("pack/hero.png", "\x89PNG\0\xff"s);
        scratch.write("pack/ui/button.png", "b");
        scratch.write("pack/a..b.png", "dots");
        scratch.write("pack/empty.plist", "");
        // A real file just outside the root: a refused name must not reach it.
        scratch.write("secret.txt", "do not read");
    }

    std::vector<std::string> tracedMissingNames() const {
        std::vector<std::string> names;
        for (auto& rec : Trace::get().ofKind("missing_asset")) names.push_back(rec["name"]);
        return names;
    }

    test::ScratchDir scratch;
    // Declared after scratch, since members are built in that order and this one needs the
    // folder's path. The pack folder itself is written later, in SetUp.
    AssetRoot root{(scratch / "pack").string()};
};

TEST_F(AssetRootTest, NamesThatLeaveTheRootAreRefusedAndReportedAsMissing) {
    // "ui/.." is refused although it would lead back to the root itself. The last name holds a
    // zero byte: passed on as a C string it would shrink to hero.png, which exists.
    const std::string refused[] = {
        "",
        "/etc/passwd",
        (scratch / "secret.txt").string(),
        "..",
        "../secret.txt",
        "ui/../../secret.txt",
        "ui/..",
        "ui\\button.png",
        "..\\secret.txt",
        "hero.png\0.txt"s,
    };
    for (const auto& name : refused) {
        SCOPED_TRACE("name: " + name);
        EXPECT_FALSE(AssetRoot::isSafeName(name));
        EXPECT_FALSE(root.resolve(name).has_value());
        EXPECT_FALSE(root.exists(name));
        EXPECT_FALSE(root.readBytes(name).has_value());
    }
    // Each refused name is reported once, however often it was asked for.
    EXPECT_EQ(root.missingAssets(), std::vector<std::string>(std::begin(refused), std::end(refused)));
    EXPECT_EQ(tracedMissingNames(), root.missingAssets());
}

TEST_F(AssetRootTest, NamesInsideTheRootAreAccepted) {
    // Two dots are refused only as a whole path part, so a..b.png passes. An empty file gives zero
    // bytes, which differs from no value.
    const std::pair<std::string, std::string> accepted[] = {
        {"hero.png", "\x89PNG\0\xff"s}, {"ui/button.png", "b"}, {"./ui/button.png", "b"},
        {"ui//button.png", "b"},        {"a..b.png", "dots"},   {"empty.plist", ""},
    };
    for (const auto& [name, content] : accepted) {
        SCOPED_TRACE("name: " + name);
        EXPECT_TRUE(AssetRoot::isSafeName(name));
        EXPECT_EQ(root.resolve(name), (scratch / "pack").string() + "/" + name);
        EXPECT_TRUE(root.exists(name));
        auto bytes = root.readBytes(name);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
    }
    EXPECT_TRUE(root.missingAssets().empty());
    EXPECT_TRUE(Trace::get().ofKind("missing_asset").empty());
}

TEST_F(AssetRootTest, MissingFileIsReportedOnceWithItsName) {
    EXPECT_FALSE(root.readBytes("ghost.png").has_value());
    EXPECT_FALSE(root.readBytes("ghost.png").has_value());
    // A second reason for a known name adds nothing: list, trace and warning stay at one entry.
    root.reportMissing("ghost.png", "the texture loader could not decode it");

    ASSERT_EQ(root.missingAssets(), std::vector<std::string>{"ghost.png"});
    auto records = Trace::get().ofKind("missing_asset");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["name"], "ghost.png");
    int warnings = 0;
    for (auto& rec : Trace::get().ofKind("log"))
        if (rec["level"] == "warning" && rec["message"].get<std::string>().find("ghost.png") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AssetRootTest, ExistenceProbeOfAMissingFileReportsNothing) {
    // The game probes for numbered frames until one is missing; that is not an error.
    EXPECT_FALSE(root.exists("frame_9.png"));
    EXPECT_TRUE(root.missingAssets().empty());
    EXPECT_TRUE(Trace::get().records().empty());
}

TEST_F(AssetRootTest, FolderIsNotAFile) {
    EXPECT_FALSE(root.exists("ui"));
    EXPECT_FALSE(root.readBytes("ui").has_value());
    // The report comes from the read, as a failed exists probe for a missing file stays silent.
    EXPECT_EQ(root.missingAssets(), std::vector<std::string>{"ui"});
}

TEST_F(AssetRootTest, FileBeyondTheReadersLimitIsRefusedUnread) {
    auto bytes = root.readBytes("hero.png", 6); // exactly its size
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), 6u);
    EXPECT_FALSE(root.readBytes("hero.png", 5).has_value());
    auto records = Trace::get().ofKind("missing_asset");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["name"], "hero.png");
    EXPECT_EQ(records[0]["reason"], "larger than 5 bytes");
}

TEST_F(AssetRootTest, LoadersShareTheOncePerNamePath) {
    root.reportMissing("hero.png", "not a picture");
    root.reportMissing("hero.png", "not a picture");
    root.reportMissing("song.ogg", "no decoder");
    EXPECT_EQ(root.missingAssets(), (std::vector<std::string>{"hero.png", "song.ogg"}));
    auto records = Trace::get().ofKind("missing_asset");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["reason"], "not a picture");

    // Clearing forgets the names but leaves the Trace alone, so hero.png is recorded anew: two
    // records before, three after.
    root.clearMissing();
    root.reportMissing("hero.png", "not a picture");
    EXPECT_EQ(Trace::get().ofKind("missing_asset").size(), 3u);
}

TEST_F(AssetRootTest, MovingTheRootChangesWhereNamesResolve) {
    // The bounds move with the root: secret.txt, out of reach before, is now an ordinary name
    // inside it.
    root.setDirectory(scratch.path().string());
    EXPECT_TRUE(root.exists("secret.txt"));
    EXPECT_FALSE(root.exists("hero.png"));
    EXPECT_TRUE(root.exists("pack/hero.png"));
}

} // namespace
} // namespace tb
