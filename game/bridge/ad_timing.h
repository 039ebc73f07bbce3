#pragma once
// The interstitial timing: the two delays the Android side hands over once (seconds, 120 until
// then) and the two counters of play time that the overlay panels advance every frame.

#include <string_view>

extern float Full_Ad_Delay;
extern float Banner_Ad_Delay;
extern float Full_Ad_CNT;
extern float Banner_Ad_CNT;

// The loading screen's hand-over: Full_Ad_Delay from BridgeClass::Show_Level_No(0) and
// Banner_Ad_Delay from Show_Level_No(1). A text that is not a decimal number is logged and
// leaves its delay as it was.
void readAdDelays();

// The value of the delay text, or `current` (with a warning naming `delayName`, once per text)
// when the text is not a decimal number.
float adDelayFromText(std::string_view text, float current, std::string_view delayName);

// An overlay panel's frame: both counters grow by the frame time.
void advanceAdTimers(float dt);

// Opening a shop: once Full_Ad_CNT has reached Full_Ad_Delay the interstitial is shown (and the
// counter restarts); true if it was. The shop then opens without a fade, else with one.
bool showInterstitialIfDue();
