/*
 * Keeps one hub scene factory in a function-local static; linking again replaces it, and each
 * request runs it to build a scene.
 */
#include "game/shell/scene_links.h"

#include "engine/base/log.h"

namespace {
std::function<tb::Scene*()>& hubScene() {
    static std::function<tb::Scene*()> create;
    return create;
}
} // namespace

void Link_Hub_Scene(std::function<tb::Scene*()> create) { hubScene() = std::move(create); }

tb::Scene* Create_Hub_Scene() {
    if (!hubScene()) {
        tb::logError("scene links: no street is linked (the game's start-up links it); staying here");
        return nullptr;
    }
    return hubScene()();
}
