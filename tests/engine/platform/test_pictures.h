#pragma once
// Pictures made in code for the rendering tests, so each test shows its own fixture.

#include <cstdint>
#include <cstdlib>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"

namespace tb {
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace tb

namespace tb::test {

// Each channel within `tolerance` (rounding differs by one between blend paths).
inline ::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance = 2) {
    auto near = [&](uint8_t a, uint8_t e) { return std::abs(int(a) - int(e)) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance << " of "
                                         << ::testing::PrintToString(expected);
}

inline RgbaImage solidPicture(int w, int h, Color4B c) {
    RgbaImage image{w, h, {}};
    image.pixels.resize(size_t(w * h * 4));
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = c.r;
        image.pixels[i + 1] = c.g;
        image.pixels[i + 2] = c.b;
        image.pixels[i + 3] = c.a;
    }
    return image;
}

// Four quadrants as seen in the picture (row 0 at the top): red top-left, green top-right,
// blue bottom-left, yellow bottom-right.
inline constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};

inline RgbaImage quadrantPicture(int w, int h) {
    RgbaImage image = solidPicture(w, h, kRed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool right = x >= w / 2, bottom = y >= h / 2;
            Color4B c = bottom ? (right ? kYellow : kBlue) : (right ? kGreen : kRed);
            uint8_t* p = &image.pixels[size_t((y * w + x) * 4)];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return image;
}

} // namespace tb::test
