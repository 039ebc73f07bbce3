// Skeleton nodes in a running scene, drawn headless and read back pixel by pixel: draw-order keys
// change which part covers which, a clipping attachment cuts a mesh to its polygon but not the
// slots after its end, a skin chosen by name changes the picture, and event keys reach the
// node's listener as the frames pass them.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/io/asset_root.h"
#include "engine/platform/sdl/png_file.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_node.h"
#include "tests/engine/platform/test_pictures.h"
#include "tests/support/harness.h"

namespace tb::test {
namespace {

constexpr Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// One page: red on the left half, blue on the right.
const char* const kAtlas =
    "fig.png\n\tsize: 16, 8\n\tfilter: Nearest, Nearest\nred\n\tbounds: 0, 0, 8, 8\nblue\n\tbounds: 8, 0, 8, 8\n";

// `red` (100 x 100 around (0, 0)) under `blue` (100 x 100 around (50, 0)); "swap" lifts red above;
// skin "night" shows the blue picture in the red slot. "clap" lasts 1 s with an event at 0.5 s,
// "tick" with events at its start and at 0.5 s.
// `mask` clips `inside`, a red 200 x 200 mesh around the origin, to the triangle (0, 0), (100, 0),
// (0, 100); `after`, blue 40 x 40 around (150, 150), comes after the clip's end.
const char* const kNodeFigure = R"({"skeleton": {"spine": "4.1.0"}, "bones": [{"name": "root"}],
  "slots": [{"name": "red", "bone": "root", "attachment": "red"}, {"name": "blue", "bone": "root", "attachment": "blue"},
            {"name": "mask", "bone": "root"}, {"name": "inside", "bone": "root"}, {"name": "after", "bone": "root"}],
  "skins": [{"name": "default", "attachments": {
     "red": {"red": {"width": 100, "height": 100}},
     "blue": {"blue": {"x": 50, "width": 100, "height": 100}},
     "mask": {"mask": {"type": "clipping", "end": "inside", "vertexCount": 3, "vertices": [0, 0, 100, 0, 0, 100]}},
     "inside": {"inside": {"type": "mesh", "path": "red", "uvs": [0, 1, 1, 1, 1, 0, 0, 0], "triangles": [0, 1, 2, 0, 2, 3],
                           "vertices": [-100, -100, 100, -100, 100, 100, -100, 100]}},
     "after": {"after": {"name": "blue", "x": 150, "y": 150, "width": 40, "height": 40}}}},
   {"name": "night", "attachments": {"red": {"red": {"name": "blue", "width": 100, "height": 100}}}}],
  "events": {"clap": {"string": "hands"}},
  "animations": {
    "clap": {"bones": {"root": {"rotate": [{}, {"time": 1}]}}, "events": [{"time": 0.5, "name": "clap", "int": 2}]},
    "tick": {"bones": {"root": {"rotate": [{}, {"time": 1}]}}, "events": [{"name": "clap"}, {"time": 0.5, "name": "clap"}]},
    "swap": {"drawOrder": [{"offsets": [{"slot": "red", "offset": 1}]}]},
    "cut": {"slots": {"red": {"attachment": [{"name": null}]}, "blue": {"attachment": [{"name": null}]},
                      "mask": {"attachment": [{"name": "mask"}]}, "inside": {"attachment": [{"name": "inside"}]},
                      "after": {"attachment": [{"name": "after"}]}}}}})";

class SkeletonPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("tb_skeleton_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        AssetRoot::get().setDirectory(dir.string());
        RgbaImage page = solidPicture(16, 8, kRed);
        for (int y = 0; y < 8; ++y)
            for (int x = 8; x < 16; ++x) {
                uint8_t* p = &page.pixels[static_cast<size_t>((y * 16 + x) * 4)];
                p[0] = 0;
                p[2] = 255;
            }
        ASSERT_TRUE(savePng(page, (dir / "fig.png").string()));
        std::ofstream(dir / "fig.atlas") << kAtlas;
        std::ofstream(dir / "fig.json") << kNodeFigure;
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(kBlack));
        harness.run(scene);
        figure = SkeletonNode::create("fig", 1);
        figure->setPosition(kOrigin);
        scene->addChild(figure);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The pixel at `offset` from the skeleton's origin, after drawing a frame.
    Color4B at(Vec2 offset) {
        RgbaImage shot = harness.screenshot();
        return Harness::pixelAt(shot, kOrigin + offset);
    }

    static constexpr Vec2 kOrigin{400, 300};
    Harness harness;
    std::filesystem::path dir;
    SkeletonNode* figure = nullptr;
};

