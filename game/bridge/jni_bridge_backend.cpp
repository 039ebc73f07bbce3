#include "game/bridge/jni_bridge_backend.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/io/key_value_store.h"
#include "game/bridge/bridge_settings.h"
#include "game/bridge/jni_environment.h"

namespace {
std::string jniClassPath(std::string path) {
    std::replace(path.begin(), path.end(), '.', '/');
    return path;
}

// Copies a Java string and drops the local reference to it; null reads as empty.
std::string takeString(JNIEnv* env, jstring text) {
    if (!text) return {};
    std::string copy;
    if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
        copy = chars;
        env->ReleaseStringUTFChars(text, chars);
    }
    env->DeleteLocalRef(text);
    return copy;
}

// Clears the pending exception and says what it was.
std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    if (!thrown) return "no exception";
    std::string what = "an exception without description";
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    jobject description = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
    if (env->ExceptionCheck())
        env->ExceptionClear();
    else
        what = takeString(env, static_cast<jstring>(description));
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return what;
}

// A class reference for the length of one call.
class LocalClass {
public:
    LocalClass(JNIEnv* env, const std::string& path) : env_(env), class_(env->FindClass(path.c_str())) {}
    ~LocalClass() {
        if (class_) env_->DeleteLocalRef(class_);
    }
    LocalClass(const LocalClass&) = delete;
    LocalClass& operator=(const LocalClass&) = delete;
    jclass get() const { return class_; }

private:
    JNIEnv* env_;
    jclass class_;
};
} // namespace

JniBridgeBackend::JniBridgeBackend(std::string activityClass, std::string adBridgeClass)
    : activityClass_(jniClassPath(std::move(activityClass))), adBridgeClass_(jniClassPath(std::move(adBridgeClass))) {}

std::unique_ptr<JniBridgeBackend> JniBridgeBackend::fromSettings(const tb::KeyValueStore& settings) {
    return std::make_unique<JniBridgeBackend>(
        settings.getString(bridge_settings::kActivityClassKey, bridge_settings::kActivityClassDefault),
        settings.getString(bridge_settings::kAdBridgeClassKey, bridge_settings::kAdBridgeClassDefault));
}

void JniBridgeBackend::reportOnce(bool error, const std::string& message) {
    if (!reported_.insert(message).second) return;
    if (error)
        tb::logError(message);
    else
        tb::logWarning(message);
}

void JniBridgeBackend::callStatic(const std::string& classPath, const char* method, const char* signature,
                                  const Invoke& invoke) {
    JNIEnv* env = JniEnvironment::env();
    if (!env) return;
    const std::string call = classPath + "." + method + " " + signature;
    LocalClass type(env, classPath);
    if (!type.get()) {
        reportOnce(false, "bridge: class " + classPath + " is not there (" + takeException(env) + "); " + method +
                              " skipped; check the setting " +
                              (classPath == activityClass_ ? bridge_settings::kActivityClassKey
                                                           : bridge_settings::kAdBridgeClassKey));
        return;
    }
    jmethodID id = env->GetStaticMethodID(type.get(), method, signature);
    if (!id) {
        reportOnce(false, "bridge: the Android side does not offer " + call + " (" + takeException(env) +
                              "); the call is skipped");
        return;
    }
    invoke(env, type.get(), id);
    if (env->ExceptionCheck()) reportOnce(true, "bridge: " + call + " threw " + takeException(env));
}

std::string JniBridgeBackend::callStaticText(const std::string& classPath, const char* method, const char* signature,
                                             const std::function<jobject(JNIEnv*, jclass, jmethodID)>& invoke) {
    std::string text;
    callStatic(classPath, method, signature, [&](JNIEnv* env, jclass type, jmethodID id) {
        jobject result = invoke(env, type, id);
        // A method that threw returns null; the exception is dealt with by callStatic.
        if (!env->ExceptionCheck()) text = takeString(env, static_cast<jstring>(result));
    });
    return text;
}

std::string JniBridgeBackend::showLevelCall(int index) {
    return callStaticText(activityClass_, "Show_Level_call", "(I)Ljava/lang/String;",
                          [index](JNIEnv* env, jclass type, jmethodID id) {
                              return env->CallStaticObjectMethod(type, id, static_cast<jint>(index));
                          });
}

void JniBridgeBackend::vibrate(int milliseconds) {
    callStatic(activityClass_, "vibrate", "(I)V", [milliseconds](JNIEnv* env, jclass type, jmethodID id) {
        env->CallStaticVoidMethod(type, id, static_cast<jint>(milliseconds));
    });
}

void JniBridgeBackend::interstitialAd() {
    callStatic(adBridgeClass_, "interstitialAd", "()V",
               [](JNIEnv* env, jclass type, jmethodID id) { env->CallStaticVoidMethod(type, id); });
}

void JniBridgeBackend::showRectangleBanner(int position) {
    callStatic(adBridgeClass_, "showRectangleBanner", "(I)V", [position](JNIEnv* env, jclass type, jmethodID id) {
        env->CallStaticVoidMethod(type, id, static_cast<jint>(position));
    });
}

void JniBridgeBackend::rectangleBannerHide() {
    callStatic(adBridgeClass_, "rectangleBannerHide", "()V",
               [](JNIEnv* env, jclass type, jmethodID id) { env->CallStaticVoidMethod(type, id); });
}

void JniBridgeBackend::showAlertAd() {
    callStatic(adBridgeClass_, "ShowAlertAD", "()V",
               [](JNIEnv* env, jclass type, jmethodID id) { env->CallStaticVoidMethod(type, id); });
}

void JniBridgeBackend::showIconAd(int x, int y, int width, int height) {
    callStatic(adBridgeClass_, "showIconAd", "(IIII)V", [=](JNIEnv* env, jclass type, jmethodID id) {
        env->CallStaticVoidMethod(type, id, static_cast<jint>(x), static_cast<jint>(y), static_cast<jint>(width),
                                  static_cast<jint>(height));
    });
}

std::string JniBridgeBackend::bannerHeight() {
    return callStaticText(adBridgeClass_, "bannerHeight", "()Ljava/lang/String;",
                          [](JNIEnv* env, jclass type, jmethodID id) { return env->CallStaticObjectMethod(type, id); });
}
