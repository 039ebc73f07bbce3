#pragma once
// What the game asks of the Android side, one function per Java static method it calls: the
// app's activity (delay texts, vibration) and the ad SDK's Java bridge class, which the SDK's
// native ad wrapper calls. BridgeClass turns the game's requests into these calls; a backend
// either makes them through JNI or, on the desktop, writes them down.

#include <set>
#include <string>

class BridgeBackend {
public:
    virtual ~BridgeBackend() = default;

    // A warning (or an error) about the Android side goes to the log the first time only: the
    // checkout asks for the banner height every frame, and a broken answer must not flood the log.
    // The memory belongs to the backend, so a new backend reports afresh.
    void reportOnce(bool error, const std::string& message);

    // The activity's "Show_Level_call" (I)Ljava/lang/String;. An empty text when the Android
    // side cannot answer.
    virtual std::string showLevelCall(int index) = 0;
    // The activity's "vibrate" (I)V; skipped when the Android side does not offer it.
    virtual void vibrate(int milliseconds) = 0;

    // The ad bridge class: "interstitialAd" ()V, "showRectangleBanner" (I)V,
    // "rectangleBannerHide" ()V, "ShowAlertAD" ()V, "showIconAd" (IIII)V with a screen
    // rectangle in pixels, and "bannerHeight" ()Ljava/lang/String; in pixels (empty when unknown).
    virtual void interstitialAd() = 0;
    virtual void showRectangleBanner(int position) = 0;
    virtual void rectangleBannerHide() = 0;
    virtual void showAlertAd() = 0;
    virtual void showIconAd(int x, int y, int width, int height) = 0;
    virtual std::string bannerHeight() = 0;

private:
    std::set<std::string> reported_;
};
