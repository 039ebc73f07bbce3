#pragma once
// What the lower layers know of each activity, linked by the game's start-up from its one table
// of activities (game/app/activity_table.cpp): the view it runs as, the class of its layer, its
// analytics name and how its scene is made. Before the linking every lookup finds nothing.

#include <string_view>
#include <vector>

namespace tb {
class Scene;
}

struct Activity_Link {
    // Selected_Level while it runs: a view of game/core/views.h, or views::kHub for the
    // activities that belong to no shop (food packing and the truck drive).
    int View;
    // The class of its layer, which names its scene (Scene::className()).
    const char* Scene_Class;
    // A view's analytics name (View_Name): "%s_Screen", "%s_Start" and "%s_End" are made from it;
    // nullptr for the activities that are no view.
    const char* Analytics_Name;
    tb::Scene* (*Create_Scene)();
};

void Link_Activities(std::vector<Activity_Link> activities);
const std::vector<Activity_Link>& Linked_Activities();
// The activity a view opens (the shops and the checkout); nullptr for the title, the hub and a
// number that is no view.
const Activity_Link* Activity_Of_View(int view);
// The activity whose layer is of this class; nullptr for the scenes that are no activity.
const Activity_Link* Activity_Of_Class(std::string_view sceneClass);
// A new scene of the view's activity, or nullptr for a number that is no view.
tb::Scene* Create_View_Scene(int view);
