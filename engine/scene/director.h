#pragma once
// The scene stack and the fixed-step frame. One fixed step does, in this order: physics of the
// running scene, per-frame updates, actions, schedules, deferred deletions, queued scene
// changes. Drawing is separate (the window draws once per display frame).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/geometry.h"

namespace tb {

class Renderer;
class Scene;
class Node;

class Director {
public:
    static constexpr Size kDesignSize{1136, 640};
    static constexpr float kFixedStep = 1.0f / 60.0f;

    static Director& get();

    // The first scene; takes effect at once.
    void runWithScene(Scene* scene);
    // Scene changes wait for the end of the current step. `fade` seconds of fade through black
    // (0: none). While a fade runs the director holds its own input lock; the global input switch
    // stays as the scenes set it, so a lock a scene set itself outlasts a shorter fade.
    //
    // A scene that is being replaced or popped does no more work: from the moment the change
    // starts it is only drawn while it fades out (a scene covered by a push goes on until the
    // fade ends). Only the scene on top may change the stack: a change asked for by a scene that
    // has left the stack, or that lies covered when the change is due, is dropped (a hand-over
    // due after the child left for the title; a covered hub's second tap on a shop). The scene
    // that asks is the one whose step is running, else the running scene (input).
    void pushScene(Scene* scene, float fade = 0);
    void popScene(float fade = 0);
    void replaceScene(Scene* scene, float fade = 0);
    // Replaces the whole stack: the scenes under the running one are released too. For starting
    // over (a new trip, back to the title), which must not leave old scenes paused underneath.
    void replaceAllScenes(Scene* scene, float fade = 0);
    // Ends the application at the end of the step.
    void end();
    bool hasEnded() const { return ended_; }

    Scene* getRunningScene() const { return stack_.empty() ? nullptr : stack_.back(); }
    size_t sceneStackSize() const { return stack_.size(); }
    bool isInTransition() const { return transition_.active; }

    // One fixed step of dt seconds.
    void tick(float dt);
    void draw(Renderer& renderer);

    uint64_t frameCount() const { return frame_; }
    double gameTime() const { return time_; }

    // Background / foreground: a stopped director is not ticked by the runtime.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }

    // The window size in pixels, as the platform reports it. Setting it tells the texture cache
    // how much the screen magnifies, so pictures come from the set that stays sharp on it.
    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(Size s);
    // Screen pixels per design unit on the axis that magnifies most.
    float getScreenScale() const;
    // The exact-fit design space: always 1136 x 640.
    Size getWinSize() const { return kDesignSize; }
    Size getVisibleSize() const { return kDesignSize; }
    Vec2 getVisibleOrigin() const { return {}; }

    // Drops every scene and pending change (end of a run, between tests).
    void reset();

private:
    enum class Op { Push, Pop, Replace, ReplaceAll };
    struct Pending {
        Op op;
        Scene* scene;
        float fade;
        Scene* origin; // the scene that asked for the change (retained), or nullptr
    };
    struct Transition {
        bool active = false;
        Scene* outgoing = nullptr;
        bool releaseOutgoing = false;
        float duration = 0, elapsed = 0;
    };

    void queue(Op op, Scene* scene, float fade);
    void applyPending();
    bool originOnTop(const Pending& change) const;
    void drop(const Pending& change);
    void apply(const Pending& change);
    void finishTransition();
    void traceScene(const char* op, Scene* scene);
    std::vector<Scene*> tickingScenes() const;

    std::vector<Scene*> stack_;
    std::vector<Pending> pending_;
    Scene* stepping_ = nullptr; // the scene whose step runs, while tick() walks it
    Transition transition_;
    bool ended_ = false;
    bool animating_ = true;
    uint64_t frame_ = 0;
    double time_ = 0;
    Size frameSize_ = kDesignSize;
};

} // namespace tb
