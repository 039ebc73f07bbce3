#pragma once
// Plays an Animation on a sprite: each frame's picture is set by name when its time comes, and
// the last frame stays once the action ends. An animation without frames only takes its time.

#include <memory>

#include "engine/action/action.h"
#include "engine/fx/animation.h"

namespace tb {

class Sprite;

class Animate : public ActionInterval {
public:
    static std::shared_ptr<Animate> create(Animation animation) {
        return std::shared_ptr<Animate>(new Animate(std::move(animation)));
    }
    const Animation& getAnimation() const { return animation_; }

    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    explicit Animate(Animation animation);
    Animation animation_;
    Sprite* sprite_ = nullptr;
    uint64_t shown_ = 0; // which frame is on show, counted across loops
    bool showing_ = false;
};

} // namespace tb
