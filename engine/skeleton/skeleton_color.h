#pragma once
// Colours of the skeleton runtime: RGBA floats in 0..1, because tints multiply through three
// levels (skeleton, slot, attachment) and animation keys interpolate between them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tb {

struct SkeletonColor {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr SkeletonColor operator*(const SkeletonColor& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const SkeletonColor&) const = default;
};

// Reads "RRGGBBAA" or "RRGGBB" (alpha stays at `fallback.a`); nullopt for anything else.
inline std::optional<SkeletonColor> parseHexColor(std::string_view hex, SkeletonColor fallback = {}) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float channels[4] = {fallback.r, fallback.g, fallback.b, fallback.a};
    for (size_t i = 0; i * 2 < hex.size(); ++i) {
        int value = 0;
        for (size_t k = 0; k < 2; ++k) {
            char ch = hex[i * 2 + k];
            int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                        : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return SkeletonColor{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace tb
