#pragma once
// Each activity reaches its overlay panel and tutorial hand through one pair of globals. They
// point to the instances of the activity built most recently and are never cleared, so they
// must not be used once that activity's scene is gone.

class Setting_Panel;
class Hand_Indication;

extern Setting_Panel* BV_STN;
extern Hand_Indication* BV_Hand;
extern Setting_Panel* CCV_STN;
extern Hand_Indication* CCV_Hand;
extern Setting_Panel* CC_STN;
extern Hand_Indication* CC_Hand;
extern Setting_Panel* Dressup_STN;
extern Hand_Indication* Dressup_Hand;
extern Setting_Panel* FPV_STN;
extern Hand_Indication* FPV_Hand;
extern Setting_Panel* FCV_STN;
extern Hand_Indication* FCV_Hand;
extern Setting_Panel* PM_STN;
extern Hand_Indication* PM_Hand;
extern Setting_Panel* TCV_STN;
extern Hand_Indication* TCV_Hand;
extern Setting_Panel* TRV_STN;
extern Hand_Indication* TRV_Hand;
