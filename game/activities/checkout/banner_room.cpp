/*
 * Converts the bridge's scale into the view's remaining share: 0.75 of 640 on 1280 pixels gives
 * 0.875.
 */
#include "game/activities/checkout/banner_room.h"

#include <algorithm>

float Banner_Room(float scaleMyView, float designHeight, float screenPixelHeight) {
    const float bannerPixels = (1.0f - scaleMyView) * designHeight;
    if (bannerPixels <= 0 || screenPixelHeight <= 0) return 1.0f;
    return std::clamp(1.0f - bannerPixels / screenPixelHeight, kLeastBannerRoom, 1.0f);
}
