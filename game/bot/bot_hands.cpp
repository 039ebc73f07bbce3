/*
 * Turns gestures into a queue of single-frame steps and plays them back one per call of step().
 * Queuing touches nothing in the scene; a position function runs when its step comes up, so it
 * sees the scene as it is then. The last touched point is remembered for steps without a position
 * and for cancelling a finger that is still down.
 */
#include "game/bot/bot_hands.h"

#include <cmath>

#include "engine/base/trace.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/sdl/input_player.h"
#include "engine/scene/director.h"

using namespace tb;

namespace {
constexpr int kBotFinger = 9;

void note(const std::string& gesture, const std::string& what, Vec2 at) {
    Trace::get().record("bot", {{"do", gesture}, {"what", what}, {"at", {at.x, at.y}}});
}
} // namespace

void Bot_Hands::waitFrames(int frames) {
    for (int i = 0; i < frames; ++i) push(Op::Wait);
}

void Bot_Hands::tap(Vec2 at, const std::string& what) {
    note("tap", what, at);
    push(Op::Down, [at] { return at; });
    waitFrames(1);
    push(Op::Up, [at] { return at; });
}

void Bot_Hands::drag(Point from, Point to, const std::string& what, int moveFrames, int holdFrames) {
    // The start is read once here for the trace and again when the finger goes down.
    note("drag", what, from());
    push(Op::Down, from);
    waitFrames(holdFrames);
    // The path is fixed when the finger starts to move: from where it is to where `to` says then.
    auto start = std::make_shared<Vec2>();
    // Shared by the later steps, because both ends are unknown until the first of them runs.
    auto end = std::make_shared<Vec2>();
    // A wait sends no event, but its position function is still called, and that call fixes the
    // path.
    push(Op::Wait, [this, start, end, to] {
        *start = last_;
        *end = to();
        return *start;
    });
    // With 20 moves from x 100 to x 300, the first lands on 110 and the last exactly on 300.
    for (int i = 1; i <= moveFrames; ++i) {
        const float f = float(i) / float(moveFrames);
        push(Op::Move, [start, end, f] { return *start + (*end - *start) * f; });
    }
    waitFrames(3);
    for (int i = 0; i < 3; ++i) push(Op::Move, [end] { return *end; });
    push(Op::Up, [end] { return *end; });
}

void Bot_Hands::hold(Vec2 at, Vec2 to, std::function<bool()> enough, const std::string& what, int maxFrames) {
    note("hold", what, at);
    push(Op::Down, [at] { return at; });
    push(Op::Move, [to] { return to; });
    steps_.push_back({Op::Hold, {}, std::move(enough), maxFrames});
    push(Op::Up, [to] { return to; });
}

void Bot_Hands::key(int keyCode, const std::string& what) {
    Trace::get().record("bot", {{"do", "key"}, {"what", what}});
    steps_.push_back({Op::Key, {}, {}, 0, keyCode});
}

// Rounded to whole frames; less than half a frame queues nothing.
void Bot_Hands::pause(float seconds) { waitFrames(int(std::lround(seconds / Director::kFixedStep))); }

void Bot_Hands::step() {
    if (steps_.empty()) return;
    if (steps_.front().op == Op::Hold) {
        Step& held = steps_.front();
        // The frame limit is tested first, so `enough` is not asked once it has run out. When the
        // hold ends, the step behind it plays in this same frame.
        if (held.framesLeft-- > 0 && !held.enough()) return;
        steps_.pop_front();
        if (steps_.empty()) return;
    }
    Step current = std::move(steps_.front());
    // Taken off the queue before its position function runs.
    steps_.pop_front();
    const Vec2 at = current.at ? current.at() : last_;
    // Through the scripted-input path, so the trace of a bot's run replays as an input file.
    InputEvent event;
    event.time = Director::get().gameTime();
    event.id = kBotFinger;
    event.location = at;
    switch (current.op) {
    case Op::Down:
        down_ = true;
        event.type = InputEvent::Type::Down;
        break;
    case Op::Move: event.type = InputEvent::Type::Move; break;
    case Op::Up:
        down_ = false;
        event.type = InputEvent::Type::Up;
        break;
    case Op::Key:
        event.type = InputEvent::Type::Key;
        event.keyCode = current.keyCode;
        break;
    case Op::Wait:
    case Op::Hold: return;
    }
    deliverInputEvent(event);
    // A key has no place on the screen, so the finger's last point stays.
    if (current.op != Op::Key) last_ = at;
}

void Bot_Hands::release() {
    // Cancelled rather than lifted, so the cut-off gesture does not end as a normal touch.
    if (down_) EventDispatcher::get().touchesCancelled({{kBotFinger, last_}});
    down_ = false;
    steps_.clear();
}
