// On a screen that magnifies the design space, pictures come from the pack's sharp set and keep
// their design size; a picture whose file is gone or broken takes the size the pack lists.

#include <gtest/gtest.h>

#include "engine/io/asset_root.h"
#include "engine/platform/sdl/png_file.h"
#include "engine/render/listed_picture_sizes.h"
#include "engine/render/picture_file.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/io/scratch_dir.h"
#include "tests/engine/platform/test_pictures.h"
#include "tests/support/case_names.h"
#include "tests/support/harness.h"

namespace tb::test {
namespace {

struct TableCase {
    const char* text;
    std::optional<ListedSize> a; // what the table says of "a.png"
    std::optional<uint32_t> aDrawnFrom;
    bool complaint;
};

TEST(ListedPictureSizesTest, ReadsNameAndSizeLinesAndSkipsWhatIsNotOne) {
    const TableCase cases[] = {
        {"a.png 40x30\n", ListedSize{40, 30}, std::nullopt, false},
        {"a.png 40x30 0badf00d\n", ListedSize{40, 30}, 0x0badf00d, false},
        {"b.png 1x1\r\na.png 1400x860 FFFFFFFF\r\n", ListedSize{1400, 860}, 0xffffffff, false},
        {"\n\na.png 8192x2\n", ListedSize{8192, 2}, std::nullopt, false},
        {"a.png 40x30", ListedSize{40, 30}, std::nullopt, false}, // no newline at the end
        {"a.png 40x30\na.png 50x20\n", ListedSize{50, 20}, std::nullopt, false},
        {"a.png 40\n", std::nullopt, std::nullopt, true},
        {"a.png 0x30\n", std::nullopt, std::nullopt, true},
        {"a.png 40x-3\n", std::nullopt, std::nullopt, true},
        {"a.png 8193x2\n", std::nullopt, std::nullopt, true},
        {"a.png 40x30px\n", std::nullopt, std::nullopt, true},
        {"a.png  40x30\n", std::nullopt, std::nullopt, true},
        {"a.png 99999999999x2\n", std::nullopt, std::nullopt, true},
        {"a.png 40x30 badf00d\n", std::nullopt, std::nullopt, true},
        {"a.png 40x30 0badf00d1\n", std::nullopt, std::nullopt, true},
        {"a.png 40x30 0badfood\n", std::nullopt, std::nullopt, true},
        {"junk\na.png 40x30\n", ListedSize{40, 30}, std::nullopt, true},
    };
    for (const TableCase& c : cases) {
        std::string error;
        const ListedPictureSizes table = ListedPictureSizes::parse(c.text, error);
        EXPECT_EQ(table.of("a.png"), c.a) << c.text;
        EXPECT_EQ(table.sharpDrawnFrom("a.png"), c.aDrawnFrom) << c.text;
        EXPECT_EQ(!error.empty(), c.complaint) << c.text << ": " << error;
    }
}

struct SizeCase {
    const char* what;
    int headerWidth, headerHeight; // 0 x 0: the header could not be read
    int density;
    std::optional<ListedSize> listed;
    std::optional<ListedSize> shown;
};

TEST(PictureDesignSizeTest, FollowsTheHeaderAndTheDensityAndFallsBackOnTheListedSize) {
    const SizeCase cases[] = {
        {"1x file", 40, 30, 1, std::nullopt, ListedSize{40, 30}},
        {"1x file with another listed size (real art dropped in)", 40, 30, 1, ListedSize{20, 10}, ListedSize{40, 30}},
        {"1x file without a readable size, listed", 0, 0, 1, ListedSize{20, 10}, ListedSize{20, 10}},
        {"1x file without a readable size, not listed", 0, 0, 1, std::nullopt, std::nullopt},
        {"2x file", 80, 60, 2, ListedSize{40, 30}, ListedSize{40, 30}},
        {"2x file, not listed", 80, 60, 2, std::nullopt, ListedSize{40, 30}},
        {"2x file of an odd width", 81, 60, 2, std::nullopt, std::nullopt},
        {"2x file not twice the listed size", 80, 60, 2, ListedSize{40, 31}, std::nullopt},
        {"2x file drawn at 1x", 40, 30, 2, ListedSize{40, 30}, std::nullopt},
        {"2x file without a readable size", 0, 0, 2, ListedSize{40, 30}, std::nullopt},
    };
    for (const SizeCase& c : cases) {
        PictureHeader header;
        header.type = "PNG";
        header.width = c.headerWidth;
        header.height = c.headerHeight;
        std::string error;
        EXPECT_EQ(designSize(header, {"/p/a.png", "a.png", c.density, c.listed}, error), c.shown) << c.what;
        EXPECT_EQ(error.empty(), c.shown.has_value() || c.density == 1) << c.what << ": " << error;
    }
}

constexpr Color4B kOneX{220, 40, 40, 255}, kTwoX{40, 40, 220, 255}, kMagenta{255, 0, 255, 255};

// A small pack: "a" with its sharp form, "b" whose sharp file does not fit, "c" with none, "d"
// listed but missing, "e" and "f" broken (only "e" listed), "g" cut short in its header; "h"
// with a sharp form drawn from the 1x file it has, "i" with one drawn from another 1x file (art
// dropped in over the pack's).
struct PackCase {
    const char* what;
    int screenWidth, screenHeight;
    const char* name;
    Size shownSize;
    Color4B shown;
    std::vector<std::string> reported;
};

void PrintTo(const PackCase& c, std::ostream* out) { *out << c.what; }

class SharpPack : public ::testing::Test {
protected:
    void SetUp() override {
        save(solidPicture(10, 6, kOneX), "a.png");
        save(solidPicture(20, 12, kTwoX), "2x/a.png");
        save(solidPicture(10, 6, kOneX), "b.png");
        save(solidPicture(21, 12, kTwoX), "2x/b.png");
        save(solidPicture(10, 6, kOneX), "c.png");
        dir.write("e.png", "these bytes are no picture");
        dir.write("2x/e.png", "nor these");
        dir.write("f.png", "these bytes are no picture");
        save(solidPicture(10, 6, kOneX), "g.png");
        dir.write("g.png", ScratchDir::read(dir / "g.png").substr(0, 20));
        save(solidPicture(10, 6, kOneX), "h.png");
        save(solidPicture(20, 12, kTwoX), "2x/h.png");
        save(solidPicture(10, 6, kOneX), "i.png");
        save(solidPicture(20, 12, kTwoX), "2x/i.png");
        const std::string h = ScratchDir::read(dir / "h.png");
        char checksum[9];
        std::snprintf(checksum, sizeof checksum, "%08x",
                      fileChecksum(reinterpret_cast<const uint8_t*>(h.data()), h.size()));
        dir.write(kPictureSizesFile, "a.png 10x6\nb.png 10x6\nc.png 10x6\nd.png 30x20\ne.png 40x30\ng.png 10x6\n"
                                     "h.png 10x6 " +
                                         std::string(checksum) + "\ni.png 10x6 0badf00d\n");
    }
    void save(const RgbaImage& picture, const std::string& name) {
        std::filesystem::create_directories((dir / name).parent_path());
        ASSERT_TRUE(savePng(picture, (dir / name).string()));
    }
    ScratchDir dir;
};

class SharpPackTest : public SharpPack, public ::testing::WithParamInterface<PackCase> {};

TEST_P(SharpPackTest, APictureKeepsItsDesignSizeAndShowsTheFileThatSuitsTheScreen) {
    const PackCase& c = GetParam();
    Harness harness(1, c.screenWidth, c.screenHeight);
    AssetRoot::get().setDirectory(dir.path().string());
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 0, 255}));
    Sprite* sprite = Sprite::create(c.name);
    sprite->setPosition(568, 320);
    sprite->setScale(8);
    scene->addChild(sprite);
    harness.run(scene);
    EXPECT_EQ(sprite->getContentSize(), c.shownSize);
    // The middle of the top-left square of eight across: magenta in the placeholder's checker; a
    // picture is one colour throughout.
    const Size half{c.shownSize.width / 2, c.shownSize.height / 2};
    const Vec2 probe{568 - 4 * c.shownSize.width + half.width, 320 + 4 * c.shownSize.height - half.height};
    EXPECT_TRUE(colorNear(Harness::pixelAt(harness.screenshot(), probe), c.shown));
    EXPECT_EQ(AssetRoot::get().missingAssets(), c.reported);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, SharpPackTest,
    ::testing::Values(
        PackCase{"design screen", 1136, 640, "a.png", {10, 6}, kOneX, {}},
        PackCase{"a quarter larger: still 1x", 1420, 800, "a.png", {10, 6}, kOneX, {}},
        PackCase{"19.5:9 phone", 2340, 1080, "a.png", {10, 6}, kTwoX, {}},
        PackCase{"tall 4:3 tablet", 1440, 1080, "a.png", {10, 6}, kTwoX, {}},
        PackCase{"sharp file not twice the size", 2340, 1080, "b.png", {10, 6}, kOneX, {"2x/b.png"}},
        PackCase{"no sharp file", 2340, 1080, "c.png", {10, 6}, kOneX, {}},
        PackCase{"listed, missing", 2340, 1080, "d.png", {30, 20}, kMagenta, {"d.png"}},
        PackCase{"listed, broken at 1x", 1136, 640, "e.png", {40, 30}, kMagenta, {"e.png"}},
        PackCase{"listed, broken in both sets", 2340, 1080, "e.png", {40, 30}, kMagenta, {"2x/e.png", "e.png"}},
        PackCase{"not listed, broken", 1136, 640, "f.png", {64, 64}, kMagenta, {"f.png"}},
        PackCase{"listed, cut short in its header", 1136, 640, "g.png", {10, 6}, kMagenta, {"g.png"}},
        PackCase{"sharp file drawn from this 1x file", 2340, 1080, "h.png", {10, 6}, kTwoX, {}},
        PackCase{"sharp file drawn from another 1x file", 2340, 1080, "i.png", {10, 6}, kOneX, {"2x/i.png"}}),
    printedName);

