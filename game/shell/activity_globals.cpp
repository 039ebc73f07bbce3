/*
 * Holds the panel and hand pointers, null at program start. An activity passes the addresses of
 * its pair in Frame_Setup; Activity_Frame::init tests those addresses, not the pointers, which may
 * still be null then.
 */
#include "game/shell/activity_globals.h"

Setting_Panel* BV_STN = nullptr;
Hand_Indication* BV_Hand = nullptr;
Setting_Panel* CCV_STN = nullptr;
Hand_Indication* CCV_Hand = nullptr;
Setting_Panel* CC_STN = nullptr;
Hand_Indication* CC_Hand = nullptr;
Setting_Panel* Dressup_STN = nullptr;
Hand_Indication* Dressup_Hand = nullptr;
Setting_Panel* FPV_STN = nullptr;
Hand_Indication* FPV_Hand = nullptr;
Setting_Panel* FCV_STN = nullptr;
Hand_Indication* FCV_Hand = nullptr;
Setting_Panel* PM_STN = nullptr;
Hand_Indication* PM_Hand = nullptr;
Setting_Panel* TCV_STN = nullptr;
Hand_Indication* TCV_Hand = nullptr;
Setting_Panel* TRV_STN = nullptr;
Hand_Indication* TRV_Hand = nullptr;
