/*
 * Turns each game request into one static Java call and one trace record. The public methods
 * supply only the class path, method name, JNI signature, arguments and a lambda with the typed
 * call. callStatic wraps these in the lookup, the skipping, the exception handling and the
 * tracing, and callStaticText adds the reading of a returned string. Class and method are looked
 * up afresh for each call, so nothing found has to outlive it. A failed call ends here: void
 * requests just return, and text requests give an empty string.
 */
#include "game/bridge/jni_bridge_backend.h"

#include "engine/base/trace.h"
#include "engine/io/key_value_store.h"
#include "game/bridge/bridge_settings.h"
#include "game/bridge/jni_environment.h"

namespace {
// A class reference for the length of one call.
class LocalClass {
public:
    // FindClass gives null and leaves a Java exception pending when the class is missing, so the
    // user must test get() and clear the exception before going on.
    LocalClass(JNIEnv* env, const std::string& path) : env_(env), class_(env->FindClass(path.c_str())) {}
    ~LocalClass() {
        // Without this, references would pile up during a long stay in native code, as the VM
        // frees them only on the return to Java. JNI allows this call even while an exception is
        // pending.
        if (class_) env_->DeleteLocalRef(class_);
    }
    // A copy would delete the same local reference a second time.
    LocalClass(const LocalClass&) = delete;
    LocalClass& operator=(const LocalClass&) = delete;
    jclass get() const { return class_; }

private:
    JNIEnv* env_;
    jclass class_;
};
} // namespace

// Both paths are brought to the slash form once, here, so FindClass accepts them and callStatic
// can tell by plain comparison which setting a path came from.
JniBridgeBackend::JniBridgeBackend(std::string activityClass, std::string adBridgeClass)
    : activityClass_(JniEnvironment::classPath(std::move(activityClass))),
      adBridgeClass_(JniEnvironment::classPath(std::move(adBridgeClass))) {}

std::unique_ptr<JniBridgeBackend> JniBridgeBackend::fromSettings(const tb::KeyValueStore& settings) {
    return std::make_unique<JniBridgeBackend>(
        settings.getString(bridge_settings::kActivityClassKey, bridge_settings::kActivityClassDefault),
        settings.getString(bridge_settings::kAdBridgeClassKey, bridge_settings::kAdBridgeClassDefault));
}

void JniBridgeBackend::callStatic(const std::string& classPath, const char* method, const char* signature,
                                  const nlohmann::json& args, const Invoke& invoke, const std::string* answer) {
    nlohmann::json fields = {{"call", method}, {"args", args}};
    // Written when the call is over, whichever way it went, so the trace says what reached Java.
    struct TraceOnLeave {
        nlohmann::json& fields;
        // Holds `fields` by reference, so keys added further down are still recorded. A
        // vibrate(35) without a VM gives call "vibrate", args [35] and skipped "no JNI
        // environment".
        ~TraceOnLeave() { tb::Trace::get().record("bridge", fields); }
    } traceOnLeave{fields};

    JNIEnv* env = JniEnvironment::env();
    if (!env) {
        fields["skipped"] = "no JNI environment";
        return;
    }
    const std::string call = classPath + "." + method + " " + signature;
    LocalClass type(env, classPath);
    if (!type.get()) {
        fields["skipped"] = "no class";
        // takeException also clears the exception FindClass left, which has to happen before this
        // thread makes further JNI calls.
        reportOnce(false, "bridge: class " + classPath + " is not there (" + JniEnvironment::takeException(env) +
                              "); its calls are skipped; check the setting " +
                              (classPath == activityClass_ ? bridge_settings::kActivityClassKey
                                                           : bridge_settings::kAdBridgeClassKey));
        return;
    }
    // The signature is part of the lookup, return type included: a Java `vibrate` that takes an
    // int but returns a boolean is not found as "(I)V".
    jmethodID id = env->GetStaticMethodID(type.get(), method, signature);
    if (!id) {
        fields["skipped"] = "no method";
        reportOnce(false, "bridge: the Android side does not offer " + call + " (" +
                              JniEnvironment::takeException(env) + "); the call is skipped");
        return;
    }
    invoke(env, type.get(), id);
    // A Java exception does not unwind C++ code; the call returns as usual and the exception stays
    // pending until it is asked for and cleared.
    if (env->ExceptionCheck()) {
        fields["threw"] = true;
        reportOnce(true, "bridge: " + call + " threw " + JniEnvironment::takeException(env));
    } else if (answer) {
        // Read only now because `invoke` has just filled the string; after a throw no result is
        // traced.
        fields["result"] = *answer;
    }
}

