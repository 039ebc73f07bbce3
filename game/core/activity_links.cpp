/*
 * Holds the one list of activities and searches it by view or by scene class; the first match
 * wins. Lookups return pointers into the list, so they hold only until Link_Activities replaces
 * it.
 */
#include "game/core/activity_links.h"

#include "game/core/views.h"

namespace {
// Built on first use, so it exists even for a caller that runs during static initialisation.
std::vector<Activity_Link>& linked() {
    static std::vector<Activity_Link> activities;
    return activities;
}
} // namespace

void Link_Activities(std::vector<Activity_Link> activities) { linked() = std::move(activities); }

const std::vector<Activity_Link>& Linked_Activities() { return linked(); }

const Activity_Link* Activity_Of_View(int view) {
    // Needed before the search: activities that belong to no shop carry kHub as their view and
    // would otherwise match.
    if (view == views::kHub) return nullptr;
    for (const Activity_Link& activity : linked())
        if (activity.View == view) return &activity;
    return nullptr;
}

const Activity_Link* Activity_Of_Class(std::string_view sceneClass) {
    for (const Activity_Link& activity : linked())
        if (activity.Scene_Class == sceneClass) return &activity;
    return nullptr;
}

tb::Scene* Create_View_Scene(int view) {
    const Activity_Link* activity = Activity_Of_View(view);
    return activity ? activity->Create_Scene() : nullptr;
}
