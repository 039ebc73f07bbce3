/*
 * Each execute changes the node that was given to startWithTarget, so the action must be started
 * first.
 */
#include "engine/action/instant_actions.h"

#include "engine/scene/node.h"

namespace tb {

void Show::execute() { getTarget()->setVisible(true); }
void Hide::execute() { getTarget()->setVisible(false); }
void Place::execute() { getTarget()->setPosition(position_); }
void RemoveSelf::execute() { getTarget()->removeFromParent(true); }

} // namespace tb
