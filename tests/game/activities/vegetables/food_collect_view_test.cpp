// The vegetable shop played through the headless harness: taps at design points, time in fixed
// frames, and the scene graph and trace read back.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "game/activities/vegetables/food_collect_view.h"
#include "game/core/activity_links.h"
#include "game/core/screen_metrics.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "game/shell/hand_indication.h"
#include "game/shell/setting_panel.h"
#include "tests/support/game_harness.h"

namespace {

using tb::Sprite;
using tb::Vec2;

class VegetableScenario : public ::testing::Test {
protected:
    VegetableScenario() {
        view = harness.pushActivity<Food_Collect_View>(views::kVegetables);
        // Something to pop back to, standing in for the hub.
        hub = harness.standIn();
    }

    // The first frame shows the pushed scene; times below count from then.
    void begin() {
        harness.step();
        // The clock is read after the frame, so that frame's own time is not counted in the
        // moments passed to advanceTo().
        start = harness.time();
    }
    // Takes a moment counted from begin(), not a duration: after advanceTo(0.45), advanceTo(0.55)
    // runs about 0.1 s. The rest is worked out from the harness clock each time, so frame rounding
    // does not add up over a long test. Moments within a test must rise, and begin() must come
    // first because start is 0 until then.
    void advanceTo(double sinceStart) { harness.advance(sinceStart - (harness.time() - start)); }

    size_t played(const std::string& name) const { return harness.played(name); }
    size_t vibrations() const {
        size_t count = 0;
        // Counts just the vibrate calls whose argument list is exactly [35]. Other calls over the
        // bridge share this trace and must not be taken for an answered tap.
        for (const auto& record : harness.trace("bridge"))
            if (record.value("call", "") == "vibrate" && record["args"] == nlohmann::json::array({35})) ++count;
        return count;
    }
    std::vector<std::string> analyticsEvents() const {
        std::vector<std::string> names;
        // Keeps the order of the trace and repeated names, so a caller can check that an event was
        // sent exactly once.
        for (const auto& record : harness.trace("analytics"))
            if (record.value("op", "") == "event") names.push_back(record.value("name", ""));
        return names;
    }

