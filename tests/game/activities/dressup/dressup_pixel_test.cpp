// The wardrobe's pixel test on screens of every shape: the activity layer is squashed or
// narrowed to keep the room's proportions, and wherever the child's finger lands on a top or a
// bottom, the texel of that garment's own picture under the finger decides, as the child sees it.

#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/asset_root.h"
#include "engine/platform/sdl/png_file.h"
#include "game/core/screen_metrics.h"
#include "game/core/settings_keys.h"
#include "tests/game/activities/dressup/dressup_fixture.h"
#include "tests/support/case_names.h"

using namespace dressup_test;
using tb::Vec2;

namespace {

struct Screen {
    const char* name;
    int width, height;
};
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// What a thumb's picture shows under a finger.
enum class Texel { Lit, Clear, Edge };

class DressupPixels : public ::testing::TestWithParam<Screen> {
protected:
    DressupPixels() : harness(1, GetParam().width, GetParam().height) { view = openDressup(harness); }

    // The texel of `thumb`'s picture under the screen point: lit when it leaves red drawn over
    // nothing, clear when it leaves none. Points within kEdge texels of a change, or on a trace
    // of red, are edges: sampling and rounding may go either way there.
    Texel texelUnder(const tb::Sprite* thumb, Vec2 screen) {
        const tb::RgbaImage& picture = pictureOf(thumb);
        const Vec2 local = thumb->convertToNodeSpace(screen);
        const int x = int(std::floor(local.x)), row = picture.height - 1 - int(std::floor(local.y));
        int lit = 0, clear = 0, faint = 0;
        for (int dy = -kEdge; dy <= kEdge; ++dy)
            for (int dx = -kEdge; dx <= kEdge; ++dx) {
                const int px = x + dx, py = row + dy;
                const bool inside = px >= 0 && py >= 0 && px < picture.width && py < picture.height;
                const tb::Color4B c = inside ? tb::test::Harness::pixel(picture, px, py) : tb::Color4B{0, 0, 0, 0};
                // Drawn over nothing, a texel leaves red times alpha; a trace of it may round away.
                const int red = c.r * c.a / 255;
                (red >= 2 ? lit : c.r == 0 || c.a == 0 ? clear : faint) += 1;
            }
        return faint == 0 && clear == 0 ? Texel::Lit : faint == 0 && lit == 0 ? Texel::Clear : Texel::Edge;
    }
    const tb::RgbaImage& pictureOf(const tb::Sprite* thumb) {
        auto [it, fresh] = pictures.try_emplace(thumb->getPictureName());
        if (fresh) it->second = tb::loadPng(tb::AssetRoot::get().resolve(thumb->getPictureName()).value_or(""));
        return it->second;
    }
    // Screen points on a grid over the thumb's box.
    std::vector<Vec2> gridOver(const tb::Sprite* thumb, int across) const {
        const tb::Rect box = thumb->getBoundingBox();
        std::vector<Vec2> points;
        for (int j = 0; j < across; ++j)
            for (int i = 0; i < across; ++i)
                points.push_back(
                    view->convertToWorldSpace({box.minX() + box.size.width * (float(i) + 0.5f) / float(across),
                                               box.minY() + box.size.height * (float(j) + 0.5f) / float(across)}));
        return points;
    }

    // At 4:3 a screen pixel spans nearly two texels across, and the one read is the pixel's.
    static constexpr int kEdge = 3;
    tb::test::GameHarness harness;
    Dressup_View* view = nullptr;
    std::map<std::string, tb::RgbaImage> pictures;
};

TEST_P(DressupPixels, TheTestReadsTheTexelUnderTheFinger) {
    int compared = 0;
    for (int k : {int(Dressup_View::Top), int(Dressup_View::Bottom)})
        for (int n = 1; n <= Dressup_View::kItems; ++n) {
            tb::Sprite* thumb = view->Thumb_Of(k, n);
            ASSERT_GT(pictureOf(thumb).width, 0) << thumb->getPictureName();
            for (Vec2 screen : gridOver(thumb, 5)) {
                const Texel texel = texelUnder(thumb, screen);
                if (texel == Texel::Edge) continue;
                ++compared;
                const Vec2 inLayer = view->convertToNodeSpace(screen);
                EXPECT_EQ(PixelCollision::getInstance()->collidesWithPoint(thumb, inLayer), texel == Texel::Lit)
                    << thumb->getPictureName() << " at screen (" << screen.x << ", " << screen.y << ")";
            }
        }
    EXPECT_GT(compared, 250);
}

// Each bottom, tapped where only it is drawn, is what the baby puts on.
TEST_P(DressupPixels, ATapOnABottomWhereOnlyItIsDrawnPutsItOn) {
    harness.advance(1.1);
    for (int n = 1; n <= Dressup_View::kItems; ++n) {
        SCOPED_TRACE("bottom " + std::to_string(n));
        tb::Sprite* thumb = view->Bottom_Thumb[n];
        std::optional<Vec2> only;
        for (Vec2 screen : gridOver(thumb, 15)) {
            if (texelUnder(thumb, screen) != Texel::Lit) continue;
            bool covered = false;
            for (const auto& [k, other] : askedBefore(view, Dressup_View::Bottom, n)) {
                const bool pixel = k == Dressup_View::Top || k == Dressup_View::Bottom;
                const bool inBox = other->getBoundingBox().containsPoint(view->convertToNodeSpace(screen));
                covered = covered || (inBox && (!pixel || texelUnder(other, screen) != Texel::Clear));
            }
            if (!covered) {
                only = screen;
                break;
            }
        }
        ASSERT_TRUE(only) << "every lit point of it lies under another thumb";
        harness.tap(*only);
        // The curtain closes, the bottom goes on behind it at 2 s, and it opens again.
        harness.advance(2.7);
        EXPECT_EQ(view->Chosen_Item[Dressup_View::Bottom], n);
        EXPECT_EQ(view->Dress_Category, int(Dressup_View::Bottom));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DressupPixels,
                         ::testing::Values(Screen{"4_to_3", 1024, 768}, Screen{"16_to_9", 1136, 640},
                                           Screen{"2_to_1", 1280, 640}, Screen{"19_5_to_9", 1560, 720}),
                         tb::test::ownName);

} // namespace
