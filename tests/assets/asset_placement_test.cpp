// Where the scenes put the characters, the trolleys, the entrance sign and the list rows, the
// pack's pictures and skeletons must still read: feet on the painted floor, wheels level with
// the soles of whoever pushes the trolley, goods visible through the trolley's front grid, and
// nothing worth seeing painted under a sprite that the hub lays on top of it; the candy globe
// seen through its base, cars clear of the lane markings.
#include "tests/assets/pack_fixture.h"

#include "engine/skeleton/draw_list.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using tb::test::packPath;
using tb::test::Picture;
using tb::test::readFile;

namespace {

// How far below its origin a skeleton's lowest drawn pixel lies, in the setup pose; NaN when
// the export does not load.
float soleDepth(const std::string& name) {
    std::string atlasFile = packPath(name + ".atlas");
    auto atlas = tb::parseAtlas(readFile(atlasFile), atlasFile);
    if (!atlas) return NAN;
    auto data = tb::parseSkeletonJson(readFile(packPath(name + ".json")), name + ".json", 1.0f, &*atlas);
    if (!data) return NAN;
    tb::Skeleton skeleton(data);
    auto items = tb::buildDrawList(skeleton, *atlas);
    if (items.empty()) return NAN;
    return -tb::drawListBounds(items).minY();
}

TEST(AssetPlacement, CharactersStandOnThePaintedFloorWhereTheScenesPutThem) {
    struct Case {
        const char* scene;
        const char* skeleton;
        float y, scale, floorLow, floorHigh;
    };
    // The title's pavement runs from y 10 to 130 (the road below it ends the screen), the street's
    // from 0 to 130, the checkout's floor up to its wall at 150, the changing room from 88 up.
    const Case cases[] = {
        {"title", "Side_Mom", 71, 0.15f, 10, 130},       {"title", "Side_Baby", 80, 0.15f, 10, 130},
        {"hub", "Side_Mom", 80, 0.13f, 0, 130},          {"hub", "Side_Baby", 55, 0.13f, 0, 130},
        {"hub", "Front_mom", 80, 0.12f, 0, 130},         {"hub", "Front_Baby", 55, 0.10f, 0, 130},
        {"checkout", "Side_Mom", 140, 0.13f, 0, 150},    {"checkout", "Side_Baby", 115, 0.13f, 0, 150},
        {"dress-up", "Front_Baby", 198, 0.22f, 88, 300},
    };
    for (const Case& c : cases) {
        float depth = soleDepth(c.skeleton);
        ASSERT_FALSE(std::isnan(depth)) << c.skeleton << " does not load or draws nothing";
        float feet = c.y - c.scale * depth;
        EXPECT_TRUE(feet >= c.floorLow && feet <= c.floorHigh)
            << c.skeleton << " in the " << c.scene << " has its feet at y " << feet << ", off the floor " << c.floorLow
            << ".." << c.floorHigh;
    }
}

TEST(AssetPlacement, MotherAndBabyShareAFloorLineWhereTheyStandSideBySide) {
    float mom = soleDepth("Side_Mom"), baby = soleDepth("Side_Baby");
    // Hub: (650, 80) and (650, 55); checkout: y 140 and 115; both at scale 0.13.
    EXPECT_NEAR(80 - 0.13f * mom, 55 - 0.13f * baby, 6) << "hub";
    EXPECT_NEAR(140 - 0.13f * mom, 115 - 0.13f * baby, 6) << "checkout";
}

TEST(AssetPlacement, TrolleyWheelsMeetTheFloorTheyRollOn) {
    Picture back("TS_Trolly_Back_1.png"), track("LS_Trolly_Track_1.png");
    ASSERT_TRUE(back.ok() && track.ok());
    float wheels = static_cast<float>(back.lowestOpaqueRow()), half = back.height() / 2.0f;
    float mom = soleDepth("Side_Mom");
    ASSERT_FALSE(std::isnan(mom));
    // The hub hangs the trolley on the mother's skeleton, centred at (1300, 200) and scaled 4.
    EXPECT_NEAR(200 + 4 * (wheels - half), -mom, 60) << "hub: wheels and soles in skeleton units";
    // Checkout: the trolley centred at y 170, scale 0.6, the mother at y 140, scale 0.13.
    EXPECT_NEAR(170 + 0.6f * (wheels - half), 140 - 0.13f * mom, 20) << "checkout";
    // Vegetables: the trolley's bottom edge at y -135, scale 0.6, the mother at y -50, scale 0.15.
    EXPECT_NEAR(-135 + 0.6f * wheels, -50 - 0.15f * mom, 20) << "vegetables";
    // Carousel: trolleys centred at y 135, scale 0.6, ride the track centred at y -10, squashed to 0.6.
    float trackTop = -10 + 0.6f * (track.highestOpaqueRow() + 1 - track.height() / 2.0f);
    EXPECT_NEAR(135 + 0.6f * (wheels - half), trackTop, 8) << "carousel";
}

// Bags stand in the basket from y 150, vegetables drop to y 245 and checkout entries lie at
// 200..250; the front grid is drawn over all of them.
TEST(AssetPlacement, TrolleyFrontGridLetsTheGoodsShowThrough) {
    for (int n = 1; n <= 5; ++n) {
        std::string name = "TS_Trolly_Up_" + std::to_string(n) + ".png";
        Picture up(name);
        ASSERT_TRUE(up.ok()) << name;
        int clear = 0, all = 0;
        for (int y = 160; y <= 400; ++y)
            for (int x = 150; x <= 440; ++x, ++all) clear += !up.opaque(x, y);
        EXPECT_GE(clear, all * 0.8) << name << " hides " << 100 - 100 * clear / all << "% of the goods behind it";
    }
}

// The MALL ENTRANCE sign (330x120, scale 1, at (850, 590) on the street) lies over the entrance
// front (1000x820, scale 0.6, centred at (1000, 390)); art under it is never seen.
TEST(AssetPlacement, EntranceSignCoversOnlyBareWall) {
    Picture front("LS_Shop_0.png");
    ASSERT_TRUE(front.ok());
    auto local = [&](float street, float centre, int size) { return (street - centre) / 0.6f + size / 2.0f; };
    int x0 = std::max(0, static_cast<int>(local(850 - 165, 1000, front.width())));
    int x1 = std::min(front.width() - 1, static_cast<int>(local(850 + 165, 1000, front.width())));
    int y0 = std::max(0, static_cast<int>(local(590 - 60, 390, front.height())));
    int y1 = std::min(front.height() - 1, static_cast<int>(local(590 + 60, 390, front.height())));
    ASSERT_TRUE(x0 < x1 && y0 < y1) << "the sign does not reach the front at all";
    // Bare wall is the colour of the strip left of the locker frame.
    const Uint8* wall = front.at(60, 400);
    int bare = 0, all = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x, ++all) bare += !front.opaque(x, y) || std::memcmp(front.at(x, y), wall, 4) == 0;
    EXPECT_GE(bare, all * 0.88) << "LS_Shop_0.png paints " << 100 - 100 * bare / all
                                << "% of the area under the entrance sign with something other than wall";
}

