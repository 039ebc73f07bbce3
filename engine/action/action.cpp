/*
 * Turns elapsed seconds into the fraction t; a zero length is done at once, so nothing divides by
 * it.
 */
#include "engine/action/action.h"

#include <algorithm>

namespace tb {

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    double d = getDuration();
    double t = isDone() ? 1.0 : std::min(1.0, elapsed_ / d);
    update(t);
}

bool ActionInterval::isDone() const { return elapsed_ + kActionTimeEpsilon >= getDuration(); }

} // namespace tb
