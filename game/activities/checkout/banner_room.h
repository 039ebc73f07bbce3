#pragma once
// How much of its height the checkout keeps beside a banner ad.
//
// The bridge's scaleMyView answers 1 - banner pixels / 640, a height in pixels over one in
// design units, which on a screen taller than 640 pixels takes too much away and reaches zero
// (the counter drawn flipped) for a banner of 640 pixels. Here the banner's height is recovered
// from that answer and set against the screen's own height in pixels: the share of the screen
// the banner covers is the share of the view it leaves out. The result stays within
// [kLeastBannerRoom, 1], so no banner, however tall it is reported, squashes the counter away.

inline constexpr float kLeastBannerRoom = 0.5f;

// `scaleMyView` as the bridge answers it, the design height it divided by, and the screen's
// height in pixels.
float Banner_Room(float scaleMyView, float designHeight, float screenPixelHeight);