    // Where a vegetable's middle is on screen (the design space, on this screen size).
    static Vec2 centreOf(const Sprite* vegetable) {
        // The bounding box is in the parent's coordinates, hence the conversion through the
        // parent. The sprite's own position would not do as a tap point: the anchor is (0.5, 0),
        // so it marks the middle of the bottom edge.
        const tb::Rect box = vegetable->getBoundingBox();
        return vegetable->getParent()->convertToWorldSpace(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }
    // Visible, well inside the screen and clear of the panel's corner buttons over the top row.
    static bool onScreen(const Sprite* vegetable) {
        // The limits leave 80 units at either side of the 1136 wide screen: 1136 - 80 = 1056. A
        // vegetable half out of view is skipped, although a tap might still reach it.
        const Vec2 centre = centreOf(vegetable);
        if (!vegetable->isVisible() || centre.x < 80 || centre.x > 1056) return false;
        const tb::Node* buttons[] = {FCV_STN->Setting_Button, FCV_STN->Level_Button};
        for (const tb::Node* button : buttons) {
            const tb::Rect box = button->getBoundingBox();
            // The corner is the lower left one of the button. The barred zone reaches 100 units to
            // both sides and 100 below it, with no upper limit, so a tap meant for a vegetable
            // does not land on a button.
            const Vec2 corner = button->getParent()->convertToWorldSpace(box.origin);
            if (centre.x > corner.x - 100 && centre.x < corner.x + box.size.width + 100 && centre.y > corner.y - 100)
                return false;
        }
        return true;
    }
    // A vegetable on screen, idle and visible, whose picture is `picture`.
    Sprite* showing(const std::string& picture) const {
        // Rows count from 1, and the first match in row order wins. A vegetable with a running
        // action is passed over because it takes no tap while it wobbles. The name tells clean
        // from dirty, so asking for a clean picture never yields a dirty one.
        for (int row = 1; row <= Food_Collect_View::kRows; ++row)
            for (Sprite* vegetable : view->Veg_Sprite[row])
                if (vegetable->getName() == picture && onScreen(vegetable) &&
                    vegetable->getNumberOfRunningActions() == 0)
                    return vegetable;
        return nullptr;
    }
    // Steps until a clean vegetable of the wanted kind is on screen and nothing blocks a tap.
    Sprite* waitForWanted() {
        // Gives up after 3600 frames, so a wish that never comes by fails the test instead of
        // hanging it.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            // Two things can block a pick: the previous vegetable still flying as Tool_Sprite, and
            // a bubble that has not opened yet, in which case Popup_Veg has an empty name and
            // there is nothing to look for.
            if (view->Tool_Sprite->getNumberOfRunningActions() == 0 && !view->Popup_Veg->getName().empty()) {
                if (Sprite* wanted = showing(view->Popup_Veg->getName())) return wanted;
            }
            harness.step();
        }
        // ADD_FAILURE records the failure but does not leave the function, and the fatal ASSERT
        // macros cannot be used in one that returns a value. Callers therefore have to check for
        // null themselves.
        ADD_FAILURE() << "the wanted " << view->Popup_Veg->getName() << " never came by";
        return nullptr;
    }
    // Returns the picture picked, or an empty string if the wanted one never came. Target_Index
    // moves on with the tap itself, not with the landing, so comparing it right afterwards shows
    // whether the tap was accepted.
    std::string pickWanted() {
        Sprite* wanted = waitForWanted();
        if (!wanted) return "";
        const std::string picture = wanted->getName();
        const int asked = view->Target_Index;
        harness.tap(centreOf(wanted));
        EXPECT_EQ(view->Target_Index, asked + 1) << "the tap on " << picture << " was not taken";
        return picture;
    }
    float rowPositionOf(int row, int j) const { return view->Veg_Sprite[row][j]->getPositionX(); }

    // The fixed numbers of these tests belong to this width of 1136: the limits in onScreen() and
    // the edges in the belt test have to change with it.
    tb::test::GameHarness harness{7, 1136, 640};
    tb::Scene* hub = nullptr;
    Food_Collect_View* view = nullptr;
    double start = 0;
};

// Sorts a copy, so the view's own order is left alone, then expects 1, 2, 3 and so on. A duplicate
// shows up as a mismatch: 1, 1, 3 fails at the second place. The pointer must have kRowLength
// values behind it.
bool isPermutationOf1To16(const int* values) {
    std::vector<int> sorted(values, values + Food_Collect_View::kRowLength);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < Food_Collect_View::kRowLength; ++i)
        if (sorted[i] != i + 1) return false;
    return true;
}

// ------------------------------------------------------------------ build

TEST_F(VegetableScenario, BuildLaysOutThreeShuffledRowsWithEveryFourthVegetableDirty) {
    ASSERT_NE(view, nullptr);
    struct RowLayout {
        int row;
        float startX, y;
    };
    // The start is the x of position 0, and the others follow 200 apart. Row 1 thus reaches from
    // -250 to -250 + 15 * 200 = 2750, far beyond the right edge.
    for (const RowLayout& layout : {RowLayout{1, -250, 430}, RowLayout{2, 170, 275}, RowLayout{3, -400, 120}}) {
        SCOPED_TRACE(layout.row);
        EXPECT_TRUE(isPermutationOf1To16(view->Row_Kind[layout.row]));
        for (int j = 0; j < Food_Collect_View::kRowLength; ++j) {
            const Sprite* vegetable = view->Veg_Sprite[layout.row][j];
            const int kind = view->Row_Kind[layout.row][j];
            // The dirty places are fixed when the rows are built. Chance decides about dirt later,
            // when a vegetable comes round again.
            const bool dirty = j == 3 || j == 7 || j == 11 || j == 15;
            const std::string picture =
                dirty ? Food_Collect_View::Dirty_Picture(kind) : Food_Collect_View::Clean_Picture(kind);
            // Name and picture are set separately and have to agree: these tests find a vegetable
            // by its name, while the player sees its picture.
            EXPECT_EQ(vegetable->getName(), picture) << j;
            EXPECT_EQ(vegetable->getPictureName(), picture) << j;
            EXPECT_EQ(vegetable->getPosition(), Vec2(layout.startX + 200.0f * float(j), layout.y)) << j;
            EXPECT_EQ(vegetable->getAnchorPoint(), Vec2(0.5f, 0));
            EXPECT_FLOAT_EQ(vegetable->getScale(), 0.5f);
        }
    }
    // Three rows drawn from one generator do not come out alike.
    EXPECT_FALSE(std::equal(view->Row_Kind[1], view->Row_Kind[1] + 16, view->Row_Kind[2]));
    // The ten wishes are ten different kinds: the head of a permutation.
    EXPECT_TRUE(isPermutationOf1To16(view->Popup_Order + 1));
    // Wishes count from 1, which is also why Popup_Order is read from its second element above.
    EXPECT_EQ(view->Target_Index, 1);
    EXPECT_EQ(view->Target_Count, 10);
}

