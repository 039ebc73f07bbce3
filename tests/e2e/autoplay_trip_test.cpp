// Whole shopping trips played by the autoplay bot, headless, from the start-up on: loading,
// title, lockers, trolley, the truck (food packing and the drive), every shop of the list and
// one more, the checkout and the new hub after it.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "game/activities/checkout/cash_counter.h"
#include "game/app/app_delegate.h"
#include "game/bot/autoplay_bot.h"
#include "game/bot/bot_strategy.h"
#include "game/core/trip_state.h"
#include "game/hub/level_screen.h"
#include "game/shell/setting_panel.h"
#include "tests/support/case_names.h"
#include "tests/support/game_harness.h"
#include "tests/support/harness.h"

namespace {

constexpr int kShops = 6;
constexpr double kTripLimit = 800; // seconds of game time a trip may take at most

// What the test saw of one trip while the bot played it.
struct Trip {
    bool checkoutSeen = false;
    std::vector<int> listed, played;
    std::vector<int> unticked; // listed and played, but not ticked when the checkout opened
    int expectedNotes = -1;    // notes for the drawn prices
    std::vector<std::string> notes;
    std::vector<std::string> expectedNoteNames;
};

class AutoplayTrip : public ::testing::Test {
protected:
    void boot(uint64_t seed) {
        harness = std::make_unique<tb::test::GameHarness>(seed);
        harness->options().autoplay = true;
        harness->boot([](const tb::RunOptions& options) {
            static AppDelegate app;
            app.applicationDidFinishLaunching();
            if (options.autoplay) Autoplay_Bot::get().start();
        });
    }
    void TearDown() override { Autoplay_Bot::get().stop(); }

    // Hubs built so far; asked every frame, so it reads only the scene records added since.
    size_t newHubs() {
        for (const auto& record : harness->traceSince("scene", sceneCursor))
            if (record.value("op", "") == "replace" && record.value("class", "") == "LevelScreen") ++hubsBuilt;
        return hubsBuilt;
    }

    // Plays until a hub built after a checkout is running `trips` times over, watching the trip.
    Trip playTrips(size_t trips) {
        Trip trip;
        LevelScreen* hub = nullptr;
        const double limit = harness->time() + kTripLimit * double(trips);
        // The title's play button builds the first hub; each checkout builds one more.
        const size_t target = std::max<size_t>(newHubs(), 1) + trips;
        while (newHubs() < target && harness->time() < limit) {
            harness->step();
            tb::Scene* scene = harness->scene();
            if (!scene) break;
            if (auto* shown = bot_view::layerOf<LevelScreen>(scene)) hub = shown;
            auto* counter = bot_view::layerOf<Cash_Counter>(scene);
            if (counter && !trip.checkoutSeen && hub) {
                trip.checkoutSeen = true;
                watchCheckout(trip, *hub, *counter);
            }
        }
        return trip;
    }

    static void watchCheckout(Trip& trip, const LevelScreen& hub, const Cash_Counter& counter) {
        for (int row = 1; row < Total_Checklist_View; ++row) {
            const int view = CheckList_Tag[row];
            trip.listed.push_back(view);
            if (!Done_View[view]) continue;
            trip.played.push_back(view);
            if (!tb::test::Harness::isShown(*hub.Side_Tick[row])) trip.unticked.push_back(view);
        }
        int sum = 0;
        for (int k = 1; k <= counter.Basket_CNT; ++k) sum += SHOP_ITEM_PRICE[k];
        const Cash_Counter::Notes pay = Cash_Counter::Notes_For(sum);
        trip.expectedNotes = pay.Total();
        trip.expectedNoteNames.insert(trip.expectedNoteNames.end(), size_t(pay.One), "CC_Money_1.png");
        trip.expectedNoteNames.insert(trip.expectedNoteNames.end(), size_t(pay.Five), "CC_Money_5.png");
        trip.expectedNoteNames.insert(trip.expectedNoteNames.end(), size_t(pay.Ten), "CC_Money_10.png");
        for (int i = 1; i <= counter.Note_CNT; ++i) trip.notes.push_back(counter.Note[size_t(i)]->getName());
    }

    std::vector<std::string> analyticsNames() const {
        std::vector<std::string> names;
        for (const auto& record : harness->trace("analytics"))
            if (record.value("op", "") != "start") names.push_back(record.value("name", ""));
        return names;
    }

    // The shops whose analytics event of one kind ("_Start", "_End") was logged, in that order.
    std::vector<int> shopEvents(const std::string& suffix) const {
        std::vector<int> views;
        for (const std::string& name : analyticsNames())
            for (int view = 1; view <= kShops; ++view)
                if (name == Setting_Panel::View_Name_Of(view) + suffix) views.push_back(view);
        return views;
    }

