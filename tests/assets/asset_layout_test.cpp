// The pictures fit the layouts that place them: full-screen art covers 4:3 to 19.5:9, tiles
// line up, neighbours do not overlap, popups hold their children, pixel-tested clothes have
// transparent margins and red in every lit pixel, and frame sequences visibly move.
#include "tests/assets/pack_fixture.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <string>

using tb::test::manifest;

namespace {

const tb::assetgen::ManifestEntry& entry(const std::string& name) {
    static const tb::assetgen::ManifestEntry none;
    const auto* e = manifest().find(name);
    EXPECT_NE(e, nullptr) << name << " is not in the manifest";
    return e ? *e : none;
}

// Design space 1136x640; at 19.5:9 about 126 more units show on each side, at 4:3 about 106
// above and below. Pictures centred on the design centre at scale 1 must cover all of it.
TEST(AssetLayout, FullScreenPicturesCoverEveryAspectRatio) {
    for (const char* name : {"Black_Screen.png", "LD_BG.png", "MS_Back_BG.png", "MS_BG.png", "CC_Bg_Back.png",
                             "CC_Bg.png", "PM_BG_Back.png", "PM_BG.png", "BV_BG.png", "CM_BG.png", "DV_BG.png",
                             "FCV_BG.png", "FPV_BG.png", "TCV_BG.png", "TCV_Back_Bg.png", "TCV_Front_Bg.png"}) {
        const auto& e = entry(name);
        EXPECT_GE(e.width, 1136 + 2 * 126) << name;
        EXPECT_GE(e.height, 640 + 2 * 106) << name;
    }
}

TEST(AssetLayout, StreetTilesFillTheScrollContentEdgeToEdge) {
    int w = entry("LS_BG_1.png").width;
    for (int i = 1; i <= 8; ++i) {
        const auto& e = entry("LS_BG_" + std::to_string(i) + ".png");
        EXPECT_EQ(e.width, w) << e.name << " would leave a gap or an overlap";
        EXPECT_GE(e.height, 640 + 2 * 106) << e.name;
    }
    EXPECT_EQ(8 * w, 9088) << "eight tiles must span the hub's 9088-unit street";
}

TEST(AssetLayout, RoadTilesStackEvery640UnitsAndCoverTheWidth) {
    for (int i = 1; i <= 13; ++i) {
        const auto& e = entry("TRV_BG_" + std::to_string(i) + ".png");
        EXPECT_EQ(e.height, 640) << e.name;
        EXPECT_GE(e.width, 1136 + 2 * 126) << e.name;
    }
}

TEST(AssetLayout, NeighboursFitTheirSpacing) {
    struct Case {
        const char* name;
        double scale, spacing;
    };
    // Candy glasses ride 300 apart; carousel trolleys 400 apart at scale 0.6; burger thumbs 150
    // apart at 0.6; shelf vegetables 200 apart at 0.5.
    for (Case c : {Case{"CM_Glass_Up_1.png", 1.0, 300},
                   {"TS_Trolly_Back_1.png", 0.6, 400},
                   {"BV_Item_Thumb_1.png", 0.6, 150},
                   {"FCV_Veg_1.png", 0.5, 200},
                   {"PM_Panel_Thumb_1.png", 0.6, 146}})
        EXPECT_LT(entry(c.name).width * c.scale, c.spacing) << c.name;
    // The carousel pick tests a 120x120 square on each trolley; it must lie on the picture.
    EXPECT_GE(entry("TS_Trolly_Back_1.png").height * 0.6, 120);
    EXPECT_LT(entry("CM_Candy_Use_1.png").width * 2, entry("CM_Glass_Up_1.png").width) << "a ball must fit a glass";
}

TEST(AssetLayout, PopupsHoldTheChildrenPlacedOnThem) {
    struct Case {
        const char* popup;
        double x, y;
    };
    for (Case c : {Case{"BT_Setting_Popup.png", 850, 360},
                   {"BT_Setting_Popup.png", 850, 250},
                   {"BT_Setting_Popup.png", 600, 160},
                   {"BT_Setting_Popup.png", 1050, 700},
                   {"BT_EXIT_POPUP.png", 390, 170},
                   {"BT_EXIT_POPUP.png", 720, 170},
                   {"BT_EXIT_POPUP.png", 910, 170},
                   {"LS_Check_List_Popup.png", 300 + 280 / 2.0 + 50, 600},
                   {"LS_Check_List_Popup.png", 740, 360},
                   {"PM_Spatula.png", 219, 474},
                   {"TCV_ToyMachine_3.png", 163, 15},
                   {"LS_Shop_0.png", 413.5, 640.84},
                   {"LS_Shop_0.png", 720.17, 479.17}}) {
        const auto& e = entry(c.popup);
        EXPECT_TRUE(c.x >= 0 && c.x <= e.width && c.y >= 0 && c.y <= e.height)
            << "(" << c.x << ", " << c.y << ") lies outside " << c.popup;
    }
}

// The dress-up tests tops and bottoms pixel by pixel, on the red byte only.
TEST(AssetLayout, PixelTestedClothesHaveClearMarginsAndRedInEveryLitPixel) {
    for (const char* prefix : {"DV_Top_Thumb_", "DV_Bottom_Thumb_"})
        for (int n = 1; n <= 10; ++n) {
            std::string name = prefix + std::to_string(n) + ".png";
            SDL_Surface* s = tb::test::loadRgba(name);
            ASSERT_NE(s, nullptr) << name;
            auto px = [&](int x, int y) { return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4; };
            for (auto [x, y] : {std::pair{0, 0}, {s->w - 1, 0}, {0, s->h - 1}, {s->w - 1, s->h - 1}})
                EXPECT_EQ(px(x, y)[3], 0) << name << " corner (" << x << "," << y << ") is not transparent";
            int lit = 0, dark = 0;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x) {
                    Uint8* p = px(x, y);
                    if (p[3] < 128) continue;
                    ++lit;
                    if (p[0] < 8) ++dark;
                }
            EXPECT_GT(lit, s->w * s->h / 5) << name << " has too little garment to tap";
            EXPECT_EQ(dark, 0) << name << ": " << dark << " opaque pixels without red would not count as hits";
            SDL_FreeSurface(s);
        }
}

