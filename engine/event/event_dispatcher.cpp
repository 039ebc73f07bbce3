/*
 * Delivers touches and keys to listeners attached to scene nodes, topmost drawn node first.
 * dispatch works from a snapshot of the listeners in that order: a touch that begins is offered to
 * the single-touch listeners, and those that accept it become its claimers and hear its later
 * moves and end. Touches nobody swallowed then go to the multi-touch listeners in one batch.
 * touches_ carries claimers and the swallowed flag from one call to the next, keyed by touch id.
 * Callbacks may remove listeners, so removal sets a flag that canHear tests before each callback.
 */
#include "engine/event/event_dispatcher.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace tb {

namespace {
// Stays as the place of a node the walk never reaches, which keeps its listeners out of the
// result.
constexpr size_t kNotDrawn = SIZE_MAX;

// Gives the nodes in `order` their places in the running scene's draw order (negative z
// children first, then the node, then the rest), counted over every node drawn; each node's
// sorted children go on top of `stack`, so a touch allocates nothing for the walk.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, size_t>& order, size_t& place,
                       std::vector<Node*>& stack) {
    // This node's children occupy stack[begin, end). Recursion pushes above end and may reallocate
    // the vector, so elements are reached by index, and the resize at the bottom gives the space
    // back.
    const size_t begin = stack.size();
    node->pushSortedChildren(stack);
    const size_t end = stack.size();
    size_t i = begin;
    // Relies on the children being sorted by z. With childless children at z -1, 0 and 2 and place
    // starting at 0, the -1 child gets 0, the node 1, and the others 2 and 3.
    for (; i < end && stack[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(stack[i], order, place, stack);
    if (auto it = order.find(node); it != order.end()) it->second = place;
    ++place;
    for (; i < end; ++i) numberInDrawOrder(stack[i], order, place, stack);
    stack.resize(begin);
}
} // namespace

EventDispatcher& EventDispatcher::get() {
    static EventDispatcher instance;
    return instance;
}

void EventDispatcher::addListener(std::shared_ptr<EventListener> listener, Node* node) {
    if (!listener || !node) return;
    listener->node_ = node;
    listener->removed_ = false;
    listeners_.push_back(std::move(listener));
}

void EventDispatcher::removeListener(EventListener* listener) {
    // A dispatch in progress may hold its own shared pointer to this listener, so the flag is set
    // before the list lets go of it; erasing alone would not silence it.
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    (*it)->removed_ = true;
    listeners_.erase(it);
}

void EventDispatcher::removeListenersForNode(Node* node) {
    for (auto& l : listeners_)
        if (l->node_ == node) l->removed_ = true;
    std::erase_if(listeners_, [&](auto& l) { return l->node_ == node; });
}

void EventDispatcher::reset() {
    touches_.clear();
    for (auto& l : listeners_) l->removed_ = true;
    listeners_.clear();
    enabled_ = true;
    transitionLock_ = false;
}

bool EventDispatcher::canHear(const EventListener& listener) const {
    return !listener.removed_ && listener.enabled_ && listener.node_ && listener.node_->isRunning() &&
           !listener.node_->isPaused();
}

// Numbers the nodes of listeners that can hear by draw order and sorts from the highest place to
// the lowest, so what is drawn on top hears first. The sort is stable: listeners on one node keep
// the order in which they were added.
std::vector<std::shared_ptr<EventListener>> EventDispatcher::listenersInPriorityOrder() const {
    std::vector<std::shared_ptr<EventListener>> result;
    Scene* scene = Director::get().getRunningScene();
    if (!scene) return result;
    // Only the listeners' nodes are numbered: the scene may hold thousands of others.
    std::unordered_map<const Node*, size_t> order;
    for (auto& l : listeners_)
        if (canHear(*l)) order.emplace(l->node_, kNotDrawn);
    size_t place = 0;
    // Static so its capacity carries over between calls; numberInDrawOrder leaves it at the size
    // it found.
    static std::vector<Node*> stack;
    numberInDrawOrder(scene, order, place, stack);
    for (auto& l : listeners_)
        if (canHear(*l) && order.at(l->node_) != kNotDrawn) result.push_back(l);
    std::stable_sort(result.begin(), result.end(),
                     [&](auto& a, auto& b) { return order.at(a->node_) > order.at(b->node_); });
    return result;
}

void EventDispatcher::touchesBegan(const std::vector<TouchPoint>& touches) { dispatch(Phase::Began, touches); }
void EventDispatcher::touchesMoved(const std::vector<TouchPoint>& touches) { dispatch(Phase::Moved, touches); }
void EventDispatcher::touchesEnded(const std::vector<TouchPoint>& touches) { dispatch(Phase::Ended, touches); }
void EventDispatcher::touchesCancelled(const std::vector<TouchPoint>& touches) { dispatch(Phase::Cancelled, touches); }

void EventDispatcher::dispatch(Phase phase, const std::vector<TouchPoint>& points) {
    auto order = delivering() ? listenersInPriorityOrder() : decltype(listenersInPriorityOrder()){};
    std::vector<Touch*> forMulti;
    std::vector<int> finished;

    for (const TouchPoint& point : points) {
        if (phase == Phase::Began) {
            ActiveTouch& active = touches_[point.id];
            // A second Began with the same id replaces the earlier touch along with its claimers.
            active = ActiveTouch{std::make_unique<Touch>(point.id, point.location), {}, false};
            Touch* touch = active.touch.get();
            for (auto& l : order) {
                auto single = std::dynamic_pointer_cast<TouchListener>(l);
                if (!single || !single->onTouchBegan || !canHear(*single)) continue;
                Event event(single->getNode());
                if (!single->onTouchBegan(touch, &event)) continue;
                // The callback may have ended the touch (it cannot, but a reset may have run).
                if (!touches_.count(point.id)) break;
                touches_[point.id].claimers.push_back(single);
                // Swallowing ends the search: listeners further down are not offered the touch,
                // and the multi-touch listeners do not get it either.
                if (single->isSwallowTouches()) {
                    touches_[point.id].swallowed = true;
                    break;
                }
            }
            if (touches_.count(point.id) && !touches_[point.id].swallowed) forMulti.push_back(touch);
            continue;
        }

        auto it = touches_.find(point.id);
        if (it == touches_.end()) continue; // a touch that began before a reset, or never
        Touch* touch = it->second.touch.get();
        touch->moveTo(point.location);
        auto claimers = it->second.claimers;
        // A touch that ends while input is off still lets go of what it holds: its claimers hear
        // it as cancelled, so nothing stays in a hand whose finger is gone.
        const bool heard = delivering() || phase != Phase::Moved;
        const Phase told = delivering() ? phase : Phase::Cancelled;
        if (heard) {
            for (auto& weak : claimers) {
                auto l = weak.lock();
                if (!l || !canHear(*l)) continue;
                Event event(l->getNode());
                auto& callback = told == Phase::Moved   ? l->onTouchMoved
                                 : told == Phase::Ended ? l->onTouchEnded
                                                        : l->onTouchCancelled;
                if (callback) callback(touch, &event);
            }
        }
        if (!it->second.swallowed) forMulti.push_back(touch);
        if (phase != Phase::Moved) finished.push_back(point.id);
    }

    // While input is off the multi-touch listeners hear nothing, not even the cancel that claimers
    // get.
    if (delivering() && !forMulti.empty()) deliverMulti(phase, forMulti, order);
    // forMulti holds plain pointers to touches owned by touches_, so ended and cancelled entries
    // are erased only after deliverMulti has run.
    for (int id : finished) touches_.erase(id);
}

void EventDispatcher::deliverMulti(Phase phase, const std::vector<Touch*>& touches,
                                   const std::vector<std::shared_ptr<EventListener>>& order) {
    for (auto& l : order) {
        auto multi = std::dynamic_pointer_cast<MultiTouchListener>(l);
        if (!multi || !canHear(*multi)) continue;
        auto& callback = phase == Phase::Began   ? multi->onTouchesBegan
                         : phase == Phase::Moved ? multi->onTouchesMoved
                         : phase == Phase::Ended ? multi->onTouchesEnded
                                                 : multi->onTouchesCancelled;
        Event event(multi->getNode());
        if (callback) callback(touches, &event);
    }
}

void EventDispatcher::keyPressed(int keyCode) {
    if (!delivering()) return;
    // The list is a copy, so a callback may add or remove listeners during the loop; one that
    // stops the event keeps the key from those below.
    for (auto& l : listenersInPriorityOrder()) {
        auto keys = std::dynamic_pointer_cast<KeyboardListener>(l);
        if (!keys || !keys->onKeyPressed || !canHear(*keys)) continue;
        Event event(keys->getNode());
        keys->onKeyPressed(keyCode, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::keyReleased(int keyCode) {
    if (!delivering()) return;
    for (auto& l : listenersInPriorityOrder()) {
        auto keys = std::dynamic_pointer_cast<KeyboardListener>(l);
        if (!keys || !keys->onKeyReleased || !canHear(*keys)) continue;
        Event event(keys->getNode());
        keys->onKeyReleased(keyCode, &event);
        if (event.isStopped()) break;
    }
}

} // namespace tb
