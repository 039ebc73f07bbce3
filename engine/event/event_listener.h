#pragma once
// Listeners belong to a node: they hear nothing while the node is paused, not running, or not
// part of the running scene, and they go when the node goes.

#include <functional>
#include <memory>
#include <vector>

#include "engine/event/touch.h"

namespace tb {

class EventListener {
public:
    virtual ~EventListener() = default;
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool removed_ = false;
};

// One touch at a time: began returns true to claim the touch; moved, ended and cancelled then
// reach only the claimer. A swallowing claimer hides the touch from the listeners behind it.
class TouchListener : public EventListener {
public:
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = false;
};

// Every touch not swallowed by a single-touch listener, several at once.
class MultiTouchListener : public EventListener {
public:
    static std::shared_ptr<MultiTouchListener> create() { return std::make_shared<MultiTouchListener>(); }
    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;
    Callback onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;
};

class KeyboardListener : public EventListener {
public:
    static std::shared_ptr<KeyboardListener> create() { return std::make_shared<KeyboardListener>(); }
    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;
};

} // namespace tb
