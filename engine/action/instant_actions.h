#pragma once
// Actions that act at once; inside a sequence they act when the chain reaches them.

#include <functional>

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace tb {

class CallFunc : public ActionInstant {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn) {
        return std::shared_ptr<CallFunc>(new CallFunc(std::move(fn)));
    }

private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override {
        // A copy: the callback may stop this very action and drop what it captured.
        auto fn = fn_;
        if (fn) fn();
    }
    std::function<void()> fn_;
};

class Show : public ActionInstant {
public:
    static std::shared_ptr<Show> create() { return std::shared_ptr<Show>(new Show()); }

private:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static std::shared_ptr<Hide> create() { return std::shared_ptr<Hide>(new Hide()); }

private:
    void execute() override;
};

class Place : public ActionInstant {
public:
    static std::shared_ptr<Place> create(Vec2 position) { return std::shared_ptr<Place>(new Place(position)); }

private:
    explicit Place(Vec2 position) : position_(position) {}
    void execute() override;
    Vec2 position_;
};

// Removes the node from its parent (with cleanup); deletion waits for the end of the frame.
class RemoveSelf : public ActionInstant {
public:
    static std::shared_ptr<RemoveSelf> create() { return std::shared_ptr<RemoveSelf>(new RemoveSelf()); }

private:
    void execute() override;
};

} // namespace tb
