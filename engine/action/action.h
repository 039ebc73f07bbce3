#pragma once
// Timed changes of a node. An action belongs to the node that runs it; the node steps it once
// per fixed step until it is done, and stopping the node (or tearing it down) stops the action.

#include <memory>

namespace tb {

class Node;

class Action {
public:
    virtual ~Action() = default;

    // Binds the action to its node and takes the start values; also restarts a used action.
    virtual void startWithTarget(Node* target) {
        target_ = target;
        stopped_ = false;
    }
    // Leaves the node in whatever state the action reached.
    virtual void stop() { stopped_ = true; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Bookkeeping of the node that runs the action.
    void attach(uint64_t step) {
        attached_ = true;
        attachedStep_ = step;
    }
    void detach() { attached_ = false; }
    bool isAttached() const { return attached_; }
    uint64_t attachedStep() const { return attachedStep_; }

protected:
    // Set by stop(); composites check it after a child's callback, which may stop everything.
    bool wasStopped() const { return stopped_; }

private:
    Node* target_ = nullptr;
    int tag_ = -1;
    bool stopped_ = false;
    bool attached_ = false;
    uint64_t attachedStep_ = 0;
};

// An action with a length in seconds, driven by the fraction t in [0, 1] of that length
// (easings may send t slightly outside).
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }
    virtual void update(double t) = 0;

protected:
    explicit FiniteTimeAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    void setDuration(double d) { duration_ = d; }

private:
    double duration_;
};

using FiniteTimeActionPtr = std::shared_ptr<FiniteTimeAction>;

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        elapsed_ = 0;
    }
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(double duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0;
};

// Happens at once, the first time it is stepped (or reached inside a sequence).
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    void step(float) override { update(1); }
    bool isDone() const override { return done_; }
    void update(double) final {
        if (done_) return;
        done_ = true;
        execute();
    }

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    virtual void execute() = 0;

private:
    bool done_ = false;
};

// Time comparisons forgive float sums of 1/60 s, so a 1 s wait ends on frame 60 exactly.
constexpr double kActionTimeEpsilon = 1e-6;

} // namespace tb
