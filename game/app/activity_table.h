#pragma once
// The one table of the mall's activities. A new activity is a row here and its own folder under
// game/activities (with a view number in game/core/views.h if a shop button opens it).

#include "game/bot/bot_strategy.h"
#include "game/core/activity_links.h"

struct Activity_Row {
    Activity_Link Link;
    // How the bot plays it.
    Bot_Strategy::Maker Bot;
};

extern const Activity_Row kActivityTable[];
extern const int kActivityCount;

// Gives the lower layers and the bot what they know of each activity.
void Link_Activity_Table();
