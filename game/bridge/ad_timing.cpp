/*
 * Holds the ad delays and play-time counters as plain globals in seconds: readAdDelays sets the
 * delays, advanceAdTimers feeds the counters, and showInterstitialIfDue compares the full-ad pair.
 */
#include "game/bridge/ad_timing.h"

#include <optional>
#include <string>

#include "game/bridge/bridge_class.h"
#include "game/bridge/bridge_text.h"

float Full_Ad_Delay = 120;
float Banner_Ad_Delay = 120;
float Full_Ad_CNT = 0;
float Banner_Ad_CNT = 0;

float adDelayFromText(std::string_view text, float current, std::string_view delayName) {
    if (std::optional<float> seconds = parseDecimalText(text)) return *seconds;
    BridgeClass::backend().reportOnce(false, "bridge: " + std::string(delayName) + " text \"" + std::string(text) +
                                                 "\" from the Android side is not a decimal number; keeping " +
                                                 numberText(current) + " s");
    return current;
}

void readAdDelays() {
    Full_Ad_Delay = adDelayFromText(BridgeClass::Show_Level_No(0), Full_Ad_Delay, "Full_Ad_Delay");
    Banner_Ad_Delay = adDelayFromText(BridgeClass::Show_Level_No(1), Banner_Ad_Delay, "Banner_Ad_Delay");
}

void advanceAdTimers(float dt) {
    Full_Ad_CNT += dt;
    Banner_Ad_CNT += dt;
}

bool showInterstitialIfDue() {
    // Show_Admob_FullAd sets the counter back to 0, so it is not done here. With a delay of 120, a
    // counter of 119.9 does nothing and 120 requests the ad.
    if (Full_Ad_CNT < Full_Ad_Delay) return false;
    BridgeClass::Show_Admob_FullAd();
    return true;
}
