/*
 * Sends each message to the platform's output unless quietLog is set, and to the trace in either
 * case. levelName gives the level's text for stderr and the trace, while the Android writeLine
 * maps the level to a logcat priority.
 */
#include "engine/base/log.h"

#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

#include "engine/base/trace.h"

namespace tb {

namespace {
bool quietLog = false;

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "info";
}

#ifdef __ANDROID__
// Android throws an app's standard error away: there the lines go to logcat, at their level.
void writeLine(LogLevel level, const std::string& message) {
    int priority = ANDROID_LOG_INFO;
    switch (level) {
    case LogLevel::Debug: priority = ANDROID_LOG_DEBUG; break;
    case LogLevel::Info: priority = ANDROID_LOG_INFO; break;
    case LogLevel::Warning: priority = ANDROID_LOG_WARN; break;
    case LogLevel::Error: priority = ANDROID_LOG_ERROR; break;
    }
    // The message is passed as an argument, so a % in it is printed and not read as a format.
    __android_log_print(priority, "tindlebay", "%s", message.c_str());
}
#else
void writeLine(LogLevel level, const std::string& message) {
    std::fprintf(stderr, "[%s] %s\n", levelName(level), message.c_str());
}
#endif
} // namespace

void setLogQuiet(bool quiet) { quietLog = quiet; }

void log(LogLevel level, const std::string& message) {
    if (!quietLog) writeLine(level, message);
    Trace::get().record("log", {{"level", levelName(level)}, {"message", message}});
}

} // namespace tb
