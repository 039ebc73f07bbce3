#pragma once
// Scene code's only way to the Android side: ads, the two ad delays, vibration and the banner
// height. Each operation becomes one call of the backend (see bridge_backend.h); none of them
// reports an error to the caller, a failed call is logged and the game goes on.

#include <memory>
#include <string>

#include "game/bridge/bridge_backend.h"

class BridgeClass {
public:
    // Requests the interstitial ad and restarts the ad timer (Full_Ad_CNT = 0).
    static void Show_Admob_FullAd();
    // The rectangle banner at position 4, behind the settings and exit popups.
    static void Show_Box_Ad();
    static void Hide_Box_Ad();
    static void Hide_Banner_Box_Ad();
    // No top banner is ever shown: this only hides the rectangle banner.
    static void Show_Top_Banner_Ad();
    // Hides the icon ad by giving it the empty rectangle.
    static void Hide_Icon_Ad();
    static void Show_Overlay_Ad();
    // The vertical scale that leaves room for the banner: 1 for banners under 21 pixels,
    // otherwise the share of the screen the banner leaves, 1 - banner pixels / screen pixels
    // (0 for a banner reported taller than the screen).
    static float scaleMyView();
    // The activity's text `i` (0: interstitial delay, 1: banner delay); empty when unavailable.
    static std::string Show_Level_No(int i);
    static void Vibrate(int milliseconds);

    // The backend every operation goes to. Until one is set: JNI when the library was loaded
    // into a Java VM (the class paths come from the settings), the desktop one otherwise.
    static BridgeBackend& backend();
    static void setBackend(std::unique_ptr<BridgeBackend> backend);

    // Where the rectangle banner goes; what 4 means is the ad SDK's business.
    static constexpr int kBoxAdPosition = 4;
    // Banners lower than this leave the layout alone.
    static constexpr int kMinScaledBannerHeight = 21;
};
