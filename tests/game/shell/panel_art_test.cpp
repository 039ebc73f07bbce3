// What the child sees of the overlay panel over a shop, read from headless screenshots at four
// screen shapes: the exit popup's answers are drawn apart from each other, and the corner
// buttons never hide a caption of the shop under them (the candy counter's LEFT, the names of
// the vegetables gliding along the top shelf).

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/activities/candy/candy_collect_view.h"
#include "game/activities/vegetables/food_collect_view.h"
#include "game/bridge/ad_timing.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/shell/setting_panel.h"
#include "tests/support/game_harness.h"
#include "tests/support/picture_reading.h"
#include "tests/support/screen_shapes.h"

namespace {

using tb::Color4B;
using tb::Node;
using tb::RgbaImage;
using tb::Vec2;
using tb::test::differs;
using tb::test::Harness;
using tb::test::onScreen;
using tb::test::withAndWithout;

using Shape = tb::test::ScreenShape;

class PanelArt : public ::testing::TestWithParam<Shape> {
protected:
    // The shop of `view` pushed over a plain scene, its panel in reach; input is on after 1.6 s.
    void Open(int view, Setting_Panel** panel) {
        h = std::make_unique<tb::test::GameHarness>(3, GetParam().width, GetParam().height);
        // No ad timer runs out during a test.
        Full_Ad_Delay = Banner_Ad_Delay = 1000;
        ASSERT_NE(h->pushActivity(view), nullptr);
        h->step();
        Panel = *panel;
        ASSERT_NE(Panel, nullptr);
        h->advance(1.6);
    }

    std::unique_ptr<tb::test::GameHarness> h;
    Setting_Panel* Panel = nullptr;
};

TEST_P(PanelArt, ExitPopupAnswersAreDrawnApart) {
    Open(views::kCandy, &CCV_STN);
    const tb::Rect level = onScreen(Panel->Level_Button);
    h->tap({level.midX(), level.midY()});
    h->advance(1.5);
    ASSERT_TRUE(PopupOpen) << "the level button opens the exit popup";

    // Each answer alone against neither: the pixels it changes are where it is drawn.
    Node* no = Panel->Exit_No;
    Node* more = Panel->Exit_More;
    no->setVisible(false);
    const auto [moreShown, neither] = withAndWithout(*h, {more});
    no->setVisible(true);
    more->setVisible(false);
    const RgbaImage noShown = h->screenshot();
    more->setVisible(true);

    const tb::Rect a = onScreen(no), b = onScreen(more);
    const tb::Rect both{a.minX(), std::min(a.minY(), b.minY()), b.maxX() - a.minX(),
                        std::max(a.maxY(), b.maxY()) - std::min(a.minY(), b.minY())};
    int shared = 0, noDrawn = 0, moreDrawn = 0;
    tb::test::forEachPixel(both, GetParam().width, [&](Vec2 at) {
        const bool noHere = differs(noShown, neither, at);
        const bool moreHere = differs(moreShown, neither, at);
        noDrawn += noHere;
        moreDrawn += moreHere;
        shared += noHere && moreHere;
    });
    EXPECT_GT(noDrawn, 0);
    EXPECT_GT(moreDrawn, 0);
    EXPECT_EQ(shared, 0) << "NO and MORE are drawn over each other at " << shared << " points";
}

TEST_P(PanelArt, CornerButtonsLeaveTheCandyCountersCaptionClear) {
    Open(views::kCandy, &CCV_STN);
    auto [with, without] = withAndWithout(*h, {Panel->Setting_Button, Panel->Level_Button});
    // The caption's ink, left of the machine: every pixel of it must look the same with the
    // buttons drawn.
    const Color4B ink{0xad, 0x14, 0x57, 255};
    int caption = 0, hidden = 0;
    tb::test::forEachPixel({-200, 250, 700, 390}, GetParam().width, [&](Vec2 at) {
        if (!(Harness::pixelAt(without, at) == ink)) return;
        ++caption;
        hidden += !(Harness::pixelAt(with, at) == ink);
    });
    ASSERT_GT(caption, 0) << "the counter's caption is drawn";
    EXPECT_EQ(hidden, 0) << "the corner buttons hide " << hidden << " of " << caption << " points of it";
}

TEST_P(PanelArt, CornerButtonsLeaveTheVegetableNamesClear) {
    Open(views::kVegetables, &FCV_STN);
    auto* shop = dynamic_cast<Food_Collect_View*>(tb::Director::get().getRunningScene()->getChildren().at(0));
    ASSERT_NE(shop, nullptr);
    // The top shelf glides 2 units a frame: eight looks 0.75 s apart see every vegetable of it
    // pass the corner.
    int names = 0, hidden = 0;
    for (int look = 0; look < 8; ++look) {
        auto [with, without] = withAndWithout(*h, {Panel->Setting_Button, Panel->Level_Button});
        for (const tb::Sprite* vegetable : shop->Veg_Sprite[1]) {
            if (!vegetable->isVisible()) continue;
            // A vegetable's name is printed in the lowest 40 of its 260 px.
            tb::Rect name = onScreen(vegetable);
            name.size.height *= 40.0f / 260.0f;
            tb::test::forEachPixel(name, GetParam().width, [&](Vec2 at) {
                ++names;
                hidden += differs(with, without, at);
            });
        }
        h->advance(0.75);
    }
    ASSERT_GT(names, 0);
    EXPECT_EQ(hidden, 0) << "the corner buttons cover the vegetables' names at " << hidden << " points";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PanelArt, ::testing::ValuesIn(tb::test::kScreenShapes), tb::test::shapeName);

} // namespace
