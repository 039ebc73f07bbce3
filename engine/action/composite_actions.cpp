/*
 * Drives child actions from the parent's single fraction t. Sequence, Spawn and Repeat turn t back
 * into seconds or repeats, work out which child that falls in, and hand the child its own fraction
 * through update, so these children do not keep time themselves. RepeatForever has no end to take
 * a fraction of, so it steps its child and reads the child's clock. Starting a parent resets its
 * progress, which lets an outer composite run it again. After running a child the parent checks
 * wasStopped before moving on, because a callback may have stopped it.
 */
#include "engine/action/composite_actions.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {
// Nulls count as zero here because the base class gets its duration before withoutNulls has
// dropped them from the list.
double totalDuration(const std::vector<FiniteTimeActionPtr>& actions) {
    double sum = 0;
    for (auto& a : actions) sum += a ? a->getDuration() : 0;
    return sum;
}
double longestDuration(const std::vector<FiniteTimeActionPtr>& actions) {
    double longest = 0;
    for (auto& a : actions) longest = std::max(longest, a ? a->getDuration() : 0);
    return longest;
}
std::vector<FiniteTimeActionPtr> withoutNulls(std::vector<FiniteTimeActionPtr> actions) {
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    return actions;
}
} // namespace

// ---------------------------------------------------------------- Sequence

Sequence::Sequence(std::vector<FiniteTimeActionPtr> actions)
    : ActionInterval(totalDuration(actions)), actions_(withoutNulls(std::move(actions))) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// One call can finish several children. With lengths 1 s and 2 s, t = 0.5 is 1.5 s: the first
// child ends, start becomes 1, and the second gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(double t) {
    double elapsed = std::clamp(t, 0.0, 1.0) * getDuration();
    double start = 0;
    for (size_t i = 0; i < current_; ++i) start += actions_[i]->getDuration();
    while (current_ < actions_.size()) {
        FiniteTimeActionPtr action = actions_[current_];
        double d = action->getDuration();
        if (!currentStarted_) {
            if (elapsed + kActionTimeEpsilon < start && d > 0) return;
            action->startWithTarget(getTarget());
            currentStarted_ = true;
        }
        bool finished = t >= 1.0 || elapsed + kActionTimeEpsilon >= start + d;
        if (!finished) {
            action->update(d > 0 ? (elapsed - start) / d : 1.0);
            return;
        }
        // The child must reach its exact end before the next one starts, since the next may read
        // its start values from the node.
        action->update(1.0);
        if (wasStopped()) return; // a callback stopped the whole chain
        action->stop();
        start += d;
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    ActionInterval::stop();
}

// ---------------------------------------------------------------- Spawn

Spawn::Spawn(std::vector<FiniteTimeActionPtr> actions)
    : ActionInterval(longestDuration(actions)), actions_(withoutNulls(std::move(actions))) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::update(double t) {
    // Seconds, so that children of different lengths each get their own fraction. With lengths 1 s
    // and 4 s, t = 0.125 is 0.5 s, which gives 0.5 and 0.125.
    double elapsed = t * getDuration();
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        auto& a = actions_[i];
        double d = a->getDuration();
        bool done = t >= 1.0 || elapsed + kActionTimeEpsilon >= d;
        a->update(done || d <= 0 ? 1.0 : elapsed / d);
        if (wasStopped()) return;
        if (done) {
            finished_[i] = true;
            a->stop();
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

// ---------------------------------------------------------------- Repeat

Repeat::Repeat(FiniteTimeActionPtr action, uint32_t times)
    : ActionInterval(action ? action->getDuration() * double(times) : 0), inner_(std::move(action)),
      times_(inner_ ? times : 0) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (inner_ && times_ > 0) inner_->startWithTarget(target);
}

// Counts repeats instead of time: an inner action of no length makes the total zero, and the clock
// would call that done before the first repeat.
bool Repeat::isDone() const { return completed_ >= times_; }

void Repeat::step(float dt) {
    if (isDone()) return;
    if (inner_->getDuration() <= 0) {
        update(double(completed_ + 1) / double(times_));
        return;
    }
    ActionInterval::step(dt);
}

void Repeat::update(double t) {
    if (!inner_ || isDone()) return;
    // With three repeats and t = 0.5 the position is 1.5: the first repeat is completed and the
    // second is updated to 0.5.
    double position = std::max(0.0, t) * double(times_); // in repeats, fractional
    while (completed_ < times_ && (t >= 1.0 || position + kActionTimeEpsilon >= double(completed_ + 1))) {
        inner_->update(1.0);
        if (wasStopped()) return;
        inner_->stop();
        ++completed_;
        if (completed_ < times_) inner_->startWithTarget(getTarget());
        if (inner_->getDuration() <= 0) return; // one per step, see the class comment
    }
    if (completed_ < times_) inner_->update(std::clamp(position - double(completed_), 0.0, 1.0));
}

void Repeat::stop() {
    if (inner_ && !isDone()) inner_->stop();
    ActionInterval::stop();
}

// ---------------------------------------------------------------- RepeatForever

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!inner_) return;
    inner_->step(dt);
    if (wasStopped() || !inner_->isDone()) return;
    // Read before the restart, which sets the child's elapsed time back to zero. Passing the
    // surplus on keeps long loops from drifting: a 1 s child at 1.01 s begins its next round at
    // 0.01 s.
    double over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(getTarget());
    if (over > kActionTimeEpsilon && inner_->getDuration() > 0) inner_->step(float(over));
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

} // namespace tb
