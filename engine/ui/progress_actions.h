#pragma once
// Timed changes of a bar progress indicator's percentage. On a node that is not a
// ProgressTimer they do nothing but log a warning when they start.

#include "engine/action/action.h"

namespace tb {

class ProgressTimer;

class ProgressFromTo : public ActionInterval {
public:
    static std::shared_ptr<ProgressFromTo> create(double duration, float fromPercentage, float toPercentage) {
        return std::shared_ptr<ProgressFromTo>(new ProgressFromTo(duration, fromPercentage, toPercentage));
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    ProgressFromTo(double duration, float from, float to) : ActionInterval(duration), from_(from), to_(to) {}
    ProgressTimer* timer_ = nullptr;
    float from_, to_;
};

// Starts from whatever percentage the indicator shows when the action starts.
class ProgressTo : public ProgressFromTo {
public:
    static std::shared_ptr<ProgressTo> create(double duration, float toPercentage) {
        return std::shared_ptr<ProgressTo>(new ProgressTo(duration, toPercentage));
    }
    void startWithTarget(Node* target) override;

private:
    ProgressTo(double duration, float to) : ProgressFromTo(duration, 0, to) {}
};

} // namespace tb
