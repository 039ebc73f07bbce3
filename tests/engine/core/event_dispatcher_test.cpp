/*
 * Feeds touches and keys straight into the event dispatcher and checks which listeners hear them,
 * in what order, and what silences them. Listeners hang on nodes of the fixture's scene and write
 * to one shared list, so the order of its entries is the order of delivery. The dispatcher is a
 * singleton: the fixture resets it around a test, and a test that loops over cases has to reset it
 * between them.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/node.h"
#include "tests/engine/core/director_fixture.h"

namespace tb::test {
namespace {

class EventTest : public DirectorFixture {
protected:
    // A listener on a new child of the scene at z-order `z` that logs what it hears.
    std::shared_ptr<TouchListener> listen(const std::string& name, int z, bool claim, bool swallow) {
        Node* node = Node::create();
        scene->addChild(node, z);
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The name and the claim are copied, because the callback runs after this call has
        // returned; the fixture itself is held by pointer.
        l->onTouchBegan = [=, this](Touch*, Event*) {
            heard.push_back(name + ":began");
            return claim;
        };
        l->onTouchEnded = [=, this](Touch*, Event*) { heard.push_back(name + ":ended"); };
        EventDispatcher::get().addListener(l, node);
        return l;
    }
    // Finger 0 goes down and up with no step between, so both events arrive before any
    // end-of-frame deletion.
    void tap(Vec2 at = {10, 10}) {
        EventDispatcher::get().touchesBegan({{0, at}});
        EventDispatcher::get().touchesEnded({{0, at}});
    }
    std::vector<std::string> heard;
};

TEST_F(EventTest, FrontMostListenerGetsTheTouchFirstAndSwallowingHidesIt) {
    listen("back", 0, true, false);
    listen("front", 5, true, true);
    tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"front:began", "front:ended"}));
}

TEST_F(EventTest, NonSwallowingClaimersAllHearTheEnd) {
    listen("back", 0, true, false);
    listen("front", 5, true, false);
    listen("refuser", 9, false, false);
    tap();
    // The refuser is asked first because of its z of 9, but by returning false it gives up the
    // touch and hears no end.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"refuser:began", "front:began", "back:began", "front:ended", "back:ended"}));
}

TEST_F(EventTest, GlobalSwitchSilencesEveryListenerKeysIncluded) {
    listen("a", 0, true, false);
    int keys = 0;
    auto k = KeyboardListener::create();
    k->onKeyPressed = [&](int code, Event*) { keys += code == KeyCode::Back; };
    EventDispatcher::get().addListener(k, scene);
    EventDispatcher::get().setEnabled(false);
    tap();
    EventDispatcher::get().keyPressed(KeyCode::Back);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(keys, 0);
    // Input sent while the switch was off is lost, not queued: the count ends at 1, not 2.
    EventDispatcher::get().setEnabled(true);
    EventDispatcher::get().keyPressed(KeyCode::Back);
    EXPECT_EQ(keys, 1);
}

TEST_F(EventTest, PausedOrDetachedNodesHearNothingAndRemovedNodesLoseTheirListeners) {
    auto l = listen("a", 0, true, false);
    Node* node = l->getNode();
    node->pause();
    tap();
    EXPECT_TRUE(heard.empty());
    // Resumed first, so that the next silence can only come from the detachment.
    node->resume();
    size_t count = EventDispatcher::get().listenerCount();
    node->removeFromParent();
    tap();
    EXPECT_TRUE(heard.empty());
    step(1); // the node is deleted at the end of the frame
    EXPECT_EQ(EventDispatcher::get().listenerCount(), count - 1);
}

TEST_F(EventTest, AListenerMayRemoveItsOwnNodeDuringTheCallback) {
    Node* node = Node::create();
    scene->addChild(node);
    auto l = TouchListener::create();
    // The removal happens while this very touch is being delivered. Returning true claims the
    // touch, yet the detached node must not hear its end.
    l->onTouchBegan = [&](Touch*, Event*) {
        node->removeFromParent();
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { heard.push_back("ended"); };
    EventDispatcher::get().addListener(l, node);
    tap();
    step(1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventTest, MultiTouchListenersGetEveryUnswallowedTouch) {
    int began = 0;
    auto m = MultiTouchListener::create();
    m->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) { began += int(touches.size()); };
    EventDispatcher::get().addListener(m, scene);
    EventDispatcher::get().touchesBegan({{0, {1, 1}}, {1, {2, 2}}});
    // The sizes are summed, so the result is 2 whether the touches come in one call or two.
    EXPECT_EQ(began, 2);
}

// A finger lifted while input is off still lets go of what it holds.
TEST_F(EventTest, AClaimedTouchThatEndsWhileInputIsOffIsHeardAsCancelled) {
    struct Case {
        const char* name;
        std::function<void()> switchOff;
    };
    const std::vector<Case> cases = {
        {"switch", [] { EventDispatcher::get().setEnabled(false); }},
        {"fade", [] { EventDispatcher::get().setTransitionLock(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the listener and the switched-off state of the case before; otherwise the second
        // case would never hear its touch begin.
        EventDispatcher::get().reset();
        heard.clear();
        auto l = listen("a", 0, true, false);
        l->onTouchMoved = [this](Touch*, Event*) { heard.push_back("a:moved"); };
        l->onTouchCancelled = [this](Touch*, Event*) { heard.push_back("a:cancelled"); };
        EventDispatcher::get().touchesBegan({{3, {10, 10}}});
        c.switchOff();
        // The move is swallowed silently, but the end that follows reaches the claimer as a
        // cancel.
        EventDispatcher::get().touchesMoved({{3, {20, 20}}});
        EventDispatcher::get().touchesEnded({{3, {20, 20}}});
        EXPECT_EQ(heard, (std::vector<std::string>{"a:began", "a:cancelled"}));
    }
}

TEST_F(EventTest, InputIsBlockedWhileAFadeRuns) {
    listen("a", 0, true, false);
    Scene* next = Scene::create();
    Director::get().pushScene(next, 1.0f);
    // The push waits for the end of a step, so the input lock is not there until this one has run.
    step(1);
    tap();
    EXPECT_TRUE(heard.empty());
}

} // namespace
} // namespace tb::test
