#pragma once
// Analytics as the game reports it: the start, the current screen (with its class) and named
// events. Every call is traced; a sink (none on the desktop) hands it on to a real service.
//
// Only names go out, and only names that look like the game's own: a letter, then letters,
// digits and underscores, at most kMaxNameLength. Anything else (a space, an "@", a long text)
// could carry something about the child or the device, so it is refused: traced with
// "refused": true, logged once per name, and never handed to the sink.

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace tb {

class Analytics {
public:
    static Analytics& get();

    void start();
    void setCurrentScreen(const std::string& screen, const std::string& screenClass);
    void logEvent(const std::string& name);

    // Where calls go besides the trace (a platform SDK); empty members are skipped.
    struct Sink {
        std::function<void()> start;
        std::function<void(const std::string&, const std::string&)> screen;
        std::function<void(const std::string&)> event;
    };
    // Also forgets which refused names were logged.
    void setSink(Sink sink);

    // The analytics services we feed take event names of up to 40 characters.
    static constexpr size_t kMaxNameLength = 40;
    static bool isAllowedName(std::string_view name);

private:
    // False (and the refusal reported once) when `name` may not go out.
    bool allow(const std::string& name);

    Sink sink_;
    std::set<std::string> refused_;
};

} // namespace tb
