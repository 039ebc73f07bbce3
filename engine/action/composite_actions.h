#pragma once
// Actions made of actions: one after another, side by side, and repeated.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/action/action.h"

namespace tb {

// Runs its actions one after the other; time left over by one flows into the next, so a chain
// ends on the frame the sum of its durations says.
class Sequence : public ActionInterval {
public:
    static std::shared_ptr<Sequence> create(std::initializer_list<FiniteTimeActionPtr> actions) {
        return std::shared_ptr<Sequence>(new Sequence(std::vector<FiniteTimeActionPtr>(actions)));
    }
    static std::shared_ptr<Sequence> create(std::vector<FiniteTimeActionPtr> actions) {
        return std::shared_ptr<Sequence>(new Sequence(std::move(actions)));
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    explicit Sequence(std::vector<FiniteTimeActionPtr> actions);
    std::vector<FiniteTimeActionPtr> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static std::shared_ptr<Spawn> create(std::initializer_list<FiniteTimeActionPtr> actions) {
        return std::shared_ptr<Spawn>(new Spawn(std::vector<FiniteTimeActionPtr>(actions)));
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    explicit Spawn(std::vector<FiniteTimeActionPtr> actions);
    std::vector<FiniteTimeActionPtr> actions_;
    std::vector<bool> finished_;
};

// Runs an action `times` times in a row. Counts are 64-bit, so 4294967295 (the game's "without
// end") never wraps. An action of no length repeats once per step instead of all at once.
class Repeat : public ActionInterval {
public:
    static std::shared_ptr<Repeat> create(FiniteTimeActionPtr action, uint32_t times) {
        return std::shared_ptr<Repeat>(new Repeat(std::move(action), times));
    }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(double t) override;
    void stop() override;
    bool isDone() const override;
    uint64_t completedRepeats() const { return completed_; }

private:
    Repeat(FiniteTimeActionPtr action, uint32_t times);
    FiniteTimeActionPtr inner_;
    uint64_t times_;
    uint64_t completed_ = 0;
};

class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(std::shared_ptr<ActionInterval> action) {
        return std::shared_ptr<RepeatForever>(new RepeatForever(std::move(action)));
    }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(std::shared_ptr<ActionInterval> action) : inner_(std::move(action)) {}
    std::shared_ptr<ActionInterval> inner_;
};

} // namespace tb
