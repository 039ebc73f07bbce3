/*
 * Forwards analytics calls to static methods of a Java class. The callbacks made by sinkFor lead
 * to start, setCurrentScreen and logEvent, and each of these first asks ready() for the JNI
 * environment. The first call that gets one also looks up the class and its three methods. A
 * missing class silences everything and a missing method only its own calls, while a Java
 * exception is logged and the game carries on.
 */
#include "game/bridge/jni_analytics.h"

#include "engine/base/log.h"
#include "game/bridge/bridge_settings.h"
#include "game/bridge/jni_environment.h"

namespace {
// The names are checked identifiers (see Analytics), so modified UTF-8 is plain ASCII here.
class LocalString {
public:
    LocalString(JNIEnv* env, const std::string& text) : env_(env), string_(env->NewStringUTF(text.c_str())) {}
    // Frees the reference at the end of the scope, because on a native thread that stays attached
    // local references would otherwise pile up. NewStringUTF returns null on failure, hence the
    // check.
    ~LocalString() {
        if (string_) env_->DeleteLocalRef(string_);
    }
    LocalString(const LocalString&) = delete;
    LocalString& operator=(const LocalString&) = delete;
    jstring get() const { return string_; }

private:
    JNIEnv* env_;
    jstring string_;
};
} // namespace

JniAnalytics::JniAnalytics(std::string classPath) : classPath_(JniEnvironment::classPath(std::move(classPath))) {}

void JniAnalytics::reportOnce(const std::string& message) {
    if (reported_.insert(message).second) tb::logWarning(message);
}

jmethodID JniAnalytics::method(JNIEnv* env, const char* name, const char* signature) {
    // A failed lookup returns null and leaves a Java exception pending, which takeException turns
    // into text for the message.
    jmethodID id = env->GetStaticMethodID(class_, name, signature);
    if (!id)
        reportOnce("analytics: the Android side does not offer " + classPath_ + "." + name + " " + signature + " (" +
                   JniEnvironment::takeException(env) + "); those calls are skipped");
    return id;
}

JNIEnv* JniAnalytics::ready() {
    JNIEnv* env = JniEnvironment::env();
    if (!env) return nullptr;
    if (!lookedUp_) {
        // Set before the lookup, so a failure is final for this object and FindClass is not
        // repeated for every event. Without an environment the flag stays false and a later call
        // tries again.
        lookedUp_ = true;
        if (jclass local = env->FindClass(classPath_.c_str())) {
            // The local reference from FindClass does not outlast the native call, so a global one
            // is kept for later calls; it also keeps the class loaded and the method ids valid.
            class_ = static_cast<jclass>(env->NewGlobalRef(local));
            env->DeleteLocalRef(local);
            start_ = method(env, "start", kStartSignature);
            screen_ = method(env, "setCurrentScreen", kScreenSignature);
            event_ = method(env, "logEvent", kEventSignature);
        } else {
            reportOnce("analytics: class " + classPath_ + " is not there (" + JniEnvironment::takeException(env) +
                       "); no screen or event is sent; check the setting " + bridge_settings::kAnalyticsClassKey);
        }
    }
    return class_ ? env : nullptr;
}

void JniAnalytics::checkThrown(JNIEnv* env, const char* name) {
    // Must follow each Java call directly, since most JNI functions may not be used while an
    // exception is pending.
    if (env->ExceptionCheck())
        reportOnce("analytics: " + classPath_ + "." + name + " threw " + JniEnvironment::takeException(env));
}

void JniAnalytics::start() {
    JNIEnv* env = ready();
    if (!env || !start_) return;
    env->CallStaticVoidMethod(class_, start_);
    checkThrown(env, "start");
}

void JniAnalytics::setCurrentScreen(const std::string& screen, const std::string& screenClass) {
    JNIEnv* env = ready();
    if (!env || !screen_) return;
    LocalString name(env, screen), type(env, screenClass);
    env->CallStaticVoidMethod(class_, screen_, name.get(), type.get());
    checkThrown(env, "setCurrentScreen");
}

void JniAnalytics::logEvent(const std::string& name) {
    JNIEnv* env = ready();
    if (!env || !event_) return;
    LocalString event(env, name);
    env->CallStaticVoidMethod(class_, event_, event.get());
    checkThrown(env, "logEvent");
}

// Each callback shares ownership, so the object lives as long as the sink does, even after
// startAnalytics has switched to another forwarder.
tb::Analytics::Sink JniAnalytics::sinkFor(std::shared_ptr<JniAnalytics> analytics) {
    return {[analytics] { analytics->start(); },
            [analytics](const std::string& screen, const std::string& screenClass) {
                analytics->setCurrentScreen(screen, screenClass);
            },
            [analytics](const std::string& name) { analytics->logEvent(name); }};
}
