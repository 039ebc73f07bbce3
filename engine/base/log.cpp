#include "engine/base/log.h"

#include <cstdio>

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
    return "info";
}
} // namespace

void setLogQuiet(bool quiet) { quietLog = quiet; }

void log(LogLevel level, const std::string& message) {
    if (!quietLog) std::fprintf(stderr, "[%s] %s\n", levelName(level), message.c_str());
    Trace::get().record("log", {{"level", levelName(level)}, {"message", message}});
}

} // namespace tb
