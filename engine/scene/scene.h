#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace tb {

// A per-scene world stepped by the director before the scene's own callbacks (engine physics).
class SceneWorld {
public:
    virtual ~SceneWorld() = default;
    virtual void step(float dt) = 0;
};

class Scene : public Node {
public:
    static Scene* create() { return Node::create<Scene>(); }
    Scene();

    // The game's scenes are layers wrapped in a scene; the trace names the layer's class.
    std::string className() const override;
    // A scene coming on screen starts a new visit of the picture cache: pictures only the
    // scenes before it used are let go once those scenes are gone.
    void onEnter() override;

    void setWorld(std::unique_ptr<SceneWorld> world) { world_ = std::move(world); }
    SceneWorld* getWorld() const { return world_.get(); }

private:
    std::unique_ptr<SceneWorld> world_;
};

} // namespace tb
