// A picture whose file cannot be read, not even for its size, still lets its activity be played to
// the end: its stand-in takes the size the pack lists for it, so the hit areas, drop targets and
// bodies laid out on the picture stay where they belong. Each picture is broken as bytes that are
// no picture and as a file cut off inside its header; the autoplay bot plays the activity by
// touches only, and the trace names the file.

#include <algorithm>
#include <string>

#include "engine/io/asset_root.h"
#include "engine/render/listed_picture_sizes.h"
#include "engine/scene/sprite.h"
#include "game/bot/autoplay_bot.h"
#include "game/core/trip_state.h"
#include "tests/e2e/broken_assets/broken_pack.h"
#include "tests/engine/io/scratch_dir.h"
#include "tests/support/hub_scenario.h"

namespace {

enum class Damage { NoPicture, CutInHeader };

struct BrokenPicture {
    std::string picture;
    Damage damage;
    int shop;             // the shop whose sign opens the activity; 0: the truck after food packing
    const char* activity; // the class of its layer
};

void PrintTo(const BrokenPicture& broken, std::ostream* out) { *out << broken.picture; }

std::string damaged(const BrokenPicture& broken) {
    if (broken.damage == Damage::NoPicture) return "these bytes are no picture at all";
    // The signature and the first bytes of the header chunk: its width, but not its height.
    return tb::test::ScratchDir::read(std::filesystem::path(TINDLEBAY_TEST_ASSET_DIR) / broken.picture).substr(0, 20);
}

class Broken_Picture_File : public Hub_Scenario, public ::testing::WithParamInterface<BrokenPicture> {
protected:
    void TearDown() override { Autoplay_Bot::get().stop(); }

    // The bot plays the opening and opens food packing at the truck by the hub's doors, as its
    // first visit of a trip; the drive comes after it. (Started at the new trip's hub, so it
    // remembers nothing of an earlier test's trip.)
    void Play_Truck_Opening() {
        Autoplay_Bot::get().start();
        ASSERT_TRUE(Advance_Until([this] { return Running() == "Truck_View"; }, 300)) << "still in " << Running();
    }

    // The picture's stand-in somewhere in the running activity, at the size the pack lists.
    void Expect_Stand_In_Of_Listed_Size(const std::string& picture) {
        const std::optional<tb::ListedSize> listed = tb::packPictureSizes().of(picture);
        ASSERT_TRUE(listed) << picture << " is not in " << tb::kPictureSizesFile;
        const tb::Node* standIn = h->findIf([&](const tb::Node& node) {
            const auto* sprite = dynamic_cast<const tb::Sprite*>(&node);
            return sprite && sprite->getTexture() && sprite->getTexture()->name() == picture;
        });
        ASSERT_NE(standIn, nullptr) << "no sprite shows " << picture;
        const auto* sprite = static_cast<const tb::Sprite*>(standIn);
        EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
        EXPECT_EQ(sprite->getContentSize(), tb::Size(float(listed->width), float(listed->height)));
    }
};

TEST_P(Broken_Picture_File, TheActivityStillPlaysToItsEnd) {
    const BrokenPicture& broken = GetParam();
    Boot(4);
    PackWithOneFileBroken pack(broken.picture, damaged(broken));
    tb::AssetRoot::get().setDirectory(pack.path());
    if (broken.shop) {
        Play_Opening();
        Open_Shop(broken.shop);
        Autoplay_Bot::get().start();
    } else {
        Play_Truck_Opening();
    }
    ASSERT_EQ(Running(), broken.activity);
    const auto& missing = tb::AssetRoot::get().missingAssets();
    EXPECT_NE(std::find(missing.begin(), missing.end(), broken.picture), missing.end()) << "the trace names the file";

    ASSERT_TRUE(Advance_Until([&] { return Running() != broken.activity; }, 240)) << "still in " << broken.activity;
    // Straight back to the hub, not by way of the title (where a bot that finds no way on goes).
    ASSERT_EQ(Running(), "LevelScreen");
    if (broken.shop) {
        h->advance(2.5); // the hub's wait, then the goods go into the trolley
        EXPECT_TRUE(Done_View[broken.shop]);
        EXPECT_EQ(hub->Trolly_Slot_CNT, 1);
    } else {
        const auto events = h->trace("analytics");
        EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) {
            return e["name"] == "Truck_View_End";
        })) << "the drive did not reach its end";
    }
}

constexpr int kPizzaShop = 5, kClawShop = 2, kNoShop = 0;

std::vector<BrokenPicture> brokenPictures() {
    struct Picture {
        const char* name;
        int shop;
        const char* activity;
    };
    const Picture pictures[] = {{"PM_Backed_Pizza", kPizzaShop, "Pizza_Making"},
                                {"PM_Base_Pizza_Move", kPizzaShop, "Pizza_Making"},
                                {"PM_Spatula", kPizzaShop, "Pizza_Making"},
                                {"TCV_ToyMachine_3", kClawShop, "Toy_Collect_View"},
                                {"TRV_Truck", kNoShop, "Truck_View"}};
    std::vector<BrokenPicture> cases;
    for (const Picture& p : pictures)
        for (Damage damage : {Damage::NoPicture, Damage::CutInHeader})
            cases.push_back({std::string(p.name) + ".png", damage, p.shop, p.activity});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pictures, Broken_Picture_File, ::testing::ValuesIn(brokenPictures()),
                         [](const ::testing::TestParamInfo<BrokenPicture>& broken) {
                             const std::string& file = broken.param.picture;
                             return file.substr(0, file.size() - 4) +
                                    (broken.param.damage == Damage::NoPicture ? "_NoPicture" : "_CutInHeader");
                         });

TEST_F(Broken_Picture_File, TheTrucksStandInTakesTheListedSizeOfItsPicture) {
    Boot(4);
    PackWithOneFileBroken pack("TRV_Truck.png", "these bytes are no picture at all");
    tb::AssetRoot::get().setDirectory(pack.path());
    Play_Truck_Opening();
    Expect_Stand_In_Of_Listed_Size("TRV_Truck.png");
}

} // namespace
