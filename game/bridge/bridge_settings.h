#pragma once
// Settings of the bridge, read from the key-value store. The class paths are JNI paths
// (slashes, no ".class"); the desktop keys stand in for what the Android side would answer.

namespace bridge_settings {
inline constexpr const char* kActivityClassKey = "Bridge_Activity_Class";
inline constexpr const char* kActivityClassDefault = "com/tindlebay/mall/MallActivity";
inline constexpr const char* kAdBridgeClassKey = "Bridge_Ad_Bridge_Class";
inline constexpr const char* kAdBridgeClassDefault = "com/tindlebay/ads/AdBridge";
inline constexpr const char* kAnalyticsClassKey = "Bridge_Analytics_Class";
inline constexpr const char* kAnalyticsClassDefault = "com/tindlebay/mall/MallAnalytics";

// Desktop only: the two delay texts ("Show_Level_call" 0 and 1) and the banner height.
inline constexpr const char* kFullAdDelayKey = "Bridge_Full_Ad_Delay";
inline constexpr const char* kBannerAdDelayKey = "Bridge_Banner_Ad_Delay";
inline constexpr const char* kDelayDefault = "120";
inline constexpr const char* kBannerHeightKey = "Bridge_Banner_Height";
inline constexpr const char* kBannerHeightDefault = "0";
} // namespace bridge_settings
