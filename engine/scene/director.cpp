#include "engine/scene/director.h"

#include <algorithm>

#include "engine/base/ref.h"
#include "engine/base/trace.h"
#include "engine/event/event_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"

namespace tb {

namespace {
// Pre-order walk over a snapshot of each child list: nodes added during the walk wait for the
// next step, and a node removed before its turn is skipped because it no longer runs.
// The snapshots are stacked in one buffer kept from step to step (a node's children go on top,
// are walked by index and dropped again), so a step allocates nothing for them: a walk visits
// every node of the scene three times a step.
template <class Visit> void walk(Node* node, const Visit& visit, std::vector<Node*>& snapshots) {
    visit(node);
    const size_t begin = snapshots.size();
    const std::vector<Node*>& kids = node->getChildren();
    snapshots.insert(snapshots.end(), kids.begin(), kids.end());
    const size_t end = snapshots.size();
    for (size_t i = begin; i < end; ++i)
        if (Node* child = snapshots[i]; child->getParent() == node) walk(child, visit, snapshots);
    snapshots.resize(begin);
}

template <class Visit> void walk(Node* node, const Visit& visit) {
    static std::vector<Node*> snapshots;
    walk(node, visit, snapshots);
}
} // namespace

Director& Director::get() {
    static Director instance;
    return instance;
}

void Director::setFrameSize(Size s) {
    frameSize_ = s;
    TextureCache::get().setScreenScale(getScreenScale());
}

float Director::getScreenScale() const {
    return std::max(frameSize_.width / kDesignSize.width, frameSize_.height / kDesignSize.height);
}

void Director::traceScene(const char* op, Scene* scene) {
    Trace::get().record("scene", {{"op", op}, {"class", scene ? scene->className() : ""}, {"depth", stack_.size()}});
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    stack_.push_back(scene);
    traceScene("run", scene);
    scene->onEnter();
}

void Director::queue(Op op, Scene* scene, float fade) {
    if (scene) scene->retain();
    Scene* origin = stepping_ ? stepping_ : getRunningScene();
    if (origin) origin->retain();
    pending_.push_back({op, scene, fade, origin});
}

void Director::pushScene(Scene* scene, float fade) {
    if (scene) queue(Op::Push, scene, fade);
}

void Director::popScene(float fade) { queue(Op::Pop, nullptr, fade); }

void Director::replaceScene(Scene* scene, float fade) {
    if (scene) queue(Op::Replace, scene, fade);
}

void Director::replaceAllScenes(Scene* scene, float fade) {
    if (scene) queue(Op::ReplaceAll, scene, fade);
}

void Director::end() {
    if (ended_) return;
    ended_ = true;
    Trace::get().record("app_end", {});
}

void Director::stopAnimation() {
    if (!animating_) return;
    animating_ = false;
    Trace::get().record("animation", {{"running", false}});
}

void Director::startAnimation() {
    if (animating_) return;
    animating_ = true;
    Trace::get().record("animation", {{"running", true}});
}

std::vector<Scene*> Director::tickingScenes() const {
    // A scene covered by a push goes on while it fades out; one that is replaced or popped is only
    // drawn: it left when its change started.
    std::vector<Scene*> scenes;
    if (transition_.active && transition_.outgoing && !transition_.releaseOutgoing)
        scenes.push_back(transition_.outgoing);
    if (Scene* running = getRunningScene()) scenes.push_back(running);
    return scenes;
}

void Director::tick(float dt) {
    ++frame_;
    time_ += dt;
    Node::setCurrentStep(frame_);
    Trace::get().setClock(frame_, time_);

    auto scenes = tickingScenes();
    for (Scene* scene : scenes) scene->retain();
    for (Scene* scene : scenes)
        if (SceneWorld* world = scene->getWorld()) world->step(dt);
    // While a scene is walked, it is the one asking for any scene change its nodes request.
    auto stepEach = [&](const auto& visit) {
        for (Scene* scene : scenes) {
            stepping_ = scene;
            walk(scene, visit);
        }
        stepping_ = nullptr;
    };
    stepEach([dt](Node* n) { n->stepUpdates(dt); });
    // Every action of the step before any schedule: a chain and a one-shot that fall due in the
    // same frame run in that order wherever their nodes sit in the tree.
    stepEach([dt](Node* n) { n->stepActions(dt); });
    stepEach([dt](Node* n) { n->stepSchedules(dt); });
    for (Scene* scene : scenes) scene->release();

    if (transition_.active) {
        transition_.elapsed += dt;
        if (transition_.elapsed + 1e-6 >= transition_.duration) finishTransition();
    }

    AutoreleasePool::get().drain();
    applyPending();
}

void Director::applyPending() {
    // A change queued while a fade runs waits for the fade to finish.
    while (!pending_.empty() && !transition_.active) {
        Pending change = pending_.front();
        pending_.erase(pending_.begin());
        if (!originOnTop(change)) drop(change);
        else apply(change);
        if (change.origin) change.origin->release();
    }
}

bool Director::originOnTop(const Pending& change) const {
    return !change.origin || (!stack_.empty() && stack_.back() == change.origin);
}

void Director::drop(const Pending& change) {
    Trace::get().record("scene", {{"op", "dropped"},
                                  {"class", change.scene ? change.scene->className() : ""},
                                  {"asked_by", change.origin->className()}});
    if (change.scene) change.scene->release();
}

void Director::apply(const Pending& change) {
    Scene* outgoing = getRunningScene();
    bool releaseOutgoing = false;
    switch (change.op) {
    case Op::Push:
        stack_.push_back(change.scene);
        traceScene("push", change.scene);
        break;
    case Op::Replace:
        if (!stack_.empty()) stack_.pop_back();
        releaseOutgoing = outgoing != nullptr;
        stack_.push_back(change.scene);
        traceScene("replace", change.scene);
        break;
    case Op::ReplaceAll:
        if (!stack_.empty()) stack_.pop_back();
        releaseOutgoing = outgoing != nullptr;
        // The covered scenes are paused (not running); they only need their references back.
        for (Scene* covered : stack_) {
            covered->cleanup();
            covered->autorelease();
        }
        stack_.clear();
        stack_.push_back(change.scene);
        // Traced as a replace: to the scenes that follow it is one, with nothing left under it.
        traceScene("replace", change.scene);
        break;
    case Op::Pop:
        if (stack_.size() <= 1) {
            // Popping the last scene ends the application, as on the device.
            end();
            return;
        }
        stack_.pop_back();
        releaseOutgoing = true;
        traceScene("pop", getRunningScene());
        break;
    }
    Scene* incoming = getRunningScene();
    if (incoming && !incoming->isRunning()) incoming->onEnter();
    transition_ = {true, outgoing, releaseOutgoing, change.fade, 0};
    EventDispatcher::get().setTransitionLock(true);
    if (change.fade <= 0) finishTransition();
}

void Director::finishTransition() {
    Scene* outgoing = transition_.outgoing;
    bool release = transition_.releaseOutgoing;
    transition_ = {};
    EventDispatcher::get().setTransitionLock(false);
    if (!outgoing) return;
    if (outgoing->isRunning() && outgoing != getRunningScene()) outgoing->onExit();
    if (release) {
        outgoing->cleanup();
        outgoing->autorelease();
    }
}

void Director::draw(Renderer& renderer) {
    Scene* shown = getRunningScene();
    float black = 0;
    if (transition_.active && transition_.duration > 0) {
        float half = transition_.duration / 2;
        if (transition_.elapsed < half) {
            if (transition_.outgoing) shown = transition_.outgoing;
            black = transition_.elapsed / half;
        } else {
            black = 1 - (transition_.elapsed - half) / half;
        }
    }
    if (shown && lastDrawn_ && shown != lastDrawn_) renderer.sceneSwitched();
    lastDrawn_ = shown;
    if (shown) shown->visit(renderer, Affine::identity());
    if (black > 0) {
        Vec2 corners[4] = {
            {0, 0}, {kDesignSize.width, 0}, {kDesignSize.width, kDesignSize.height}, {0, kDesignSize.height}};
        Vec2 uvs[4] = {};
        uint8_t alpha = uint8_t(std::clamp(black, 0.f, 1.f) * 255);
        renderer.drawQuad(nullptr, corners, uvs, {0, 0, 0, alpha});
    }
}

void Director::reset() {
    for (auto& change : pending_) {
        if (change.scene) change.scene->release();
        if (change.origin) change.origin->release();
    }
    pending_.clear();
    if (transition_.active) finishTransition();
    while (!stack_.empty()) {
        Scene* scene = stack_.back();
        stack_.pop_back();
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
        scene->release();
    }
    AutoreleasePool::get().drain();
    ended_ = false;
    animating_ = true;
    lastDrawn_ = nullptr;
    frame_ = 0;
    time_ = 0;
    Node::setCurrentStep(0);
    Trace::get().setClock(0, 0);
    EventDispatcher::get().setTransitionLock(false);
}

} // namespace tb
