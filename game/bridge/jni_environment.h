#pragma once
// The Java VM the game runs in (when it runs in one) and each thread's JNI environment.
// The VM is known from JNI_OnLoad, which the VM calls when it loads the game's library.

#include <jni.h>

class JniEnvironment {
public:
    static void setJavaVm(JavaVM* vm);
    // nullptr when the game was not loaded by a Java VM (the desktop program).
    static JavaVM* javaVm();
    // The calling thread's environment. A thread the VM does not know yet is attached, and
    // detached again when it ends. nullptr (logged) without a VM or when attaching fails.
    static JNIEnv* env();

    static constexpr jint kVersion = JNI_VERSION_1_6;
};

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
