// The title's first picture as the child sees it, from headless screenshots at four screen
// shapes: once the mother and the baby have walked in, the logo, its ribbon and its rocking
// basket never come in front of their faces, all through the logo's hops and wobbles.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "game/shell/main_screen.h"
#include "tests/support/game_harness.h"
#include "tests/support/picture_reading.h"
#include "tests/support/screen_shapes.h"

namespace {

using tb::Vec2;
using tb::test::Harness;
using tb::test::differs;

using Shape = tb::test::ScreenShape;

class TitlePicture : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        h = std::make_unique<tb::test::GameHarness>(2, GetParam().width, GetParam().height);
        h->run(MainScreen::createScene());
        title = dynamic_cast<MainScreen*>(h->scene()->getChildren().front());
        ASSERT_NE(title, nullptr);
    }
    // The picture as it is, without the logo (and its basket), and without the logo and `who`.
    struct Looks {
        tb::RgbaImage with, noLogo;
    };
    Looks Look() {
        Looks looks{h->screenshot(), {}};
        title->Title_Logo->setVisible(false);
        looks.noLogo = h->screenshot();
        title->Title_Logo->setVisible(true);
        return looks;
    }
    // Points of the drawn head of `who` (inside its box, where the picture changes when that
    // character is left out) at which the logo changes the picture.
    int HiddenPoints(const Looks& looks, tb::SkeletonNode* who) {
        const tb::Rect head = tb::test::slotOnScreen(who, "head");
        title->Title_Logo->setVisible(false);
        who->setVisible(false);
        const tb::RgbaImage nobody = h->screenshot();
        who->setVisible(true);
        title->Title_Logo->setVisible(true);
        int hidden = 0;
        for (float y = head.minY(); y < head.maxY(); y += 2)
            for (float x = head.minX(); x < head.maxX(); x += 2) {
                const Vec2 at{x, y};
                hidden += differs(looks.noLogo, nobody, at) && differs(looks.with, looks.noLogo, at);
            }
        return hidden;
    }

    std::unique_ptr<tb::test::GameHarness> h;
    MainScreen* title = nullptr;
};

TEST_P(TitlePicture, TheLogoNeverHidesTheMothersOrTheBabysFace) {
    h->advance(6.2); // the entrance at 1 s, then the 5 s walk
    ASSERT_EQ(title->Mom_Skeleton->currentAnimation(), "Idle") << "the mother has arrived";
    ASSERT_GT(tb::test::slotOnScreen(title->Mom_Skeleton, "head").size.width, 0) << "her head is drawn";
    // One round of the logo's loop: a wait, two hops, a wait and three wobbles (10.5 s).
    for (double t = 0; t < 10.5; t += 0.75) {
        const Looks looks = Look();
        EXPECT_EQ(HiddenPoints(looks, title->Mom_Skeleton), 0) << "the mother's face, " << t << " s after she came";
        EXPECT_EQ(HiddenPoints(looks, title->Baby_Skeleton), 0) << "the baby's face, " << t << " s after she came";
        h->advance(0.75);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TitlePicture, ::testing::ValuesIn(tb::test::kScreenShapes),
                         tb::test::shapeName);

} // namespace
