#pragma once
// The one way a game scene is made: a new scene holding one newly built layer of class `L`. A
// layer whose init() fails is not shown, and the log says which one, so an empty screen always
// has its reason in the log.

#include "engine/base/log.h"
#include "engine/scene/scene.h"

template <class L> void Add_Built(tb::Scene* scene) {
    auto* layer = tb::Node::create<L>();
    if (layer->init()) scene->addChild(layer);
    else tb::logError(layer->className() + ": its build failed, so its scene stays empty (see the warnings above)");
}

template <class L> tb::Scene* Scene_Of() {
    tb::Scene* scene = tb::Scene::create();
    Add_Built<L>(scene);
    return scene;
}
