/*
 * Sets a ProgressTimer's percentage over the time of an interval action: the target is resolved at
 * the start, and each update interpolates between the two ends.
 */
#include "engine/ui/progress_actions.h"

#include "engine/base/log.h"
#include "engine/ui/progress_timer.h"

namespace tb {

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    if (!timer_)
        logWarning("a progress action runs on " + (target ? target->className() : std::string("nothing")) +
                   ", which is no bar progress indicator; it does nothing");
}

void ProgressFromTo::update(double t) {
    if (timer_) timer_->setPercentage(float(from_ + (to_ - from_) * t));
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // The base call sets timer_ and so has to come first.
    if (timer_) from_ = timer_->getPercentage();
}

} // namespace tb
