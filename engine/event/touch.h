#pragma once
// One finger on the screen, in world design units (origin bottom-left, 1136 x 640).

#include "engine/base/geometry.h"

namespace tb {

class Node;

class Touch {
public:
    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

// What a listener callback is told besides the touch or key.
class Event {
public:
    explicit Event(Node* target) : target_(target) {}
    Node* getCurrentTarget() const { return target_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Node* target_;
    bool stopped_ = false;
};

// Key codes the game listens for.
namespace KeyCode {
constexpr int Back = 6;
}

} // namespace tb
