#pragma once
// The Java VM the game runs in (when it runs in one) and each thread's JNI environment.
// The VM is known from JNI_OnLoad, which the VM calls when it loads the game's library.

#include <string>

#include <jni.h>

class JniEnvironment {
public:
    static void setJavaVm(JavaVM* vm);
    // nullptr when the game was not loaded by a Java VM (the desktop program).
    static JavaVM* javaVm();
    // The calling thread's environment. A thread the VM does not know yet is attached, and
    // detached again when it ends. nullptr (logged) without a VM or when attaching fails.
    static JNIEnv* env();

    // A class path as JNI spells it: "com.tindlebay.mall.MallActivity" becomes
    // "com/tindlebay/mall/MallActivity" (settings may be written either way).
    static std::string classPath(std::string path);

    // Copies a Java string and drops the local reference to it; null reads as empty.
    static std::string takeString(JNIEnv* env, jstring text);
    // Clears the pending exception and says what it was (its toString()).
    static std::string takeException(JNIEnv* env);

    static constexpr jint kVersion = JNI_VERSION_1_6;
};

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