// Frame animations swap pictures by number; each frame must differ from the one before.
TEST(AssetLayout, NumberedFrameSequencesVisiblyMove) {
    struct Seq {
        const char* prefix;
        int first, last;
    };
    for (Seq q : {Seq{"LD_Basket_Anim_", 1, 10},
                  {"LD_Loading_", 1, 4},
                  {"LS_Pizza_Frame_", 1, 4},
                  {"LS_Trolly_Track_", 1, 2},
                  {"PM_Fire_Anim_", 1, 4},
                  {"CC_Bill_Receipt_", 1, 7},
                  {"CC_Counter_Part_", 2, 5},
                  {"CC_Table_Frame_", 1, 2},
                  {"BV_Source_", 1, 2},
                  {"CM_Track_", 1, 2},
                  {"DV_Curtain_Anim_", 1, 11},
                  {"FPV_Food_Panel_", 1, 2},
                  {"TRV_Char_", 1, 2}}) {
        SDL_Surface* prev = nullptr;
        for (int k = q.first; k <= q.last; ++k) {
            std::string name = q.prefix + std::to_string(k) + ".png";
            SDL_Surface* cur = tb::test::loadRgba(name);
            ASSERT_NE(cur, nullptr) << name;
            if (prev) {
                ASSERT_TRUE(prev->w == cur->w && prev->h == cur->h) << name << " changes size within its sequence";
                long changed = 0;
                for (int y = 0; y < cur->h; ++y)
                    changed += std::memcmp(static_cast<Uint8*>(prev->pixels) + y * prev->pitch,
                                           static_cast<Uint8*>(cur->pixels) + y * cur->pitch, cur->w * 4) != 0;
                EXPECT_GT(changed, cur->h / 50) << name << " looks the same as the frame before";
                SDL_FreeSurface(prev);
            }
            prev = cur;
        }
        SDL_FreeSurface(prev);
    }
}

} // namespace