TEST_F(VegetableScenario, BuildKeepsTrolleyMotherAndBarOutOfSightAndStartsTheView) {
    EXPECT_FALSE(view->Trolley_Back->isVisible());
    EXPECT_EQ(view->Trolley_Back->getPosition(), Vec2(-60, -135));
    EXPECT_FALSE(view->Mom_Skeleton->isVisible());
    EXPECT_EQ(view->Mom_Skeleton->currentAnimation(0), "Walking_2");
    EXPECT_FALSE(view->Progress_Back->isVisible());
    // The resting place is 30 - Max_Gap_WIDTH. The bar waits 1000 to the left of it and slides in
    // later.
    EXPECT_FLOAT_EQ(view->Progress_Back->getPositionX(), 30 - Max_Gap_WIDTH - 1000);
    EXPECT_FLOAT_EQ(view->Progress_Bar->getPercentage(), 0);
    // A vertical scale of 0 is the closed state of the bubble, whatever its visible flag says.
    EXPECT_FLOAT_EQ(view->Thinking_Popup->getScaleY(), 0);
    for (int k = 1; k <= Food_Collect_View::kSlots; ++k) EXPECT_FALSE(view->Trolley_Slot[k]->isVisible());
    for (Sprite* end : {view->Dim_Screen, view->Rays, view->Shop_Item}) EXPECT_EQ(end->getOpacity(), 0);
    ASSERT_TRUE(FCV_STN && FCV_Hand);
    EXPECT_EQ(FCV_STN->getParent(), view);
    EXPECT_EQ(FCV_Hand->getParent(), view);
    EXPECT_EQ(FCV_STN->getLocalZOrder(), 3);
    EXPECT_EQ(FCV_Hand->getLocalZOrder(), 3);
    EXPECT_EQ(Direction, 1);
    // No frame has been run here, so the start event has to come from building the view.
    const auto events = analyticsEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "Food_Collect_View_Start"), events.end());
}

TEST_F(VegetableScenario, TheHubOpensThisShopForItsView) {
    tb::Scene* opened = Create_View_Scene(views::kVegetables);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<Food_Collect_View*>(opened->getChildren().front()), nullptr);
}

// ------------------------------------------------------------------ shelves

TEST_F(VegetableScenario, EachRowGlidesItsOwnWayByAFixedAmountPerFrame) {
    begin();
    harness.step(3);
    struct Glide {
        int row;
        float perFrame;
    };
    // The rows are measured one after another while all of them keep moving. Row 2 has run about
    // 24 frames when its turn ends, which takes position 0 from 170 to about 74, still well short
    // of its exit at -200.
    for (const Glide& glide : {Glide{1, 2}, Glide{2, -4}, Glide{3, 5}}) {
        // Position 0 of each row is far from either exit for the first frames.
        const float before = rowPositionOf(glide.row, 0);
        harness.step(10);
        EXPECT_FLOAT_EQ(rowPositionOf(glide.row, 0) - before, 10 * glide.perFrame) << glide.row;
    }
}

