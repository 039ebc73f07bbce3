/*
 * Gives a node touch handling: a listener registered in the constructor forwards to virtual
 * handlers, which record the position, keep the highlight, inform the nearest widget ancestor and
 * then call the touch callback. The highlight is shared between these steps and decides whether a
 * release is reported as Ended or Canceled.
 */
#include "engine/ui/widget.h"

#include "engine/event/event_dispatcher.h"
#include "engine/ui/hit_test.h"

namespace tb {

Widget::Widget() : listener_(TouchListener::create()) {
    listener_->setSwallowTouches(true);
    // Forwards to virtual methods, so overrides receive the touches without a listener of their
    // own.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    EventDispatcher::get().addListener(listener_, this);
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    bright_ = enabled;
}

bool Widget::hitTest(Vec2 world) const { return contentContains(*this, world); }

bool Widget::canTakeTouch() const {
    if (!isShownWithAncestors(*this)) return false;
    // Starts at this widget and goes up to the root, so one disabled ancestor blocks the widgets
    // below it; plain nodes are passed over.
    for (const Node* n = this; n; n = n->getParent())
        if (auto* widget = dynamic_cast<const Widget*>(n); widget && !widget->enabled_) return false;
    return true;
}

void Widget::rememberTouch(TouchEventType type, Vec2 world) {
    switch (type) {
    // Sets the move position too, so it is current even if the finger never moves.
    case TouchEventType::Began: touchBegan_ = touchMove_ = world; break;
    case TouchEventType::Moved: touchMove_ = world; break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled: touchEnd_ = world; break;
    }
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    Vec2 at = touch->getLocation();
    // A refused touch changes no state and reaches neither the ancestor nor the callback.
    if (!canTakeTouch() || !hitTest(at) || !insideClippingAncestors(*this, at)) return false;
    rememberTouch(TouchEventType::Began, at);
    highlighted_ = true;
    propagate(TouchEventType::Began, touch);
    report(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    rememberTouch(TouchEventType::Moved, touch->getLocation());
    // Sliding off the widget drops the highlight and sliding back restores it.
    highlighted_ = hitTest(touch->getLocation());
    // After the highlight, so a scroll view that takes the drag over can switch it off.
    propagate(TouchEventType::Moved, touch);
    report(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    rememberTouch(TouchEventType::Ended, touch->getLocation());
    propagate(TouchEventType::Ended, touch);
    // Read after the ancestor was told, which can still turn the release into Canceled by clearing
    // the highlight.
    bool released = highlighted_;
    // Cleared before the report, so the callback finds the widget no longer highlighted.
    highlighted_ = false;
    report(released ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    rememberTouch(TouchEventType::Canceled, touch->getLocation());
    highlighted_ = false;
    propagate(TouchEventType::Canceled, touch);
    report(TouchEventType::Canceled);
}

void Widget::report(TouchEventType type) {
    if (!touchCallback_) return;
    // A copy: the callback may replace its own listener.
    TouchCallback callback = touchCallback_;
    callback(this, type);
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    if (!propagate_) return;
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* widget = dynamic_cast<Widget*>(n)) {
            // Only the nearest widget ancestor is told from here; the walk ends with it.
            widget->interceptTouchEvent(type, this, touch);
            return;
        }
}

} // namespace tb
