/*
 * These classes hold the goal of a change, given at creation, and the start values, taken from the
 * node when the action starts. An object can therefore be created well before it runs, and a
 * restart continues from wherever the node is then. ActionInterval keeps the time and calls update
 * with a fraction, so a class here only has to map that fraction to its property. Constructors are
 * not public, and create hands out shared pointers, the form in which composites and easings hold
 * their children.
 */
#pragma once
// Actions that change one property of their node over a duration.

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace tb {

// Moves relative to the position at the start, so repeating it carries the node further each time.
class MoveBy : public ActionInterval {
public:
    static std::shared_ptr<MoveBy> create(double duration, Vec2 delta) {
        return std::shared_ptr<MoveBy>(new MoveBy(duration, delta));
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    MoveBy(double duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    // start_ is valid only after startWithTarget; update relies on it.
    Vec2 start_, delta_;
};

// Ends at a fixed position; only the start differs from MoveBy, whose update it reuses.
class MoveTo : public MoveBy {
public:
    static std::shared_ptr<MoveTo> create(double duration, Vec2 to) {
        return std::shared_ptr<MoveTo>(new MoveTo(duration, to));
    }
    void startWithTarget(Node* target) override;

private:
    // The delta stays zero until startWithTarget can work it out from the node's position.
    MoveTo(double duration, Vec2 to) : MoveBy(duration, {}), to_(to) {}
    Vec2 to_;
};

// Scales both axes separately from the node's scale at the start to fixed end values.
class ScaleTo : public ActionInterval {
public:
    static std::shared_ptr<ScaleTo> create(double duration, float s) { return create(duration, s, s); }
    static std::shared_ptr<ScaleTo> create(double duration, float sx, float sy) {
        return std::shared_ptr<ScaleTo>(new ScaleTo(duration, sx, sy));
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    ScaleTo(double duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    // ScaleBy overwrites the end values at each start, while ScaleTo keeps those from its
    // constructor.
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static std::shared_ptr<ScaleBy> create(double duration, float s) { return create(duration, s, s); }
    static std::shared_ptr<ScaleBy> create(double duration, float sx, float sy) {
        return std::shared_ptr<ScaleBy>(new ScaleBy(duration, sx, sy));
    }
    void startWithTarget(Node* target) override;

private:
    ScaleBy(double duration, float sx, float sy) : ScaleTo(duration, sx, sy), factorX_(sx), factorY_(sy) {}
    // Kept apart from endX_ and endY_, which are replaced by real scales; a restart needs the
    // plain factors again.
    float factorX_, factorY_;
};

// Turns by the full angle given, so 720 makes two whole turns where RotateTo would take the short
// way.
class RotateBy : public ActionInterval {
public:
    static std::shared_ptr<RotateBy> create(double duration, float degrees) {
        return std::shared_ptr<RotateBy>(new RotateBy(duration, degrees));
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    RotateBy(double duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    float start_ = 0, delta_;
};

// Turns the short way round to the given angle.
class RotateTo : public RotateBy {
public:
    static std::shared_ptr<RotateTo> create(double duration, float degrees) {
        return std::shared_ptr<RotateTo>(new RotateTo(duration, degrees));
    }
    void startWithTarget(Node* target) override;

private:
    RotateTo(double duration, float degrees) : RotateBy(duration, 0), to_(degrees) {}
    float to_;
};

// Goes from the current opacity to to_, so a fade that starts at half opacity changes more slowly
// than one from full, over the same duration.
class FadeTo : public ActionInterval {
public:
    static std::shared_ptr<FadeTo> create(double duration, uint8_t opacity) {
        return std::shared_ptr<FadeTo>(new FadeTo(duration, opacity));
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    FadeTo(double duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
    uint8_t from_ = 255, to_;
};

// Only a factory for a fade to 255. It does not set the node to 0 first, so a node that is already
// opaque shows no change.
struct FadeIn {
    static std::shared_ptr<FadeTo> create(double duration) { return FadeTo::create(duration, 255); }
};
struct FadeOut {
    static std::shared_ptr<FadeTo> create(double duration) { return FadeTo::create(duration, 0); }
};

// Blends the three colour channels separately, each rounded and clamped to a byte.
class TintTo : public ActionInterval {
public:
    static std::shared_ptr<TintTo> create(double duration, uint8_t r, uint8_t g, uint8_t b) {
        return std::shared_ptr<TintTo>(new TintTo(duration, {r, g, b}));
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    TintTo(double duration, Color3B to) : ActionInterval(duration), to_(to) {}
    Color3B from_, to_;
};

// Hops along a straight line: `jumps` parabolic arcs of `height` on the way.
class JumpBy : public ActionInterval {
public:
    static std::shared_ptr<JumpBy> create(double duration, Vec2 delta, float height, int jumps) {
        return std::shared_ptr<JumpBy>(new JumpBy(duration, delta, height, jumps));
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    // At least one hop, so that zero or negative counts still give an arc.
    JumpBy(double duration, Vec2 delta, float height, int jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    Vec2 start_, delta_;
    float height_;
    int jumps_;
};

// Lands on a fixed position; the arcs come from JumpBy once startWithTarget has set the delta.
class JumpTo : public JumpBy {
public:
    static std::shared_ptr<JumpTo> create(double duration, Vec2 to, float height, int jumps) {
        return std::shared_ptr<JumpTo>(new JumpTo(duration, to, height, jumps));
    }
    void startWithTarget(Node* target) override;

private:
    JumpTo(double duration, Vec2 to, float height, int jumps) : JumpBy(duration, {}, height, jumps), to_(to) {}
    Vec2 to_;
};

// Toggles visibility `times` times; the node ends as visible as it started.
class Blink : public ActionInterval {
public:
    static std::shared_ptr<Blink> create(double duration, int times) {
        return std::shared_ptr<Blink>(new Blink(duration, times));
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    // At least one blink, because update divides by times_.
    Blink(double duration, int times) : ActionInterval(duration), times_(times < 1 ? 1 : times) {}
    int times_;
    // Taken at each start, and put back both at the end and when the action is stopped early.
    bool originalVisible_ = true;
};

// Changes nothing and only takes up time, which makes it a pause between the steps of a Sequence.
class DelayTime : public ActionInterval {
public:
    static std::shared_ptr<DelayTime> create(double duration) {
        return std::shared_ptr<DelayTime>(new DelayTime(duration));
    }
    void update(double) override {}

private:
    explicit DelayTime(double duration) : ActionInterval(duration) {}
};

} // namespace tb