TEST_F(VegetableScenario, RowsStayAnEndlessBeltWithoutHolesOverTheWholeScreen) {
    begin();
    // 120 samples half a second apart cover a minute, long enough for vegetables to leave and
    // re-enter in each row.
    for (int sample = 0; sample < 120; ++sample) {
        harness.advance(0.5);
        for (int row = 1; row <= Food_Collect_View::kRows; ++row) {
            std::vector<float> xs;
            for (const Sprite* vegetable : view->Veg_Sprite[row]) xs.push_back(vegetable->getPositionX());
            std::sort(xs.begin(), xs.end());
            // Row_Speed has to be a positive amount even for row 2, which runs left: a negative
            // one would put the upper limit of the gap below the lower one.
            const float speed = float(view->Row_Speed[row]);
            for (size_t i = 1; i < xs.size(); ++i) {
                // Neighbours are 200 apart, and the allowance is one frame's glide, so in row 3 a
                // gap may be up to 205. The 0.01 absorbs float rounding.
                const float gap = xs[i] - xs[i - 1];
                ASSERT_GE(gap, 200 - 0.01f) << "row " << row << " at sample " << sample;
                ASSERT_LE(gap, 200 + speed + 0.01f) << "row " << row << " at sample " << sample;
            }
            // Half a vegetable is 75 wide: the screen's edges are always covered.
            ASSERT_LE(xs.front(), -75 + 200.0f) << row;
            // The last middle may be as low as 1136 + 75 - 200 = 1011. The next place would be at
            // 1211, and a picture 75 wide to each side would start there exactly at the screen's
            // edge. The left side mirrors this with 125.
            ASSERT_GE(xs.back(), 1136 + 75 - 200.0f) << row;
        }
    }
}

TEST_F(VegetableScenario, AVegetableLeavingItsRowComesBackVisibleWithAFreshChanceOfDirt) {
    begin();
    // Row 2 runs left: position 0 starts at 170 and leaves past -200 after about 93 frames.
    Sprite* leaving = view->Veg_Sprite[2][0];
    // Hidden as a picked vegetable would be, so that the check after the re-entry proves the belt
    // shows it again.
    leaving->setVisible(false);
    const int kind = view->Row_Kind[2][0];
    float last = leaving->getPositionX();
    bool reentered = false;
    for (int frame = 0; frame < 200 && !reentered; ++frame) {
        harness.step();
        // The row moves left, so x falls from frame to frame. The one time it rises is the jump
        // back to the right end.
        reentered = leaving->getPositionX() > last;
        last = leaving->getPositionX();
    }
    ASSERT_TRUE(reentered);
    EXPECT_TRUE(leaving->isVisible());
    EXPECT_GT(leaving->getPositionX(), 1136);
    // The kind must survive the trip. Clean or dirty is drawn by chance, so either picture of that
    // kind is accepted.
    EXPECT_TRUE(leaving->getName() == Food_Collect_View::Clean_Picture(kind) ||
                leaving->getName() == Food_Collect_View::Dirty_Picture(kind));
    EXPECT_EQ(leaving->getPictureName(), leaving->getName());
}

TEST_F(VegetableScenario, ImageChangeMakesAboutOneInSixteenDirty) {
    Sprite* vegetable = view->Veg_Sprite[1][0];
    int dirty = 0;
    constexpr int kDraws = 3200;
    for (int i = 0; i < kDraws; ++i) {
        view->Vegetable_Image_Change(vegetable, 5);
        if (vegetable->getName() == Food_Collect_View::Dirty_Picture(5)) ++dirty;
        else ASSERT_EQ(vegetable->getName(), Food_Collect_View::Clean_Picture(5));
    }
    // One in sixteen of 3200 draws is 200. The limits of 100 and 400 are wide enough that ordinary
    // scatter does not fail the test, yet a wrong order of chance does.
    EXPECT_GT(dirty, kDraws / 16 / 2);
    EXPECT_LT(dirty, kDraws / 16 * 2);
}

