#include "game/bridge/bridge_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {
template <typename Number, typename... Format>
std::optional<Number> parseWhole(std::string_view text, Format... format) {
    if (text.empty()) return std::nullopt;
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, format...);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}
} // namespace

std::optional<float> parseDecimalText(std::string_view text) {
    // from_chars takes "inf", "nan" and a leading minus; none of them is a delay.
    auto value = parseWhole<float>(text, std::chars_format::fixed);
    if (!value || !std::isfinite(*value) || text.front() == '-') return std::nullopt;
    return value;
}

std::optional<int> parseWholeNumberText(std::string_view text) { return parseWhole<int>(text, 10); }

std::string numberText(float value) {
    // Fixed notation, so that the text is one parseDecimalText takes.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}
