// The native half of the JVM test (java/bridgetest/Game.java): each entry point hands its
// arguments to the bridge as the game would and returns what the game reads back.

#include <jni.h>

#include <functional>
#include <map>
#include <string>
#include <thread>

#include "engine/base/analytics.h"
#include "engine/base/trace.h"
#include "engine/io/key_value_store.h"
#include "game/bridge/ad_timing.h"
#include "game/bridge/bridge_class.h"
#include "game/bridge/jni_analytics.h"
#include "game/bridge/jni_bridge_backend.h"

namespace {
// The characters belong to the VM until they are released, so they are copied first.
// GetStringUTFChars returns null when it fails; the result is then an empty string and there is
// nothing to release.
std::string text(JNIEnv* env, jstring value) {
    const char* chars = env->GetStringUTFChars(value, nullptr);
    std::string copy = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(value, chars);
    return copy;
}

// The names are what the Java side passes to call(). All entries share one signature so they fit
// one table; only Vibrate uses its argument. The table is built on first use and kept, so
// iterators from separate calls can be compared.
const std::map<std::string, std::function<void(int)>>& operations() {
    static const std::map<std::string, std::function<void(int)>> table = {
        {"Show_Admob_FullAd", [](int) { BridgeClass::Show_Admob_FullAd(); }},
        {"Show_Box_Ad", [](int) { BridgeClass::Show_Box_Ad(); }},
        {"Hide_Box_Ad", [](int) { BridgeClass::Hide_Box_Ad(); }},
        {"Hide_Banner_Box_Ad", [](int) { BridgeClass::Hide_Banner_Box_Ad(); }},
        {"Show_Top_Banner_Ad", [](int) { BridgeClass::Show_Top_Banner_Ad(); }},
        {"Hide_Icon_Ad", [](int) { BridgeClass::Hide_Icon_Ad(); }},
        {"Show_Overlay_Ad", [](int) { BridgeClass::Show_Overlay_Ad(); }},
        {"Vibrate", [](int milliseconds) { BridgeClass::Vibrate(milliseconds); }},
    };
    return table;
}

// Counts records and not occurrences: a message that holds the fragment twice adds one.
int timesLogged(const std::string& fragment) {
    int times = 0;
    for (const auto& record : tb::Trace::get().ofKind("log"))
        times += record.value("message", "").find(fragment) != std::string::npos;
    return times;
}

// Hands out the address of the live variable, so Java reads and writes the same counters and
// delays the game uses. An unknown name gives null, which callers must check.
float* adGlobal(const std::string& name) {
    static const std::map<std::string, float*> globals = {{"Full_Ad_Delay", &Full_Ad_Delay},
                                                          {"Banner_Ad_Delay", &Banner_Ad_Delay},
                                                          {"Full_Ad_CNT", &Full_Ad_CNT},
                                                          {"Banner_Ad_CNT", &Banner_Ad_CNT}};
    auto found = globals.find(name);
    return found == globals.end() ? nullptr : found->second;
}
} // namespace

