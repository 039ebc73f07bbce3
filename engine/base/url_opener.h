#pragma once
// Opening a web page in the system browser. The default handler (set by the desktop runtime)
// uses SDL_OpenURL, never a shell; tests install a recording handler. Every call is traced.

#include <functional>
#include <string>

namespace tb {

class UrlOpener {
public:
    static UrlOpener& get();
    // Returns false when the address is not an http(s) address or the handler failed.
    bool open(const std::string& url);
    void setHandler(std::function<bool(const std::string&)> handler) { handler_ = std::move(handler); }

private:
    std::function<bool(const std::string&)> handler_;
};

} // namespace tb
