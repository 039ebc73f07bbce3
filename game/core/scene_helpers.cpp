/*
 * Small stateless helpers for picture names, sounds, running actions and hit tests.
 */
#include "game/core/scene_helpers.h"

#include <cstdio>

#include "engine/audio/audio.h"

std::string numbered(const char* pattern, int n) {
    // Longer names are cut to 127 characters.
    char name[128];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

unsigned play(const std::string& sound) { return tb::Audio::get().playEffect(sound); }

bool busy(const tb::Node* node) { return node && node->getNumberOfRunningActions() > 0; }

bool inside(const tb::Node* node, tb::Vec2 inParent) {
    const tb::Rect box = node->getBoundingBox();
    // The node must exist, unlike in busy(); an empty box is refused before the point test.
    return !box.empty() && box.containsPoint(inParent);
}
