#pragma once
// A contact between two shapes as the game hears of it, after the step that found it.

#include <cstdint>
#include <functional>

namespace tb {

class Node;
class PhysicsBody;
class PhysicsShape;

struct PhysicsContact {
    PhysicsShape* shapeA = nullptr;
    PhysicsShape* shapeB = nullptr;
    PhysicsBody* getBodyA() const;
    PhysicsBody* getBodyB() const;
    Node* getNodeA() const;
    Node* getNodeB() const;
};

using ContactCallback = std::function<void(const PhysicsContact&)>;

} // namespace tb
