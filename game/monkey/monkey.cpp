/*
 * Plays random gestures into the running game. When the queue Frames is empty, tick() has plan()
 * draw one gesture, spread its events over the coming frames and append empty frames as a pause.
 * Each tick then takes one frame off the front and deliver() sends its events, until enough are
 * out and the queue has run dry, when finish() ends the run. With a burst set, enter() grants a
 * quota of events per scene class and holds the bot, and tick() lets the bot go once the quota is
 * used up.
 */
#include "game/monkey/monkey.h"

#include <algorithm>
#include <cmath>

#include "engine/base/trace.h"
#include "engine/event/touch.h"
#include "engine/platform/sdl/input_player.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/bot/autoplay_bot.h"
#include "game/monkey/monkey_targets.h"

using namespace tb;

namespace {
// Finger ids of the monkey's two hands (scripted input uses 0, the bot 9).
constexpr int kFirstFinger = 1, kSecondFinger = 2;
// A touch the monkey must not make lands here instead, where nothing of the game listens.
constexpr Vec2 kNowhere{2, 2};
// How often, among gaps, the child looks for a while (an end, a fade, a hand-over runs by).
constexpr double kLongLookShare = 0.08;
constexpr double kLongLookSeconds = 4;

// The order must match kWeight, which is indexed by these values. Count only sizes the table: the
// weights add up to 100 and the draw stops at 99, so it is not picked.
enum class Gesture { Tap, TapAnywhere, Drag, LongPress, TwoFingers, BackKeys, PanelButton, QuickTaps, Count };
// Out of 100.
constexpr int kWeight[int(Gesture::Count)] = {30, 8, 20, 5, 10, 8, 12, 7};
} // namespace

Monkey& Monkey::get() {
    static Monkey monkey;
    return monkey;
}

void Monkey::start(const Setup& setup, std::function<void()> done) {
    if (running()) return;
    Plan = setup;
    Done = std::move(done);
    // Seeded afresh for each run and drawn from only while planning, so a seed repeats its
    // gestures as long as the scenes offer the same targets.
    Random_Source.seed(setup.seed ^ 0x6d6f6e6b6579ull);
    Frames.clear();
    Delivered = Gestures = Burst_Left = 0;
    Bursted.clear();
    Spent = false;
    Trace::get().record("monkey", {{"do", "start"},
                                   {"events", setup.events},
                                   {"rate", setup.rate},
                                   {"burst", setup.burst},
                                   {"with bot", setup.withBot}});
    // With no events to play, Done runs from inside start(), before the rider has been started.
    if (setup.events <= 0) return finish();
    Rider.start([this](Scene* scene) { enter(scene); }, [this](Scene* scene) { tick(scene); });
}

// Drops the rest of the gesture and does not call Done, unlike finish().
void Monkey::stop() {
    Rider.stop();
    Frames.clear();
}

void Monkey::enter(Scene* scene) {
    // The insert comes last, so a class is marked only when its burst really starts. Coming to a
    // class already marked leaves Burst_Left alone: what remains of a running burst is played
    // there.
    if (Plan.burst <= 0 || Spent || !Bursted.insert(scene->className()).second) return;
    Burst_Left = std::min(Plan.burst, Plan.events - Delivered);
    Autoplay_Bot::get().hold(true);
}

bool Monkey::active() const {
    if (Spent) return false;
    return Plan.burst <= 0 || Burst_Left > 0;
}

void Monkey::tick(Scene* scene) {
    if (Frames.empty()) {
        // Asked only between gestures, so a gesture once planned is played to its end. Burst_Left
        // may therefore drop below zero and Delivered may pass Plan.events by a few.
        if (!active()) {
            if (Plan.burst > 0 && !Spent) Autoplay_Bot::get().hold(false);
            return;
        }
        plan(scene);
    }
    // Moved out of the queue before delivery, so a stop() reached through one of its events can
    // clear Frames while the frame is still being read.
    const Frame frame = std::move(Frames.front());
    Frames.pop_front();
    deliver(scene, frame);
    // Waiting for the empty queue lets the last gesture lift its fingers and its pause run out
    // before the run ends.
    if (Frames.empty() && Delivered >= Plan.events) finish();
}

void Monkey::deliver(Scene* scene, const Frame& frame) {
    if (frame.empty()) return;
    // Looked up at delivery and not in plan(), because a popup may open or close between the two.
    // Moves and lifts are redirected as well as presses; keys have no place on the screen and pass
    // as they are.
    const std::vector<Rect> forbidden = Monkey_Forbidden(scene);
    for (InputEvent event : frame) {
        event.time = Director::get().gameTime();
        for (const Rect& box : forbidden)
            if (event.type != InputEvent::Type::Key && box.containsPoint(event.location)) event.location = kNowhere;
        deliverInputEvent(event);
        ++Delivered;
        if (Plan.burst > 0) --Burst_Left;
    }
}

void Monkey::finish() {
    if (Spent) return;
    // Set before Done runs, so a second call returns at once and Done runs once a run.
    Spent = true;
    Rider.stop();
    Trace::get().record("monkey", {{"do", "done"}, {"events", Delivered}, {"gestures", Gestures}});
    if (Plan.burst > 0) Autoplay_Bot::get().hold(false);
    if (Done) Done();
}

// ------------------------------------------------------------------ gestures

int Monkey::uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(Random_Source); }

Vec2 Monkey::pointIn(const Rect& box) {
    std::uniform_real_distribution<float> u(0, 1);
    return {std::round(box.minX() + u(Random_Source) * box.size.width),
            std::round(box.minY() + u(Random_Source) * box.size.height)};
}

