#pragma once
// The state of one shopping trip, shared by every scene. Arrays are indexed from 1 (views 1..8,
// list rows 1..6, basket positions 1..6); element 0 is never used. The view numbers are named in
// game/core/views.h.

extern int Selected_Level;
extern bool Done_View[100];
extern int SHOP_ITEM_PRICE[1000];
extern int CheckList_Tag[100];
extern int Total_Checklist_View;
extern bool Enter_View;
extern bool PopupOpen;
// The trolley the child picked at the carousel (1 until then), drawn by the shops that show it.
extern int Trolly_No;
extern int Direction;
extern float Item_Scale;

// Starts a new trip: nothing done, back at the hub, a list of 3 to 6 shops to draw.
void Reset_Data();
