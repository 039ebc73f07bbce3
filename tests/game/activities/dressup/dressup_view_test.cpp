// The clothes shop: the room as built, the entry hint, garments that fly on and garments changed
// behind the curtain, the wardrobe search where thumbs overlap, the guards, the praise, and the
// done button that ends the visit.

#include <algorithm>

#include "engine/scene/sprite.h"
#include "game/core/views.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"
#include "tests/game/activities/dressup/dressup_fixture.h"
#include "tests/game/shell/shell_fixture.h"
#include "tests/support/case_names.h"

using namespace dressup_test;
using tb::Vec2;

namespace {

// Shared base for the scenarios on one screen shape. Sounds, analytics and particles are read from
// the harness's traces and from the view's children, and the trace counts run from the start of
// the test, so a scenario notes a count before it acts and compares with that.
class DressupScenario : public ShellScenario {
protected:
    // A fatal failure here keeps the test body from running, so the scenarios use `view` without
    // checking it again. Input is still off when this returns; a scenario that taps calls ready()
    // first or lets the same time pass.
    void SetUp() override {
        view = openDressup(harness);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(runningClass(), "Dressup_View");
    }

    // Past the 1 s of input the build switches off.
    void ready() { harness.advance(1.1); }
    // Takes a point in the layer's own coordinates, as getPosition() and pickPoint() give them,
    // and converts it because the harness taps in world coordinates.
    void tapAt(Vec2 layerPoint) { harness.tap(view->convertToWorldSpace(layerPoint)); }
    // Taps a point where this thumb itself is picked, not simply its middle, since neighbours
    // overlap. A negative x means no such point was found. The assertion leaves this helper but
    // not the calling test, which carries on without the tap.
    void tapThumb(int category, int item) {
        const Vec2 at = pickPoint(view, category, item);
        ASSERT_GE(at.x, 0) << "no point of thumb " << item << " of category " << category << " is reachable";
        tapAt(at);
    }
    // Counts started praise voices by name prefix: rfind with position 0 matches just at the
    // beginning of the name. Stop records carry another op and are left out.
    size_t praised() const {
        size_t voices = 0;
        for (const auto& record : harness.trace("effect"))
            if (record.value("op", "") == "play" && record.value("name", "").rfind("Appriciation_", 0) == 0) ++voices;
        return voices;
    }
    // Sums the four recordings, so a scenario need not know which one was played. The meow of the
    // entry counts too.
    size_t meows() const {
        size_t count = 0;
        for (int i = 1; i <= 4; ++i) count += played("Cat_Expression_meow" + std::to_string(i) + ".mp3");
        return count;
    }
    // Keeps the order of the particles, so a comparison with a list of points checks number, place
    // and order at once.
    std::vector<Vec2> positions(const std::vector<tb::ParticleSystem*>& particles) const {
        std::vector<Vec2> at;
        for (auto* p : particles) at.push_back(p->getPosition());
        return at;
    }
    // Compares pointers rather than pictures, because a flying garment can show the same picture
    // as its thumb, as the goggles do.
    bool isThumb(const tb::Sprite* sprite) const {
        for (int k = 1; k <= Dressup_View::kCategories; ++k)
            for (int n = 1; n <= Dressup_View::kItems; ++n)
                if (view->Thumb_Of(k, n) == sprite) return true;
        return false;
    }
    // The sprites other than the thumbs that show `picture`.
    std::vector<tb::Sprite*> spritesShowing(const std::string& picture) const {
        std::vector<tb::Sprite*> found;
        // Looks at direct children of the view; a sprite nested deeper is not found.
        for (tb::Node* child : view->getChildren())
            if (auto* sprite = dynamic_cast<tb::Sprite*>(child); sprite && sprite->getPictureName() == picture)
                if (!isThumb(sprite)) found.push_back(sprite);
        return found;
    }