extern "C" {

// Every Java test starts here; the checks below read the log records kept in memory.
JNIEXPORT void JNICALL Java_bridgetest_Game_resetBackend(JNIEnv*, jclass) {
    tb::Trace::get().keepInMemory(true);
    // Drops the backend an earlier test installed, so the next use of the bridge chooses afresh.
    BridgeClass::setBackend(nullptr);
}

JNIEXPORT void JNICALL Java_bridgetest_Game_useBackend(JNIEnv* env, jclass, jstring activityClass,
                                                       jstring adBridgeClass) {
    BridgeClass::setBackend(std::make_unique<JniBridgeBackend>(text(env, activityClass), text(env, adBridgeClass)));
}

// Writes to the process-wide store, so a value stays for later tests until it is overwritten.
JNIEXPORT void JNICALL Java_bridgetest_Game_setSetting(JNIEnv* env, jclass, jstring key, jstring value) {
    tb::KeyValueStore::get().setString(text(env, key), text(env, value));
}

// An unknown name returns false instead of doing nothing quietly, so a misspelt operation shows up
// in the Java test.
JNIEXPORT jboolean JNICALL Java_bridgetest_Game_call(JNIEnv* env, jclass, jstring name, jint argument) {
    auto found = operations().find(text(env, name));
    if (found == operations().end()) return JNI_FALSE;
    found->second(argument);
    return JNI_TRUE;
}

JNIEXPORT jstring JNICALL Java_bridgetest_Game_showLevelNo(JNIEnv* env, jclass, jint index) {
    // NewStringUTF makes its own Java string from the characters, so the temporary std::string
    // only has to live until the end of this statement.
    return env->NewStringUTF(BridgeClass::Show_Level_No(index).c_str());
}

JNIEXPORT jfloat JNICALL Java_bridgetest_Game_scaleMyView(JNIEnv*, jclass) { return BridgeClass::scaleMyView(); }

JNIEXPORT void JNICALL Java_bridgetest_Game_readAdDelays(JNIEnv*, jclass) { readAdDelays(); }

JNIEXPORT jfloat JNICALL Java_bridgetest_Game_global(JNIEnv* env, jclass, jstring name) {
    float* global = adGlobal(text(env, name));
    // -1 stands for an unknown name.
    return global ? *global : -1;
}

JNIEXPORT void JNICALL Java_bridgetest_Game_setGlobal(JNIEnv* env, jclass, jstring name, jfloat value) {
    if (float* global = adGlobal(text(env, name))) *global = value;
}

JNIEXPORT void JNICALL Java_bridgetest_Game_vibrateOnNativeThread(JNIEnv*, jclass, jint milliseconds) {
    // A new std::thread is not attached to the VM and has no JNIEnv of its own, which makes this a
    // different case from a call on the Java thread. The join makes sure the call has finished
    // before Java looks at the outcome.
    std::thread([milliseconds] { BridgeClass::Vibrate(milliseconds); }).join();
}

// One round makes ten bridge calls, the eight in the table and the two that return a value, so 100
// rounds make 1000. They all happen within one native call, and the VM frees a native method's
// local references only when it returns to Java; any that the bridge left behind would pile up
// here.
JNIEXPORT void JNICALL Java_bridgetest_Game_callEveryOperation(JNIEnv*, jclass, jint times) {
    for (int i = 0; i < times; ++i) {
        for (const auto& [name, operation] : operations()) operation(35);
        BridgeClass::Show_Level_No(0);
        BridgeClass::scaleMyView();
    }
}

JNIEXPORT jboolean JNICALL Java_bridgetest_Game_logged(JNIEnv* env, jclass, jstring fragment) {
    return timesLogged(text(env, fragment)) > 0 ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_bridgetest_Game_timesLogged(JNIEnv* env, jclass, jstring fragment) {
    return timesLogged(text(env, fragment));
}

// Both texts must match. A record without a "skipped" field counts as having an empty one, so an
// empty argument picks the calls that carry no reason.
JNIEXPORT jint JNICALL Java_bridgetest_Game_bridgeRecords(JNIEnv* env, jclass, jstring call, jstring skipped) {
    const std::string wanted = text(env, call), why = text(env, skipped);
    int count = 0;
    for (const auto& record : tb::Trace::get().ofKind("bridge"))
        count += record.value("call", "") == wanted && record.value("skipped", "") == why;
    return count;
}

JNIEXPORT void JNICALL Java_bridgetest_Game_useAnalytics(JNIEnv* env, jclass, jstring classPath) {
    // No pointer to the analytics object is kept here; its ownership goes to sinkFor.
    tb::Analytics::get().setSink(JniAnalytics::sinkFor(std::make_shared<JniAnalytics>(text(env, classPath))));
}

// The name is ignored for "start" and serves as both arguments for "screen". Any other operation
// does nothing.
JNIEXPORT void JNICALL Java_bridgetest_Game_analytics(JNIEnv* env, jclass, jstring op, jstring name) {
    const std::string what = text(env, op), value = text(env, name);
    if (what == "start") tb::Analytics::get().start();
    if (what == "screen") tb::Analytics::get().setCurrentScreen(value, value);
    if (what == "event") tb::Analytics::get().logEvent(value);
}

// Empties the whole trace, so the counts of bridge records start again along with those of the
// log.
JNIEXPORT void JNICALL Java_bridgetest_Game_clearLog(JNIEnv*, jclass) { tb::Trace::get().clear(); }

} // extern "C"
