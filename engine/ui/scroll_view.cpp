/*
 * Moves an inner container along one axis, from touches on the view itself or on widgets inside
 * it. Both kinds of touch run through beginDrag, followFinger and endDrag, which picks what
 * follows: rest, a glide or a spring back, the last two advanced by update. Motion goes through
 * moveTo, which sends the events, while place moves silently. A run of movement opens with the
 * first moveTo and is closed by settle.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/ui/hit_test.h"

namespace tb {

namespace {
// Past its ends the content follows the finger at this fraction of its speed.
constexpr float kPullResistance = 0.5f;
// A button under the finger gives the touch up once the finger has moved this far.
constexpr float kTakeOverDistance = 10;
// Speed of a swipe: the finger's moves of the last tenth of a second.
constexpr double kSwipeWindow = 0.1;
constexpr float kMaxGlideSpeed = 4000;
// A slower release does not glide, and a glide that falls below this speed ends.
constexpr float kMinGlideSpeed = 20;
// Per 1/60 s: what is left of the gliding speed, and of the distance still to spring back.
constexpr float kGlideKeep = 0.95f;
constexpr float kGlideKeepPastEnd = 0.5f;
constexpr float kSpringKeep = 0.8f;
constexpr float kSpringDone = 0.5f;

// Scales the decay to the step length: a keep of 0.8 over 1/30 s leaves 0.64.
float perFrame(float keep, float dt) { return std::pow(keep, dt * 60); }
} // namespace

ScrollView* ScrollView::create() { return Node::create<ScrollView>(); }

ScrollView::ScrollView() : inner_(Node::create()) {
    // The node's own add: ours would put the inner container into itself.
    Node::addChild(inner_, 0);
    // Needs inner_ in place, since the override resizes the container too.
    setContentSize(Director::kDesignSize);
}

// ---------------------------------------------------------------- geometry

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // Passing the container its own size applies the minimum again for the new view.
    setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    // Read before the resize, which changes lowest(). A vertical view of 400 over 1000 starts at
    // -600; when the content grows to 1200 it is moved to -800, so the top stays in view.
    bool atStart = offset() == start();
    const Size& view = getContentSize();
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    place(atStart ? start() : clampOffset(offset()));
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    // Clears the offset of the former axis, which place would leave as it was.
    inner_->setPosition(0, 0);
    place(start());
}

float ScrollView::lowest() const {
    // A view of 300 over content of 1000 gives -700; equal sizes give 0, so there is nothing to
    // scroll.
    return std::min(0.f, along(Vec2{getContentSize().width, getContentSize().height}) -
                             along(Vec2{inner_->getContentSize().width, inner_->getContentSize().height}));
}

float ScrollView::clampOffset(float value) const { return std::clamp(value, lowest(), 0.f); }

void ScrollView::place(float value) {
    Vec2 p = inner_->getPosition();
    (axis() == 0 ? p.x : p.y) = value;
    inner_->setPosition(p);
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    // Ends a drag or glide first, closing a run of movement that had begun. The position is then
    // set as given, without clamping.
    settle();
    inner_->setPosition(position);
}

void ScrollView::jumpToStart() { setInnerContainerPosition(axis() == 0 ? Vec2{0, 0} : Vec2{0, lowest()}); }
void ScrollView::jumpToEnd() { setInnerContainerPosition(axis() == 0 ? Vec2{lowest(), 0} : Vec2{0, 0}); }

void ScrollView::jumpToPercent(float percent) {
    float f = std::clamp(percent, 0.f, 100.f) / 100;
    // The start is 0 horizontally but lowest() vertically, hence the reversed fraction: with
    // lowest() at -800, 25 percent means x -200 or y -600.
    float value = axis() == 0 ? lowest() * f : lowest() * (1 - f);
    setInnerContainerPosition(axis() == 0 ? Vec2{value, 0} : Vec2{0, value});
}

// ---------------------------------------------------------------- children

void ScrollView::addChild(Node* child, int z) { inner_->addChild(child, z); }

// ---------------------------------------------------------------- touches

bool ScrollView::clipAllowsTouch(Vec2 world) const { return !clipping_ || contentContains(*this, world); }

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // A touch the widget refuses must not start a drag.
    if (!Widget::onTouchBegan(touch, event)) return false;
    beginDrag();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    followFinger(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    endDrag();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    endDrag();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The touch belongs to the inner widget, so this view's own positions have to be recorded
    // here; the distance check below relies on the Began one.
    rememberTouch(type, touch->getLocation());
    switch (type) {
    case TouchEventType::Began: beginDrag(); break;
    case TouchEventType::Moved:
        // Without its highlight the inner widget reports Canceled instead of Ended on release, so
        // a drag does not count as a press. Widget::onTouchMoved sets the highlight anew on each
        // move, so it has to be cleared each time.
        if (touch->getLocation().distance(getTouchBeganPosition()) > kTakeOverDistance) sender->setHighlighted(false);
        followFinger(touch);
        break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled: endDrag(); break;
    }
}

// ---------------------------------------------------------------- motion

void ScrollView::beginDrag() {
    // Touching a gliding view catches it. scrolling_ keeps its value, so the drag continues the
    // same run without a second ScrollingBegan.
    motion_ = Motion::Dragged;
    velocity_ = 0;
    samples_.clear();
}

void ScrollView::followFinger(Touch* touch) {
    // A jump during the drag leaves motion_ at Still, and the rest of that touch is then ignored.
    if (motion_ != Motion::Dragged || !isEnabled()) return;
    // In the view's own space, so the content stays under the finger whatever the view's scale.
    float delta = along(convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation()));
    // With bounce, a move of 20 from offset 0 would leave the range and becomes 10; without bounce
    // it is clamped back to 0.
    float target = offset() + delta;
    if (!bounce_) target = clampOffset(target);
    else if (outOfRange() || target != clampOffset(target)) target = offset() + delta * kPullResistance;
    // Records the distance actually moved, after resistance or clamping, and must do so before
    // moveTo changes offset().
    samples_.push_back({target - offset(), Director::get().gameTime()});
    moveTo(target);
}

void ScrollView::endDrag() {
    if (motion_ != Motion::Dragged) return;
    double now = Director::get().gameTime();
    float distance = 0;
    double earliest = now;
    for (const MoveSample& s : samples_)
        if (s.time >= now - kSwipeWindow - 1e-9) {
            distance += s.delta;
            earliest = std::min(earliest, s.time);
        }
    // At least one fixed step, so samples from the current instant do not divide by zero. A
    // distance of 30 over 0.06 s gives a speed of 500; a finger that rested before lifting has no
    // recent samples and gives 0.
    double span = std::max(now - earliest, double(Director::kFixedStep));
    velocity_ = std::clamp(float(distance / span), -kMaxGlideSpeed, kMaxGlideSpeed);
    samples_.clear();

    // Springing back comes before gliding, whatever the speed of the release.
    if (bounce_ && outOfRange()) motion_ = Motion::SpringingBack;
    else if (inertia_ && std::abs(velocity_) >= kMinGlideSpeed) motion_ = Motion::Gliding;
    else settle();
}

void ScrollView::settle() {
    motion_ = Motion::Still;
    velocity_ = 0;
    samples_.clear();
    // A tap that moved nothing ends without an event. The state is reset before the event, so a
    // listener that jumps from it does not cause another ScrollingEnded.
    if (!scrolling_) return;
    scrolling_ = false;
    emit(EventType::ScrollingEnded);
}

void ScrollView::moveTo(float value) {
    if (value == offset()) return;
    // Placed before the events, so listeners read the new position.
    place(value);
    if (!scrolling_) {
        scrolling_ = true;
        emit(EventType::ScrollingBegan);
    }
    emit(EventType::Scrolling);
}

void ScrollView::onEnter() {
    Widget::onEnter();
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    if (motion_ == Motion::Still) return;
    if (!isEnabled()) {
        // Switched off mid-scroll (a popup opened): the content stops where it may rest.
        place(clampOffset(offset()));
        settle();
        return;
    }
    if (motion_ == Motion::Gliding) {
        float next = offset() + velocity_ * dt;
        // Judged by the position before this step's move; past an end the glide loses half its
        // speed per 1/60 s.
        velocity_ *= perFrame(outOfRange() ? kGlideKeepPastEnd : kGlideKeep, dt);
        // Without bounce, reaching an end stops the glide at once.
        bool hitEnd = !bounce_ && next != clampOffset(next);
        moveTo(bounce_ ? next : clampOffset(next));
        if (hitEnd || std::abs(velocity_) < kMinGlideSpeed) {
            if (bounce_ && outOfRange()) motion_ = Motion::SpringingBack;
            else settle();
        }
    } else if (motion_ == Motion::SpringingBack) {
        float target = clampOffset(offset());
        float remaining = target - offset();
        // Each step covers only a share of the distance, so the last bit is closed in one move. At
        // 1/60 s a remaining 10 shrinks to 8.
        if (std::abs(remaining) < kSpringDone) {
            moveTo(target);
            settle();
        } else {
            moveTo(offset() + remaining * (1 - perFrame(kSpringKeep, dt)));
        }
    }
}

void ScrollView::emit(EventType type) {
    if (!eventCallback_) return;
    // A copy, so the listener may replace itself while it runs.
    EventCallback callback = eventCallback_;
    callback(this, type);
}

// ---------------------------------------------------------------- drawing

void ScrollView::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!isVisible()) return;
    if (!clipping_) {
        Widget::visit(renderer, parentToWorld);
        return;
    }
    Affine toWorld = parentToWorld * nodeToParentTransform();
    const Size& view = getContentSize();
    // Set around the whole visit and popped afterwards, so the clip covers the content but not
    // nodes drawn later.
    renderer.pushClip(toWorld.applyToRect({0, 0, view.width, view.height}));
    Widget::visit(renderer, parentToWorld);
    renderer.popClip();
}

} // namespace tb
