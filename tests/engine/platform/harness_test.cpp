// The harness itself: what scenario tests lean on must find, touch and time things right.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/harness.h"

namespace tb::test {
namespace {

// Checks the test harness against a small scene whose answers are known in advance: lookups, hit
// tests, simulated touches, the clock and the reset between harnesses. The fixture builds two
// boxes that overlap from 150 to 200 on both axes and runs their scene without stepping a frame.
// The engine parts behind it (Director, EventDispatcher, Audio) are shared by the whole process,
// so the tests read them directly to see what the harness did.
class HarnessTest : public ::testing::Test {
protected:
    // Two overlapping boxes: "back" at (100..200, 100..200), "front" at (150..250, 150..250).
    void SetUp() override {
        scene = Scene::create();
        back = box("back", {100, 100}, 1);
        front = box("front", {150, 150}, 2);
        back->setTag(7);
        harness.run(scene);
    }
    // The position is the box's lower corner, not its centre, so a box at 100 covers 100 to 200.
    // Of two overlapping boxes, the one with the higher z is in front.
    Node* box(const std::string& name, Vec2 at, int z) {
        auto* layer = LayerColor::create({255, 255, 255, 255}, 100, 100);
        layer->setName(name);
        layer->setPosition(at);
        scene->addChild(layer, z);
        return layer;
    }

    Harness harness;
    Scene* scene = nullptr;
    Node* back = nullptr;
    Node* front = nullptr;
};

TEST_F(HarnessTest, FindsNodesByNameTagAndPredicate) {
    EXPECT_EQ(harness.find("front"), front);
    EXPECT_EQ(harness.findByTag(7), back);
    EXPECT_EQ(harness.find("nobody"), nullptr);
    auto wide = harness.findAll([](const Node& n) { return n.getContentSize().width == 100; });
    // Comparing the whole vector fixes the order too, back before front, and shows that the scene
    // itself does not match.
    EXPECT_EQ(wide, (std::vector<Node*>{back, front}));
}

TEST_F(HarnessTest, NodeAtIsTheFrontMostShownNode) {
    // (175, 175) lies in both boxes, so z decides. Once the front box is hidden, the same point
    // must give the one behind it.
    EXPECT_EQ(harness.nodeAt({175, 175}), front);
    EXPECT_EQ(harness.nodeAt({120, 120}), back);
    EXPECT_EQ(harness.nodeAt({400, 400}), nullptr);
    front->setVisible(false);
    EXPECT_EQ(harness.nodeAt({175, 175}), back);
}

TEST_F(HarnessTest, TouchesReachListenersAtDesignCoordinatesWithTheirIds) {
    std::vector<std::pair<int, Vec2>> began, ended;
    auto listener = MultiTouchListener::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches) began.push_back({t->getId(), t->getLocation()});
    };
    listener->onTouchesEnded = [&](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches) ended.push_back({t->getId(), t->getLocation()});
    };
    EventDispatcher::get().addListener(listener, front);
    harness.step();
    harness.tap({10, 20});
    // Four moves with touch id 3, while tap uses id 0. The different ids let the checks below tell
    // the two gestures apart.
    harness.drag({100, 100}, {200, 50}, 4, 3);
    ASSERT_EQ(began.size(), 2u);
    EXPECT_EQ(began[1], (std::pair<int, Vec2>{3, {100, 100}}));
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0], (std::pair<int, Vec2>{0, {10, 20}}));
    EXPECT_EQ(ended[1], (std::pair<int, Vec2>{3, {200, 50}}));
    // A down and an up for the tap, a down and an up for the drag, and the drag's four moves: 8
    // lines.
    EXPECT_EQ(harness.trace("input").size(), 2u + 2u + 4u);
}

TEST_F(HarnessTest, AdvanceRunsWholeFixedSteps) {
    harness.advance(0.5);
    // Half a second at 60 steps a second is 30 frames. The time gets a small tolerance because it
    // is a floating-point value.
    EXPECT_EQ(Director::get().frameCount(), 30u);
    EXPECT_NEAR(harness.time(), 0.5, 1e-4);
}

TEST_F(HarnessTest, EachHarnessStartsFromAWipedEngine) {
    // Leaves traces on purpose, a changed volume and five frames, so that the checks below would
    // fail if anything carried over.
    Audio::get().setBackgroundMusicVolume(0.1f);
    harness.step(5);
    {
        // The fixture's harness is still alive here, so it is building the second one that must
        // wipe the shared engine, not destroying the first. The fixture's nodes are not used from
        // this point on.
        Harness second;
        EXPECT_EQ(Director::get().getRunningScene(), nullptr);
        EXPECT_EQ(Director::get().frameCount(), 0u);
        EXPECT_TRUE(second.trace().empty());
        EXPECT_EQ(Audio::get().getBackgroundMusicVolume(), 1.0f);
        EXPECT_EQ(EventDispatcher::get().listenerCount(), 0u);
    }
}

} // namespace
} // namespace tb::test
