/*
 * Each action reads its start values from the node in startWithTarget and sets the property afresh
 * from start and t in update. Nothing is added up from frame to frame, so rounding does not build
 * up, but changes others make to the same property meanwhile are overwritten. The "To" forms of
 * move, jump and rotate compute a delta at the start and leave update to their "By" base.
 */
#include "engine/action/interval_actions.h"

#include <cmath>

#include "engine/scene/node.h"

namespace tb {

namespace {
float lerp(float a, float b, double t) { return float(a + (b - a) * t); }
// An easing can send t outside [0, 1]; without the clamp, the value would not fit a byte. Going
// from 255 to 0, t = 0.5 gives 127.5, rounded to 128.
uint8_t lerpByte(uint8_t a, uint8_t b, double t) {
    double v = std::round(a + (double(b) - a) * t);
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}
} // namespace

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveBy::update(double t) { getTarget()->setPosition(start_ + delta_ * float(t)); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = to_ - start_;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(double t) { getTarget()->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t)); }

// The end is worked out anew at each start, so repeating a factor of 2 gives 2, 4, 8 times the
// first scale.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(double t) { getTarget()->setRotation(float(start_ + delta_ * t)); }

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // From 350 to 10 degrees the difference is -340, which becomes +20, so the node turns forward
    // to 370 and not back through 340 degrees.
    start_ = std::fmod(start_, 360.0f);
    float diff = std::fmod(to_ - start_, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    delta_ = diff;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}
void FadeTo::update(double t) { getTarget()->setOpacity(lerpByte(from_, to_, t)); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}
void TintTo::update(double t) {
    getTarget()->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void JumpBy::update(double t) {
    // The position within the current hop. The arc 4 * frac * (1 - frac) is 0 at both ends and 1
    // in the middle, where the hop reaches height_.
    double frac = std::fmod(t * jumps_, 1.0);
    if (t >= 1.0) frac = 0;
    double y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    getTarget()->setPosition(start_ + Vec2(float(delta_.x * t), float(y)));
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = to_ - start_;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}
void Blink::update(double t) {
    if (t >= 1.0) {
        getTarget()->setVisible(originalVisible_);
        return;
    }
    // Each slice is hidden in its first half and visible in its second: with two blinks the node
    // is hidden up to t = 0.25 and shown until 0.5.
    double slice = 1.0 / times_;
    getTarget()->setVisible(std::fmod(t, slice) > slice / 2);
}
void Blink::stop() {
    // A blink cut short in a hidden half must not leave the node invisible. The target is null if
    // the action was never started.
    if (getTarget()) getTarget()->setVisible(originalVisible_);
    ActionInterval::stop();
}

} // namespace tb
