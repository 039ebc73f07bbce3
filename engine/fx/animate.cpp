/*
 * Turns an action's progress from 0 to 1 into a frame number and names that picture to the sprite,
 * skipping updates that stay on the same frame. startWithTarget finds the sprite and clears the
 * last number, so a rerun shows its first frame again.
 */
#include "engine/fx/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/sprite.h"

namespace tb {

namespace {
// Float sums of 1/60 s land a hair short of a frame boundary; count such a frame as reached.
constexpr double kFrameEpsilon = 1e-4;
} // namespace

Animate::Animate(Animation animation) : ActionInterval(animation.duration()), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) logWarning("Animate: the node it runs on is not a sprite, so no frame is shown");
    showing_ = false;
    shown_ = 0;
}

void Animate::update(double t) {
    const auto& frames = animation_.frames();
    if (!sprite_ || frames.empty()) return;
    const uint64_t total = uint64_t(frames.size()) * animation_.loops();
    if (total == 0) return;
    const double reached = std::floor(std::clamp(t, 0.0, 1.0) * double(total) + kFrameEpsilon);
    // At t = 1 the floor gives total, one past the end: 4 frames in 2 loops reach 8, capped to 7,
    // which shows frame 3.
    const uint64_t index = std::min<uint64_t>(uint64_t(reached), total - 1);
    if (showing_ && index == shown_) return;
    showing_ = true;
    shown_ = index;
    sprite_->setTexture(frames[index % frames.size()]);
}

} // namespace tb