    // Set by SetUp. It must not be followed once the visit has ended and another view runs.
    Dressup_View* view = nullptr;
};

TEST_F(DressupScenario, BuildsTheChangingRoomWithAnUndressedBaby) {
    EXPECT_EQ(Direction, 4);
    EXPECT_EQ(Dressup_STN->getParent(), view);
    EXPECT_EQ(Dressup_Hand->getParent(), view);
    EXPECT_EQ(Dressup_STN->getLocalZOrder(), 3);
    EXPECT_EQ(Dressup_Hand->getLocalZOrder(), 3);
    EXPECT_EQ(Pixel_Detect, PixelCollision::getInstance());
    // The streamed text is evaluated just when the check fails, so front() is not called on an
    // empty trace.
    EXPECT_TRUE(harness.trace("missing_asset").empty()) << harness.trace("missing_asset").front().dump();

    // The done button continues the panel's button row down the right edge.
    EXPECT_FALSE(view->Done_Button->isVisible());
    // The tag tells whether the button was pressed: -1 before, 1 after the tap that ends the
    // visit.
    EXPECT_EQ(view->Done_Button->getTag(), -1);
    EXPECT_EQ(view->Done_Button->getPosition(), Vec2(1085, 300));
    // Ties the two buttons together: with the done button at (1085, 300) the level button has to
    // stand at (1085, 400), so moving one means moving the other.
    EXPECT_EQ(Dressup_STN->Level_Button->getPosition() + Vec2(0, -100), view->Done_Button->getPosition());

    EXPECT_TRUE(wornSlots(view).empty());
    EXPECT_FALSE(view->Baby_Skeleton->isEmpty());
    EXPECT_EQ(view->Baby_Skeleton->currentAnimation(0), "Idle");
    // Picture 11 is the open curtain and picture 1 the closed one, as the curtain scenario below
    // shows.
    EXPECT_EQ(view->Curtain->getPictureName(), "DV_Curtain_Anim_11.png");
    EXPECT_EQ(view->Bottom_Thumb[1]->getPosition(), Vec2(78, 193));
    EXPECT_EQ(view->Necklace_Thumb[10]->getPictureName(), "DV_Nacklash_Thumb_10.png");
    EXPECT_FLOAT_EQ(view->Top_Thumb[4]->getScaleX(), 0.6f);

    // Row n is drawn over row n - 1, and within a row the necklace over the cap.
    const auto order = view->sortedChildren();
    // Place of a node in the drawing order; a larger number is drawn later and so lies on top. A
    // node that is not a child gets the size of the list.
    auto drawn = [&](tb::Node* node) { return std::find(order.begin(), order.end(), node) - order.begin(); };
    // Stops one short of kItems because the last comparison reads cap n + 1. That comparison joins
    // the rows into one chain: cap 1, top 1, necklace 1, cap 2 and so on.
    for (int n = 1; n < Dressup_View::kItems; ++n) {
        EXPECT_LT(drawn(view->Cap_Thumb[n]), drawn(view->Top_Thumb[n]));
        EXPECT_LT(drawn(view->Top_Thumb[n]), drawn(view->Necklace_Thumb[n]));
        EXPECT_LT(drawn(view->Necklace_Thumb[n]), drawn(view->Cap_Thumb[n + 1]));
    }
    EXPECT_EQ(analytics("screen"), std::vector<std::string>{"Dressup_View_Screen"});
}

TEST_F(DressupScenario, EntryHintPointsAtTheFirstBottomAndStaysUntilTheChildActs) {
    EXPECT_FALSE(inputOn());
    harness.advance(0.55);
    EXPECT_EQ(meows(), 1u);
    EXPECT_EQ(played("baby_voice-09.mp3"), 1u);
    // The hand stands 40 left of and 60 below the first bottom thumb: (78, 193) gives (38, 133).
    EXPECT_EQ(Dressup_Hand->Hand_Sprite->getPosition(), Vec2(38, 133));
    EXPECT_FLOAT_EQ(Dressup_Hand->Hand_Sprite->getRotation(), 45);
    EXPECT_EQ(Dressup_Hand->Hand_Sprite->getOpacity(), 255);
    // Together with the 0.55 s above this makes 1.05 s, just past the second in which input is
    // off.
    harness.advance(0.5);
    EXPECT_TRUE(inputOn());

    // No tool sequence takes the hint away by itself.
    harness.advance(3);
    EXPECT_EQ(Dressup_Hand->Hand_Sprite->getOpacity(), 255);
    tapThumb(Dressup_View::Cap, 3);
    EXPECT_EQ(Dressup_Hand->Hand_Sprite->getOpacity(), 0);
}

// One garment that flies. `flyers` is the number of sprites in the air, two for a pair of shoes;
// `worn` names the slots this garment adds, not the whole outfit; `sparkles` lists the expected
// points in order.
struct Flying_Case {
    Dressup_View::Category category;
    int item;
    std::string flying;
    float flyingScale;
    size_t flyers;
    std::set<std::string> worn;
    std::string particle;
    std::vector<Vec2> sparkles;
};

TEST_F(DressupScenario, SmallGarmentsFlyOntoTheBabyAndArePraised) {
    const std::vector<Flying_Case> cases = {
        {Dressup_View::Cap, 3, "DV_Cap_Move_2_3.png", 0.15f, 1, {"Cap_3"}, "Cap_Particle.plist", {{942, 554}}},
        {Dressup_View::Goggles,
         5,
         "DV_Goggles_Thumb_5.png",
         1,
         1,
         {"Specs_5"},
         "Goggles_L.plist",
         {{914, 459}, {983, 460}}},
        {Dressup_View::Necklace,
         4,
         "DV_Nacklash_Move_4_4.png",
         1,
         1,
         {"Necklace_4"},
         "Nacklash_Particle.plist",
         {{949, 400}}},
        {Dressup_View::Shoes,
         6,
         "DV_Shoes_Move_5_6.png",
         1,
         2,
         {"Shoes_L_6", "Shoes_R_6"},
         "Shoes_Particle.plist",
         {{906, 226}, {981, 227}}},
    };
    ready();
    // The outfit grows over the cases because they share one view: {"Cap_3"} after the first,
    // {"Cap_3", "Specs_5"} after the second. A garment that took off another category's would fail
    // here.
    std::set<std::string> worn;
    for (const Flying_Case& c : cases) {
        SCOPED_TRACE(c.flying);
        const size_t clicks = played("Button_Press.mp3");
        const size_t sparkleSounds = played("tool_particle.mp3");
        tapThumb(c.category, c.item);
        EXPECT_EQ(played("Button_Press.mp3"), clicks + 1);
        EXPECT_GT(view->Thumb_Of(c.category, c.item)->getNumberOfRunningActions(), 0u);
        const auto flyers = spritesShowing(c.flying);
        ASSERT_EQ(flyers.size(), c.flyers);
        EXPECT_FLOAT_EQ(flyers.front()->getScaleX(), c.flyingScale);
        // Zero in total, not against an earlier count: no case in this scenario may move the
        // curtain.
        EXPECT_EQ(played("Curtain_Close.mp3"), 0u);

        // Nothing else is taken while it flies.
        harness.advance(0.3);
        tapThumb(Dressup_View::Necklace, 9);
        EXPECT_EQ(played("Button_Press.mp3"), clicks + 1);
        EXPECT_EQ(wornSlots(view), worn);

        harness.advance(0.3);
        for (const std::string& slot : c.worn) worn.insert(slot);
        EXPECT_EQ(wornSlots(view), worn);
        EXPECT_TRUE(spritesShowing(c.flying).empty());
        EXPECT_EQ(view->Dress_Category, c.category);
        EXPECT_EQ(view->Chosen_Item[c.category], c.item);
        EXPECT_TRUE(view->Done_Button->isVisible());
        // Compares the whole list for the file, which works because the four cases use four
        // different particle files.
        EXPECT_EQ(positions(particlesOf(view, c.particle)), c.sparkles);
        harness.advance(0.3);
        // One sparkle sound per change, however many sparkles.
        EXPECT_EQ(played("tool_particle.mp3"), sparkleSounds + 1);
    }
}

// One garment changed behind the curtain. A top fills three slots, the body and two sleeves; a
// bottom fills one.
struct Curtain_Case {
    Dressup_View::Category category;
    int item;
    std::set<std::string> worn;
    Vec2 sparkle;
};

// Times counted from the tap: at 1.0 s the curtain is closed, at 1.9 s the old outfit is still on,
// at 2.05 s the new one is, and at 2.75 s the curtain is open and at rest.
TEST_F(DressupScenario, TopsAndBottomsAreChangedBehindTheCurtain) {
    const std::vector<Curtain_Case> cases = {
        {Dressup_View::Top, 10, {"Top_10", "Top_L_10", "Top_R_10"}, {948, 328}},
        {Dressup_View::Bottom, 10, {"Bottom_10"}, {949, 232}},
    };
    ready();
    std::set<std::string> worn;
    for (const Curtain_Case& c : cases) {
        SCOPED_TRACE(c.category);
        // Both cases play the same sound and use the same particle file, so the second case has to
        // count from what the first left behind.
        const size_t curtainSounds = played("Curtain_Close.mp3");
        const size_t sparkles = particlesOf(view, "Top_Bottom.plist").size();
        tapThumb(c.category, c.item);
        EXPECT_EQ(played("Curtain_Close.mp3"), curtainSounds + 1);
        harness.advance(1.0);
        EXPECT_EQ(view->Curtain->getPictureName(), "DV_Curtain_Anim_1.png");
        // While the curtain is closed the wardrobe waits.
        tapThumb(Dressup_View::Cap, 3);
        EXPECT_EQ(view->Chosen_Item[Dressup_View::Cap], 0);
        harness.advance(0.9);
        EXPECT_EQ(wornSlots(view), worn);

        // At 2 s the garment is on, and then the curtain opens on it with the right sparkle.
        harness.advance(0.15);
        for (const std::string& slot : c.worn) worn.insert(slot);
        EXPECT_EQ(wornSlots(view), worn);
        EXPECT_EQ(played("Curtain_Close.mp3"), curtainSounds + 2);
        const auto hearts = particlesOf(view, "Top_Bottom.plist");
        ASSERT_EQ(hearts.size(), sparkles + 1);
        // The newest sparkle is taken from the end of the list, since one from the case before may
        // still be in front of it.
        EXPECT_EQ(hearts.back()->getPosition(), c.sparkle);
        EXPECT_TRUE(view->Done_Button->isVisible());
        harness.advance(0.7);
        EXPECT_EQ(view->Curtain->getPictureName(), "DV_Curtain_Anim_11.png");
        EXPECT_EQ(view->Curtain->getNumberOfRunningActions(), 0u);
    }
}

// Compares the full set of worn slots after each step, so sleeves left over from the top before
// would show: after top 3, top 8 must leave just {"Top_8"}.
TEST_F(DressupScenario, ALaterTopReplacesTheEarlierOneAndTopsEightAndNineHaveNoSleeves) {
    ready();
    const std::vector<std::pair<int, std::set<std::string>>> steps = {
        {3, {"Top_3", "Top_L_3", "Top_R_3"}},
        {8, {"Top_8"}},
        {9, {"Top_9"}},
        {10, {"Top_10", "Top_L_10", "Top_R_10"}},
    };
    for (const auto& [top, worn] : steps) {
        tapThumb(Dressup_View::Top, top);
        // Covers the whole change, the 2 s until the garment is on and the opening after it, so
        // that the next tap is not refused.
        harness.advance(2.8);
        EXPECT_EQ(wornSlots(view), worn) << "after top " << top;
    }
}

TEST_F(DressupScenario, WhereTopsOverlapTheHigherNumberWins) {
    ready();
    // A point lit on both top 1 and top 2 and taken by nothing asked before top 2.
    const Vec2 both = findProbe(view, Dressup_View::Top, 2, [&](const Probe& p) {
                          return p.target && !p.earlier && takes(Dressup_View::Top, view->Top_Thumb[1], p.at);
                      }).at;
    ASSERT_GE(both.x, 0);
    tapAt(both);
    harness.advance(2.2);
    EXPECT_EQ(view->Chosen_Item[Dressup_View::Top], 2);
}

TEST_F(DressupScenario, ATapOnTheAirAroundATopPicksNothingThoughItIsInsideTheBox) {
    ready();
    // Searches for a point that top 10 refuses and that lies outside the box of every other thumb,
    // so that a garment picked there could come from top 10's box alone.
    const Vec2 air = findProbe(view, Dressup_View::Top, 10, [&](const Probe& p) {
                         bool anyBox = false;
                         for (int k = 1; k <= Dressup_View::kCategories; ++k)
                             for (int n = 1; n <= Dressup_View::kItems; ++n)
                                 if (!(k == Dressup_View::Top && n == 10))
                                     anyBox = anyBox || view->Thumb_Of(k, n)->getBoundingBox().containsPoint(p.at);
                         return !p.target && !anyBox;
                     }).at;
    ASSERT_GE(air.x, 0);
    ASSERT_TRUE(view->Top_Thumb[10]->getBoundingBox().containsPoint(air));
    tapAt(air);
    // Longer than the 2 s a change behind the curtain takes, so a top wrongly picked would already
    // be worn when the checks run.
    harness.advance(2.5);
    EXPECT_EQ(played("Button_Press.mp3"), 0u);
    EXPECT_EQ(played("Curtain_Close.mp3"), 0u);
    EXPECT_TRUE(wornSlots(view).empty());
}

TEST_F(DressupScenario, NothingIsTakenWhileAPopupIsOpen) {
    ready();
    // Sets the shared flag directly instead of opening a popup. One garment of each kind is tried,
    // flying and curtain.
    PopupOpen = true;
    tapThumb(Dressup_View::Cap, 3);
    tapThumb(Dressup_View::Top, 10);
    harness.advance(2.5);
    EXPECT_TRUE(wornSlots(view).empty());
    EXPECT_EQ(played("Button_Press.mp3"), 0u);
    PopupOpen = false;
    // The same tap works once the flag is cleared, which shows that the flag refused it before and
    // not a missed point.
    tapThumb(Dressup_View::Cap, 3);
    harness.advance(0.7);
    EXPECT_EQ(wornSlots(view), std::set<std::string>{"Cap_3"});
}

// Taps come at 0 s, 0.7 s and 2.4 s. The second garment lands 0.7 s after the first, too soon for
// another voice; the third lands 2.4 s after it and is praised. The meow follows both of the first
// two.
TEST_F(DressupScenario, PraiseSpeaksAtMostOnceEveryTwoSecondsWhileTheBabyAlwaysReacts) {
    ready();
    const size_t meowsBefore = meows();
    tapThumb(Dressup_View::Cap, 3);
    harness.advance(0.7);
    EXPECT_EQ(praised(), 1u);
    const std::string reaction = view->Baby_Skeleton->currentAnimation(0);
    EXPECT_TRUE(reaction == "Happy" || reaction == "Funny") << reaction;
    const unsigned firstMeow = view->Meow_Id;
    // Also needed by the search below: a stop record without an id reads as 0 there and would
    // match a first meow of 0.
    EXPECT_NE(firstMeow, 0u);

    tapThumb(Dressup_View::Goggles, 5);
    harness.advance(0.7);
    EXPECT_EQ(praised(), 1u);
    EXPECT_EQ(meows(), meowsBefore + 2);
    // The new meow cuts the last one short.
    bool stopped = false;
    for (const auto& record : harness.trace("effect"))
        stopped = stopped || (record.value("op", "") == "stop" && record.value("id", 0u) == firstMeow);
    EXPECT_TRUE(stopped);

    harness.advance(1.0);
    tapThumb(Dressup_View::Necklace, 4);
    harness.advance(0.7);
    EXPECT_EQ(praised(), 2u);
    // After the reaction the baby idles again.
    harness.advance(4);
    EXPECT_EQ(view->Baby_Skeleton->currentAnimation(0), "Idle");
}

TEST_F(DressupScenario, TheDoneButtonAppearsWithTheFirstGarmentAndEndsTheVisitOnce) {
    ready();
    const Vec2 done = view->Done_Button->getPosition();
    tapAt(done);
    // Longer than the roughly 2 s the ending needs, so a hidden button that took the tap would
    // have marked the view done by now.
    harness.advance(2.5);
    EXPECT_EQ(played("Button_Press.mp3"), 0u);
    EXPECT_FALSE(Done_View[views::kDressup]);

    tapThumb(Dressup_View::Cap, 3);
    harness.advance(0.7);
    ASSERT_TRUE(view->Done_Button->isVisible());
    tapAt(done);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(view->Done_Button->getTag(), 1);
    // One click for the cap and one for the done button; the tap on the hidden button added none.
    EXPECT_EQ(played("Button_Press.mp3"), 2u);
    // Brackets the end of the visit: not yet at 1.9 s after the tap, but done at 2.1 s.
    harness.advance(1.9);
    EXPECT_FALSE(Enter_View);

    harness.advance(0.2);
    EXPECT_TRUE(Enter_View);
    EXPECT_TRUE(Done_View[views::kDressup]);
    EXPECT_EQ(analytics("event"), (std::vector<std::string>{"Dressup_View_Start", "Dressup_View_End"}));
    EXPECT_FALSE(Dressup_STN->Level_Button->isVisible());
    harness.advance(0.4);
    EXPECT_EQ(view->Dim_Screen->getOpacity(), 200);
    EXPECT_EQ(view->Rays->getOpacity(), 255);
    EXPECT_EQ(view->Shop_Item->getOpacity(), 255);
    EXPECT_FALSE(inputOn());

    // About 7.2 s after the tap another view runs, so from here on the scenario asks the harness
    // and no longer `view`. Still two events means the end was reported once.
    harness.advance(4.7);
    EXPECT_NE(runningClass(), "Dressup_View");
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(analytics("event").size(), 2u);
}

// The rail's pixel test goes through the scaled scene on every screen shape.
class DressupScreens : public ::testing::TestWithParam<tb::Size> {
protected:
    // Built from the parameter, with the size in whole pixels, so each shape gets a fresh game of
    // its own. This is why the class does not build on DressupScenario and opens the shop in the
    // test itself.
    tb::test::GameHarness harness{1, int(GetParam().width), int(GetParam().height)};
};

TEST_P(DressupScreens, ATopIsTakenOnItsGarmentAndNotBesideIt) {
    Dressup_View* view = openDressup(harness);
    ASSERT_NE(view, nullptr);
    harness.advance(1.1);
    // Top 10 is the last on the rail: its top-right corner is air over nothing else, its
    // middle is cloth.
    const tb::Rect box = view->Top_Thumb[10]->getBoundingBox();
    // Three points in from the corner keeps the tap inside the box, so a test by box alone would
    // take the top and fail the check.
    harness.tap(view->convertToWorldSpace({box.maxX() - 3, box.maxY() - 3}));
    // The same wait as after the tap on the cloth, so a 0 here means refused and not merely too
    // early.
    harness.advance(2.2);
    EXPECT_EQ(view->Chosen_Item[Dressup_View::Top], 0);
    harness.tap(view->convertToWorldSpace({box.midX(), box.midY()}));
    harness.advance(2.2);
    EXPECT_EQ(view->Chosen_Item[Dressup_View::Top], 10);
    EXPECT_TRUE(wornSlots(view).count("Top_10"));
}

// Width to height runs from 1.33 (1024x768) over 1.78 and 2 to 2.17 (1560x720), so the scene is
// fitted to both narrower and wider screens.
INSTANTIATE_TEST_SUITE_P(Shapes, DressupScreens,
                         ::testing::Values(tb::Size{1136, 640}, tb::Size{1024, 768}, tb::Size{1280, 640},
                                           tb::Size{1560, 720}),
                         [](const auto& p) {
                             // Gives names such as "1136x640". The casts to int matter: a fraction
                             // would put a dot in the name, and test names may hold just letters,
                             // digits and underscores.
                             return std::to_string(int(p.param.width)) + "x" + std::to_string(int(p.param.height));
                         });

} // namespace
