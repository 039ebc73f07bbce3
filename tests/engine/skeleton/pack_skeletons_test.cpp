// The pack's five characters are built as real editor exports are (weighted meshes, IK legs,
// deform, draw-order and event keys, a clipping mask; one export in the 3.8 layout), load
// without a word of complaint, plant their feet while walking, and switch from walking to
// standing without a jump once a mix is set.
#include "engine/skeleton/skeleton_player.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "skeleton_fixtures.h"

namespace tb::test {
namespace {

const char* const kCharacters[] = {"Side_Mom", "Side_Baby", "Front_mom", "Front_Baby", "Kitty_dressup"};

SkeletonFileReader packReader() {
    return [](const std::string& name) -> std::optional<std::string> {
        std::ifstream in(std::string(TINDLEBAY_TEST_ASSET_DIR) + "/" + name, std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
}

// What one export holds of each feature.
struct Features {
    int weightedMeshes = 0, twoBoneIk = 0, deforms = 0, drawOrderKeys = 0, eventKeys = 0, clips = 0;
};

Features featuresOf(const SkeletonData& data) {
    Features f;
    for (const Skin& skin : data.skins)
        for (const auto& [key, a] : skin.attachments) {
            if (a.type == AttachmentType::Mesh && a.vertices.weighted()) ++f.weightedMeshes;
            if (a.type == AttachmentType::Clipping) ++f.clips;
        }
    for (const IkConstraintData& ik : data.ik) f.twoBoneIk += ik.bones.size() == 2;
    for (const SkeletonAnimation& a : data.animations) {
        f.deforms += static_cast<int>(a.deforms.size());
        f.drawOrderKeys += static_cast<int>(a.drawOrder.size());
        f.eventKeys += static_cast<int>(a.events.size());
    }
    return f;
}

class PackSkeletonsTest : public SkeletonTest {};

TEST_F(PackSkeletonsTest, CharactersUseWhatRealExportsUseAndLoadQuietly) {
    Features total;
    int legacy = 0;
    for (const char* name : kCharacters) {
        SkeletonPlayer player = SkeletonPlayer::create(name, 1, packReader());
        ASSERT_FALSE(player.empty()) << name;
        Features f = featuresOf(player.data());
        EXPECT_GE(f.weightedMeshes, 1) << name << " has no weighted mesh body";
        total.twoBoneIk += f.twoBoneIk;
        total.deforms += f.deforms;
        total.drawOrderKeys += f.drawOrderKeys;
        total.eventKeys += f.eventKeys;
        total.clips += f.clips;
        legacy += player.data().version.rfind("3.8", 0) == 0;
        EXPECT_FALSE(player.drawList().empty()) << name;
    }
    EXPECT_GE(total.twoBoneIk, 4); // both walkers' legs
    EXPECT_GT(total.deforms, 0);
    EXPECT_GT(total.drawOrderKeys, 0);
    EXPECT_GT(total.eventKeys, 0);
    EXPECT_GT(total.clips, 0);
    EXPECT_EQ(legacy, 1);
    EXPECT_TRUE(Trace::get().ofKind("log").empty()) << Trace::get().ofKind("log").front().dump();
}

TEST_F(PackSkeletonsTest, WalkersKeepTheStandingFootOnItsTarget) {
    for (const char* name : {"Side_Mom", "Side_Baby"}) {
        SkeletonPlayer player = SkeletonPlayer::create(name, 1, packReader());
        ASSERT_TRUE(player.state().setAnimation(0, "Walking", true)) << name;
        float cycle = player.state().current(0)->animation().duration;
        // The front foot stands during the first half of the cycle, sliding back with the street.
        for (int i = 0; i < 8; ++i) {
            player.update(i == 0 ? 0 : cycle / 16);
            const Bone& shin = *player.skeleton().findBone("shin_f");
            Vec2 sole = shin.world.apply({shin.data->length, 0});
            Vec2 target = player.skeleton().findBone("foot_f")->worldPosition();
            EXPECT_LT(sole.distance(target), 1.0f) << name << " at " << player.state().current(0)->trackTime();
        }
    }
}

// The farthest any drawn vertex moves from one frame to the next over `frames` frames of 1/60 s.
float largestStep(SkeletonPlayer& player, int frames) {
    std::vector<Vec2> before = player.drawList().positions;
    float largest = 0;
    for (int frame = 0; frame < frames; ++frame) {
        player.update(1 / 60.0f);
        const std::vector<Vec2>& now = player.drawList().positions;
        for (size_t i = 0; i < std::min(now.size(), before.size()); ++i)
            largest = std::max(largest, now[i].distance(before[i]));
        before = now;
    }
    return largest;
}

// The farthest a vertex moves in one frame over the 20 frames after the trolley walk gives way
// to standing, with the given mix.
float switchStep(float mix) {
    SkeletonPlayer player = SkeletonPlayer::create("Side_Mom", 1, packReader());
    player.state().setDefaultMix(mix);
    player.state().setAnimation(0, "Walking_2", true);
    player.update(0.3f);
    player.state().setAnimation(0, "Idle", true);
    return largestStep(player, 20);
}

TEST_F(PackSkeletonsTest, SwitchFromWalkingToIdleCrossfadesInsteadOfJumping) {
    // Without a mix the arms drop from the trolley's handle in one frame, hundreds of units;
    // the hub's 0.2 s mix spreads that over twelve frames.
    float jump = switchStep(0), faded = switchStep(0.2f);
    EXPECT_GT(jump, 300);
    EXPECT_LT(faded, jump / 6);
}

} // namespace
} // namespace tb::test
