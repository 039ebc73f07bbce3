/*
 * Keeps the tree of nodes and runs the work tied to each one. Adding and removing children passes
 * enter and exit down the subtree, and a node's work advances only while it is running and not
 * paused. Once per step the director sets the step number, then calls stepUpdates, stepActions and
 * stepSchedules; work stamped with the current number waits for the next step. The action and
 * schedule loops go over copies of their lists, and flags tell them what has been stopped since.
 * Drawing is a separate pass: visit multiplies transforms down the tree and goes through the
 * children by z, then by arrival number.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/action/action.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/scene.h"

namespace tb {

namespace {
uint64_t arrivalCounter = 0;
uint64_t stepCounter = 0;
// Float sums of 1/60 must not make a 1 s wait miss its frame.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

// Shared between timers_ and the copy stepSchedules loops over, so a timer can outlive its place
// in the list; `cancelled` is how that loop learns it must not fire.
struct Node::Timer {
    std::string key;
    ScheduleCallback callback;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    uint64_t remaining = 0; // executions left; ignored when forever
    bool forever = false;
    bool waitingForDelay = false;
    bool cancelled = false;
    uint64_t addedStep = 0;
};

void Node::setCurrentStep(uint64_t step) { stepCounter = step; }
uint64_t Node::currentStep() { return stepCounter; }

Node::Node() { ++LiveObjects::nodes(); }

Node::~Node() {
    EventDispatcher::get().removeListenersForNode(this);
    for (auto& action : actions_) action->detach();
    // Dropping the list does not end a timer that another shared pointer still holds, so each is
    // flagged first.
    for (auto& timer : timers_) timer->cancelled = true;
    for (Node* child : children_) {
        // A child with other owners outlives this node and must not keep a pointer to it.
        child->parent_ = nullptr;
        child->release();
    }
    --LiveObjects::nodes();
}

std::string Node::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc, so it is freed here; on failure the pointer
    // is null and free does nothing.
    std::free(demangled);
    // Only the part after the last scope is kept: "tb::LayerColor" becomes "LayerColor".
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

// ---------------------------------------------------------------- transform

Affine Node::nodeToParentTransform() const {
    Vec2 anchorPts = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    if (ignoreAnchor_) {
        x += anchorPts.x;
        y += anchorPts.y;
    }
    // Clockwise degrees on screen are a negative angle in y-up space.
    float rad = -degToRad(rotation_);
    float c = std::cos(rad), s = std::sin(rad);
    Affine t{c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, 0, 0};
    // The translation is chosen so that the anchor lands on the position after scaling and
    // rotation. With size 100 x 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the anchor
    // point (50, 25) goes to (100, 50), so the translation is (100, 50). With the anchor ignored,
    // the target is (250, 125) and the translation (150, 75).
    Vec2 shifted = t.apply(anchorPts);
    t.tx = x - shifted.x;
    t.ty = y - shifted.y;
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const { return nodeToParentTransform().applyToRect({0, 0, size_.width, size_.height}); }

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::reparent(Node* newParent, int localZOrder) {
    // Under the same parent nothing changes, and localZOrder is not applied either.
    if (!newParent || newParent == parent_) return;
    retain();
    removeFromParent(false);
    newParent->addChild(this, localZOrder);
    release();
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    if (child->parent_) {
        // Adding a node that already has a parent is a programming error in the game code; moving
        // it keeps the game going.
        child->retain();
        child->parent_->detachChild(child, false);
        child->release();
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // Set before the add, because a running parent calls the child's onEnter inside it, and that
    // code may read the tag.
    child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->parent_ = this;
    child->zOrder_ = z;
    child->arrival_ = ++arrivalCounter;
    children_.push_back(child);
    // Comes last, so the child enters with its parent, z order and place in the list already set.
    // Under a parent that is not running, it enters later through the parent's onEnter.
    if (running_) child->onEnter();
}

// Leaves the reference count alone; removeChild gives the parent's reference back itself. Exit and
// cleanup run while parent_ is still set, so the child's exit code can still reach up the tree.
void Node::detachChild(Node* child, bool cleanupChild) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(it);
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanupChild);
    // The parent's reference goes at the end of the frame, so code still running on the child
    // (its own callback, say) keeps a live object.
    child->autorelease();
}

void Node::removeChildByTag(int tag, bool cleanupChild) { removeChild(getChildByTag(tag), cleanupChild); }

void Node::removeAllChildren(bool cleanupChild) {
    // A copy, since each removal erases from children_. A child that an earlier child's exit
    // already removed fails removeChild's parent check and is skipped.
    auto kids = children_;
    for (Node* child : kids) removeChild(child, cleanupChild);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    zOrder_ = z;
    // A new arrival number puts the node last among equals even when z stays the same: with A and
    // B at z 0 and arrivals 1 and 2, setting A to 0 again gives it 3 and it draws after B.
    arrival_ = ++arrivalCounter;
}

std::vector<Node*> Node::sortedChildren() const {
    std::vector<Node*> sorted;
    pushSortedChildren(sorted);
    return sorted;
}

void Node::pushSortedChildren(std::vector<Node*>& stack) const {
    // Arrivals are unique, so this order is total: a plain sort gives what a stable one would,
    // without the stable sort's scratch buffer. Children mostly arrive in order already.
    auto drawsBefore = [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    };
    // Only the part added here is sorted; entries below `first` belong to walks still under way
    // and must keep their places.
    const auto first = stack.insert(stack.end(), children_.begin(), children_.end());
    if (!std::is_sorted(first, stack.end(), drawsBefore)) std::sort(first, stack.end(), drawsBefore);
}

Scene* Node::getScene() const {
    // The search starts at the node itself, so a scene returns itself; a tree with no scene above
    // it gives null.
    for (const Node* n = this; n; n = n->parent_)
        if (auto* scene = dynamic_cast<const Scene*>(n)) return const_cast<Scene*>(scene);
    return nullptr;
}

// ---------------------------------------------------------------- life cycle

void Node::onEnter() {
    // Set before anything else, so a child added by the hooks below enters at once in insertChild;
    // the running_ check in the loop then keeps it from entering twice.
    running_ = true;
    for (auto& c : components_) c->onNodeEnter(*this);
    auto kids = children_;
    for (Node* child : kids)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    // Cleared first, so children added while the node is leaving do not enter, and a step loop in
    // progress on this node stops at its next check.
    running_ = false;
    for (auto& c : components_) c->onNodeExit(*this);
    auto kids = children_;
    for (Node* child : kids)
        if (child->parent_ == this && child->running_) child->onExit();
}

// Works down the whole subtree. Components and the paused flag are untouched, and listeners go in
// the destructor, so a node added again must have its actions and schedules set up anew.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    updateScheduled_ = false;
    for (Node* child : children_) child->cleanup();
}

NodeComponent* Node::addComponent(std::unique_ptr<NodeComponent> component) {
    NodeComponent* raw = component.get();
    components_.push_back(std::move(component));
    // A component added to a running node has missed onEnter, so it is told here.
    if (running_) raw->onNodeEnter(*this);
    return raw;
}

void Node::removeComponent(NodeComponent* component) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    if (running_) (*it)->onNodeExit(*this);
    components_.erase(it);
}

// ---------------------------------------------------------------- actions

ActionPtr Node::runAction(ActionPtr action) {
    if (!action) return action;
    action->startWithTarget(this);
    // Stamped with the current step: an action added during step 7 first advances in step 8.
    action->attach(stepCounter);
    actions_.push_back(action);
    return action;
}

void Node::stopAction(const ActionPtr& action) {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) return;
    (*it)->stop();
    (*it)->detach();
    actions_.erase(it);
}

void Node::stopAllActions() {
    // The list is moved out first, so code run by stop() can change actions_ without disturbing
    // this loop; an action it starts lands in the new list and is not stopped here.
    auto all = std::move(actions_);
    actions_.clear();
    for (auto& action : all) {
        action->stop();
        action->detach();
    }
}

void Node::stopActionByTag(int tag) {
    for (auto& action : actions_)
        if (action->getTag() == tag) {
            // stopAction takes a reference and erases the list entry it would refer to, so it gets
            // a copy. The erase also invalidates this loop, hence the return right after.
            ActionPtr keep = action;
            stopAction(keep);
            return;
        }
}

void Node::stopAllActionsByTag(int tag) {
    // A copy, because stopAction erases from actions_.
    auto all = actions_;
    for (auto& action : all)
        if (action->getTag() == tag) stopAction(action);
}

ActionPtr Node::getActionByTag(int tag) const {
    for (auto& action : actions_)
        if (action->getTag() == tag) return action;
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const { return actions_.size(); }

// ---------------------------------------------------------------- schedules

void Node::schedule(ScheduleCallback callback, const std::string& key, float interval, unsigned repeat, float delay) {
    unschedule(key);
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->delay = delay;
    timer->forever = repeat == kRepeatForever;
    // Widened before adding 1, so even the largest repeat does not wrap to 0. A repeat of 2 gives
    // 3 calls.
    timer->remaining = uint64_t(repeat) + 1;
    // Without a delay the first call comes after one full interval. With interval 1, a delay of 0
    // fires at 1, 2, 3 s, and a delay of 0.5 at 0.5, 1.5, 2.5 s.
    timer->waitingForDelay = delay > 0;
    timer->addedStep = stepCounter;
    timers_.push_back(timer);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    // Repeat 0 means a single call; with delay 0 it falls due in the next step.
    schedule(std::move(callback), key, 0, 0, delay);
}

// Stops at the first match: schedule() clears a key before using it, so a key appears at most
// once.
void Node::unschedule(const std::string& key) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if ((*it)->key == key) {
            (*it)->cancelled = true;
            timers_.erase(it);
            return;
        }
}

void Node::unscheduleAllCallbacks() {
    for (auto& timer : timers_) timer->cancelled = true;
    timers_.clear();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](auto& t) { return t->key == key; });
}

// ---------------------------------------------------------------- stepping

void Node::stepUpdates(float dt) {
    if (running_ && !paused_ && updateScheduled_) update(dt);
}

void Node::stepActions(float dt) {
    if (!running_ || paused_) return;
    auto actions = actions_;
    for (auto& action : actions) {
        // An earlier action may have taken the node out of the scene or paused it; the rest then
        // stay where they are.
        if (!running_ || paused_) return;
        if (!action->isAttached() || action->attachedStep() == stepCounter) continue;
        action->step(dt);
        // The action may have been stopped during its own step, so it is checked again before
        // being removed as finished.
        if (action->isAttached() && action->isDone()) stopAction(action);
    }
}

void Node::stepSchedules(float dt) {
    if (!running_ || paused_) return;
    auto timers = timers_;
    for (auto& timer : timers) {
        if (!running_ || paused_) return;
        if (timer->cancelled || timer->addedStep == stepCounter) continue;
        timer->elapsed += dt;
        double due = timer->waitingForDelay ? timer->delay : timer->interval;
        if (timer->elapsed + kTimeEpsilon < due) continue;
        // The overshoot carries into the next period, which keeps the average rate. With interval
        // 0.02 and steps of 1/60 s, the second step reaches 0.0333, fires and keeps 0.0133. There
        // is at most one call per step, and the clamp covers a call let through early by
        // kTimeEpsilon.
        timer->elapsed = std::max(0.0, timer->elapsed - due);
        timer->waitingForDelay = false;
        bool last = !timer->forever && --timer->remaining == 0;
        // Taken off before the callback runs, so the callback finds its key free and can schedule
        // it again without the new timer being removed afterwards.
        if (last) unschedule(timer->key);
        // A local copy: the callback may replace or cancel its own schedule.
        ScheduleCallback callback = timer->callback;
        // Passes the nominal wait, not the time measured; an every-frame schedule, whose wait is
        // 0, gets dt.
        callback(float(due > 0 ? due : dt));
    }
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const Affine& parentToWorld) {
    // Hides the whole subtree, not just this node.
    if (!visible_) return;
    Affine toWorld = parentToWorld * nodeToParentTransform();
    // Every node's sorted children on one stack, walked by index (it grows under the walk).
    static std::vector<Node*> stack;
    const size_t begin = stack.size();
    pushSortedChildren(stack);
    const size_t end = stack.size();
    size_t i = begin;
    // Children with negative z go behind the node's own content: z values -1, 0 and 2 draw as -1,
    // the node, 0, 2.
    for (; i < end && stack[i]->zOrder_ < 0; ++i) stack[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < end; ++i) stack[i]->visit(renderer, toWorld);
    // Drops this node's entries, so the caller finds its own on top again.
    stack.resize(begin);
}

} // namespace tb
