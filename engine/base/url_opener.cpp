#include "engine/base/url_opener.h"

#include "engine/base/log.h"
#include "engine/base/trace.h"

namespace tb {

UrlOpener& UrlOpener::get() {
    static UrlOpener instance;
    return instance;
}

bool UrlOpener::open(const std::string& url) {
    // Only web pages: a setting must not be able to make us open local files or programs.
    bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    bool ok = web && handler_ && handler_(url);
    Trace::get().record("open_url", {{"url", url}, {"ok", ok}});
    if (!web) logWarning("open url: refused \"" + url + "\": only http and https addresses are opened");
    else if (!ok) logWarning("open url: could not open \"" + url + "\"");
    return ok;
}

} // namespace tb
