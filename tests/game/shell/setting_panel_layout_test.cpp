// Where the panel puts its corner buttons, by layout variant and screen shape.

#include <ostream>

#include <gtest/gtest.h>

#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/shell/setting_panel.h"
#include "tests/support/case_names.h"
#include "tests/support/harness.h"

namespace {

// One screen size and Direction with the whole-unit coordinates expected from them. In each row
// below, level equals origin plus step: {1085, 500} with step {0, -100} puts the level button at
// {1085, 400}.
struct LayoutCase {
    const char* screen;
    int width, height;
    int direction;
    Setting_Panel::Row_Point origin, step, level;
};

// The screen label repeats across rows, so Direction is printed with it to tell the cases apart.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.screen << ", Direction " << c.direction; }

class PanelLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    // The metrics are global and outlive the fixture, so the 1136x640 values are put back for
    // whichever test runs next.
    ~PanelLayout() override { Compute_Screen_Metrics(1136, 640); }
    tb::test::Harness harness;
};

TEST_P(PanelLayout, PutsTheCornerButtonsInWholeUnitsFromTheEdges) {
    const LayoutCase& c = GetParam();
    // Metrics, Selected_Level and Direction are set before create(), because the panel places its
    // buttons while it is being created: the checks read them with no scene and no tick. On 2:1
    // the 72-unit gap moves x from 50 to -22 on the left and from 1085 to 1157 on the right.
    Compute_Screen_Metrics(float(c.width), float(c.height));
    Selected_Level = views::kBurger;
    Direction = c.direction;
    Setting_Panel* panel = Setting_Panel::create();
    EXPECT_EQ(panel->Button_Row_Origin.x, c.origin.x);
    EXPECT_EQ(panel->Button_Row_Origin.y, c.origin.y);
    EXPECT_EQ(panel->Button_Row_Step.x, c.step.x);
    EXPECT_EQ(panel->Button_Row_Step.y, c.step.y);
    EXPECT_EQ(panel->Setting_Button->getPosition(), tb::Vec2(float(c.origin.x), float(c.origin.y)));
    EXPECT_EQ(panel->Level_Button->getPosition(), tb::Vec2(float(c.level.x), float(c.level.y)));
    EXPECT_FLOAT_EQ(panel->Setting_Button->getScaleX(), Item_Scale + 0.15f);
    EXPECT_FLOAT_EQ(panel->Panel_Layer->getScaleX(), Max_ScaleX);
    EXPECT_FLOAT_EQ(panel->Panel_Layer->getScaleY(), Max_ScaleY);
}

// 2:1 has a 72-unit side gap; 4:3 a 106-unit top gap, so y0 = 500 + 84.8, truncated to 584.
INSTANTIATE_TEST_SUITE_P(Screens, PanelLayout,
                         ::testing::Values(LayoutCase{"1136x640", 1136, 640, 1, {50, 500}, {100, 0}, {150, 500}},
                                           LayoutCase{"1136x640", 1136, 640, 2, {1085, 500}, {-100, 0}, {985, 500}},
                                           LayoutCase{"1136x640", 1136, 640, 4, {1085, 500}, {0, -100}, {1085, 400}},
                                           LayoutCase{"2:1", 1280, 640, 1, {-22, 500}, {100, 0}, {78, 500}},
                                           LayoutCase{"2:1", 1280, 640, 2, {1157, 500}, {-100, 0}, {1057, 500}},
                                           LayoutCase{"2:1", 1280, 640, 4, {1157, 500}, {0, -100}, {1157, 400}},
                                           LayoutCase{"4:3", 1024, 768, 1, {50, 584}, {100, 0}, {150, 584}},
                                           LayoutCase{"4:3", 1024, 768, 4, {1085, 584}, {0, -100}, {1085, 484}}),
                         tb::test::printedName);

// Numbers 0 and 7 lie inside the range but have no name, and -1 and 9 just outside it give an
// empty name too, so a caller can treat an empty name as "no view".
TEST(ViewNames, NameEveryViewAndNothingElse) {
    const char* expected[9] = {
        "", "Candy_View",      "ToyCollect_View", "Food_Collect_View", "Burger_View", "Pizza_View", "Dressup_View",
        "", "CashCounter_View"};
    for (int view = 0; view < 9; ++view) EXPECT_EQ(Setting_Panel::View_Name_Of(view), expected[view]) << view;
    EXPECT_EQ(Setting_Panel::View_Name_Of(-1), "");
    EXPECT_EQ(Setting_Panel::View_Name_Of(9), "");
}

} // namespace
