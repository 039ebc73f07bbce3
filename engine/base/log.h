#pragma once
// Log lines go to standard error (logcat on Android) and into the trace as {"kind":"log"}.

#include <string>

namespace tb {

enum class LogLevel { Debug, Info, Warning, Error };

void log(LogLevel level, const std::string& message);
inline void logInfo(const std::string& m) { log(LogLevel::Info, m); }
inline void logWarning(const std::string& m) { log(LogLevel::Warning, m); }
inline void logError(const std::string& m) { log(LogLevel::Error, m); }

// Quiet keeps lines out of standard error and logcat (tests, headless runs); the trace still
// gets them.
void setLogQuiet(bool quiet);

} // namespace tb
