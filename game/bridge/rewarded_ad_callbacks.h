#pragma once
// The native methods of the ad SDK's rewarded-ad class com.tindlebay.ads.RewardedAd. The SDK
// calls them, so they must exist under these names; no scene offers rewarded ads, so there is
// no one to tell and they do nothing. They may come on any thread of the SDK's.

#include <jni.h>

extern "C" {
JNIEXPORT void JNICALL Java_com_tindlebay_ads_RewardedAd_onRewardedAdLoaded(JNIEnv* env, jclass type);
JNIEXPORT void JNICALL Java_com_tindlebay_ads_RewardedAd_onRewardedAdFailedToLoad(JNIEnv* env, jclass type,
                                                                                  jint errorCode);
JNIEXPORT void JNICALL Java_com_tindlebay_ads_RewardedAd_onUserEarnedReward(JNIEnv* env, jclass type,
                                                                            jstring rewardType, jint amount);
}
