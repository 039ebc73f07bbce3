#pragma once
// Settings of the shell screens that are configuration rather than player choices.

namespace shell_settings {
// The privacy-policy page the title scene opens in the system browser.
inline constexpr const char* kPrivacyPolicyUrlKey = "Privacy_Policy_Url";
inline constexpr const char* kPrivacyPolicyUrlDefault = "https://tindlebay.example/privacy-policy";
} // namespace shell_settings
