// The candy machine as it is built and as its belt runs: the layout, the glasses and their
// bodies, the first hint, and the belt on screens of every shape.

#include <algorithm>
#include <set>

#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/io/asset_root.h"
#include "engine/platform/sdl/png_file.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"
#include "tests/game/activities/candy/candy_fixture.h"

namespace {

using tb::Vec2;

// Box2D chains a body's fixtures in a linked list and keeps no count, so the list is walked to its
// null end. A body without fixtures gives 0.
size_t fixtureCount(const b2Body* body) {
    size_t n = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

// Runs on the 1136 x 640 screen, where (568, 320) is the middle. The fixture has already stepped
// one frame, so this is the state after the scene came in.
TEST_F(CandyScenario, BuildsTheMachineButtonsAndEndPicturesInPlace) {
    ASSERT_NE(view, nullptr);
    struct Placed {
        const tb::Sprite* sprite;
        const char* picture;
        Vec2 position;
        int z;
    };
    // Positions are in the view's own coordinates, which is why the parent is checked along with
    // them. The last three entries have z 1 and so lie over the machine parts at z 0.
    for (const Placed& p :
         {Placed{view->Bg_Sprite, "CM_BG.png", {568, 320}, 0},
          Placed{view->Track_Sprite, "CM_Track_1.png", {568, 320}, 0},
          Placed{view->Machine_Bottom, "CM_Machine_Bottom.png", {560, 561}, 0},
          Placed{view->Machine_Top, "CM_Machine_Top.png", {571, 606}, 0},
          Placed{view->Dim_Screen, "Black_Screen.png", {568, 320}, 1}, Placed{view->Rays, "PM_Rays.png", {568, 320}, 1},
          Placed{view->Shop_Item, "CC_SHOP_Item_1_1.png", {568, 320}, 1}}) {
        SCOPED_TRACE(p.picture);
        EXPECT_EQ(p.sprite->getParent(), view);
        EXPECT_EQ(p.sprite->getPictureName(), p.picture);
        EXPECT_EQ(p.sprite->getPosition(), p.position);
        EXPECT_EQ(p.sprite->getLocalZOrder(), p.z);
    }
    EXPECT_TRUE(view->Track_Sprite->isFlippedX());
    EXPECT_EQ(view->Machine_Bottom->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(view->Machine_Ball->getParent(), view->Machine_Bottom);
    EXPECT_EQ(view->Machine_Ball->getLocalZOrder(), -1);
    EXPECT_EQ(view->Machine_Ball->getPosition(), Vec2(190, 90)); // the middle of the 380 x 180 base
    EXPECT_FLOAT_EQ(view->Dim_Screen->getScale(), 2);
    // The pictures for the end are built at once but fully transparent. The end test finds them at
    // opacities of 200 and 255 about 2.4 s after the counter runs out.
    for (const tb::Node* end : {view->Dim_Screen, view->Rays, view->Shop_Item}) EXPECT_EQ(end->getOpacity(), 0);

    EXPECT_EQ(view->Count_Label->getString(), "50");
    EXPECT_EQ(view->Count_Label->getFontFile(), "Cartoon Fun.ttf");
    EXPECT_FLOAT_EQ(view->Count_Label->getFontSize(), 45);
    EXPECT_EQ(view->Count_Label->getColor(), tb::Color3B(0, 255, 0));
    EXPECT_EQ(view->Count_Label->getPosition(), Vec2(209, 426));

    // Colours count from 1, and the same number picks the button, its place and its picture.
    for (int c = 1; c <= Candy_Collect_View::kColours; ++c) {
        const tb::Sprite* button = view->Candy_Button[c];
        EXPECT_EQ(button->getPictureName(), "CM_Candy_Button_" + std::to_string(c) + ".png");
        EXPECT_EQ(button->getPosition(), Candy_Collect_View::Button_Position[c]);
        EXPECT_FLOAT_EQ(button->getScale(), Item_Scale);
    }
    // The balls and glasses are drawn under the machine.
    const auto order = view->sortedChildren();
    // Both searches run over one stored copy of the list, so their iterators can be compared. A
    // layer that is not a child would give end() and fail; the loop above has checked that
    // Machine_Bottom is a child.
    EXPECT_LT(std::find(order.begin(), order.end(), view->Glass_Layer),
              std::find(order.begin(), order.end(), view->Machine_Bottom));

    // The pointers are read just below, so a null one has to stop the test here.
    ASSERT_TRUE(CCV_STN && CCV_Hand);
    EXPECT_EQ(CCV_STN->getParent(), view);
    EXPECT_EQ(CCV_Hand->getParent(), view);
    EXPECT_EQ(CCV_STN->getLocalZOrder(), 3);
    EXPECT_EQ(CCV_Hand->getLocalZOrder(), 3);
    EXPECT_EQ(Direction, 1);
    // Whole lists are compared, so a screen or start event sent twice fails as well.
    EXPECT_EQ(analytics("screen"), std::vector<std::string>{"Candy_View_Screen"});
    EXPECT_EQ(analytics("event"), std::vector<std::string>{"Candy_View_Start"});
    EXPECT_EQ(view->Remaining_Candy, 50);
    EXPECT_EQ(view->Ball_Count, 0);
}

TEST_F(CandyScenario, TwentyGlassesOfRandomColoursEachWithItsBodyAndCatchArea) {
    std::set<int> colours;
    for (int i = 1; i <= Candy_Collect_View::kGlasses; ++i) {
        SCOPED_TRACE(i);
        const int colour = view->Glass_Colour[i];
        // The colour becomes part of the picture names checked below, so a value out of range ends
        // the test here instead of failing on each name.
        ASSERT_GE(colour, 1);
        ASSERT_LE(colour, 6);
        colours.insert(colour);
        const std::string k = std::to_string(colour);
        EXPECT_EQ(view->Glass_Back[i]->getPictureName(), "CM_Glass_Back.png");
        EXPECT_EQ(view->Glass_Up[i]->getPictureName(), "CM_Glass_Up_" + k + ".png");
        EXPECT_EQ(view->Glass_Back[i]->getLocalZOrder(), 1);
        EXPECT_EQ(view->Glass_Up[i]->getLocalZOrder(), 3);

        const tb::Sprite* hide = view->Glass_Hide[i];
        EXPECT_EQ(hide->getName(), "CM_Glass_Hide");
        EXPECT_EQ(hide->getOpacity(), 0);
        EXPECT_EQ(hide->getColor(), Candy_Collect_View::kNotJudged);
        const tb::Sprite* dummy = view->Glass_Dummy[i];
        EXPECT_EQ(dummy->getParent(), hide);
        EXPECT_EQ(dummy->getName(), "CM_Candy_Use_" + k + ".png");
        EXPECT_EQ(dummy->getOpacity(), 0);
        // The dummy is placed in the coordinates of its parent, 5 points below the middle of it.
        EXPECT_EQ(dummy->getPosition(), Vec2(hide->getContentSize().width / 2, hide->getContentSize().height / 2 - 5));

        // The belt has not moved yet: the first frame only brought the scene in.
        const float x = 500 - 300.0f * float(i - 1);
        // Glasses queue to the left at 300 points each: glass 1 stands at 500, glass 2 at 200 and
        // glass 20 at -5200.
        for (const tb::Node* part : {(tb::Node*)view->Glass_Back[i], (tb::Node*)view->Glass_Up[i], (tb::Node*)hide})
            EXPECT_NEAR(part->getPositionX(), x, 1e-3);
        EXPECT_FLOAT_EQ(hide->getPositionY(), 180);

        b2Body* body = view->Glass_Body[i];
        EXPECT_EQ(body->GetType(), b2_staticBody);
        EXPECT_TRUE(body->IsFixedRotation());
        EXPECT_FLOAT_EQ(body->GetAngularDamping(), 5);
        EXPECT_EQ(fixtureCount(body), 3u); // two walls and the floor of the glass
        // Sprite and body are linked both ways: the body's user data holds the address of the
        // Glass_Hide sprite, and Body_Of leads from that sprite back to the body.
        EXPECT_EQ(body->GetUserData().pointer, reinterpret_cast<uintptr_t>(hide));
        EXPECT_EQ(view->Body_Of(hide), body);
        // One world unit is 32 points, so x 500 becomes 15.625 and the height of 180 becomes
        // 5.625.
        EXPECT_NEAR(body->GetPosition().x * 32, hide->getPositionX(), 1e-3);
        EXPECT_NEAR(body->GetPosition().y * 32, 180, 1e-3);
    }
    // The range check alone would pass if each glass had the same colour.
    EXPECT_GT(colours.size(), 1u);
    // The floor and the twenty glasses.
    EXPECT_EQ(view->Candy_World->GetBodyCount(), 21);
    // In points this is 150 x 32 = 4800 per second squared.
    EXPECT_FLOAT_EQ(view->Candy_World->GetGravity().y, -150);
}

TEST_F(CandyScenario, TheHandPointsAtTheFirstButtonAndStaysUntilTheFirstTap) {
    harness.advance(0.45);
    EXPECT_EQ(played("CCV_View_Start_Vocal.mp3"), 0u);
    // The checks on either side of this step place the start of the vocal about half a second
    // after the scene appears.
    harness.advance(0.1);
    EXPECT_EQ(played("CCV_View_Start_Vocal.mp3"), 1u);
    const tb::Sprite* hand = CCV_Hand->Hand_Sprite;
    EXPECT_EQ(hand->getPosition(), Vec2(838, 444));
    EXPECT_FLOAT_EQ(hand->getRotation(), 45);
    EXPECT_EQ(hand->getOpacity(), 255);
    // No tool sequencing hides it a second later: it pulses for as long as nobody taps.
    harness.advance(10);
    EXPECT_EQ(hand->getOpacity(), 255);
    EXPECT_EQ(hand->getPosition(), Vec2(838, 444));
    // Button 4 is not the one the hand points at, so the hand has to go without waiting for its
    // own button.
    tapButton(4);
    EXPECT_EQ(hand->getOpacity(), 0);
}

TEST_F(CandyScenario, TheShopTakesInputFromItsEntranceWhenOpenedWithoutAFade) {
    // As after a tap on the shop's sign while an interstitial ad is shown.
    harness.run(hub);
    harness.step();
    // Input is switched off before the view is opened, so finding it on after one frame shows that
    // the entrance itself turned it on.
    tb::EventDispatcher::get().setEnabled(false);
    auto* opened = harness.pushActivity<Candy_Collect_View>(views::kCandy, 0);
    ASSERT_NE(opened, nullptr);
    harness.step();
    EXPECT_TRUE(inputOn());
    harness.advance(0.55);
    // tapButton works on the fixture's view, so the button's place is converted through the newly
    // opened one here.
    harness.tap(opened->convertToWorldSpace(opened->Candy_Button[2]->getPosition()));
    EXPECT_EQ(opened->Ball_Count, 1);
}

TEST_F(CandyScenario, TheTrackShowsItsTwoFramesInTurnFromTheSecondSecond) {
    harness.advance(0.9);
    EXPECT_EQ(view->Track_Sprite->getPictureName(), "CM_Track_1.png");
    std::set<std::string> seen;
    // Sixty frames are one second. Collecting names in a set shows that both pictures occur and no
    // third one does, whatever frame the change falls on.
    for (int frame = 0; frame < 60; ++frame) {
        harness.step();
        seen.insert(view->Track_Sprite->getPictureName());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"CM_Track_1.png", "CM_Track_2.png"}));
}

// ------------------------------------------------------------------ the belt on every screen

class CandyBelt : public CandyFixture, public ::testing::TestWithParam<Screen> {
protected:
    // GetParam() is static in GoogleTest and is set before the test object is made, so it can be
    // used here although the CandyFixture base is built before the TestWithParam base.
    CandyBelt() : CandyFixture(GetParam(), 5) {}
};

TEST_P(CandyBelt, GlassesStartAtTheLeftGapAndMoveEightTenthsOfAPointPerFrame) {
    const float gap = Max_Gap_WIDTH;
    float before[Candy_Collect_View::kGlasses + 1];
    for (int i = 1; i <= Candy_Collect_View::kGlasses; ++i) {
        before[i] = view->Glass_Up[i]->getPositionX();
        // The whole queue is shifted right by the gap. On the 1136 x 640 screen the gap is 0,
        // which gives the plain 500, 200, -100 and so on.
        EXPECT_FLOAT_EQ(before[i], gap + 500 - 300.0f * float(i - 1)) << i;
    }
    harness.step(25);
    for (int i = 1; i <= Candy_Collect_View::kGlasses; ++i) {
        SCOPED_TRACE(i);
        const float x = view->Glass_Up[i]->getPositionX();
        // 25 frames make 20 points. Near x -5200 neighbouring floats are about 0.0005 apart, so
        // the rounding of 25 steps can add up to some thousandths.
        EXPECT_NEAR(x - before[i], 25 * 0.8f, 0.01);
        EXPECT_FLOAT_EQ(view->Glass_Back[i]->getPositionX(), x);
        EXPECT_FLOAT_EQ(view->Glass_Hide[i]->getPositionX(), x);
        EXPECT_NEAR(view->Glass_Body[i]->GetPosition().x * 32, x, 1e-3);
    }
}

TEST_P(CandyBelt, TheFloorRunsFromTheLeftEdgeFallingGentlyFarOffToTheRight) {
    const b2Fixture* fixture = view->Floor_Body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    // The type has to be known before the cast below, as static_cast does not check it.
    ASSERT_EQ(fixture->GetType(), b2Shape::e_edge);
    EXPECT_EQ(view->Floor_Body->GetType(), b2_staticBody);
    const auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
    const float gap = Max_Gap_WIDTH / 32;
    EXPECT_FLOAT_EQ(edge->m_vertex1.x, -gap);
    EXPECT_FLOAT_EQ(edge->m_vertex1.y, 3);
    // The shape is in world units, so the right end lies 36352 points or more away. The fall of 7
    // units over that length is about 7 points across a 1136 point screen.
    EXPECT_FLOAT_EQ(edge->m_vertex2.x, 1136 + gap);
    EXPECT_FLOAT_EQ(edge->m_vertex2.y, -4);
}

TEST_P(CandyBelt, AGlassAtTheRightEndComesBackAtTheLeftOneBeltLengthBack) {
    const float gap = Max_Gap_WIDTH;
    // A glass standing here or further right at the start of a step is taken back by the belt
    // length and then moved on by 0.8.
    const float end = -100 - gap + Candy_Collect_View::kBeltLength;
    // Only Glass_Up is moved by hand; the step brings the glass's body after it.
    view->Glass_Up[3]->setPositionX(end);
    view->Glass_Up[4]->setPositionX(end - 0.5f);
    harness.step();
    EXPECT_NEAR(view->Glass_Up[3]->getPositionX(), -100 - gap + 0.8f, 1e-3);
    EXPECT_NEAR(view->Glass_Body[3]->GetPosition().x * 32, -100 - gap + 0.8f, 1e-3);
    // This glass began the step 0.5 short of the end, so it is not taken back yet and passes the
    // end by 0.3.
    EXPECT_NEAR(view->Glass_Up[4]->getPositionX(), end + 0.3f, 1e-3);
    harness.step();
    // The belt length is subtracted rather than a fixed start set, so the 0.3 overshoot is kept.
    // Losing it would slowly change the spacing between glasses.
    EXPECT_NEAR(view->Glass_Up[4]->getPositionX(), -100 - gap + 0.3f + 0.8f, 1e-3);
}

// Glass 1 is the first to come round, after some 110 s. From then on too, every glass keeps
// 300 points from its neighbours, and where the child sees a glass's band its own colour shows.
TEST_P(CandyBelt, GlassesThatCameRoundKeepTheirPlacesAndShowTheirOwnColour) {
    // 7200 frames at 0.8 points move the belt by 5760 points.
    harness.advance(120);
    // Glass 1 starts 5700 points ahead of glass 20 and all move at one speed, so it can only be
    // behind after coming round.
    ASSERT_LT(view->Glass_Up[1]->getPositionX(), view->Glass_Up[20]->getPositionX()) << "glass 1 has come round";
    std::vector<float> fronts;
    for (int i = 1; i <= Candy_Collect_View::kGlasses; ++i) fronts.push_back(view->Glass_Up[i]->getPositionX());
    // After a glass has come round, index order is no longer order along the belt, so neighbours
    // are found by sorting.
    std::sort(fronts.begin(), fronts.end());
    for (size_t i = 1; i < fronts.size(); ++i)
        EXPECT_NEAR(fronts[i] - fronts[i - 1], Candy_Collect_View::kGlassSpacing, 1) << "glasses overlap";

    // The band runs across the glass a third of the way up; read its middle, left of the knob.
    const tb::RgbaImage shot = harness.screenshot();
    int seen = 0;
    for (int i = 1; i <= Candy_Collect_View::kGlasses; ++i) {
        const tb::Sprite* glass = view->Glass_Up[i];
        const tb::Size size = glass->getContentSize();
        const Vec2 inPicture{size.width * 0.2f, size.height * 0.3f};
        // Subtracting half the size leads from the glass's middle to its lower left corner, from
        // which inPicture is measured.
        const Vec2 at = glass->getParent()->convertToWorldSpace(glass->getPosition() -
                                                                Vec2{size.width / 2, size.height / 2} + inPicture);
        if (at.x < 2 || at.x > 1134) continue; // off the screen
        ++seen;
        const tb::RgbaImage picture = tb::loadPng(tb::AssetRoot::get().resolve(glass->getPictureName()).value_or(""));
        ASSERT_GT(picture.width, 0);
        // Picture rows count from the top while scene heights count from the bottom, so the row is
        // flipped: height 100 with y 30 reads row 69.
        const tb::Color4B want =
            tb::test::Harness::pixel(picture, int(inPicture.x), picture.height - 1 - int(inPicture.y));
        const tb::Color4B drawn = tb::test::Harness::pixelAt(shot, at);
        EXPECT_NEAR(drawn.r, want.r, 8) << "glass " << i << " at x " << glass->getPositionX();
        EXPECT_NEAR(drawn.g, want.g, 8) << "glass " << i << " at x " << glass->getPositionX();
        EXPECT_NEAR(drawn.b, want.b, 8) << "glass " << i << " at x " << glass->getPositionX();
    }
    // Keeps the loop from passing with nothing compared. With glasses 300 points apart, the 1132
    // points that are sampled hold at least three.
    EXPECT_GE(seen, 3);
}

TEST_P(CandyBelt, ABallFromTheChuteIsJudgedByTheGlassItFallsIn) {
    // The window looked for is 1 point wide and a glass moves 0.8 a frame, so none can jump over
    // it. One glass follows another after 375 frames, well within the 1200 that are tried; 0 means
    // none came.
    const int glass = waitForGlassUnderChute();
    ASSERT_GT(glass, 0);
    tapButton(view->Glass_Colour[glass]);
    ASSERT_EQ(view->Ball_Count, 1);
    // The fall takes about 0.35 s, so a second leaves time for the ball to land, be judged and
    // settle.
    harness.advance(1.0);
    EXPECT_TRUE(judged(1));
    EXPECT_EQ(view->Remaining_Candy, 49);
    EXPECT_EQ(view->Count_Label->getString(), "49");
    // It lies in the glass, between its walls.
    EXPECT_NEAR(ball(1)->getPositionX(), view->Glass_Up[glass]->getPositionX(), 64 - 20);
    EXPECT_LT(ball(1)->getPositionY(), 180);
}

TEST_P(CandyBelt, GlassesCatchAlsoNearTheEdgesOfTheScreen) {
    // Far from the middle, where the screen's scaling moves things most.
    view->Glass_Up[1]->setPositionX(1000);
    view->Glass_Up[2]->setPositionX(120);
    // dropInto aims at Glass_Hide, which only follows Glass_Up in a step. Without this one the
    // balls would go to the old places.
    harness.step();
    int expected = 50;
    for (int glass : {1, 2}) {
        SCOPED_TRACE(glass);
        const int n = dropInto(glass, view->Glass_Colour[glass]);
        // The ball is set straight into the glass with no speed, so two frames are enough and no
        // fall has to be waited for.
        harness.step(2);
        EXPECT_TRUE(judged(n));
        EXPECT_EQ(view->Remaining_Candy, --expected);
    }
}

TEST_P(CandyBelt, TheBeltStandsStillOnceTheCounterIsOut) {
    // The counter is set directly, with no ball landing, so the standstill has to follow from its
    // value alone. A running belt would move 24 points in the 30 frames.
    view->Remaining_Candy = 0;
    const float x = view->Glass_Up[1]->getPositionX();
    harness.step(30);
    EXPECT_FLOAT_EQ(view->Glass_Up[1]->getPositionX(), x);
    EXPECT_NEAR(view->Glass_Body[1]->GetPosition().x * 32, x, 1e-3);
}

// The shapes run from 4:3 at 1024 x 768 to about 2.17:1 at 2340 x 1080, with both gapless 1136 x
// 640 and 2:1 between them.
INSTANTIATE_TEST_SUITE_P(Screens, CandyBelt,
                         ::testing::Values(Screen{1136, 640}, Screen{1280, 640}, Screen{1024, 768}, Screen{2340, 1080}),
                         [](const auto& screen) {
                             // The size becomes the test's suffix, such as 1024x768, in place of a
                             // bare index. Suffixes must differ, so a size can be listed only
                             // once.
                             return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

} // namespace
