// The native methods of com.tindlebay.mall.MallGame (java/com/tindlebay/mall/MallGame.java):
// what the app's activity calls to run the game. Each one hands over to GameHost.

#include <jni.h>

#include <string>
#include <vector>

#include "android/game_host.h"
#include "game/bridge/jni_environment.h"

namespace {
// A copy of an argument; takeString drops the reference it is given, so it gets one of its own.
std::string text(JNIEnv* env, jstring value) {
    return JniEnvironment::takeString(env, static_cast<jstring>(env->NewLocalRef(value)));
}

std::vector<std::string> texts(JNIEnv* env, jobjectArray values) {
    std::vector<std::string> copied;
    const jsize count = values ? env->GetArrayLength(values) : 0;
    for (jsize i = 0; i < count; ++i)
        copied.push_back(JniEnvironment::takeString(env, static_cast<jstring>(env->GetObjectArrayElement(values, i))));
    return copied;
}
} // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_tindlebay_mall_MallGame_start(JNIEnv* env, jclass, jint width, jint height,
                                                                 jstring assetFolder, jobjectArray arguments) {
    const std::string error = GameHost::get().start(width, height, text(env, assetFolder), texts(env, arguments));
    return env->NewStringUTF(error.c_str());
}

JNIEXPORT jboolean JNICALL Java_com_tindlebay_mall_MallGame_step(JNIEnv*, jclass) {
    return GameHost::get().step() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_tindlebay_mall_MallGame_stop(JNIEnv*, jclass) { GameHost::get().stop(); }

JNIEXPORT void JNICALL Java_com_tindlebay_mall_MallGame_touch(JNIEnv*, jclass, jint action, jint pointerId, jfloat x,
                                                              jfloat y) {
    GameHost::get().touch(action, pointerId, x, y);
}

JNIEXPORT void JNICALL Java_com_tindlebay_mall_MallGame_back(JNIEnv*, jclass) { GameHost::get().back(); }
JNIEXPORT void JNICALL Java_com_tindlebay_mall_MallGame_pause(JNIEnv*, jclass) { GameHost::get().pause(); }
JNIEXPORT void JNICALL Java_com_tindlebay_mall_MallGame_resume(JNIEnv*, jclass) { GameHost::get().resume(); }

} // extern "C"