Vec2 Monkey::anywhere() { return pointIn({0, 0, Director::kDesignSize.width, Director::kDesignSize.height}); }

Vec2 Monkey::aim(Scene* scene) {
    const std::vector<Monkey_Target> targets = Monkey_Targets(scene);
    int total = 0;
    for (const Monkey_Target& t : targets) total += t.weight;
    // Nothing to aim at; uniform(0, -1) below would be an invalid range.
    if (total == 0) return anywhere();
    // Picks in proportion to weight. With weights 4, 1, 1 the draw is 0 to 5: 0 to 3 hit the first
    // box, while 4 fails there, becomes 0 and hits the second.
    int pick = uniform(0, total - 1);
    for (const Monkey_Target& t : targets) {
        if (pick < t.weight) return pointIn(t.box);
        pick -= t.weight;
    }
    return anywhere();
}

// Frame numbers count from the front of the queue, which is empty when plan() starts, so 0 is the
// next frame delivered. Events of one frame keep the order in which they were added.
void Monkey::touch(int frame, InputEvent::Type type, int finger, Vec2 at) {
    if (Frames.size() <= size_t(frame)) Frames.resize(size_t(frame) + 1);
    InputEvent event;
    event.type = type;
    event.id = finger;
    event.location = at;
    Frames[size_t(frame)].push_back(event);
}

// Takes moves + 2 frames. From x 0 to 100 with 2 moves: down at 0, moves to 50 and 100, then up in
// frame 3. With no moves the loop, and its division, is skipped and the finger lifts in the next
// frame.
void Monkey::stroke(int frame, int finger, Vec2 from, Vec2 to, int moves) {
    touch(frame, InputEvent::Type::Down, finger, from);
    for (int i = 1; i <= moves; ++i) {
        const float f = float(i) / float(moves);
        const Vec2 at = from + (to - from) * f;
        touch(frame + i, InputEvent::Type::Move, finger, {std::round(at.x), std::round(at.y)});
    }
    touch(frame + moves + 1, InputEvent::Type::Up, finger, to);
}

void Monkey::key(int frame) {
    if (Frames.size() <= size_t(frame)) Frames.resize(size_t(frame) + 1);
    InputEvent event;
    event.type = InputEvent::Type::Key;
    event.keyCode = KeyCode::Back;
    Frames[size_t(frame)].push_back(event);
}

void Monkey::plan(Scene* scene) {
    ++Gestures;
    int pick = uniform(0, 99);
    Gesture gesture = Gesture::Tap;
    for (int g = 0; g < int(Gesture::Count); ++g) {
        // A draw of 45 passes Tap (45 - 30 = 15) and TapAnywhere (15 - 8 = 7), and 7 is below 20,
        // so it is a Drag.
        if (pick < kWeight[g]) {
            gesture = Gesture(g);
            break;
        }
        pick -= kWeight[g];
    }
    switch (gesture) {
    case Gesture::Tap: {
        const Vec2 at = aim(scene);
        stroke(0, kFirstFinger, at, at, uniform(0, 2));
        break;
    }
    case Gesture::TapAnywhere: {
        const Vec2 at = anywhere();
        stroke(0, kFirstFinger, at, at, 0);
        break;
    }
    case Gesture::Drag:
        stroke(0, kFirstFinger, aim(scene), uniform(0, 1) ? aim(scene) : anywhere(), uniform(3, 30));
        break;
    case Gesture::LongPress: {
        const Vec2 at = aim(scene);
        touch(0, InputEvent::Type::Down, kFirstFinger, at);
        touch(uniform(30, 150), InputEvent::Type::Up, kFirstFinger, at);
        break;
    }
    case Gesture::TwoFingers: {
        // The second finger comes down while the first is still on the glass, and either may
        // leave first.
        const int firstMoves = uniform(6, 30);
        stroke(0, kFirstFinger, aim(scene), aim(scene), firstMoves);
        stroke(uniform(1, firstMoves), kSecondFinger, aim(scene), aim(scene), uniform(0, 30));
        break;
    }
    case Gesture::BackKeys: {
        int frame = 0;
        for (int n = uniform(1, 4); n > 0; --n) {
            key(frame);
            frame += uniform(1, 20);
        }
        break;
    }
    case Gesture::PanelButton: {
        const std::vector<Monkey_Target> controls = Monkey_Panel_Targets(scene);
        const Vec2 at =
            controls.empty() ? aim(scene) : pointIn(controls[size_t(uniform(0, int(controls.size()) - 1))].box);
        stroke(0, kFirstFinger, at, at, 0);
        break;
    }
    case Gesture::QuickTaps: {
        const Vec2 at = aim(scene);
        int frame = 0;
        for (int n = uniform(2, 5); n > 0; --n) {
            stroke(frame, kFirstFinger, at, at, 0);
            // A tap fills two frames, so a step of at least 2 lifts the finger before it comes
            // down again.
            frame += uniform(2, 8);
        }
        break;
    }
    case Gesture::Count: break;
    }
    // The look before the next gesture: on average as long as the events just planned take at
    // the monkey's rate, now and then much longer.
    size_t events = 0;
    for (const Frame& f : Frames) events += f.size();
    std::uniform_real_distribution<double> u(0, 1);
    // Twice a draw from 0 to 1 averages 1. Two events at rate 2 give a gap of 0 to 2 s, 1 s on
    // average. The floor of 0.01 keeps a zero rate from dividing by zero.
    double gap = u(Random_Source) * 2 * double(events) / std::max(Plan.rate, 0.01);
    if (u(Random_Source) < kLongLookShare) gap += u(Random_Source) * kLongLookSeconds;
    Frames.resize(Frames.size() + size_t(std::lround(gap / Director::kFixedStep)));
}