// ------------------------------------------------------------------ entrance and bubble

TEST_F(VegetableScenario, MotherAndTrolleyWalkInAndTheBarSlidesIn) {
    begin();
    // The moments come in pairs 0.05 s before and after an event: the entrance starts at 0.5 s and
    // ends at 3.5 s, so each pair pins the time down to a tenth of a second.
    advanceTo(0.45);
    EXPECT_EQ(played("FCV_Start_Vocal.mp3"), 0u);
    advanceTo(0.55);
    EXPECT_EQ(played("FCV_Start_Vocal.mp3"), 1u);
    EXPECT_EQ(played("Character_Walk.mp3"), 1u);
    EXPECT_TRUE(view->Trolley_Back->isVisible());
    EXPECT_TRUE(view->Mom_Skeleton->isVisible());
    advanceTo(3.45);
    EXPECT_FALSE(view->Progress_Back->isVisible());
    EXPECT_LT(view->Trolley_Back->getPositionX(), 440);
    advanceTo(3.55);
    EXPECT_EQ(view->Trolley_Back->getPosition(), Vec2(440, -135));
    EXPECT_EQ(view->Mom_Skeleton->getPosition(), Vec2(180, -50));
    EXPECT_EQ(view->Mom_Skeleton->currentAnimation(0), "Trolley_Idle");
    bool walkStopped = false;
    // Matched by the id of the walking sound, since another effect being stopped would prove
    // nothing about the footsteps.
    for (const auto& record : harness.trace("effect"))
        walkStopped |= record.value("op", "") == "stop" && record.value("id", 0u) == view->Walk_Sound_Id;
    EXPECT_TRUE(walkStopped);
    advanceTo(4.55);
    EXPECT_TRUE(view->Progress_Back->isVisible());
    EXPECT_EQ(view->Progress_Back->getPosition(), Vec2(30 - Max_Gap_WIDTH, 230));
}

TEST_F(VegetableScenario, BubbleOpensAfterFourSecondsThenHidesAndComesBackUntilGranted) {
    begin();
    advanceTo(3.95);
    // The name stays empty until the first bubble opens, which waitForWanted() relies on.
    EXPECT_TRUE(view->Popup_Veg->getName().empty());
    const size_t slides = played("PanelIn.mp3"); // the bar's, at 3.5 s
    advanceTo(4.05);
    EXPECT_EQ(view->Popup_Veg->getName(), Food_Collect_View::Clean_Picture(view->Popup_Order[1]));
    EXPECT_EQ(view->Popup_Veg->getPictureName(), view->Popup_Veg->getName());
    EXPECT_EQ(played("PanelIn.mp3"), slides + 1);
    advanceTo(4.0 + 0.8 + 0.05); // popped up and wobbled
    EXPECT_TRUE(view->Thinking_Popup->isVisible());
    EXPECT_FLOAT_EQ(view->Thinking_Popup->getScaleX(), Item_Scale);
    EXPECT_FLOAT_EQ(view->Thinking_Popup->getScaleY(), Item_Scale);
    // Counted from the opening at 4.0 s, the bubble hides at 0.8 + 2 = 2.8, returns at 2.8 + 6 =
    // 8.8, hides at 8.8 + 2.1 = 10.9 and returns at 10.9 + 6 = 16.9. Each change is checked 0.05 s
    // before and after.
    struct Beat {
        double at;
        bool shown;
    };
    // 2 s rest, then 6 s away and 2.1 s back (0.6 s wobble and 1.5 s rest), again and again.
    for (const Beat& beat :
         {Beat{4.0 + 2.75, true}, Beat{4.0 + 2.85, false}, Beat{4.0 + 8.75, false}, Beat{4.0 + 8.85, true},
          Beat{4.0 + 10.85, true}, Beat{4.0 + 10.95, false}, Beat{4.0 + 16.85, false}, Beat{4.0 + 16.95, true}}) {
        advanceTo(beat.at);
        EXPECT_EQ(view->Thinking_Popup->isVisible(), beat.shown) << beat.at;
    }
}

