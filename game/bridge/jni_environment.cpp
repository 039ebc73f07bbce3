#include "game/bridge/jni_environment.h"

#include <atomic>

#include "engine/base/log.h"

namespace {
std::atomic<JavaVM*> theJavaVm{nullptr};

// A thread attached here is detached when it ends, so the VM never waits for a dead thread.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;
} // namespace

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
        attachedThread.vm = vm;
        return env;
    }
    tb::logError("bridge: cannot get a JNI environment for this thread (GetEnv returned " + std::to_string(status) +
                 ")");
    return nullptr;
}

jint JNI_OnLoad(JavaVM* vm, void*) {
    JniEnvironment::setJavaVm(vm);
    return JniEnvironment::kVersion;
}
