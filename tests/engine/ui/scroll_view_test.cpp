/*
 * Drives a horizontal scroll view with simulated touches and checks where its inner container ends
 * up and which events a listener hears. The listener copies the view's state into `heard` at each
 * event, so a test can check order and positions after the gesture is over. Dragging within bounds
 * and event order come first, then gliding, bouncing and clipping, and last a button inside the
 * container that shares its touches with the view.
 */
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tb {
namespace {

using ScrollType = ScrollView::EventType;

// A 400 x 300 view at (100, 50) over 1000 units of street: the container's x runs from -600 to 0.
class ScrollViewTest : public test::UiTest {
protected:
    struct Heard {
        ScrollType type;
        Vec2 began, moved;
        float containerX;
    };

    void SetUp() override {
        UiTest::SetUp();
        view = ScrollView::create();
        view->setDirection(ScrollView::Direction::Horizontal);
        view->setContentSize({400, 300});
        view->setInnerContainerSize({1000, 300});
        view->setPosition(100, 50);
        // With gliding off, lifting the finger ends the scroll without a tick, so tests can expect
        // exact positions. The swipe test turns it back on.
        view->setInertiaScrollEnabled(false);
        // Positions are read inside the callback because the view goes on changing: each entry
        // shows what a listener sees at that moment, not the state after the gesture.
        view->addEventListener([this](Ref* sender, ScrollType type) {
            auto* v = static_cast<ScrollView*>(sender);
            heard.push_back(
                {type, v->getTouchBeganPosition(), v->getTouchMovePosition(), v->getInnerContainerPosition().x});
        });
        scene->addChild(view);
    }

    float containerX() const { return view->getInnerContainerPosition().x; }
    std::vector<ScrollType> types() const {
        std::vector<ScrollType> t;
        for (auto& h : heard) t.push_back(h.type);
        return t;
    }
    // Drags from `from` by `dx` in steps of `step` units, one step per frame.
    void drag(Vec2 from, float dx, float step = 20) {
        // The finger stays down at the end, so the caller must send `up` itself. `step` must be
        // positive or the loop never finishes.
        down(from);
        Vec2 at = from;
        for (float done = 0; std::abs(done) < std::abs(dx);) {
            // The last step is cut to what is left, so the drag covers exactly `dx`: -50 in steps
            // of 20 goes -20, -20, -10.
            float d = std::abs(dx - done) < step ? dx - done : (dx < 0 ? -step : step);
            done += d;
            at.x += d;
            move(at);
            tick();
        }
    }

    ScrollView* view = nullptr;
    std::vector<Heard> heard;
};

TEST_F(ScrollViewTest, ContainerFollowsTheFingersXWithinItsBounds) {
    struct Case {
        const char* name;
        float startX;
        Vec2 delta;
        float expectedX;
    };
    // The two "past" cases overshoot: -50 + 200 would be 150 and is held at 0, and -500 - 300
    // would be -800 and is held at -600, which is the view's 400 minus the container's 1000.
    const Case cases[] = {
        {"left", 0, {-150, 0}, -150},
        {"right from the middle", -300, {120, 0}, -180},
        {"past the start", -50, {200, 0}, 0},
        {"past the end", -500, {-300, 0}, -600},
        {"vertical part ignored", 0, {-100, -80}, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setInnerContainerPosition({c.startX, 0});
        down({300, 200});
        move(Vec2{300, 200} + c.delta);
        EXPECT_EQ(containerX(), c.expectedX);
        EXPECT_EQ(view->getInnerContainerPosition().y, 0);
        // Lifting ends this gesture, so the next case can set a new start position and begin with
        // a fresh touch.
        up(Vec2{300, 200} + c.delta);
    }
}

TEST_F(ScrollViewTest, ReportsBeganScrollingAndEndedWithTheTouchPositions) {
    down({300, 200});
    move({280, 205});
    move({250, 210});
    up({250, 210});
    // The first move yields two events, ScrollingBegan and then Scrolling, so `heard[1]` belongs
    // to the move to 280 and `heard[2]` to the move to 250.
    ASSERT_EQ(types(), (std::vector<ScrollType>{ScrollType::ScrollingBegan, ScrollType::Scrolling,
                                                ScrollType::Scrolling, ScrollType::ScrollingEnded}));
    for (auto& h : heard) EXPECT_EQ(h.began, Vec2(300, 200));
    EXPECT_EQ(heard[1].moved, Vec2(280, 205));
    EXPECT_EQ(heard[1].containerX, -20) << "the container has moved when Scrolling is heard";
    EXPECT_EQ(heard[2].moved, Vec2(250, 210));
}

TEST_F(ScrollViewTest, NoEventsWhenTheContainerDoesNotMove) {
    struct Case {
        const char* name;
        Vec2 from, to;
    };
    // The container starts at 0, its right limit, so a push to the right has nowhere to go. The
    // last case starts at x 50, left of the view's edge at 100.
    const Case cases[] = {
        {"a tap", {300, 200}, {300, 200}},
        {"pushing the start further right", {300, 200}, {380, 200}},
        {"a vertical drag", {300, 200}, {300, 100}},
        {"a drag beside the view", {50, 200}, {10, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        down(c.from);
        move(c.to);
        up(c.to);
        // `heard` is not cleared between cases, so an event from one case fails the later ones
        // too. Checking after `up` also rules out a lone ScrollingEnded.
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(containerX(), 0);
    }
}

TEST_F(ScrollViewTest, FingerMovesTheContentByItsOwnDistanceOnAScaledView) {
    Node* scaled = Node::create();
    scaled->setScale(2);
    // The extra reference keeps the view alive between leaving the scene and joining `scaled`; it
    // is given back once the new parent holds the view.
    view->retain();
    view->removeFromParent();
    scaled->addChild(view);
    view->release();
    view->setPosition(0, 0);
    scene->addChild(scaled);
    down({300, 200});
    move({200, 200});
    // 100 world units of finger travel are 50 units inside a parent scaled by 2. Seen in the
    // world, the container has then moved 2 * -50 = -100, the same as the finger.
    EXPECT_EQ(containerX(), -50);
    EXPECT_EQ(view->getInnerContainer()->convertToWorldSpace({0, 0}).x, -100);
    up({200, 200});
}

TEST_F(ScrollViewTest, DisabledViewDoesNotScrollAndDisablingMidScrollEndsIt) {
    view->setEnabled(false);
    drag({300, 200}, -100);
    up({200, 200});
    EXPECT_EQ(containerX(), 0);
    EXPECT_TRUE(heard.empty());

    view->setEnabled(true);
    drag({300, 200}, -100);
    EXPECT_EQ(containerX(), -100);
    // The finger is still down here. One frame later the scroll must have ended, and the rest of
    // this touch must neither move the container nor add events.
    view->setEnabled(false);
    tick();
    EXPECT_EQ(types().back(), ScrollType::ScrollingEnded);
    size_t count = heard.size();
    move({100, 200});
    up({100, 200});
    tick();
    EXPECT_EQ(containerX(), -100);
    EXPECT_EQ(heard.size(), count);
}

TEST_F(ScrollViewTest, SwipedContentGlidesOnInsideItsBoundsAndEndsOnce) {
    view->setInertiaScrollEnabled(true);
    // 40 units per frame over five frames, so the finger is still moving fast when it lifts.
    drag({450, 200}, -200, 40);
    up({250, 200});
    float released = containerX();
    EXPECT_EQ(released, -200);
    ASSERT_NE(types().back(), ScrollType::ScrollingEnded) << "still gliding";
    tick(300);
    EXPECT_LT(containerX(), released - 50);
    EXPECT_GE(containerX(), -600);
    // The whole list is counted because checking the last event alone would miss an earlier
    // ScrollingEnded, such as one sent at the lift.
    int ended = 0;
    for (ScrollType t : types()) ended += t == ScrollType::ScrollingEnded;
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(types().back(), ScrollType::ScrollingEnded);
    EXPECT_FALSE(view->isScrolling());

    // A slow drag that stops before the finger lifts does not glide.
    heard.clear();
    float before = containerX();
    drag({300, 200}, 30, 5);
    // The finger rests for ten frames before lifting, so no speed is left to glide on. The glide
    // above left the container below -250, so moving 30 to the right stays clear of the limit at
    // 0.
    tick(10);
    up({330, 200});
    EXPECT_EQ(types().back(), ScrollType::ScrollingEnded);
    EXPECT_EQ(containerX(), before + 30);
}

TEST_F(ScrollViewTest, BouncePullsPastTheStartAgainstResistanceAndSpringsBack) {
    view->setBounceEnabled(true);
    down({300, 200});
    move({400, 200});
    // Past the limit the container follows at half the finger's distance: 100 units of pull give
    // 50.
    EXPECT_EQ(containerX(), 50);
    up({400, 200});
    // ScrollingEnded waits for the spring back, which works here although inertia is off.
    EXPECT_NE(types().back(), ScrollType::ScrollingEnded);
    tick(120);
    EXPECT_EQ(containerX(), 0);
    EXPECT_EQ(types().back(), ScrollType::ScrollingEnded);
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainer) {
    Sprite* street = Sprite::create("street.png");
    view->addChild(street, 0, "street");
    EXPECT_EQ(street->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByName("street"), street);
}

TEST_F(ScrollViewTest, DrawingIsClippedToTheViewInTheWorld) {
    Sprite* street = Sprite::create("street.png");
    view->addChild(street);
    Sprite* outside = Sprite::create("sky.png");
    scene->addChild(outside);
    auto drawn = drawScene();
    // One clip is pushed for the whole view, in world units. The street is drawn while it is open,
    // and the sky, added to the scene after the view, once it is closed.
    ASSERT_EQ(drawn.clipLog, std::vector<Rect>{Rect(100, 50, 400, 300)});
    ASSERT_EQ(drawn.draws.size(), 2u);
    EXPECT_EQ(drawn.draws[0].texture->name(), "street.png");
    EXPECT_EQ(drawn.draws[0].clipDepth, 1u);
    EXPECT_EQ(drawn.draws[1].clipDepth, 0u) << "the clip ends with the view";

    view->setScale(0.5f);
    // With the anchor at the lower left corner, scaling leaves that corner at (100, 50) and halves
    // only the size, 400 x 300 to 200 x 150.
    view->setAnchorPoint({0, 0});
    EXPECT_EQ(drawScene().clipLog, std::vector<Rect>{Rect(100, 50, 200, 150)});
}

class ScrollViewButtonTest : public ScrollViewTest {
protected:
    void SetUp() override {
        ScrollViewTest::SetUp();
        shop = Button::create("shop.png");
        shop->setPosition(200, 150); // in the street: world (300, 200)
        shop->addTouchEventListener([this](Ref*, Widget::TouchEventType type) { shopEvents.push_back(type); });
        view->addChild(shop);
    }
    Button* shop = nullptr;
    std::vector<Widget::TouchEventType> shopEvents;
};

TEST_F(ScrollViewButtonTest, TapOnAButtonInTheStreetPressesItWithoutScrolling) {
    tap({300, 200});
    EXPECT_EQ(shopEvents,
              (std::vector<Widget::TouchEventType>{Widget::TouchEventType::Began, Widget::TouchEventType::Ended}));
    EXPECT_TRUE(heard.empty());
}

TEST_F(ScrollViewButtonTest, DragStartingOnAButtonScrollsAndCancelsThePress) {
    drag({300, 200}, -60);
    up({240, 200});
    EXPECT_EQ(containerX(), -60);
    ASSERT_FALSE(shopEvents.empty());
    // Only the first and last button events are checked, so others may come between them while the
    // finger moves.
    EXPECT_EQ(shopEvents.front(), Widget::TouchEventType::Began);
    EXPECT_EQ(shopEvents.back(), Widget::TouchEventType::Canceled) << "the shop does not open";
    EXPECT_EQ(types().front(), ScrollType::ScrollingBegan);
    EXPECT_EQ(types().back(), ScrollType::ScrollingEnded);
}

TEST_F(ScrollViewButtonTest, ButtonsScrolledOutOfTheViewCannotBeTouched) {
    view->setInnerContainerPosition({-300, 0}); // the shop's world x is now 0, left of the view
    // The tap is on the button's new place but outside the view, which begins at x 100.
    tap({0, 200});
    EXPECT_TRUE(shopEvents.empty());
    view->setEnabled(false);
    // Puts the button back under (300, 200), where a tap would press it, so the missing events can
    // come only from the view being disabled.
    view->setInnerContainerPosition({0, 0});
    tap({300, 200});
    EXPECT_TRUE(shopEvents.empty()) << "a disabled view disables what is in it";
}

} // namespace
} // namespace tb