// ------------------------------------------------------------------ picks

TEST_F(VegetableScenario, ARightPickFliesIntoTheTrolleyFillsTheBarAndAsksForTheNextKind) {
    begin();
    advanceTo(5);
    Sprite* wanted = waitForWanted();
    ASSERT_NE(wanted, nullptr);
    const std::string picture = wanted->getName();
    // Kept from before the tap, because the flying copy has to start where the vegetable was
    // touched and the shelf moves on meanwhile.
    const Vec2 tapped = centreOf(wanted);
    harness.tap(tapped);

    EXPECT_EQ(vibrations(), 1u);
    EXPECT_EQ(played("Sparkle.mp3"), 1u);
    EXPECT_FALSE(wanted->isVisible());
    EXPECT_EQ(view->Target_Index, 2);
    EXPECT_TRUE(view->Tool_Sprite->isVisible());
    EXPECT_EQ(view->Tool_Sprite->getPictureName(), picture);
    EXPECT_EQ(view->Tool_Sprite->getPosition(), tapped);
    EXPECT_EQ(view->Pick_Streak->getPosition(), tapped);

    Sprite* slot = view->Trolley_Slot[1];
    // The slot is placed relative to its own parent but the flying sprite relative to the view, so
    // the target goes through world space. It is taken before the landing because the slot itself
    // moves afterwards, down to (261, 245).
    const Vec2 slotInScene = view->convertToNodeSpace(slot->getParent()->convertToWorldSpace(slot->getPosition()));
    // The flight lasts 0.6 s. Just before its end the bar already stands at 10, one wish of ten,
    // while the slot is still empty.
    harness.advance(0.55);
    EXPECT_FALSE(slot->isVisible());
    EXPECT_FLOAT_EQ(view->Progress_Bar->getPercentage(), 10);
    harness.advance(0.1);
    EXPECT_FALSE(view->Tool_Sprite->isVisible());
    EXPECT_NEAR(view->Tool_Sprite->getPositionX(), slotInScene.x, 0.01);
    EXPECT_NEAR(view->Tool_Sprite->getPositionY(), slotInScene.y, 0.01);
    EXPECT_TRUE(slot->isVisible());
    EXPECT_EQ(slot->getPictureName(), picture);
    EXPECT_EQ(played("tool_particle.mp3"), 0u); // the trolley's sparkle waits 0.1 s
    harness.advance(0.2);
    EXPECT_EQ(slot->getPosition(), Vec2(261, 245)); // dropped into the basket
    EXPECT_EQ(played("tool_particle.mp3"), 1u);
    size_t meows = 0;
    // One of four meows is played, and which one is left open, so the test adds up the four
    // counts.
    for (int n = 1; n <= 4; ++n) meows += played("Cat_Expression_meow" + std::to_string(n) + ".mp3");
    EXPECT_EQ(meows, 1u);
    // The bubble closed and came back with the second wish.
    EXPECT_EQ(view->Popup_Veg->getName(), Food_Collect_View::Clean_Picture(view->Popup_Order[2]));
    EXPECT_TRUE(view->Thinking_Popup->isVisible());
}

// Whether the tapped vegetable is a dirty one of the wanted kind, or a clean one of another.
class WrongTap : public VegetableScenario, public ::testing::WithParamInterface<bool> {};

