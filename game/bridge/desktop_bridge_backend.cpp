/*
 * Answers the bridge calls from the settings and records each one in the trace. The two methods
 * that return text get it from settingText and hand the same text to record, so the trace shows
 * what the caller received. The settings store is held by reference and must outlive the backend.
 */
#include "game/bridge/desktop_bridge_backend.h"

#include <cmath>
#include <limits>

#include "engine/base/trace.h"
#include "engine/io/key_value_store.h"
#include "game/bridge/bridge_settings.h"
#include "game/bridge/bridge_text.h"

std::string DesktopBridgeBackend::settingText(std::string_view key, std::string_view fallback) const {
    if (!settings_.contains(key)) return std::string(fallback);
    // NaN marks a value that is not stored as a number; a default of 0 could not be told from a
    // stored 0.
    const float number = settings_.getFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (!std::isnan(number)) return numberText(number);
    return settings_.getString(key);
}

void DesktopBridgeBackend::record(std::string_view call, const nlohmann::json& args, const nlohmann::json* result) {
    nlohmann::json fields = {{"call", call}, {"args", args}};
    // Calls without an answer have no "result" field at all, rather than a null one.
    if (result) fields["result"] = *result;
    tb::Trace::get().record("bridge", fields);
}

std::string DesktopBridgeBackend::showLevelCall(int index) {
    // Stays empty for an index other than 0 and 1, and that empty answer is recorded too.
    std::string text;
    if (index == 0) text = settingText(bridge_settings::kFullAdDelayKey, bridge_settings::kDelayDefault);
    if (index == 1) text = settingText(bridge_settings::kBannerAdDelayKey, bridge_settings::kDelayDefault);
    const nlohmann::json result = text;
    record("Show_Level_call", {index}, &result);
    return text;
}

std::string DesktopBridgeBackend::bannerHeight() {
    const std::string text = settingText(bridge_settings::kBannerHeightKey, bridge_settings::kBannerHeightDefault);
    const nlohmann::json result = text;
    record("bannerHeight", nlohmann::json::array(), &result);
    return text;
}

void DesktopBridgeBackend::vibrate(int milliseconds) { record("vibrate", {milliseconds}); }
// An explicit array is needed here, since empty braces would become JSON null, while
// {milliseconds} already makes a one-element array.
void DesktopBridgeBackend::interstitialAd() { record("interstitialAd", nlohmann::json::array()); }
void DesktopBridgeBackend::showRectangleBanner(int position) { record("showRectangleBanner", {position}); }
void DesktopBridgeBackend::rectangleBannerHide() { record("rectangleBannerHide", nlohmann::json::array()); }
void DesktopBridgeBackend::showAlertAd() { record("ShowAlertAD", nlohmann::json::array()); }
void DesktopBridgeBackend::showIconAd(int x, int y, int width, int height) {
    record("showIconAd", {x, y, width, height});
}
