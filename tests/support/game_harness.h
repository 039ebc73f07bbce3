#pragma once
// The headless harness for the game's scenes: the engine harness, then every game global back
// at its start value (the trip, the screen metrics of this screen, the ad timers, each scene's
// panel and hand), the bot's trip memory and the body caches emptied, and sound and music on as
// on a first start. The trace starts empty after that.

#include <string>

// What the game's tests read and set besides the harness: the director, the trip's globals, the
// screen metrics and the view numbers.
#include "engine/scene/director.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "tests/support/harness.h"

class Activity_Frame;
struct Activity_Link;

namespace tb::test {

class GameHarness : public Harness {
public:
    explicit GameHarness(uint64_t seed = 1, int width = 1136, int height = 640);

    // Pushes the activity of `view` as a shop tap does (Selected_Level = view), with a fade of
    // `fade` seconds, over the running scene, or over a plain scene standing in for the hub
    // when nothing runs yet. No frame runs. Its layer, or nullptr (a failure) when the view has
    // no activity or its build failed.
    Activity_Frame* pushActivity(int view, float fade = 0);
    // An activity that is no view (food packing, the truck drive) by the class of its layer,
    // with Selected_Level as the truck tap leaves it.
    Activity_Frame* pushActivity(const std::string& sceneClass, float fade = 0);
    template <class Activity, class Key> Activity* pushActivity(const Key& key, float fade = 0) {
        Activity_Frame* frame = pushActivity(key, fade);
        auto* activity = dynamic_cast<Activity*>(frame);
        if (frame && !activity) fail("pushActivity: the activity is of another class");
        return activity;
    }

    // The plain scene under the pushed activity (nullptr before one was pushed over it).
    Scene* standIn() const { return standIn_; }

private:
    Activity_Frame* push(const Activity_Link& activity, float fade);
    void fail(const std::string& what) const;

    Scene* standIn_ = nullptr;
};

// Every game global back at its start value, the bot's trip memory and the body caches emptied
// (the screen metrics are the harness's, from its screen).
void resetGame();

} // namespace tb::test
