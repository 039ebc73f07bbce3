// The title's first picture as the child sees it, from headless screenshots at four screen
// shapes: the logo, its ribbon and its rocking basket never come in front of the faces of the
// mother and the baby, while they walk in under it and all through the logo's hops and wobbles.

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
using tb::test::differs;
using tb::test::Harness;

using Shape = tb::test::ScreenShape;

class TitlePicture : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        h = std::make_unique<tb::test::GameHarness>(2, GetParam().width, GetParam().height);
        h->run(MainScreen::createScene());
        title = dynamic_cast<MainScreen*>(h->scene()->getChildren().front());
        ASSERT_NE(title, nullptr);
    }
    // The picture as it is, and left without the logo (and its basket), the two walkers, or both.
    struct Looks {
        tb::RgbaImage with, noLogo, logoOnly, nobody;
    };
    Looks Look() {
        Looks looks;
        looks.with = h->screenshot();
        title->Title_Logo->setVisible(false);
        looks.noLogo = h->screenshot();
        ShowWalkers(false);
        looks.nobody = h->screenshot();
        title->Title_Logo->setVisible(true);
        looks.logoOnly = h->screenshot();
        ShowWalkers(true);
        return looks;
    }
    void ShowWalkers(bool shown) {
        title->Mom_Skeleton->setVisible(shown);
        title->Baby_Skeleton->setVisible(shown);
    }
    // Points of the drawn head of `who` (inside its box, where the walkers change the picture)
    // at which nothing of them shows: the picture is the one with the logo and without them.
    // (Where they stand in front, even the soft rim of their pictures shows over the logo.)
    static int HiddenPoints(const Looks& looks, tb::SkeletonNode* who) {
        const tb::Rect head = tb::test::slotOnScreen(who, "head");
        int hidden = 0;
        for (float y = head.minY(); y < head.maxY(); y += 2)
            for (float x = head.minX(); x < head.maxX(); x += 2) {
                const Vec2 at{x, y};
                hidden += differs(looks.noLogo, looks.nobody, at) && !differs(looks.with, looks.logoOnly, at);
            }
        return hidden;
    }

    void ExpectFacesClear(const std::string& when) {
        const Looks looks = Look();
        EXPECT_EQ(HiddenPoints(looks, title->Mom_Skeleton), 0) << "the mother's face, " << when;
        EXPECT_EQ(HiddenPoints(looks, title->Baby_Skeleton), 0) << "the baby's face, " << when;
    }

    std::unique_ptr<tb::test::GameHarness> h;
    MainScreen* title = nullptr;
};

TEST_P(TitlePicture, TheLogoNeverHidesTheMothersOrTheBabysFace) {
    // The entrance comes at 1 s and the walk takes 5 s; from 3 s on both heads are on screen,
    // and on their way the two pass under the ribbon and the basket.
    h->advance(3.0);
    ASSERT_GT(tb::test::slotOnScreen(title->Mom_Skeleton, "head").maxX(), 0) << "her head is on screen";
    for (int step = 0; step < 8; ++step) {
        ExpectFacesClear("walking in, " + std::to_string(3.0 + 0.4 * step) + " s after the title came");
        h->advance(0.4);
    }
    ASSERT_EQ(title->Mom_Skeleton->currentAnimation(), "Idle") << "the mother has arrived";
    ASSERT_GT(tb::test::slotOnScreen(title->Mom_Skeleton, "head").size.width, 0) << "her head is drawn";
    // One round of the logo's loop: a wait, two hops, a wait and three wobbles (10.5 s).
    for (double t = 0; t < 10.5; t += 0.75) {
        ExpectFacesClear(std::to_string(t) + " s after they came");
        h->advance(0.75);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TitlePicture, ::testing::ValuesIn(tb::test::kScreenShapes), tb::test::shapeName);

} // namespace
