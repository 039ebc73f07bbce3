#include <functional>
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/layer.h"
#include "tests/engine/core/director_fixture.h"

namespace tb::test {
namespace {

struct Hub_Scene : Layer {};
struct Shop_Scene : Layer {};

Scene* wrap(Layer* layer) {
    Scene* s = Scene::create();
    s->addChild(layer);
    return s;
}

using DirectorTest = DirectorFixture;

TEST_F(DirectorTest, PushedSceneCoversAPausedSceneThatResumesOnPop) {
    Node* hubNode = Node::create();
    scene->addChild(hubNode);
    bool hubDone = false;
    hubNode->runAction(Sequence::create({DelayTime::create(1.0), CallFunc::create([&] { hubDone = true; })}));
    step(30);

    Scene* shop = wrap(Node::create<Shop_Scene>());
    Director::get().pushScene(shop);
    step(1);
    EXPECT_EQ(Director::get().getRunningScene(), shop);
    EXPECT_FALSE(scene->isRunning());
    step(300);
    EXPECT_FALSE(hubDone);

    Director::get().popScene();
    step(1);
    EXPECT_EQ(Director::get().getRunningScene(), scene);
    step(30);
    EXPECT_TRUE(hubDone);
}

TEST_F(DirectorTest, SceneChangesWaitForTheEndOfTheStepAndAreTracedWithTheClassName) {
    Scene* shop = wrap(Node::create<Shop_Scene>());
    Director::get().replaceScene(shop);
    EXPECT_EQ(Director::get().getRunningScene(), scene);
    step(1);
    EXPECT_EQ(Director::get().getRunningScene(), shop);
    auto records = Trace::get().ofKind("scene");
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back()["op"], "replace");
    EXPECT_EQ(records.back()["class"], "Shop_Scene");
}

TEST_F(DirectorTest, FadeLastsItsTimeBlocksInputAndReleasesTheReplacedScene) {
    int64_t before = LiveObjects::nodes();
    Scene* next = wrap(Node::create<Hub_Scene>());
    Director::get().replaceScene(next, 1.0f);
    step(1); // the change is applied at the end of this step; the fade starts there
    EXPECT_TRUE(Director::get().isInTransition());
    EXPECT_TRUE(scene->isRunning()); // the outgoing scene runs until the fade ends
    step(59);
    EXPECT_TRUE(Director::get().isInTransition());
    step(1);
    EXPECT_FALSE(Director::get().isInTransition());
    step(1);
    // The old scene (one node) is gone, the new one (scene + layer) lives.
    EXPECT_EQ(LiveObjects::nodes(), before - 1 + 2);
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheApplication) {
    Director::get().popScene();
    step(1);
    EXPECT_TRUE(Director::get().hasEnded());
}

TEST_F(DirectorTest, ResetLeavesNoLiveNodes) {
    int64_t before = LiveObjects::nodes();
    for (int i = 0; i < 10; ++i) scene->addChild(Node::create());
    Director::get().pushScene(wrap(Node::create<Shop_Scene>()));
    step(2);
    Director::get().reset();
    EXPECT_EQ(LiveObjects::nodes(), before - 1); // the fixture's scene went too
    scene = nullptr;
}

TEST_F(DirectorTest, ReplacingTheWholeStackReleasesTheCoveredScenes) {
    int64_t before = LiveObjects::nodes();
    Director::get().pushScene(wrap(Node::create<Shop_Scene>()));
    step(1);
    EXPECT_EQ(Director::get().sceneStackSize(), 2u);
    Director::get().replaceAllScenes(wrap(Node::create<Hub_Scene>()), 1.0f);
    step(62);
    EXPECT_EQ(Director::get().sceneStackSize(), 1u);
    EXPECT_EQ(Director::get().getRunningScene()->className(), "Hub_Scene");
    // The fixture's scene and the shop (two nodes) are gone; the new hub (two nodes) lives.
    EXPECT_EQ(LiveObjects::nodes(), before - 1 + 2);
}

// The director's lock lasts the fade; the scenes' own switch is left as they set it.
TEST_F(DirectorTest, AFadeLocksInputForItsLengthAndLeavesTheScenesSwitchAsItWas) {
    for (bool switchOn : {false, true}) {
        SCOPED_TRACE(switchOn);
        EventDispatcher::get().setEnabled(switchOn);
        Director::get().pushScene(Scene::create(), 1.0f);
        step(1);
        EXPECT_FALSE(EventDispatcher::get().delivering());
        step(61);
        EXPECT_FALSE(Director::get().isInTransition());
        EXPECT_EQ(EventDispatcher::get().isEnabled(), switchOn);
        EXPECT_EQ(EventDispatcher::get().delivering(), switchOn);
    }
}

// A scene fading out is drawn, but its schedules and actions no longer run.
TEST_F(DirectorTest, AReplacedSceneRunsNoneOfItsPendingWorkWhileItFadesOut) {
    int scheduled = 0, acted = 0;
    Node* node = Node::create();
    scene->addChild(node);
    node->scheduleOnce([&](float) { ++scheduled; }, 0.5f, "due_during_the_fade");
    node->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([&] { ++acted; })}));
    Director::get().replaceScene(wrap(Node::create<Hub_Scene>()), 1.0f);
    step(90);
    EXPECT_EQ(scheduled, 0);
    EXPECT_EQ(acted, 0);
}