TEST_P(WrongTap, OnlyWobblesAndLeavesTheWishAsItWas) {
    begin();
    advanceTo(5);
    Sprite* target = nullptr;
    if (GetParam()) {
        target = waitForWanted();
        ASSERT_NE(target, nullptr);
        // Starts from a clean vegetable that would have been accepted and turns it dirty. Texture
        // and name change together to keep the two in step, and dirt is then the one difference
        // from a right pick.
        const std::string dirty = Food_Collect_View::Dirty_Picture(view->Popup_Order[1]);
        target->setTexture(dirty);
        target->setName(dirty);
    } else {
        for (int row = 1; row <= Food_Collect_View::kRows && !target; ++row)
            for (Sprite* vegetable : view->Veg_Sprite[row])
                if (onScreen(vegetable) && vegetable->getName() != view->Popup_Veg->getName()) target = vegetable;
        ASSERT_NE(target, nullptr);
    }
    // Compared as a difference, so clicks played before this tap do not count.
    const size_t clicks = played("Food_Click.mp3");
    harness.tap(centreOf(target));
    EXPECT_EQ(vibrations(), 1u);
    EXPECT_EQ(played("Food_Click.mp3"), clicks + 1);
    EXPECT_EQ(played("Sparkle.mp3"), 0u);
    EXPECT_GT(target->getNumberOfRunningActions(), 0u);
    // A wobbling vegetable takes no second tap.
    harness.tap(centreOf(target));
    // The count is still that of the first tap: a second one during the wobble gives no vibration
    // either.
    EXPECT_EQ(vibrations(), 1u);
    harness.advance(0.7);
    EXPECT_TRUE(target->isVisible());
    // The wobble has to end at the scale the row was built with, or repeated wrong taps would
    // slowly change the vegetable's size.
    EXPECT_FLOAT_EQ(target->getScaleX(), 0.5f);
    EXPECT_EQ(view->Target_Index, 1);
    EXPECT_FLOAT_EQ(view->Progress_Bar->getPercentage(), 0);
    EXPECT_TRUE(view->Tool_Sprite->getPictureName().empty()); // nothing flew
}

INSTANTIATE_TEST_SUITE_P(VegetableScenario, WrongTap, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // These become part of the test names, where GoogleTest accepts
                             // letters, digits and underscores and needs each name to be unique.
                             return param.param ? "DirtyOfTheWantedKind" : "AnotherKind";
                         });

TEST_F(VegetableScenario, TouchesAreIgnoredWhileAPopupIsOpenOrAVegetableIsFlying) {
    begin();
    advanceTo(5);
    Sprite* wanted = waitForWanted();
    ASSERT_NE(wanted, nullptr);
    PopupOpen = true;
    harness.tap(centreOf(wanted));
    EXPECT_EQ(vibrations(), 0u);
    EXPECT_TRUE(wanted->isVisible());
    // Cleared before the same vegetable is tapped again. That tap succeeds, which shows that the
    // flag was what held back the first one.
    PopupOpen = false;

    harness.tap(centreOf(wanted));
    ASSERT_EQ(view->Target_Index, 2);
    // While the picked one flies (0.6 s) no other vegetable answers.
    harness.advance(0.3);
    for (int row = 1; row <= Food_Collect_View::kRows; ++row)
        for (Sprite* vegetable : view->Veg_Sprite[row])
            if (onScreen(vegetable)) harness.tap(centreOf(vegetable));
    // The single vibration is the one from the accepted pick, so none of the taps during the
    // flight was answered.
    EXPECT_EQ(vibrations(), 1u);
    EXPECT_EQ(view->Target_Index, 2);
}

TEST_F(VegetableScenario, ARightPickWhileTheBubbleRestsHiddenOpensTheNextBubbleHalfASecondLater) {
    begin();
    // At 7.0 s the bubble has been hidden since 6.8 s and stays away until 12.8 s. The wanted
    // vegetable has to come by within that gap, so the hidden state is checked again after the
    // wait.
    advanceTo(4.0 + 2.8 + 0.2); // the bubble has gone into its 6 s pause
    ASSERT_FALSE(view->Thinking_Popup->isVisible());
    Sprite* wanted = waitForWanted();
    ASSERT_NE(wanted, nullptr);
    ASSERT_FALSE(view->Thinking_Popup->isVisible()) << "the wanted vegetable took too long to come by";
    const size_t swishes = played("Tool_Exit.mp3");
    harness.tap(centreOf(wanted));
    // No closing swish of a bubble that is not there, only the pick's own.
    EXPECT_EQ(played("Tool_Exit.mp3"), swishes + 1);
    EXPECT_FLOAT_EQ(view->Thinking_Popup->getScaleY(), 0);
    // Samples at 0.45 s and 0.55 s enclose the half second before the next bubble opens.
    harness.advance(0.45);
    EXPECT_FALSE(view->Thinking_Popup->isVisible());
    harness.advance(0.1);
    EXPECT_TRUE(view->Thinking_Popup->isVisible());
    EXPECT_EQ(view->Popup_Veg->getName(), Food_Collect_View::Clean_Picture(view->Popup_Order[2]));
}

