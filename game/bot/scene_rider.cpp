#include "game/bot/scene_rider.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"

using namespace tb;

namespace {
std::vector<Scene_Rider*>& riders() {
    static std::vector<Scene_Rider*> all;
    return all;
}

// Rides on one scene for every rider: tells them when the scene comes on screen and when it
// leaves. One per scene, whichever rider put it there.
class Rider_Carrier : public NodeComponent {
public:
    void onNodeEnter(Node& node) override {
        for (Scene_Rider* rider : std::vector<Scene_Rider*>(riders()))
            if (rider->running()) rider->enter(static_cast<Scene*>(&node));
    }
    void onNodeExit(Node& node) override {
        for (Scene_Rider* rider : std::vector<Scene_Rider*>(riders()))
            if (rider->running()) rider->leave(static_cast<Scene*>(&node));
    }
};
} // namespace

void Scene_Rider::start(Change entered, Tick tick, Change left) {
    if (Running) return;
    Running = true;
    Entered = std::move(entered);
    Left = std::move(left);
    Each_Frame = std::move(tick);
    if (std::find(riders().begin(), riders().end(), this) == riders().end()) riders().push_back(this);
    attach(Director::get().getRunningScene());
}

void Scene_Rider::stop() {
    if (!Running) return;
    if (Current) Current->unschedule(Key);
    Current = nullptr;
    Running = false;
}

void Scene_Rider::attach(Scene* scene) {
    if (!scene) return;
    if (!scene->getComponent<Rider_Carrier>()) {
        // A running scene hears the component arrive and calls enter() at once.
        scene->addComponent(std::make_unique<Rider_Carrier>());
        return;
    }
    if (scene->isRunning()) enter(scene);
}

void Scene_Rider::enter(Scene* scene) {
    if (scene == Current) return;
    if (Current) Current->unschedule(Key);
    Current = scene;
    scene->schedule(
        [this, scene](float) {
            if (scene == Current && Each_Frame) Each_Frame(scene);
        },
        Key);
    if (Entered) Entered(scene);
}

void Scene_Rider::leave(Scene* scene) {
    scene->unschedule(Key);
    if (scene != Current) return;
    Current = nullptr;
    if (Left) Left(scene);
    // By now the scene that took this one's place is the running one.
    Scene* next = Director::get().getRunningScene();
    if (next && next != scene) attach(next);
}
