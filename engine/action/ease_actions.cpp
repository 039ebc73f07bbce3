/*
 * The base class's clock gives t, a curve bends it, and the inner action is updated with the
 * result; its own step is not used.
 */
#include "engine/action/ease_actions.h"

#include <cmath>

namespace tb {

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::update(double t) {
    // The end bypasses the curve, so rounding in its arithmetic cannot leave the inner action just
    // short of its final value.
    if (inner_) inner_->update(t >= 1.0 ? 1.0 : curve_(t));
}

void EaseAction::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

namespace easing {

namespace {
constexpr double kOvershoot = 1.70158;
}

double backIn(double t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); }

// Passes the goal and comes back: t = 0.5 already gives about 1.088.
double backOut(double t) {
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

double backInOut(double t) {
    const double s = kOvershoot * 1.525;
    t *= 2;
    if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

// Four parabolas that meet at 1, with dips to 0.75, 0.9375 and 0.984375 between them.
double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double in(double t, double rate) { return std::pow(t, rate); }

} // namespace easing
} // namespace tb
