// The pack loads through the engine layer's own readers: skeletons with their atlases,
// particle lists and every body list as a property list.
#include "tests/assets/pack_fixture.h"

#include "engine/fx/particle_config.h"
#include "engine/io/plist.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_json.h"

#include <gtest/gtest.h>

using tb::test::entriesOfKind;
using tb::test::packPath;
using tb::test::readFile;

namespace {

// The manifest names the slots and animations a skeleton must have; extra slots in the export do
// not fail here. An ASSERT leaves the whole test, so skeletons after a refused one go unchecked.
TEST(AssetEngineLoad, SkeletonsLoadWithEveryNamedSlotAndAnimation) {
    for (const auto* e : entriesOfKind("skeleton")) {
        std::string atlasFile = packPath(e->name + ".atlas");
        auto atlas = tb::parseAtlas(readFile(atlasFile), atlasFile);
        ASSERT_TRUE(atlas) << e->name << ".atlas refused";
        // The atlas is parsed first because the skeleton reader takes a pointer to it. An
        // unreadable file reaches either parser as an empty string.
        auto data = tb::parseSkeletonJson(readFile(packPath(e->name + ".json")), e->name + ".json", 1.0f, &*atlas);
        ASSERT_TRUE(data && !data->empty()) << e->name << ".json refused";
        for (const auto& slot : tb::assetgen::expandList(e->recipe.get("slots")))
            EXPECT_GE(data->findSlot(slot), 0) << e->name << " slot " << slot;
        for (const auto& anim : tb::assetgen::expandList(e->recipe.get("animations")))
            EXPECT_NE(data->findAnimation(anim), nullptr) << e->name << " animation " << anim;
        // This loop takes the export's own slots, listed in the manifest or not: each needs an
        // attachment under the slot's own name.
        for (size_t s = 0; s < data->slots.size(); ++s)
            EXPECT_NE(data->findAttachment(-1, static_cast<int>(s), data->slots[s].name), nullptr)
                << e->name << ": slot " << data->slots[s].name << " has no attachment";
    }
}

TEST(AssetEngineLoad, ParticleListsGiveRunningEmittersWithTheirTexture) {
    for (const auto* e : entriesOfKind("particle")) {
        auto plist = tb::parsePlist(readFile(packPath(e->name)), e->name);
        ASSERT_TRUE(plist) << e->name;
        std::string error;
        // The reader leaves its reason in error for the ASSERT to print; the config is
        // dereferenced only after that check.
        auto config = tb::particleConfigFromPlist(*plist, error);
        ASSERT_TRUE(config) << e->name << ": " << error;
        const tb::ParticleConfig& c = *config;
        EXPECT_GT(c.maxParticles, 0) << e->name;
        EXPECT_GT(c.emissionRate(), 0) << e->name;
        EXPECT_FALSE(c.textureFileName.empty()) << e->name;
        // Naming a texture file is not enough: the list must also carry image data.
        EXPECT_FALSE(c.textureImageData.empty()) << e->name;
        EXPECT_FALSE(c.textureImageDataBroken) << e->name;
    }
}

// This goes through the engine's reader, not the pugixml loadPlist, and checks that two keys
// exist, not what they hold.
TEST(AssetEngineLoad, BodyListsParseAsPropertyLists) {
    for (const auto* e : entriesOfKind("bodies")) {
        auto plist = tb::parsePlist(readFile(packPath(e->name)), e->name);
        ASSERT_TRUE(plist) << e->name;
        EXPECT_TRUE(plist->contains("bodies")) << e->name;
        EXPECT_TRUE(plist->contains("metadata")) << e->name;
    }
}

} // namespace
