#pragma once
// Delivers the platform's touches and keys to listeners, front-most node first, and holds the
// game's global on/off switch.

#include <map>
#include <memory>
#include <vector>

#include "engine/event/event_listener.h"

namespace tb {

struct TouchPoint {
    int id;
    Vec2 location; // world design units
};

class EventDispatcher {
public:
    static EventDispatcher& get();

    void addListener(std::shared_ptr<EventListener> listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node);

    // The global switch the activities flip; off means nobody hears anything new (a touch that
    // was claimed before and ends meanwhile reaches its claimers as cancelled).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The director blocks input while a scene fade runs.
    void setTransitionLock(bool locked) { transitionLock_ = locked; }
    // Whether new input reaches anybody now: the switch is on and no fade runs.
    bool delivering() const { return enabled_ && !transitionLock_; }

    void touchesBegan(const std::vector<TouchPoint>& touches);
    void touchesMoved(const std::vector<TouchPoint>& touches);
    void touchesEnded(const std::vector<TouchPoint>& touches);
    void touchesCancelled(const std::vector<TouchPoint>& touches);
    void keyPressed(int keyCode);
    void keyReleased(int keyCode);

    size_t listenerCount() const { return listeners_.size(); }
    // Forgets every touch in progress and every listener (between tests).
    void reset();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct ActiveTouch {
        std::unique_ptr<Touch> touch;
        std::vector<std::weak_ptr<TouchListener>> claimers;
        bool swallowed = false;
    };

    bool canHear(const EventListener& listener) const;
    // Listeners that can hear now, front-most node first.
    std::vector<std::shared_ptr<EventListener>> listenersInPriorityOrder() const;
    void dispatch(Phase phase, const std::vector<TouchPoint>& touches);
    void deliverMulti(Phase phase, const std::vector<Touch*>& touches,
                      const std::vector<std::shared_ptr<EventListener>>& order);

    std::vector<std::shared_ptr<EventListener>> listeners_;
    std::map<int, ActiveTouch> touches_;
    bool enabled_ = true;
    bool transitionLock_ = false;
};

} // namespace tb