// ------------------------------------------------------------------ the end

TEST_F(VegetableScenario, TenRightPicksPresentTheBagMarkTheShopDoneAndReturnToTheHub) {
    begin();
    // Just past the opening of the first bubble at 4.0 s, so the first wish is already known.
    advanceTo(4.1);
    std::set<std::string> picked;
    for (int pick = 1; pick <= 10; ++pick) {
        SCOPED_TRACE(pick);
        const std::string picture = pickWanted();
        ASSERT_FALSE(picture.empty());
        // A set drops duplicates, so its size of 10 at the end proves that no picture was asked
        // for twice.
        picked.insert(picture);
        if (pick < 10) { EXPECT_FALSE(Done_View[views::kVegetables]); }
    }
    EXPECT_EQ(picked.size(), 10u);

    // The tenth pick ends the visit at once.
    EXPECT_TRUE(Done_View[views::kVegetables]);
    EXPECT_TRUE(Enter_View);
    const auto events = analyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Food_Collect_View_End"), 1);
    EXPECT_EQ(played("FCV_End_Vocal.mp3"), 1u);
    // Touches are switched off for the closing scene. The dispatcher is shared beyond this view,
    // so the test also checks that they are back on once the hub is showing.
    EXPECT_FALSE(tb::EventDispatcher::get().isEnabled());
    EXPECT_FALSE(FCV_STN->Level_Button->isVisible());

    // Any vegetable of a moving row would do here. At 4 units a frame, even one more frame of
    // gliding would show.
    const float rowAt = rowPositionOf(2, 5);
    harness.advance(1);
    EXPECT_FLOAT_EQ(rowPositionOf(2, 5), rowAt); // the shelves stand still
    EXPECT_EQ(view->Dim_Screen->getOpacity(), 200);
    EXPECT_EQ(view->Rays->getOpacity(), 255);
    EXPECT_GT(view->Rays->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(view->Shop_Item->getOpacity(), 255);
    EXPECT_FLOAT_EQ(view->Shop_Item->getScaleX(), 1);
    // The tenth vegetable still landed during the end, and no eleventh wish came.
    EXPECT_TRUE(view->Trolley_Slot[10]->isVisible());
    EXPECT_FLOAT_EQ(view->Progress_Bar->getPercentage(), 100);
    // One past Target_Count: the index still moves on with the last pick, but no wish belongs to
    // 11.
    EXPECT_EQ(view->Target_Index, 11);
    // The bubble counts as gone if it is invisible or closed to a vertical scale of 0, so both
    // ways of ending are accepted.
    EXPECT_FALSE(view->Thinking_Popup->isVisible() && view->Thinking_Popup->getScaleY() > 0);

    // Together with the second above this is 4.9 s after the last pick, and the next step makes it
    // 5.1 s, so the return to the hub falls at about 5 s.
    harness.advance(3.9);
    EXPECT_NE(harness.scene(), hub);
    harness.advance(0.2);
    EXPECT_EQ(harness.scene(), hub);
    EXPECT_TRUE(tb::EventDispatcher::get().isEnabled());
    // Every picture, sound, particle and skeleton the visit named is in the pack.
    for (const auto& missing : harness.trace("missing_asset")) ADD_FAILURE() << missing.dump();
}

} // namespace
