// Pictures are kept while the running scenes use them and let go when the next scene starts.

#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/fx/fx_fixture.h"

namespace tb::test {
namespace {

// Every test starts with an empty director and three files on disk, and judges the cache by which
// textures are still alive and which paths the renderer was asked to load.
class TextureCacheTest : public FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        // The director is reached through a shared get(), so it is reset on both sides of a test;
        // otherwise a scene from one test could keep pictures alive in the next.
        Director::get().reset();
        for (const char* name : {"a.png", "b.png", "shared.png"}) dir.write(name, "picture");
        useRenderer();
    }
    void TearDown() override {
        // Reset while the base fixture is still up, the reverse of the order in SetUp.
        Director::get().reset();
        FxTest::TearDown();
    }
    static Scene* sceneShowing(std::initializer_list<const char*> pictures) {
        Scene* scene = Scene::create();
        for (const char* picture : pictures) scene->addChild(Sprite::create(picture));
        return scene;
    }
    // Repeated loads of one path each add to the count, so 1 means the picture was never loaded
    // again.
    size_t loads(const std::string& name) const {
        return size_t(std::count(renderer.loadedPaths.begin(), renderer.loadedPaths.end(), (dir / name).string()));
    }
    // A replace with a fade, played to its end, and the step after it that deletes the old scene.
    static void replaceWith(Scene* next) {
        Director::get().replaceScene(next, 0.5f);
        for (int i = 0; i < 40; ++i) Director::get().tick(Director::kFixedStep);
    }
};

TEST_F(TextureCacheTest, APictureDroppedAndAskedForAgainInOneVisitIsLoadedOnce) {
    Director::get().runWithScene(sceneShowing({}));
    // A weak pointer watches the texture without keeping it alive: once this statement ends, the
    // test holds no share of it.
    std::weak_ptr<Texture> first = TextureCache::get().texture("a.png");
    EXPECT_FALSE(first.expired()) << "kept for the visit although nothing shows it";
    EXPECT_EQ(TextureCache::get().texture("a.png"), first.lock());
    EXPECT_EQ(loads("a.png"), 1u);
}

TEST_F(TextureCacheTest, PicturesOnlyTheOldSceneShowedGoOnceItIsGoneAndSharedOnesStay) {
    Director::get().runWithScene(sceneShowing({"a.png", "shared.png"}));
    std::weak_ptr<Texture> a = TextureCache::get().texture("a.png");
    std::weak_ptr<Texture> shared = TextureCache::get().texture("shared.png");
    replaceWith(sceneShowing({"b.png", "shared.png"}));

    EXPECT_TRUE(a.expired()) << "the old scene's own picture outlived it";
    EXPECT_FALSE(shared.expired());
    EXPECT_EQ(loads("shared.png"), 1u) << "a picture both scenes show is not loaded again";
    // The two left are b.png and shared.png.
    EXPECT_EQ(TextureCache::get().liveCount(), 2u);

    // Back to the first scene's pictures: loaded anew, once.
    replaceWith(sceneShowing({"a.png"}));
    // The count runs over the whole test: one load for the first scene and one for this return.
    EXPECT_EQ(loads("a.png"), 2u);
    EXPECT_TRUE(shared.expired());
}

TEST_F(TextureCacheTest, ACoveredSceneKeepsItsPicturesUntilItIsPoppedAndReleased) {
    Director::get().runWithScene(sceneShowing({"a.png"}));
    std::weak_ptr<Texture> a = TextureCache::get().texture("a.png");
    Director::get().pushScene(sceneShowing({"b.png"}), 0.5f);
    for (int i = 0; i < 40; ++i) Director::get().tick(Director::kFixedStep);
    std::weak_ptr<Texture> b = TextureCache::get().texture("b.png");
    EXPECT_FALSE(a.expired()) << "the covered scene still shows it when it comes back";

    Director::get().popScene(0.5f);
    // The pop fades too, so it needs the same run of steps before the popped scene's pictures can
    // be checked.
    for (int i = 0; i < 40; ++i) Director::get().tick(Director::kFixedStep);
    EXPECT_FALSE(a.expired());
    EXPECT_TRUE(b.expired()) << "the popped scene's picture outlived it";
    EXPECT_EQ(loads("a.png"), 1u);
}

} // namespace
} // namespace tb::test