TEST_F(SkeletonPixelsTest, DrawOrderKeyLiftsTheRedPartOverTheBlue) {
    ASSERT_FALSE(figure->isEmpty());
    EXPECT_TRUE(colorNear(at({25, 0}), kBlue)); // the overlap, x 0..50
    EXPECT_TRUE(colorNear(at({-25, 0}), kRed));
    ASSERT_TRUE(figure->setAnimation(0, "swap", false));
    EXPECT_TRUE(colorNear(at({25, 0}), kRed));
    EXPECT_TRUE(colorNear(at({75, 0}), kBlue));
}

TEST_F(SkeletonPixelsTest, ClippingCutsSlotsUpToItsEndOnly) {
    ASSERT_TRUE(figure->setAnimation(0, "cut", false));
    struct Case {
        Vec2 offset;
        Color4B color;
        const char* where;
    };
    const Case cases[] = {
        {{20, 20}, kRed, "inside the triangle"},
        {{5, 85}, kRed, "inside, near its top corner"},
        {{-20, -20}, kBlack, "under the mesh, left of the triangle"},
        {{70, 70}, kBlack, "beyond the triangle's long side"},
        {{20, -20}, kBlack, "below the triangle"},
        {{150, 150}, kBlue, "the slot after the clip's end"},
    };
    for (const Case& c : cases) EXPECT_TRUE(colorNear(at(c.offset), c.color)) << c.where;
}

TEST_F(SkeletonPixelsTest, SkinChosenByNameShowsItsAttachments) {
    EXPECT_FALSE(figure->setSkin("winter"));
    EXPECT_TRUE(colorNear(at({-25, 0}), kRed));
    ASSERT_TRUE(figure->setSkin("night"));
    EXPECT_TRUE(colorNear(at({-25, 0}), kBlue));
}

TEST_F(SkeletonPixelsTest, EventKeysReachTheListenerAsFramesPassThem) {
    std::vector<std::string> heard;
    figure->setEventListener([&](SkeletonNode& node, const SkeletonEvent& event) {
        EXPECT_EQ(&node, figure);
        heard.push_back(std::string(event.name) + "/" + std::string(event.animation) + "/" +
                        std::to_string(event.intValue) + "/" + std::string(event.stringValue));
        node.setAnimation(0, "swap", false); // a listener may change what plays
    });
    ASSERT_TRUE(figure->setAnimation(0, "clap", true));
    harness.advance(0.45);
    EXPECT_TRUE(heard.empty());
    harness.advance(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"clap/clap/2/hands"}));
    EXPECT_EQ(figure->currentAnimation(), "swap");
    harness.advance(1.5);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SkeletonPixelsTest, PageFilterSmoothsAMagnifiedPictureOnlyWhenItSaysLinear) {
    // `edge` is page columns 6..9: two red texels, then two blue, drawn 100 wide (25 px a texel).
    // 5 px left of the middle sits 0.3 of a texel from the blue one's centre line towards red:
    // the nearest texel is red, a linear filter mixes in 30% blue.
    struct Case {
        const char* filter;
        bool mixed;
    };
    const Case cases[] = {{"Nearest, Nearest", false}, {"Linear, Linear", true}};
    for (const Case& c : cases) {
        std::string name = std::string("soft_") + (c.mixed ? "linear" : "nearest");
        std::ofstream(dir / (name + ".atlas"))
            << "fig.png\n\tsize: 16, 8\n\tfilter: " << c.filter << "\nedge\n\tbounds: 6, 0, 4, 8\n";
        std::ofstream(dir / (name + ".json"))
            << R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "edge"}],
            "skins": [{"name": "default", "attachments": {"s": {"edge": {"width": 100, "height": 100}}}}]})";
        figure->removeFromParent();
        figure = SkeletonNode::create(name, 1);
        figure->setPosition(kOrigin);
        harness.scene()->addChild(figure);
        Color4B seen = at({-5, 0});
        if (c.mixed) {
            EXPECT_GT(seen.b, 40) << c.filter << ": " << ::testing::PrintToString(seen);
            EXPECT_GT(seen.r, 120) << c.filter << ": " << ::testing::PrintToString(seen);
        } else {
            EXPECT_TRUE(colorNear(seen, kRed)) << c.filter;
        }
    }
}

