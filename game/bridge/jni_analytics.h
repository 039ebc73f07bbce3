#pragma once
// Analytics through JNI: the start, screens and events go to static methods of the app's
// analytics class, which hands them to the analytics SDK on the Java side:
//   start()                              ()V
//   setCurrentScreen(String, String)     (Ljava/lang/String;Ljava/lang/String;)V
//   logEvent(String)                     (Ljava/lang/String;)V
// The class and its methods are looked up on the first call (the start-up, on the thread the
// app started the game on, whose class loader knows the app's classes) and kept for the life of
// the process, as the VM keeps the class. A missing class or method is logged once and its calls
// are skipped from then on; an exception thrown in Java is cleared and logged once per method.

#include <memory>
#include <set>
#include <string>

#include <jni.h>

#include "engine/base/analytics.h"

class JniAnalytics {
public:
    // Class path as JNI spells it ("com/tindlebay/mall/MallAnalytics"); dots are taken too.
    explicit JniAnalytics(std::string classPath);
    const std::string& classPath() const { return classPath_; }

    void start();
    void setCurrentScreen(const std::string& screen, const std::string& screenClass);
    void logEvent(const std::string& name);

    // A sink that forwards to `analytics`.
    static tb::Analytics::Sink sinkFor(std::shared_ptr<JniAnalytics> analytics);

    static constexpr const char* kStartSignature = "()V";
    static constexpr const char* kScreenSignature = "(Ljava/lang/String;Ljava/lang/String;)V";
    static constexpr const char* kEventSignature = "(Ljava/lang/String;)V";

private:
    // The environment, with the class and methods looked up; nullptr when there is no class.
    JNIEnv* ready();
    jmethodID method(JNIEnv* env, const char* name, const char* signature);
    // Clears an exception `name` threw and reports it once.
    void checkThrown(JNIEnv* env, const char* name);
    void reportOnce(const std::string& message);

    std::string classPath_;
    bool lookedUp_ = false;
    jclass class_ = nullptr; // a global reference, kept
    jmethodID start_ = nullptr, screen_ = nullptr, event_ = nullptr;
    std::set<std::string> reported_;
};
