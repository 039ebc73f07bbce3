#pragma once
// Links the scenes the lower layers lead to but cannot name (the street of a new trip) to their
// makers, and every activity of the table (game/app/activity_table.cpp). The start-up does it
// first thing; so does every test program.

void Link_Game_Scenes();
