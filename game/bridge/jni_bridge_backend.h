#pragma once
// The Android side through JNI, as on the device: each call looks up the static method by name
// and signature in the activity class or the ad bridge class, calls it and releases the class
// reference. Every call is traced as on the desktop. A missing class or method, or an exception
// thrown in Java, is cleared and logged (once per kind of failure) and the call is skipped, so a "vibrate" the app does
// not offer or a broken ad SDK never takes the game down.

#include <functional>
#include <memory>
#include <string>

#include <jni.h>
#include <nlohmann/json.hpp>

#include "game/bridge/bridge_backend.h"

namespace tb {
class KeyValueStore;
}

class JniBridgeBackend : public BridgeBackend {
public:
    // Class paths as JNI spells them ("com/tindlebay/mall/MallActivity"); dots are taken too.
    JniBridgeBackend(std::string activityClass, std::string adBridgeClass);
    // The class paths from the settings, defaulting to the app's own classes.
    static std::unique_ptr<JniBridgeBackend> fromSettings(const tb::KeyValueStore& settings);

    std::string showLevelCall(int index) override;
    void vibrate(int milliseconds) override;
    void interstitialAd() override;
    void showRectangleBanner(int position) override;
    void rectangleBannerHide() override;
    void showAlertAd() override;
    void showIconAd(int x, int y, int width, int height) override;
    std::string bannerHeight() override;

private:
    using Invoke = std::function<void(JNIEnv*, jclass, jmethodID)>;
    // Makes one call and traces it like the desktop backend does ("call", "args", "result" read
    // from `answer` afterwards), adding "skipped" (why) or "threw" when Java was not reached or failed.
    void callStatic(const std::string& classPath, const char* method, const char* signature, const nlohmann::json& args,
                    const Invoke& invoke, const std::string* answer = nullptr);
    std::string callStaticText(const std::string& classPath, const char* method, const char* signature,
                               const nlohmann::json& args,
                               const std::function<jobject(JNIEnv*, jclass, jmethodID)>& invoke);

    std::string activityClass_;
    std::string adBridgeClass_;
};
