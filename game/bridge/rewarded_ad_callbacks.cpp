#include "game/bridge/rewarded_ad_callbacks.h"

// Nothing here may touch game state: these run outside the engine's main thread.
void Java_com_tindlebay_ads_RewardedAd_onRewardedAdLoaded(JNIEnv*, jclass) {}
void Java_com_tindlebay_ads_RewardedAd_onRewardedAdFailedToLoad(JNIEnv*, jclass, jint) {}
void Java_com_tindlebay_ads_RewardedAd_onUserEarnedReward(JNIEnv*, jclass, jstring, jint) {}
