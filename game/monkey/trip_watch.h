#pragma once
// Counts finished shopping trips (a new hub built by the checkout's end) and ends the run when
// it has seen enough: after `trips` trips, or, once the monkey is done, after the trip the bot
// then finishes. While the bot plays, a trip must finish within kLiveness seconds of its play
// since the last trip or the monkey's last burst, or the bot is stuck (a liveness violation)
// and the run ends anyway.
//
// Each trip is traced {"kind":"trip", n, seconds, live_nodes}; the live nodes are counted two
// seconds into the new hub, the same moment of every trip.

#include <cstdint>
#include <functional>

#include "game/bot/scene_rider.h"

namespace tb {
class Scene;
}

class Trip_Watch {
public:
    static constexpr double kLiveness = 1800;
    static constexpr int kCountAfterFrames = 120;

    static Trip_Watch& get();

    // `trips`: end after this many (0: no limit). `finished` hears each trip.
    void start(int trips, std::function<void()> finished = {});
    void stop();
    // From now on, the next finished trip ends the run.
    void monkeyDone();
    int trips() const { return Trips; }

private:
    Trip_Watch() : Rider("Trip_Watch") {}
    void enter(tb::Scene* scene);
    void tick(tb::Scene* scene);
    void end(const char* why);

    Scene_Rider Rider;
    int Limit = 0, Trips = 0;
    bool Monkey_Done = false, Ended = false;
    double Trip_Started_At = 0, Bot_Seconds = 0;
    bool Last_Was_Checkout = false;
    const tb::Scene* Hub = nullptr;
    int Count_In = -1;
    std::function<void()> Finished;
};
