// Stands in for SDL's own nativeRunMain, which SDL2's Android project calls on SDL's thread: it
// finds the main function by name in the app's library and runs it with the activity's arguments
// behind a made-up program name.

#include <dlfcn.h>
#include <jni.h>

#include <string>
#include <vector>

extern "C" JNIEXPORT jint JNICALL Java_gamecheck_SdlStandIn_runMain(JNIEnv* env, jclass, jstring library,
                                                                    jstring function, jobjectArray arguments) {
    auto text = [env](jstring value) {
        const char* chars = env->GetStringUTFChars(value, nullptr);
        std::string copy = chars;
        env->ReleaseStringUTFChars(value, chars);
        return copy;
    };
    void* handle = dlopen(text(library).c_str(), RTLD_NOW);
    if (!handle) return -1;
    auto main = reinterpret_cast<int (*)(int, char**)>(dlsym(handle, text(function).c_str()));
    std::vector<std::string> args{"app_process"};
    for (jsize i = 0; i < env->GetArrayLength(arguments); ++i) {
        auto argument = static_cast<jstring>(env->GetObjectArrayElement(arguments, i));
        args.push_back(text(argument));
        env->DeleteLocalRef(argument);
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    const int status = main ? main(int(argv.size()), argv.data()) : -1;
    dlclose(handle);
    return status;
}
