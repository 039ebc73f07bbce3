#pragma once
// The Android side answers in text. Only a whole text that is a number counts: "12abc", " 12",
// "" or an out-of-range value are not read as a prefix or a clamp, so a broken answer can never
// turn into a surprising delay.

#include <optional>
#include <string>
#include <string_view>

// A non-negative decimal number without exponent ("120", "45.5"), finite as a float.
std::optional<float> parseDecimalText(std::string_view text);
// A whole number ("50", "-3") that fits an int.
std::optional<int> parseWholeNumberText(std::string_view text);
// The shortest text without exponent that reads back as `value` ("120", "45.5").
std::string numberText(float value);
