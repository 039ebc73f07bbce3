#pragma once
// Analytics as the game reports it: the current screen (with its class) and named events.
// Every call is traced; a backend (none on desktop) may forward it to a real service.

#include <functional>
#include <string>

namespace tb {

class Analytics {
public:
    static Analytics& get();

    void start();
    void setCurrentScreen(const std::string& screen, const std::string& screenClass);
    void logEvent(const std::string& name);

    // Where calls go besides the trace (a platform SDK); empty by default.
    struct Sink {
        std::function<void(const std::string&, const std::string&)> screen;
        std::function<void(const std::string&)> event;
    };
    void setSink(Sink sink) { sink_ = std::move(sink); }

private:
    Sink sink_;
};

} // namespace tb
