#pragma once
// The autoplay bot's fingers: taps and drags at design coordinates, fed one frame at a time
// through the scripted-input path (and traced as input records, so a bot's run replays from its
// trace). Positions may be given as functions, read when the finger gets there, so a drag can
// aim at what the scene shows after the pick-up (a carried picture hangs above the finger).

#include <deque>
#include <functional>
#include <string>

#include "engine/base/geometry.h"

class Bot_Hands {
public:
    using Point = std::function<tb::Vec2()>;

    // Down and up on the same spot, two frames apart.
    void tap(tb::Vec2 at, const std::string& what);
    // Down at `from`, held `holdFrames`, then `moveFrames` moves to `to`, a few still frames
    // (so a scroll does not glide on), and up.
    void drag(Point from, Point to, const std::string& what, int moveFrames = 20, int holdFrames = 6);
    // Down at `at`, one move to `to`, then held there until `enough` says so (at most
    // `maxFrames`) and up: a stick pushed over and kept there while what it steers travels.
    void hold(tb::Vec2 at, tb::Vec2 to, std::function<bool()> enough, const std::string& what, int maxFrames);
    // A press and release of a device key (the back key).
    void key(int keyCode, const std::string& what);
    // Nothing for a while, as a child looks before the next move.
    void pause(float seconds);

    bool busy() const { return !steps_.empty(); }
    // One frame of the gesture in progress.
    void step();
    // Lifts a finger still down (the scene went away under it) and forgets the rest.
    void release();

private:
    enum class Op { Down, Move, Up, Wait, Hold, Key };
    struct Step {
        Op op;
        Point at;
        // Hold: the finger stays until this is true or the frames run out.
        std::function<bool()> enough = {};
        int framesLeft = 0;
        int keyCode = 0;
    };
    void push(Op op, Point at = {}) { steps_.push_back({op, std::move(at)}); }
    void waitFrames(int frames);

    std::deque<Step> steps_;
    bool down_ = false;
    tb::Vec2 last_;
};
