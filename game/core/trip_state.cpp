/*
 * Holds the trip's shared globals; a reset leaves prices, list tags and the trolley number as they
 * were.
 */
#include "game/core/trip_state.h"

#include "engine/base/random.h"
#include "game/core/views.h"

int Selected_Level = 1;
bool Done_View[100] = {};
int SHOP_ITEM_PRICE[1000] = {};
int CheckList_Tag[100] = {};
int Total_Checklist_View = 0;
bool Enter_View = false;
bool PopupOpen = false;
int Trolly_No = 1;
int Direction = 1;
float Item_Scale = 0.6f;

void Reset_Data() {
    for (int view = 1; view <= views::kLast; ++view) Done_View[view] = false;
    Selected_Level = views::kHub;
    Enter_View = false;
    // Gives 4 to 7; rows below this number are listed, so 7 lists six.
    Total_Checklist_View = 4 + int(tb::Random::get().arc4random() & 3u);
}
