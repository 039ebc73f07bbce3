#include "engine/base/analytics.h"

#include "engine/base/trace.h"

namespace tb {

Analytics& Analytics::get() {
    static Analytics instance;
    return instance;
}

void Analytics::start() { Trace::get().record("analytics", {{"op", "start"}}); }

void Analytics::setCurrentScreen(const std::string& screen, const std::string& screenClass) {
    Trace::get().record("analytics", {{"op", "screen"}, {"name", screen}, {"class", screenClass}});
    if (sink_.screen) sink_.screen(screen, screenClass);
}

void Analytics::logEvent(const std::string& name) {
    Trace::get().record("analytics", {{"op", "event"}, {"name", name}});
    if (sink_.event) sink_.event(name);
}

} // namespace tb
