#include "engine/io/geometry_string.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

TEST(GeometryStringTest, PointFromString) {
    const std::pair<const char*, Vec2> cases[] = {
        {"{12.5,40}", {12.5f, 40}},
        {"{ -3 , 0.25 }", {-3, 0.25f}},
        {"  {1,2}  ", {1, 2}},
        {"{+1,-.5}", {1, -0.5f}},
        {"{1e2,2E-1}", {100, 0.2f}},
        {"{0,0}", {0, 0}},
        // malformed: all zeros
        {"", {}},
        {"12,40", {}},
        {"{12,40", {}},
        {"12,40}", {}},
        {"{12}", {}},
        {"{12,40,7}", {}},
        {"{12,,40}", {}},
        {"{a,40}", {}},
        {"{12px,40}", {}},
        {"{1,2}x", {}},
        {"{+-1,2}", {}},
        {"{inf,2}", {}},
        {"{nan,2}", {}},
        {"{{1,2},{3,4}}", {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(std::string("text: ") + text);
        Vec2 p = pointFromString(text);
        EXPECT_FLOAT_EQ(p.x, expected.x);
        EXPECT_FLOAT_EQ(p.y, expected.y);
    }
}

TEST(GeometryStringTest, SizeFromString) {
    EXPECT_EQ(sizeFromString("{64, 32.5}"), Size(64, 32.5f));
    EXPECT_EQ(sizeFromString("{64}"), Size());
}

TEST(GeometryStringTest, RectFromString) {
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