// A 4 x 4 page whose red grows by 85 a texel column and green by 85 a row, shown by a square mesh
// of two triangles 64 px wide (16 px a texel) at half alpha over black. Its diagonal runs the
// other way from a picture's quad, so the mesh goes to the screen as triangles.
TEST_F(SkeletonPixelsTest, PageFilterSmoothsAMagnifiedMeshOnlyWhenItSaysLinear) {
    constexpr int kTexels = 4, kSide = 64, kTexel = kSide / kTexels;
    RgbaImage ramp = solidPicture(kTexels, kTexels, kBlack);
    for (int y = 0; y < kTexels; ++y)
        for (int x = 0; x < kTexels; ++x) {
            ramp.pixels[size_t((y * kTexels + x) * 4)] = uint8_t(85 * x);
            ramp.pixels[size_t((y * kTexels + x) * 4 + 1)] = uint8_t(85 * y);
        }
    ASSERT_TRUE(savePng(ramp, (dir / "ramp.png").string()));
    // Pixel k of the square (from the left, or from the top) has its centre (k + 0.5) / 16
    // texels in: (k + 0.5) / 16 - 0.5 texel centres on from the first, clamped at the last.
    auto smooth = [](int k) { return 85.0 * std::clamp((k + 0.5) / kTexel - 0.5, 0.0, kTexels - 1.0); };
    auto nearest = [](int k) { return 85.0 * (k / kTexel); };
    struct Case {
        const char* filter;
        double (*expected)(int);
    };
    const Case cases[] = {{"Linear, Linear", smooth}, {"Nearest, Nearest", nearest}};
    for (const Case& c : cases) {
        std::string name = std::string("ramp_") + (c.expected == nearest ? "nearest" : "linear");
        std::ofstream(dir / (name + ".atlas"))
            << "ramp.png\n\tsize: 4, 4\n\tfilter: " << c.filter << "\nramp\n\tbounds: 0, 0, 4, 4\n";
        std::ofstream(dir / (name + ".json")) << R"({"bones": [{"name": "root"}],
            "slots": [{"name": "s", "bone": "root", "color": "ffffff80", "attachment": "ramp"}],
            "skins": [{"name": "default", "attachments": {"s": {"ramp": {"type": "mesh",
              "uvs": [0, 1, 1, 1, 1, 0, 0, 0], "triangles": [0, 1, 3, 1, 2, 3],
              "vertices": [-32, -32, 32, -32, 32, 32, -32, 32]}}}}]})";
        figure->removeFromParent();
        figure = SkeletonNode::create(name, 1);
        figure->setPosition(kOrigin);
        harness.scene()->addChild(figure);
        RgbaImage shot = harness.screenshot();
        const double half = 128.0 / 255.0;
        int wrong = 0;
        // Every pixel of the square (the diagonal's included: covered once, neither twice nor
        // left out) and the ring just outside it, which stays black.
        for (int row = -1; row <= kSide; ++row)
            for (int column = -1; column <= kSide; ++column) {
                Color4B seen =
                    Harness::pixelAt(shot, kOrigin + Vec2{column - kSide / 2 + 0.5f, kSide / 2 - row - 0.5f});
                bool inside = row >= 0 && row < kSide && column >= 0 && column < kSide;
                Color4B expected = inside ? Color4B{uint8_t(std::lround(c.expected(column) * half)),
                                                    uint8_t(std::lround(c.expected(row) * half)), 0, 255}
                                          : kBlack;
                if (!colorNear(seen, expected) && ++wrong <= 5)
                    ADD_FAILURE() << c.filter << " pixel (" << column << ", " << row
                                  << "): " << colorNear(seen, expected).message();
            }
        EXPECT_EQ(wrong, 0) << c.filter;
    }
}

TEST_F(SkeletonPixelsTest, ListenerRestartingOnAStartEventRestartsOncePerEvent) {
    int heard = 0;
    figure->setEventListener([&](SkeletonNode& node, const SkeletonEvent&) {
        ++heard;
        node.setAnimation(0, "tick", true); // back to the start, where an event waits
    });
    ASSERT_TRUE(figure->setAnimation(0, "tick", true));
    EXPECT_EQ(heard, 1); // the start's event, once, as the animation is posed
    harness.advance(0.4);
    // Each frame takes the restarted entry's start event once and goes on; it never reaches 0.5.
    EXPECT_EQ(heard, 1 + 24);
}

} // namespace
} // namespace tb::test
