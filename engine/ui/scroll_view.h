#pragma once
// A scroll view: a view rectangle (its content size) over an inner container that holds the
// content and moves along one axis under the finger. Children added to the scroll view go into
// the inner container. Drawing is clipped to the view, and so are touches on widgets inside it.
// Horizontal scrolling keeps the container's x in [view width - inner width, 0]; vertical
// scrolling starts with the top of the content at the top of the view.
//
// Events, to the listener with the scroll view as sender (its touch positions are those of the
// finger that scrolls): ScrollingBegan when the container first moves, Scrolling each time it
// moves (also while it glides on after the finger is lifted), ScrollingEnded when it comes to
// rest. Gliding and springing back run in update(), one fixed step at a time.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/widget.h"

namespace tb {

class ScrollView : public Widget {
public:
    enum class Direction { Horizontal, Vertical };
    enum class EventType { ScrollingBegan, Scrolling, ScrollingEnded };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static ScrollView* create();

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    // The view size; the inner container is never smaller.
    void setContentSize(const Size& size) override;
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return inner_->getContentSize(); }
    Node* getInnerContainer() const { return inner_; }

    // Places the container as given, without events; stops any gliding.
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }
    // Start of the content (left, or top when vertical), its end, or a percentage between.
    void jumpToStart();
    void jumpToEnd();
    void jumpToPercent(float percent);
    void jumpToLeft() { jumpToStart(); }
    void jumpToRight() { jumpToEnd(); }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // Bounce lets the finger pull the content past its ends, against resistance; it springs
    // back on release. Off by default. Inertia (on by default) lets the content glide on after
    // a quick swipe.
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }
    bool isScrolling() const { return scrolling_; }

    // Children go into the inner container, however they are added (reparent() included).
    using Node::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) { inner_->removeChild(child, cleanup); }
    void removeAllChildren(bool cleanup = true) { inner_->removeAllChildren(cleanup); }
    Node* getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
    Node* getChildByName(const std::string& name) const { return inner_->getChildByName(name); }

    bool clipAllowsTouch(Vec2 world) const override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Affine& parentToWorld) override;

    ScrollView();

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    enum class Motion { Still, Dragged, Gliding, SpringingBack };
    struct MoveSample {
        float delta;
        double time;
    };

    int axis() const { return direction_ == Direction::Horizontal ? 0 : 1; }
    float along(Vec2 v) const { return axis() == 0 ? v.x : v.y; }
    // The container's allowed range along the axis is [lowest, 0].
    float lowest() const;
    float start() const { return axis() == 0 ? 0 : lowest(); }
    bool outOfRange() const { return offset() > 0 || offset() < lowest(); }
    float offset() const { return along(inner_->getPosition()); }
    float clampOffset(float value) const;
    void place(float value);
    // Moves the container along the axis, with events if it moved.
    void moveTo(float value);
    void beginDrag();
    void followFinger(Touch* touch);
    void endDrag();
    void settle();
    void emit(EventType type);

    Node* inner_ = nullptr;
    Direction direction_ = Direction::Horizontal;
    EventCallback eventCallback_;
    bool bounce_ = false, inertia_ = true, clipping_ = true, scrolling_ = false;
    Motion motion_ = Motion::Still;
    float velocity_ = 0;
    std::vector<MoveSample> samples_;
};

} // namespace tb
