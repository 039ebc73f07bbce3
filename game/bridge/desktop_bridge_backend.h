#pragma once
// The Android side as the desktop has it: there are no ads and nothing vibrates, so every call
// is written to the trace ({"kind":"bridge","call":<Java method>,"args":[...]}, plus "result"
// for the two that answer), and only there: the checkout asks for the banner height every frame,
// which would bury the log. The texts the Android side would answer come from the
// settings (bridge_settings.h): the delays default to "120", the banner height to "0".

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/bridge/bridge_backend.h"

namespace tb {
class KeyValueStore;
}

class DesktopBridgeBackend : public BridgeBackend {
public:
    explicit DesktopBridgeBackend(const tb::KeyValueStore& settings) : settings_(settings) {}

    std::string showLevelCall(int index) override;
    void vibrate(int milliseconds) override;
    void interstitialAd() override;
    void showRectangleBanner(int position) override;
    void rectangleBannerHide() override;
    void showAlertAd() override;
    void showIconAd(int x, int y, int width, int height) override;
    std::string bannerHeight() override;

private:
    // A setting as the text the Android side would send: stored text as it is, a stored number
    // in its shortest form, `fallback` when the key is missing.
    std::string settingText(std::string_view key, std::string_view fallback) const;
    static void record(std::string_view call, const nlohmann::json& args, const nlohmann::json* result = nullptr);

    const tb::KeyValueStore& settings_;
};