// A window dragged from a small size to a big one: what it shows from then on comes from the 2x
// set, and what it showed before keeps its 1x picture (both at the same design size).
TEST_F(SharpPack, PicturesAskedForAfterTheScreenGrowsComeFromThe2xSet) {
    Harness harness(1, 2340, 1080);
    AssetRoot::get().setDirectory(dir.path().string());
    Director::get().setFrameSize({1136, 640}); // the window as it opened
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 0, 255}));
    Sprite* before = Sprite::create("a.png");
    before->setPosition(300, 320);
    before->setScale(8);
    scene->addChild(before);
    harness.run(scene);
    Director::get().setFrameSize({2340, 1080}); // grown
    Sprite* after = Sprite::create("a.png");
    after->setPosition(800, 320);
    after->setScale(8);
    scene->addChild(after);
    const RgbaImage shot = harness.screenshot();
    EXPECT_TRUE(colorNear(Harness::pixelAt(shot, {300, 320}), kOneX));
    EXPECT_TRUE(colorNear(Harness::pixelAt(shot, {800, 320}), kTwoX));
    EXPECT_EQ(before->getContentSize(), after->getContentSize());
}

// The test pack as it would be without its sharp set: links to everything else of it.
class PackWithoutSharpSet {
public:
    PackWithoutSharpSet() {
        for (const auto& entry : std::filesystem::directory_iterator(TINDLEBAY_TEST_ASSET_DIR))
            if (entry.path().filename() != kSharpFolder)
                std::filesystem::create_symlink(entry.path(), folder.path() / entry.path().filename());
    }
    std::string path() const { return folder.path().string(); }

private:
    ScratchDir folder;
};

