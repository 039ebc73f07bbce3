#pragma once
// What buttons and scroll views share: enabled and bright states, a touch listener on the
// widget itself (swallowing by default), a hit test on the content rectangle, and the four touch
// events reported to the game with their type, as the game's callbacks (sender, event) expect.

#include <functional>
#include <memory>

#include "engine/event/event_listener.h"
#include "engine/scene/node.h"

namespace tb {

class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    // Ended is reported when the finger is lifted over the widget, Canceled when it is lifted
    // elsewhere or the platform cancels the touch.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    // A disabled widget takes no new touch, nor do the widgets inside it. Disabling also dims it;
    // setBright(true) afterwards keeps a disabled widget looking enabled.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    // Off: the widget's listener hears nothing, but the widget still counts as enabled.
    void setTouchEnabled(bool enabled) { listener_->setEnabled(enabled); }
    bool isTouchEnabled() const { return listener_->isEnabled(); }
    void setSwallowTouches(bool swallow) { listener_->setSwallowTouches(swallow); }
    bool isSwallowTouches() const { return listener_->isSwallowTouches(); }
    // On (the default), the touches a widget claims are shown to the scroll view it sits in, so
    // a drag that starts on a shop button still scrolls the street.
    void setPropagateTouchEvents(bool propagate) { propagate_ = propagate; }
    bool isPropagateTouchEvents() const { return propagate_; }

    // Pressed look: the finger is down on the widget and still over it.
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

    // World positions of the touch the widget is following.
    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMove_; }
    Vec2 getTouchEndPosition() const { return touchEnd_; }

    // Whether a world point lands on the widget's content rectangle.
    virtual bool hitTest(Vec2 world) const;
    // For widgets inside this one: false where this widget clips them away.
    virtual bool clipAllowsTouch(Vec2 world) const { return true; }
    // Told of every touch event of a widget inside this one that propagates its touches.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {}

protected:
    Widget();

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    void rememberTouch(TouchEventType type, Vec2 world);

private:
    // Visible with its ancestors and enabled with every widget above it.
    bool canTakeTouch() const;
    void report(TouchEventType type);
    void propagate(TouchEventType type, Touch* touch);

    std::shared_ptr<TouchListener> listener_;
    TouchCallback touchCallback_;
    bool enabled_ = true, bright_ = true, highlighted_ = false, propagate_ = true;
    Vec2 touchBegan_, touchMove_, touchEnd_;
};

} // namespace tb