// A change the leaving scene asked for after another that removes it is dropped: a hand-over due
// in the same step as the way back to the title never replaces the title.
TEST_F(DirectorTest, AChangeAskedForByASceneThatHasLeftTheStackIsDropped) {
    struct Case {
        const char* name;
        std::function<void()> second;
    };
    const std::vector<Case> cases = {
        {"replace", [] { Director::get().replaceScene(wrap(Node::create<Shop_Scene>()), 0.5f); }},
        {"push", [] { Director::get().pushScene(wrap(Node::create<Shop_Scene>())); }},
        {"pop", [] { Director::get().popScene(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetAll();
        scene = Scene::create();
        Director::get().runWithScene(scene);
        Director::get().pushScene(Scene::create());
        step(1);
        Director::get().replaceAllScenes(wrap(Node::create<Hub_Scene>()), 1.0f);
        c.second();
        step(120);
        EXPECT_FALSE(Director::get().hasEnded());
        EXPECT_EQ(Director::get().sceneStackSize(), 1u);
        EXPECT_EQ(Director::get().getRunningScene()->className(), "Hub_Scene");
        EXPECT_EQ(Trace::get().ofKind("scene").back()["op"], "dropped");
    }
}

// Only the scene on top changes the stack. A hub whose delayed open of a shop falls due while the
// first shop fades in (the hub is covered, but still steps until the fade ends) opens nothing more,
// and a second change of one scene, asked in the step whose first change covered it, is dropped.
TEST_F(DirectorTest, AChangeAskedForByACoveredSceneIsDropped) {
    Node* hub = Node::create();
    scene->addChild(hub);
    auto openShop = [] { Director::get().pushScene(wrap(Node::create<Shop_Scene>()), 1.0f); };
    hub->runAction(Sequence::create({CallFunc::create(openShop), DelayTime::create(0.5), CallFunc::create(openShop)}));
    step(150);
    EXPECT_EQ(Director::get().sceneStackSize(), 2u);
    EXPECT_EQ(Trace::get().ofKind("scene").back()["op"], "dropped");
    EXPECT_EQ(Trace::get().ofKind("scene").back()["asked_by"], scene->className());

    Director::get().popScene();
    step(1);
    ASSERT_EQ(Director::get().getRunningScene(), scene);
    Director::get().pushScene(wrap(Node::create<Shop_Scene>()));
    Director::get().popScene();
    step(2);
    EXPECT_EQ(Director::get().sceneStackSize(), 2u);
    EXPECT_EQ(Director::get().getRunningScene()->className(), "Shop_Scene");
}

} // namespace
} // namespace tb::test
