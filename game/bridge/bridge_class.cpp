/*
 * Turns static calls into calls on one process-wide backend, which is created on first use unless
 * setBackend has put one in place. Most operations pass straight through. The interstitial also
 * resets the shared counter in ad_timing, the icon ad converts its rectangle to pixels, and
 * scaleMyView turns a text answer into a layout factor, with 1 for an answer it cannot use.
 */
#include "game/bridge/bridge_class.h"

#include <algorithm>
#include <cmath>

#include "engine/base/geometry.h"
#include "engine/io/key_value_store.h"
#include "engine/scene/director.h"
#include "game/bridge/ad_timing.h"
#include "game/bridge/bridge_text.h"
#include "game/bridge/desktop_bridge_backend.h"
#include "game/bridge/jni_bridge_backend.h"
#include "game/bridge/jni_environment.h"

namespace {
// The function-local static is built on the first call, so code that runs during static
// initialisation can already use it.
std::unique_ptr<BridgeBackend>& currentBackend() {
    static std::unique_ptr<BridgeBackend> backend;
    return backend;
}

struct PixelRect {
    int x, y, width, height;
};

// The ad SDK places views in screen pixels; the game thinks in design units.
PixelRect screenPixels(const tb::Rect& design) {
    // Each axis has its own factor: a 1600 by 900 frame over an 800 by 600 window size gives 2 and
    // 1.5, so x 100 becomes 200 and y 100 becomes 150. Both sides of the window size are divisors
    // and must not be 0.
    const tb::Size frame = tb::Director::get().getFrameSize();
    const tb::Size win = tb::Director::get().getWinSize();
    const float sx = frame.width / win.width, sy = frame.height / win.height;
    return {static_cast<int>(std::lround(design.origin.x * sx)), static_cast<int>(std::lround(design.origin.y * sy)),
            static_cast<int>(std::lround(design.size.width * sx)),
            static_cast<int>(std::lround(design.size.height * sy))};
}
} // namespace

BridgeBackend& BridgeClass::backend() {
    auto& backend = currentBackend();
    if (!backend) {
        if (JniEnvironment::javaVm()) backend = JniBridgeBackend::fromSettings(tb::KeyValueStore::get());
        else backend = std::make_unique<DesktopBridgeBackend>(tb::KeyValueStore::get());
    }
    return *backend;
}

// Destroys the previous backend, so a reference obtained from backend() must not be kept across
// this call. Passing null makes the next backend() choose a default again.
void BridgeClass::setBackend(std::unique_ptr<BridgeBackend> backend) { currentBackend() = std::move(backend); }

void BridgeClass::Show_Admob_FullAd() {
    backend().interstitialAd();
    // Restarts on the request itself, because interstitialAd returns nothing that tells whether an
    // ad appeared.
    Full_Ad_CNT = 0;
}

void BridgeClass::Show_Box_Ad() { backend().showRectangleBanner(kBoxAdPosition); }
void BridgeClass::Hide_Box_Ad() { backend().rectangleBannerHide(); }
void BridgeClass::Hide_Banner_Box_Ad() { backend().rectangleBannerHide(); }
void BridgeClass::Show_Top_Banner_Ad() { backend().rectangleBannerHide(); }

void BridgeClass::Hide_Icon_Ad() {
    const PixelRect r = screenPixels(tb::Rect(0, 0, 0, 0));
    backend().showIconAd(r.x, r.y, r.width, r.height);
}

void BridgeClass::Show_Overlay_Ad() { backend().showAlertAd(); }

float BridgeClass::scaleMyView() {
    const std::string text = backend().bannerHeight();
    // An empty answer means the Android side could not say; the backend has reported that.
    if (text.empty()) return 1.0f;
    const std::optional<int> height = parseWholeNumberText(text);
    if (!height) {
        backend().reportOnce(false,
                             "bridge: banner height \"" + text +
                                 "\" from bannerHeight() is not a whole number; the layout keeps its full height");
        return 1.0f;
    }
    // Pixels over pixels: the banner takes the same share of the view as of the screen, whatever
    // the design units come to on it.
    const float screenPixels = tb::Director::get().getFrameSize().height;
    // On a 1920 pixel high frame a banner of 96 gives 1 - 96 / 1920 = 0.95, while 20 or a negative
    // height gives 1. The frame height is checked because it is the divisor.
    if (*height < kMinScaledBannerHeight || screenPixels <= 0) return 1.0f;
    return std::max(0.0f, 1.0f - static_cast<float>(*height) / screenPixels);
}

std::string BridgeClass::Show_Level_No(int i) { return backend().showLevelCall(i); }

void BridgeClass::Vibrate(int milliseconds) { backend().vibrate(milliseconds); }
