/*
 * Parses brace-delimited pairs and rectangles with a small cursor that consumes a string view from
 * the front. The public functions accept a text only if all of it fits the form; parsePoint
 * reports a failure as nullopt, the others turn it into a default value.
 */
#include "engine/io/geometry_string.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace tb {

namespace {
// A left-to-right reader over the text; every step fails (nullopt / false) on anything unexpected.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    // Consumes the character only on a match; leading spaces are gone either way.
    bool expect(char c) {
        skipSpaces();
        if (text_.empty() || text_.front() != c) return false;
        text_.remove_prefix(1);
        return true;
    }

    std::optional<float> number() {
        skipSpaces();
        // from_chars takes no leading '+', the authoring tools sometimes write one.
        if (!text_.empty() && text_.front() == '+') {
            text_.remove_prefix(1);
            // from_chars would accept the '-' left after a removed '+', so "+-5" would read as -5
            // without this check.
            if (!text_.empty() && (text_.front() == '+' || text_.front() == '-')) return std::nullopt;
        }
        float value = 0;
        auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
        // from_chars also reads "inf" and "nan", which the finite test refuses; a number too large
        // for a float comes back as an error.
        if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
        // Removes just the parsed part: "12,5}" leaves ",5}" for the next step.
        text_.remove_prefix(static_cast<size_t>(end - text_.data()));
        return value;
    }

    // "{a,b}"
    std::optional<std::pair<float, float>> pair() {
        if (!expect('{')) return std::nullopt;
        auto a = number();
        if (!a || !expect(',')) return std::nullopt;
        auto b = number();
        if (!b || !expect('}')) return std::nullopt;
        return std::pair{*a, *b};
    }

    bool atEnd() {
        skipSpaces();
        return text_.empty();
    }

private:
    void skipSpaces() {
        while (!text_.empty() &&
               (text_.front() == ' ' || text_.front() == '\t' || text_.front() == '\n' || text_.front() == '\r'))
            text_.remove_prefix(1);
    }
    std::string_view text_;
};

std::optional<std::pair<float, float>> wholePair(std::string_view text) {
    Cursor cursor(text);
    auto p = cursor.pair();
    // Without the end test "{1,2}3" would pass as a point.
    if (!p || !cursor.atEnd()) return std::nullopt;
    return p;
}
} // namespace

std::optional<Vec2> parsePoint(std::string_view text) {
    auto p = wholePair(text);
    if (!p) return std::nullopt;
    return Vec2{p->first, p->second};
}

Vec2 pointFromString(std::string_view text) { return parsePoint(text).value_or(Vec2{}); }

Size sizeFromString(std::string_view text) {
    auto p = wholePair(text);
    return p ? Size{p->first, p->second} : Size{};
}

// "{{1,2},{3,4}}" is read as outer brace, origin pair, comma, size pair, outer brace. A failure at
// any step discards the parts already read, so no half-filled rectangle is returned.
Rect rectFromString(std::string_view text) {
    Cursor cursor(text);
    if (!cursor.expect('{')) return {};
    auto origin = cursor.pair();
    if (!origin || !cursor.expect(',')) return {};
    auto size = cursor.pair();
    if (!size || !cursor.expect('}') || !cursor.atEnd()) return {};
    return {origin->first, origin->second, size->first, size->second};
}

} // namespace tb
