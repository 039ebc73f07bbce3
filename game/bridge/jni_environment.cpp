/*
 * Keeps the process's Java VM and gives each thread its JNI environment, with helpers that turn
 * Java strings and exceptions into C++ text. JNI_OnLoad stores the VM, and env() depends on that
 * having happened. An environment is valid only on the thread that asked for it, so callers fetch
 * it anew and do not pass it to another thread.
 */
#include "game/bridge/jni_environment.h"

#include <algorithm>
#include <atomic>

#include "engine/base/log.h"

namespace {
// Atomic because the thread that loads the library writes it and other threads may read it.
std::atomic<JavaVM*> theJavaVm{nullptr};

// A thread attached here is detached when it ends, so the VM never waits for a dead thread.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
// One per thread; its destructor runs when the thread ends and does nothing unless env() set `vm`.
thread_local AttachedThread attachedThread;
} // namespace

std::string JniEnvironment::classPath(std::string path) {
    std::replace(path.begin(), path.end(), '.', '/');
    return path;
}

std::string JniEnvironment::takeString(JNIEnv* env, jstring text) {
    if (!text) return {};
    std::string copy;
    // Null here means the VM could not make the copy; the result is then empty and the exception
    // stays pending for the caller.
    if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
        copy = chars;
        env->ReleaseStringUTFChars(text, chars);
    }
    env->DeleteLocalRef(text);
    return copy;
}

std::string JniEnvironment::takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    // The throwable is fetched first, since clearing forgets it, and cleared before the calls
    // below, which JNI forbids while an exception is pending.
    env->ExceptionClear();
    if (!thrown) return "no exception";
    std::string what = "an exception without description";
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    jobject description = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
    // The lookup or toString() may throw in turn; that second exception is dropped and the default
    // text stays.
    if (env->ExceptionCheck()) env->ExceptionClear();
    else what = takeString(env, static_cast<jstring>(description));
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return what;
}

void JniEnvironment::setJavaVm(JavaVM* vm) { theJavaVm.store(vm); }

JavaVM* JniEnvironment::javaVm() { return theJavaVm.load(); }

JNIEnv* JniEnvironment::env() {
    JavaVM* vm = javaVm();
    if (!vm) {
        tb::logError("bridge: no Java VM; the game library was not loaded by one (JNI_OnLoad never ran)");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kVersion);
    if (status == JNI_OK) return env;
    if (status == JNI_EDETACHED && vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        // Marks only threads attached here. A thread that Java started gets JNI_OK above and so is
        // not detached by this code.
        attachedThread.vm = vm;
        return env;
    }
    // The number is GetEnv's status, even if attaching failed: -2 is a detached thread, -3 an
    // unsupported JNI version.
    tb::logError("bridge: cannot get a JNI environment for this thread (GetEnv returned " + std::to_string(status) +
                 ")");
    return nullptr;
}

jint JNI_OnLoad(JavaVM* vm, void*) {
    JniEnvironment::setJavaVm(vm);
    return JniEnvironment::kVersion;
}
