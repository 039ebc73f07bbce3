#pragma once
// The screen shapes a layout is checked at: 4:3, 16:9, 2:1 and 19.5:9 (tall phones), for
// tests parameterised by shape: INSTANTIATE_TEST_SUITE_P(Shapes, T, ValuesIn(kScreenShapes),
// shapeName).

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tb::test {

struct ScreenShape {
    const char* name;
    int width, height;
};

inline const std::vector<ScreenShape> kScreenShapes = {
    {"4x3", 1024, 768}, {"16x9", 1280, 720}, {"2x1", 1440, 720}, {"19x9", 1560, 720}};

inline std::string shapeName(const ::testing::TestParamInfo<ScreenShape>& info) { return info.param.name; }

} // namespace tb::test
