/*
 * Feeds brace-notation texts to the point, size and rect readers and compares the results with
 * expected values. Malformed text gives an empty optional from parsePoint, while the readers
 * returning a plain value fall back to a default-constructed one.
 */
#include "engine/io/geometry_string.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

TEST(GeometryStringTest, PointFromStringAndParsePoint) {
    // One table serves both readers. For malformed text and for "{0,0}" pointFromString gives the
    // same zeros, so only parsePoint can tell the two apart.
    const std::pair<const char*, std::optional<Vec2>> cases[] = {
        {"{12.5,40}", Vec2{12.5f, 40}},
        {"{ -3 , 0.25 }", Vec2{-3, 0.25f}},
        {"  {1,2}  ", Vec2{1, 2}},
        {"{+1,-.5}", Vec2{1, -0.5f}},
        {"{1e2,2E-1}", Vec2{100, 0.2f}},
        {"{0,0}", Vec2{0, 0}},
        // malformed: no point, and all zeros to the tolerant reader
        {"", std::nullopt},
        {"12,40", std::nullopt},
        {"{12,40", std::nullopt},
        {"12,40}", std::nullopt},
        {"{12}", std::nullopt},
        {"{12,40,7}", std::nullopt},
        {"{12,,40}", std::nullopt},
        {"{a,40}", std::nullopt},
        {"{12px,40}", std::nullopt},
        {"{1,2}x", std::nullopt},
        {"{+-1,2}", std::nullopt},
        {"{inf,2}", std::nullopt},
        {"{nan,2}", std::nullopt},
        {"{{1,2},{3,4}}", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(std::string("text: ") + text);
        Vec2 p = pointFromString(text);
        EXPECT_FLOAT_EQ(p.x, expected.value_or(Vec2{}).x);
        EXPECT_FLOAT_EQ(p.y, expected.value_or(Vec2{}).y);
        auto parsed = parsePoint(text);
        ASSERT_EQ(parsed.has_value(), expected.has_value());
        // Both optionals are known to agree here, so a parsed value means that expected can be
        // dereferenced too.
        if (parsed) { EXPECT_EQ(*parsed, *expected); }
    }
}

TEST(GeometryStringTest, SizeFromString) {
    EXPECT_EQ(sizeFromString("{64, 32.5}"), Size(64, 32.5f));
    EXPECT_EQ(sizeFromString("{64}"), Size());
}

TEST(GeometryStringTest, RectFromString) {
    // The malformed rows each break one part of the nesting: a missing brace or comma, flat
    // numbers, a missing size, trailing text or a bad number.
    const std::pair<const char*, Rect> cases[] = {
        {"{{1,2},{30,40}}", {1, 2, 30, 40}},
        {" { { -1 , 2.5 } , { 3 , 4 } } ", {-1, 2.5f, 3, 4}},
        {"{{1,2},{30,40}", {}},
        {"{{1,2}{30,40}}", {}},
        {"{1,2,30,40}", {}},
        {"{{1,2}}", {}},
        {"{{1,2},{30,40}},", {}},
        {"{{1,2},{30,x}}", {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(std::string("text: ") + text);
        EXPECT_EQ(rectFromString(text), expected);
    }
}

} // namespace
} // namespace tb
