/*
 * Traces each call and then hands it to the sink, provided its names passed isAllowedName and the
 * sink has that member. Refused calls are still traced, with "refused" added. refused_ remembers
 * the names already warned about, until setSink clears it.
 */
#include "engine/base/analytics.h"

#include "engine/base/log.h"
#include "engine/base/trace.h"

namespace tb {

namespace {
// Plain ASCII ranges, so the locale plays no part and an accented letter is refused.
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

Analytics& Analytics::get() {
    static Analytics instance;
    return instance;
}

void Analytics::setSink(Sink sink) {
    sink_ = std::move(sink);
    refused_.clear();
}

bool Analytics::isAllowedName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || !isLetter(name.front())) return false;
    for (char c : name)
        if (!isLetter(c) && !isDigit(c) && c != '_') return false;
    return true;
}

bool Analytics::allow(const std::string& name) {
    if (isAllowedName(name)) return true;
    // insert reports true only for a name not yet in the set, so a repeat is refused without a
    // second warning.
    if (refused_.insert(name).second)
        logWarning("analytics: \"" + name +
                   "\" is not an analytics name (a letter, then letters, digits or _, at most " +
                   std::to_string(kMaxNameLength) + "); it is not sent");
    return false;
}

void Analytics::start() {
    Trace::get().record("analytics", {{"op", "start"}});
    if (sink_.start) sink_.start();
}

void Analytics::setCurrentScreen(const std::string& screen, const std::string& screenClass) {
    nlohmann::json fields = {{"op", "screen"}, {"name", screen}, {"class", screenClass}};
    // The && stops at a refused screen, so its class is then neither checked nor logged.
    const bool allowed = allow(screen) && allow(screenClass);
    if (!allowed) fields["refused"] = true;
    Trace::get().record("analytics", fields);
    if (allowed && sink_.screen) sink_.screen(screen, screenClass);
}

void Analytics::logEvent(const std::string& name) {
    nlohmann::json fields = {{"op", "event"}, {"name", name}};
    const bool allowed = allow(name);
    if (!allowed) fields["refused"] = true;
    Trace::get().record("analytics", fields);
    if (allowed && sink_.event) sink_.event(name);
}

} // namespace tb
