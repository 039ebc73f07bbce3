#pragma once
// Something that plays along with the game rather than inside one scene (the autoplay bot, the
// monkey, the invariant checker) rides on whatever scene is running: a small component on that
// scene hears it leave the screen and hands the rider on to the scene that took its place, so
// the rider survives every push, pop and replace without a hook in the director. Its callback
// runs once per frame, among the running scene's schedules.

#include <functional>
#include <string>

namespace tb {
class Scene;
}

class Scene_Rider {
public:
    using Tick = std::function<void(tb::Scene*)>;
    using Change = std::function<void(tb::Scene*)>;

    // `key` names the schedule on the scene, one per rider.
    explicit Scene_Rider(std::string key) : Key(std::move(key)) {}

    // Starts riding on the running scene (call after the first scene runs). `entered` hears
    // each scene the rider moves on to, `tick` runs every frame on it, `left` hears the scene
    // leave the screen (the last one too, when the application ends).
    void start(Change entered, Tick tick, Change left = {});
    void stop();
    bool running() const { return Running; }
    tb::Scene* scene() const { return Current; }

    // Called by the scene component.
    void enter(tb::Scene* scene);
    void leave(tb::Scene* scene);

private:
    void attach(tb::Scene* scene);

    std::string Key;
    bool Running = false;
    tb::Scene* Current = nullptr;
    Change Entered, Left;
    Tick Each_Frame;
};
