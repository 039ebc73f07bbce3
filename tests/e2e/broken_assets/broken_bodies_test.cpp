// A shop whose body file is broken still plays to its end: the candy machine without
// CM_Body_Create.plist, the claw machine without Shapes.plist, each broken as bytes (no property
// list at all) and as a body file with one bad point. The autoplay bot plays the shop from its
// sign on, by touches only; the trace names the broken file.

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/io/asset_root.h"
#include "game/activities/candy/candy_collect_view.h"
#include "game/activities/toy_machine/toy_collect_view.h"
#include "game/bot/autoplay_bot.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "tests/e2e/broken_assets/broken_pack.h"
#include "tests/engine/io/scratch_dir.h"
#include "tests/support/hub_scenario.h"

namespace {

namespace fs = std::filesystem;

// The pack's own file with its first point string turned into letters.
std::string withABadPoint(const std::string& name) {
    std::string text = tb::test::ScratchDir::read(fs::path(TINDLEBAY_TEST_ASSET_DIR) / name);
    const size_t point = text.find("<string>{", text.find("fixtures"));
    EXPECT_NE(point, std::string::npos);
    const size_t end = text.find("</string>", point);
    return text.replace(point + 8, end - point - 8, "{abc}");
}

struct BrokenShop {
    const char* what;
    int view;
    std::string file;
    std::string bytes;
};

void PrintTo(const BrokenShop& shop, std::ostream* out) { *out << shop.what; }

class Broken_Body_File : public Hub_Scenario, public ::testing::WithParamInterface<BrokenShop> {
protected:
    void TearDown() override { Autoplay_Bot::get().stop(); }
};

TEST_P(Broken_Body_File, TheShopStillPlaysToItsEnd) {
    const BrokenShop& shop = GetParam();
    Boot(4);
    PackWithOneFileBroken pack(shop.file, shop.bytes);
    tb::AssetRoot::get().setDirectory(pack.path());
    Play_Opening();
    Open_Shop(shop.view);
    ASSERT_NE(Running_Activity(), nullptr);
    const std::string activity = Running();
    const auto& missing = tb::AssetRoot::get().missingAssets();
    EXPECT_NE(std::find(missing.begin(), missing.end(), shop.file), missing.end()) << "the trace names the file";

    Autoplay_Bot::get().start();
    ASSERT_TRUE(Advance_Until([this] { return Running() == "LevelScreen"; }, 240)) << "still in " << activity;
    h->advance(2.5); // the hub's wait, then the goods go into the trolley
    EXPECT_TRUE(Done_View[shop.view]);
    EXPECT_EQ(hub->Trolly_Slot_CNT, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Shops, Broken_Body_File,
    ::testing::Values(BrokenShop{"CandyNotAPropertyList", views::kCandy, "CM_Body_Create.plist", "<plist><dict>"},
                      BrokenShop{"CandyBadPoint", views::kCandy, "CM_Body_Create.plist",
                                 withABadPoint("CM_Body_Create.plist")},
                      BrokenShop{"ClawNotAPropertyList", views::kToyMachine, "Shapes.plist", "\x89PNG not a list"},
                      BrokenShop{"ClawBadPoint", views::kToyMachine, "Shapes.plist", withABadPoint("Shapes.plist")}),
    [](const ::testing::TestParamInfo<BrokenShop>& shop) { return std::string(shop.param.what); });

} // namespace
