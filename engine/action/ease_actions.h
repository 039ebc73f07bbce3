/*
 * EaseAction does all the running, and the named easings only pair an inner action with a function
 * from the easing namespace. Their create methods return the common EaseAction type, which is
 * itself an interval and so fits into sequences or other easings.
 */
#pragma once
// Easings: the wrapped action runs over the same time along a reshaped curve.

#include <functional>

#include "engine/action/action.h"

namespace tb {

// Takes its length from the inner action and passes start and stop on to it. A null inner action
// gives a zero-length easing that changes nothing.
class EaseAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

protected:
    EaseAction(std::shared_ptr<FiniteTimeAction> inner, std::function<double(double)> curve)
        : ActionInterval(inner ? inner->getDuration() : 0), inner_(std::move(inner)), curve_(std::move(curve)) {}

private:
    std::shared_ptr<FiniteTimeAction> inner_;
    // Called only for t below 1; the end value is passed on as exactly 1.
    std::function<double(double)> curve_;
};

// The curves themselves, each mapping 0 to 0 and 1 to 1.
namespace easing {
// Dips below 0 first: t = 0.5 gives about -0.088, so the inner action briefly moves away from its
// goal.
double backIn(double t);
double backOut(double t);
double backInOut(double t);
double bounceOut(double t);
// A rate above 1 starts slowly and ends fast: with rate 2, t = 0.5 gives 0.25.
double in(double t, double rate);
} // namespace easing

struct EaseBackIn : EaseAction {
    static std::shared_ptr<EaseAction> create(std::shared_ptr<FiniteTimeAction> inner) {
        // Uses new because std::make_shared could not reach the private constructor.
        return std::shared_ptr<EaseAction>(new EaseBackIn(std::move(inner)));
    }

private:
    explicit EaseBackIn(std::shared_ptr<FiniteTimeAction> inner) : EaseAction(std::move(inner), easing::backIn) {}
};

struct EaseBackOut : EaseAction {
    static std::shared_ptr<EaseAction> create(std::shared_ptr<FiniteTimeAction> inner) {
        return std::shared_ptr<EaseAction>(new EaseBackOut(std::move(inner)));
    }

private:
    explicit EaseBackOut(std::shared_ptr<FiniteTimeAction> inner) : EaseAction(std::move(inner), easing::backOut) {}
};

struct EaseBackInOut : EaseAction {
    static std::shared_ptr<EaseAction> create(std::shared_ptr<FiniteTimeAction> inner) {
        return std::shared_ptr<EaseAction>(new EaseBackInOut(std::move(inner)));
    }

private:
    explicit EaseBackInOut(std::shared_ptr<FiniteTimeAction> inner) : EaseAction(std::move(inner), easing::backInOut) {}
};

struct EaseBounceOut : EaseAction {
    static std::shared_ptr<EaseAction> create(std::shared_ptr<FiniteTimeAction> inner) {
        return std::shared_ptr<EaseAction>(new EaseBounceOut(std::move(inner)));
    }

private:
    explicit EaseBounceOut(std::shared_ptr<FiniteTimeAction> inner) : EaseAction(std::move(inner), easing::bounceOut) {}
};

struct EaseIn : EaseAction {
    static std::shared_ptr<EaseAction> create(std::shared_ptr<FiniteTimeAction> inner, double rate) {
        return std::shared_ptr<EaseAction>(new EaseIn(std::move(inner), rate));
    }

private:
    // The lambda holds its own copy of rate, since it is called long after the constructor has
    // returned.
    EaseIn(std::shared_ptr<FiniteTimeAction> inner, double rate)
        : EaseAction(std::move(inner), [rate](double t) { return easing::in(t, rate); }) {}
};

} // namespace tb
