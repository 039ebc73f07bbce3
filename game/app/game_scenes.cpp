/*
 * Hands the hub's scene maker and the activities to the lower layers.
 */
#include "game/app/game_scenes.h"

#include "game/app/activity_table.h"
#include "game/hub/level_screen.h"
#include "game/shell/scene_links.h"

void Link_Game_Scenes() {
    Link_Hub_Scene(LevelScreen::createScene);
    Link_Activity_Table();
}