std::string JniBridgeBackend::callStaticText(const std::string& classPath, const char* method, const char* signature,
                                             const nlohmann::json& args,
                                             const std::function<jobject(JNIEnv*, jclass, jmethodID)>& invoke) {
    std::string text;
    // The lambda writes `text` and callStatic reads it through the pointer for the trace, all
    // before this call returns. When the call is skipped or throws, `text` stays empty, which the
    // caller cannot tell from a null or empty Java string.
    callStatic(
        classPath, method, signature, args,
        [&](JNIEnv* env, jclass type, jmethodID id) {
            jobject result = invoke(env, type, id);
            // A method that threw returns null; the exception is dealt with by callStatic.
            if (!env->ExceptionCheck()) text = JniEnvironment::takeString(env, static_cast<jstring>(result));
        },
        &text);
    return text;
}

std::string JniBridgeBackend::showLevelCall(int index) {
    // The braces make a JSON array, so index 3 is traced as args [3].
    return callStaticText(activityClass_, "Show_Level_call", "(I)Ljava/lang/String;", {index},
                          [index](JNIEnv* env, jclass type, jmethodID id) {
                              return env->CallStaticObjectMethod(type, id, static_cast<jint>(index));
                          });
}

void JniBridgeBackend::vibrate(int milliseconds) {
    callStatic(activityClass_, "vibrate", "(I)V", {milliseconds},
               [milliseconds](JNIEnv* env, jclass type, jmethodID id) {
                   // The argument goes through C varargs, where nothing converts it to the Java
                   // type, so the cast must agree with the "I" in the signature.
                   env->CallStaticVoidMethod(type, id, static_cast<jint>(milliseconds));
               });
}

void JniBridgeBackend::interstitialAd() {
    callStatic(adBridgeClass_, "interstitialAd", "()V", nlohmann::json::array(),
               [](JNIEnv* env, jclass type, jmethodID id) { env->CallStaticVoidMethod(type, id); });
}

void JniBridgeBackend::showRectangleBanner(int position) {
    callStatic(adBridgeClass_, "showRectangleBanner", "(I)V", {position},
               [position](JNIEnv* env, jclass type, jmethodID id) {
                   env->CallStaticVoidMethod(type, id, static_cast<jint>(position));
               });
}

void JniBridgeBackend::rectangleBannerHide() {
    callStatic(adBridgeClass_, "rectangleBannerHide", "()V", nlohmann::json::array(),
               [](JNIEnv* env, jclass type, jmethodID id) { env->CallStaticVoidMethod(type, id); });
}

void JniBridgeBackend::showAlertAd() {
    callStatic(adBridgeClass_, "ShowAlertAD", "()V", nlohmann::json::array(),
               [](JNIEnv* env, jclass type, jmethodID id) { env->CallStaticVoidMethod(type, id); });
}

void JniBridgeBackend::showIconAd(int x, int y, int width, int height) {
    // The four numbers must keep one order in the trace, in the call below and in the Java method;
    // "(IIII)V" would not reveal a swap.
    callStatic(adBridgeClass_, "showIconAd", "(IIII)V", {x, y, width, height},
               [=](JNIEnv* env, jclass type, jmethodID id) {
                   env->CallStaticVoidMethod(type, id, static_cast<jint>(x), static_cast<jint>(y),
                                             static_cast<jint>(width), static_cast<jint>(height));
               });
}

std::string JniBridgeBackend::bannerHeight() {
    return callStaticText(adBridgeClass_, "bannerHeight", "()Ljava/lang/String;", nlohmann::json::array(),
                          [](JNIEnv* env, jclass type, jmethodID id) { return env->CallStaticObjectMethod(type, id); });
}
