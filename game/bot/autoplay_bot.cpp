#include "game/bot/autoplay_bot.h"

#include "engine/base/trace.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

using namespace tb;

namespace {
const char* const kStepKey = "Autoplay_Bot";

// Rides on one scene: tells the bot when the scene comes on screen and when it leaves.
class Bot_Carrier : public NodeComponent {
public:
    void onNodeEnter(Node& node) override {
        if (Autoplay_Bot::get().running()) Autoplay_Bot::get().enter(static_cast<Scene*>(&node));
    }
    void onNodeExit(Node& node) override {
        if (Autoplay_Bot::get().running()) Autoplay_Bot::get().leave(static_cast<Scene*>(&node));
    }
};
} // namespace

Autoplay_Bot& Autoplay_Bot::get() {
    static Autoplay_Bot bot;
    return bot;
}

void Autoplay_Bot::start() {
    if (running_) return;
    running_ = true;
    Trace::get().record("bot", {{"do", "start"}});
    attach(Director::get().getRunningScene());
}

void Autoplay_Bot::stop() {
    if (!running_) return;
    hands_.release();
    if (scene_) scene_->unschedule(kStepKey);
    scene_ = nullptr;
    strategy_.reset();
    running_ = false;
}

void Autoplay_Bot::attach(Scene* scene) {
    if (!scene) return;
    if (!scene->getComponent<Bot_Carrier>()) {
        // A running scene hears the component arrive and calls enter() at once.
        scene->addComponent(std::make_unique<Bot_Carrier>());
        return;
    }
    if (scene->isRunning()) enter(scene);
}

void Autoplay_Bot::enter(Scene* scene) {
    if (scene == scene_) return;
    if (scene_) scene_->unschedule(kStepKey);
    hands_.release();
    scene_ = scene;
    strategy_ = Bot_Strategy::forScene(scene);
    Trace::get().record("bot", {{"do", "enter"}, {"scene", scene->className()}});
    scene->schedule([this, scene](float) { step(scene); }, kStepKey);
}

void Autoplay_Bot::leave(Scene* scene) {
    scene->unschedule(kStepKey);
    if (scene != scene_) return;
    hands_.release();
    scene_ = nullptr;
    strategy_.reset();
    // By now the scene that took this one's place is the running one.
    Scene* next = Director::get().getRunningScene();
    if (next && next != scene) attach(next);
}

void Autoplay_Bot::step(Scene* scene) {
    if (scene != scene_ || !strategy_) return;
    Director& director = Director::get();
    // A scene still fading in, or a fade to the next one, is not played yet.
    if (director.isInTransition() || director.getRunningScene() != scene) return;
    if (hands_.busy()) {
        hands_.step();
        return;
    }
    if (!EventDispatcher::get().isEnabled()) return;
    strategy_->play(hands_);
}