// The pack's yellow hint ring on black, on a 19.5:9 phone screen (a design unit is 2.06 pixels
// across). Along each row through the ring's middle part, the pixels between black and the ring's
// flat yellow are its edge: a picture drawn from twice the pixels has half as many.
double meanRingEdgeWidth(const std::string& pack) {
    Harness harness(1, 2340, 1080);
    AssetRoot::get().setDirectory(pack);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 0, 255}));
    Sprite* ring = Sprite::create("Round_Indication.png");
    ring->setPosition(568, 320);
    scene->addChild(ring);
    harness.run(scene);
    EXPECT_EQ(ring->getContentSize(), Size(220, 220)) << "the layout does not change with the set";
    const RgbaImage shot = harness.screenshot();
    const Color4B yellow{255, 210, 31, 255};
    int edgePixels = 0, rows = 0;
    for (float y = 260; y <= 380; y += 0.5f) {
        const int row = int(std::lround((640 - y) * float(shot.height) / 640));
        int x = int(std::lround((568 - 115) * float(shot.width) / 1136));
        auto pixel = [&](int column) {
            const uint8_t* p = &shot.pixels[(size_t(row) * size_t(shot.width) + size_t(column)) * 4];
            return Color4B{p[0], p[1], p[2], p[3]};
        };
        while (colorNear(pixel(x), {0, 0, 0, 255}, 12)) ++x;
        const int start = x;
        while (!colorNear(pixel(x), yellow, 12) && x - start < 40) ++x;
        edgePixels += x - start;
        ++rows;
    }
    return double(edgePixels) / rows;
}

TEST(SharpSetTest, OnABigScreenThePacksPicturesHaveEdgesHalfAsWideAsFromThe1xSet) {
    PackWithoutSharpSet plain;
    const double sharpEdge = meanRingEdgeWidth(TINDLEBAY_TEST_ASSET_DIR);
    const double plainEdge = meanRingEdgeWidth(plain.path());
    EXPECT_GT(plainEdge, 1.5) << "the 1x ring, magnified, shows a soft edge";
    EXPECT_LT(sharpEdge, 0.65 * plainEdge) << "1x edge " << plainEdge << " px, 2x edge " << sharpEdge << " px";
}

} // namespace
} // namespace tb::test
