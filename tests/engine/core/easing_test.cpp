/*
 * Samples the easing curves at 101 points between 0 and 1, checks that they start at 0 and end at
 * 1, and tells those that leave that range from those that stay inside it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/action/ease_actions.h"

namespace tb {
namespace {

TEST(Easing, CurvesHitTheirEndPointsAndOvershootWhereTheyShould) {
    struct Case {
        const char* name;
        std::function<double(double)> f;
        bool overshoots;
    };
    Case cases[] = {
        {"backIn", easing::backIn, true},
        {"backOut", easing::backOut, true},
        {"backInOut", easing::backInOut, true},
        {"bounceOut", easing::bounceOut, false},
        {"in rate 2", [](double t) { return easing::in(t, 2); }, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.f(0), 0, 1e-9);
        EXPECT_NEAR(c.f(1), 1, 1e-9);
        double lo = 0, hi = 1;
        for (int i = 0; i <= 100; ++i) {
            double v = c.f(i / 100.0);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Going out on either side counts, as backIn dips below 0 while backOut rises above 1.
        EXPECT_EQ(lo < -0.01 || hi > 1.01, c.overshoots);
    }
    // The rate is the exponent: 0.5 cubed is 0.125.
    EXPECT_NEAR(easing::in(0.5, 3), 0.125, 1e-9);
}

} // namespace
} // namespace tb
