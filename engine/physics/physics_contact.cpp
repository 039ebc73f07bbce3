/*
 * Each getter goes one link further, from shape to body to node, and answers null as soon as a
 * link is missing.
 */
#include "engine/physics/physics_contact.h"

#include "engine/physics/physics_body.h"

namespace tb {

PhysicsBody* PhysicsContact::getBodyA() const { return shapeA ? shapeA->getBody() : nullptr; }
PhysicsBody* PhysicsContact::getBodyB() const { return shapeB ? shapeB->getBody() : nullptr; }
Node* PhysicsContact::getNodeA() const { return getBodyA() ? getBodyA()->getNode() : nullptr; }
Node* PhysicsContact::getNodeB() const { return getBodyB() ? getBodyB()->getNode() : nullptr; }

} // namespace tb