    std::unique_ptr<tb::test::GameHarness> harness;
    size_t sceneCursor = 0, hubsBuilt = 0;
};

class AutoplayTripBySeed : public AutoplayTrip, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(AutoplayTripBySeed, ReachesANewHubAfterTheCheckoutWithEverythingInOrder) {
    boot(GetParam());
    const Trip trip = playTrips(1);
    ASSERT_TRUE(trip.checkoutSeen) << "the bot never reached the checkout";
    ASSERT_EQ(newHubs(), 2u) << "no new hub after the checkout";
    EXPECT_TRUE(harness->trace("missing_asset").empty()) << harness->trace("missing_asset").front().dump();

    // The burger is always played when listed or as the extra shop; its analytics come in order,
    // and the checkout's after every shop's.
    const std::vector<std::string> names = analyticsNames();
    auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    const bool burgerPlayed = std::count(trip.played.begin(), trip.played.end(), 4) > 0;
    if (burgerPlayed || at("Burger_View_Start") < long(names.size())) {
        EXPECT_LT(at("Burger_View_Screen"), at("Burger_View_Start"));
        EXPECT_LT(at("Burger_View_Start"), at("Burger_View_End"));
        EXPECT_LT(at("Burger_View_End"), at("CashCounter_View_Screen"));
    }
    EXPECT_LT(at("CashCounter_View_Screen"), at("CashCounter_View_Start"));
    EXPECT_LT(at("CashCounter_View_Start"), at("CashCounter_View_End"));
    EXPECT_LT(at("CashCounter_View_End"), long(names.size()));

    EXPECT_EQ(trip.played, trip.listed) << "a listed shop was not played to its end";
    EXPECT_TRUE(trip.unticked.empty()) << "a listed shop that was played is not ticked";
    EXPECT_EQ(int(trip.notes.size()), trip.expectedNotes);
    EXPECT_EQ(trip.notes, trip.expectedNoteNames);
}

// Every shop the bot opened was played to its end, in the street order the bot walks, the list's
// shops among them; the truck came first, food packing then the drive; all before the checkout.
TEST_P(AutoplayTripBySeed, PlaysEveryListedShopAndTheTruckToTheirEnd) {
    boot(GetParam());
    const Trip trip = playTrips(1);
    ASSERT_TRUE(trip.checkoutSeen) << "the bot never reached the checkout";
    ASSERT_FALSE(trip.listed.empty());

    const std::vector<int> starts = shopEvents("_Start"), ends = shopEvents("_End");
    EXPECT_EQ(ends, starts) << "a shop opened was left before its end";
    EXPECT_TRUE(std::is_sorted(ends.begin(), ends.end()));
    for (int view : trip.listed) EXPECT_EQ(std::count(ends.begin(), ends.end(), view), 1) << "listed view " << view;
    // And one shop off the list, when the list leaves one out.
    EXPECT_EQ(ends.size(), std::min<size_t>(trip.listed.size() + 1, kShops));

    const std::vector<std::string> names = analyticsNames();
    auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    auto endOf = [](int view) { return Setting_Panel::View_Name_Of(view) + "_End"; };
    const long firstShop =
        starts.empty() ? long(names.size()) : at(Setting_Panel::View_Name_Of(starts.front()) + "_Start");
    EXPECT_LT(at("FoodPacking_View_Start"), at("FoodPacking_View_End"));
    EXPECT_LT(at("FoodPacking_View_End"), at("Truck_View_Start"));
    EXPECT_LT(at("Truck_View_Start"), at("Truck_View_End"));
    EXPECT_LT(at("Truck_View_End"), firstShop);
    if (!ends.empty()) { EXPECT_LT(at(endOf(ends.back())), at("CashCounter_View_Screen")); }
    EXPECT_TRUE(harness->trace("missing_asset").empty()) << harness->trace("missing_asset").front().dump();
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayTripBySeed, ::testing::Values(3u, 5u, 11u, 42u), tb::test::printedName);

// Two trips in a row; many more are the soak's (bench/), not the suite's.
TEST_F(AutoplayTrip, TripsInARowLeaveNoMoreLiveNodes) {
    boot(7);
    ASSERT_TRUE(playTrips(1).checkoutSeen);
    harness->step(120);
    const int64_t afterFirst = tb::LiveObjects::nodes();
    ASSERT_TRUE(playTrips(1).checkoutSeen);
    ASSERT_EQ(newHubs(), 3u);
    harness->step(120);
    // Every trip ends on a freshly built hub at the same moment of its opening.
    EXPECT_LE(tb::LiveObjects::nodes(), afterFirst);
}

} // namespace
