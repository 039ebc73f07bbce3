#pragma once
// The monkey: random input fed into the running game, as a thousand children would, to find the
// states a child can reach but nobody planned for. Taps and drags aim mostly at what the scene
// shows (buttons first), with two-finger touches, long presses, quick repeated taps, bursts of
// the back key and the panel's buttons, at random moments, some right after one another and
// some after a long look.
//
// Every event goes through the same path as a scripted input file and is traced as an "input"
// record, so the events of a run, written back as an input file, replay it.
//
// Alone, the monkey plays until its events are spent. Mixed with the autoplay bot it either adds
// noise while the bot plays (about `rate` events a second), or plays `burst` events at the start
// of each kind of scene the bot comes to, once a round, the bot holding its hands meanwhile (a
// round is a trip: without rounds the monkey would leave the hub for the title again and again,
// and never see a shop).

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/sdl/input_script.h"
#include "game/bot/scene_rider.h"

namespace tb {
class Scene;
}

class Monkey {
public:
    struct Setup {
        int64_t events = 0;
        // Events a second, on average over gestures and the gaps between them.
        double rate = 30;
        // > 0: events at the start of each scene, the bot playing the rest.
        int64_t burst = 0;
        bool withBot = false;
        uint64_t seed = 1;
    };
    static constexpr double kAloneRate = 30;
    static constexpr double kNoiseRate = 2;

    static Monkey& get();

    // Starts on the running scene; `done` runs once the events are spent.
    void start(const Setup& setup, std::function<void()> done);
    void stop();
    bool running() const { return Rider.running(); }
    int64_t delivered() const { return Delivered; }
    int64_t gestures() const { return Gestures; }
    // Every kind of scene gets a burst again.
    void newRound() { Bursted.clear(); }

private:
    using Frame = std::vector<tb::InputEvent>;

    Monkey() : Rider("Monkey") {}
    void enter(tb::Scene* scene);
    void tick(tb::Scene* scene);
    bool active() const;
    void plan(tb::Scene* scene);
    void deliver(tb::Scene* scene, const Frame& frame);
    void finish();

    // Gesture building.
    tb::Vec2 pointIn(const tb::Rect& box);
    tb::Vec2 anywhere();
    tb::Vec2 aim(tb::Scene* scene);
    void touch(int frame, tb::InputEvent::Type type, int finger, tb::Vec2 at);
    void stroke(int frame, int finger, tb::Vec2 from, tb::Vec2 to, int moves);
    void key(int frame);
    int uniform(int from, int to);

    Scene_Rider Rider;
    Setup Plan;
    std::function<void()> Done;
    std::mt19937_64 Random_Source;
    std::deque<Frame> Frames;
    int64_t Delivered = 0, Gestures = 0;
    int64_t Burst_Left = 0;
    std::set<std::string> Bursted;
    bool Spent = false;
};
