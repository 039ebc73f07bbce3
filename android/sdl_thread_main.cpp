// SDL2's Android project runs a native main ("SDL_main", SDLActivity.getMainFunction()) on SDL's
// own thread once the game's surface exists, and finishes the activity when it returns. SDL's
// window belongs to that thread, so it has to be the game thread: this main hands it back to the
// activity, calling the static method runGame() ()V of the class named by the first of
// SDLActivity.getArguments(). runGame runs the MallGame start/step/stop loop right there.

#include <jni.h>

#include <string>

#include "engine/base/log.h"
#include "game/bridge/jni_environment.h"

extern "C" JNIEXPORT int SDL_main(int argc, char* argv[]);

int SDL_main(int argc, char* argv[]) {
    // argv[0] is the program name SDL makes up.
    if (argc < 2) {
        tb::logError("game: SDL_main wants the class whose runGame() runs the game as its first argument "
                     "(SDLActivity.getArguments())");
        return 1;
    }
    JNIEnv* env = JniEnvironment::env();
    if (!env) return 1;
    const std::string classPath = JniEnvironment::classPath(argv[1]);
    jclass game = env->FindClass(classPath.c_str());
    jmethodID runGame = game ? env->GetStaticMethodID(game, "runGame", "()V") : nullptr;
    if (runGame) env->CallStaticVoidMethod(game, runGame);
    int status = 0;
    if (env->ExceptionCheck() || !runGame) {
        tb::logError("game: " + classPath + ".runGame ()V " + (runGame ? "threw " : "is not there: ") +
                     JniEnvironment::takeException(env));
        status = 1;
    }
    if (game) env->DeleteLocalRef(game);
    return status;
}
