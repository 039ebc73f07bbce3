package com.tindlebay.ads;

// The ad SDK's rewarded-ad class calls back into the game through these.
public final class RewardedAd {
    private RewardedAd() {}

    public static native void onRewardedAdLoaded();

    public static native void onRewardedAdFailedToLoad(int errorCode);

    public static native void onUserEarnedReward(String rewardType, int amount);
}