// Popup rows of the shopping list are centred at y 600, 480 and 360 (90 high) and x 300 and 740,
// with their tick boxes 330 to the right of each row's left edge.
TEST(AssetPlacement, ShoppingListTitleClearsTheRows) {
    Picture popup("LS_Check_List_Popup.png");
    ASSERT_TRUE(popup.ok());
    const int rowsTop = 600 + 45, rowsBottom = 360 - 45, left = 300 - 140, right = 740 - 140 + 330 + 35;
    Uint8 band[4];
    std::memcpy(band, popup.at(left, popup.height() - 45), 4); // the title band, clear of its lettering
    int bandAbove = 0, bandAmongRows = 0;
    for (int y = rowsBottom; y < popup.height(); ++y)
        for (int x = left; x <= right; ++x)
            if (std::memcmp(popup.at(x, y), band, 4) == 0) ++(y > rowsTop ? bandAbove : bandAmongRows);
    EXPECT_GT(bandAbove, (right - left) * 40) << "the title band above the rows is missing";
    EXPECT_EQ(bandAmongRows, 0) << "the title band reaches down among the rows";
}

// The candy machine's base (380x180, anchor (0.5, 1) at (560, 561)) lies over its globe
// (380x380, drawn behind it, centred on the base): the globe's balls must show through it.
TEST(AssetPlacement, CandyMachineBaseLetsTheGlobeShowThrough) {
    Picture base("CM_Machine_Bottom.png"), globe("CM_Machine_Ball.png");
    ASSERT_TRUE(base.ok() && globe.ok());
    const int dx = (globe.width() - base.width()) / 2, dy = (globe.height() - base.height()) / 2;
    int globeUnderBase = 0, seen = 0;
    for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x) {
            if (!globe.opaque(x + dx, y + dy)) continue;
            ++globeUnderBase;
            seen += !base.opaque(x, y);
        }
    ASSERT_GT(globeUnderBase, 0) << "the globe does not reach under the base";
    EXPECT_GE(seen, globeUnderBase * 0.6)
        << "the base hides " << 100 - 100 * seen / globeUnderBase << "% of the globe behind it";
    EXPECT_FALSE(base.opaque(base.width() / 2, base.height() / 2)) << "the middle of the globe is covered";
}

// Cars start at x 321/446/612/750 with their anchor at a third of their 150 px width, on road
// tiles centred at x 568 (1400 wide, so tile x = layer x + 132): no car may be drawn over the
// white lane dividers or kerbs.
TEST(AssetPlacement, CarsDriveBetweenTheLaneDividers) {
    Picture tile("TRV_BG_1.png");
    ASSERT_TRUE(tile.ok());
    auto white = [&](int x, int y) {
        const Uint8* p = tile.at(x, y);
        return p[0] > 240 && p[1] > 240 && p[2] > 240;
    };
    // A row through a dash of every divider: dashes are 40 long every 80, so one of two rows does.
    auto marked = [&](int x) { return white(x, 40) || white(x, 80) || white(x, 120); };
    for (int n = 1; n <= 4; ++n) {
        std::string name = "TRV_Car_" + std::to_string(n) + ".png";
        Picture car(name);
        ASSERT_TRUE(car.ok()) << name;
        int first = car.width(), last = -1;
        for (int x = 0; x < car.width(); ++x)
            for (int y = 0; y < car.height(); ++y)
                if (car.opaque(x, y)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_LE(first, last) << name << " draws nothing";
        for (double lane : {321.0, 446.0, 612.0, 750.0}) {
            int left = static_cast<int>(lane - car.width() / 3.0) + 132;
            for (int x = left + first; x <= left + last; ++x)
                EXPECT_FALSE(marked(x)) << name << " in the lane at x " << lane << " covers a road marking at layer x "
                                        << x - 132;
        }
    }
}

} // namespace
