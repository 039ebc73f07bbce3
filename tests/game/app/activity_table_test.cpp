// The one table of activities: every row builds a scene of the class it names, the lower
// layers find each activity by its view and by its class, and the bot plays every one of them.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/app/activity_table.h"
#include "game/core/trip_state.h"
#include "game/core/views.h"
#include "tests/support/game_harness.h"

namespace {

TEST(ActivityTable, EachRowBuildsItsClassAndTheBotPlaysIt) {
    tb::test::GameHarness harness;
    for (int i = 0; i < kActivityCount; ++i) {
        const Activity_Link& row = kActivityTable[i].Link;
        SCOPED_TRACE(row.Scene_Class);
        Selected_Level = row.View;
        Direction = 1;
        tb::Scene* scene = row.Create_Scene();
        ASSERT_NE(scene, nullptr);
        harness.run(scene);
        EXPECT_FALSE(scene->getChildren().empty()) << "its build failed";
        EXPECT_EQ(scene->className(), row.Scene_Class);
        std::unique_ptr<Bot_Strategy> bot = Bot_Strategy::forScene(scene);
        ASSERT_NE(bot, nullptr);
        // Only the way out of an activity the bot does not know wants the exit popup.
        EXPECT_FALSE(bot->wantsExitPopup());
    }
}

TEST(ActivityTable, ViewsAndClassesLeadToOneActivityEach) {
    std::set<std::string> classes;
    std::set<int> shown;
    for (const Activity_Link& activity : Linked_Activities()) {
        SCOPED_TRACE(activity.Scene_Class);
        EXPECT_TRUE(classes.insert(activity.Scene_Class).second) << "a second row for this class";
        EXPECT_EQ(Activity_Of_Class(activity.Scene_Class), &activity);
        if (activity.View == views::kHub) {
            EXPECT_EQ(activity.Analytics_Name, nullptr);
            continue;
        }
        EXPECT_TRUE(shown.insert(activity.View).second) << "a second row for view " << activity.View;
        EXPECT_EQ(Activity_Of_View(activity.View), &activity);
        ASSERT_NE(activity.Analytics_Name, nullptr);
    }
    EXPECT_EQ(int(Linked_Activities().size()), kActivityCount);
    // Every shop button and the checkout open an activity; the title and the hub open none.
    for (int view = views::kFirstShop; view <= views::kLastShop; ++view) EXPECT_TRUE(shown.count(view)) << view;
    EXPECT_TRUE(shown.count(views::kCheckout));
    EXPECT_EQ(Activity_Of_View(views::kTitle), nullptr);
    EXPECT_EQ(Activity_Of_View(views::kHub), nullptr);
    EXPECT_EQ(Activity_Of_Class("LevelScreen"), nullptr);
}

} // namespace
