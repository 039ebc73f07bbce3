/*
 * Feeds small inline JSON exports to the skeleton loader and checks the data it returns or the
 * warnings it logs. Every case goes through loadData(), then reads bones, slots, skins or
 * animations from the result by index or name. Cases about skin choice and key interpolation also
 * build a Skeleton on that data, since those results show only in a pose. Faults fall in two
 * groups: some make the loader return null, others cost one item or fall back to a default, with a
 * warning.
 */
#include "engine/skeleton/skeleton_json.h"

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton.h"
#include "skeleton_fixtures.h"

namespace tb::test {
namespace {

// The inherited SetUp() clears the trace before each test, so warned() finds only lines logged
// during that test.
class SkeletonJsonTest : public SkeletonTest {};

// At loader scale 2 lengths and offsets double: length 30 to 60, y -2 to -4. The leg spells its
// inheritance `transform` and the foot `inherit`, and the export states no version to choose
// between them.
TEST_F(SkeletonJsonTest, BonesTakeDefaultsAndTheLoaderScale) {
    auto data = loadData(R"({"bones": [{"name": "root"},
        {"name": "leg", "parent": "root", "length": 30, "x": 4, "y": -2, "rotation": 12, "scaleX": 2,
         "shearY": 5, "transform": "onlyTranslation"},
        {"name": "foot", "parent": "leg", "inherit": "noScaleOrReflection"}]})",
                         2);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), 3u);
    const BoneData& root = data->bones[0];
    EXPECT_EQ(root.parent, -1);
    EXPECT_EQ(root.scaleX, 1);
    EXPECT_EQ(root.scaleY, 1);
    EXPECT_EQ(root.inherit, BoneInherit::Normal);
    const BoneData& leg = data->bones[1];
    EXPECT_EQ(leg.parent, 0);
    EXPECT_EQ(leg.length, 60);
    EXPECT_EQ(leg.x, 8);
    EXPECT_EQ(leg.y, -4);
    EXPECT_EQ(leg.rotation, 12); // angles and scales are not loader-scaled
    EXPECT_EQ(leg.scaleX, 2);
    EXPECT_EQ(leg.shearY, 5);
    EXPECT_EQ(leg.inherit, BoneInherit::OnlyTranslation);
    EXPECT_EQ(data->bones[2].inherit, BoneInherit::NoScaleOrReflection);
}

TEST_F(SkeletonJsonTest, SlotsReadColourBlendAndSetupAttachment) {
    auto data = loadData(R"({"bones": [{"name": "root"}], "slots": [
        {"name": "a", "bone": "root", "color": "ff000080", "dark": "00ff00", "attachment": "img", "blend": "additive"},
        {"name": "b", "bone": "root", "color": "00ff00"},
        {"name": "c", "bone": "root", "blend": "screen"}]})");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->slots[0].color, (SkeletonColor{1, 0, 0, 128 / 255.f}));
    EXPECT_EQ(data->slots[0].attachment, "img");
    EXPECT_EQ(data->slots[0].blend, BlendMode::Additive);
    EXPECT_EQ(data->slots[1].color, (SkeletonColor{0, 1, 0, 1})); // alpha left out: opaque
    EXPECT_FALSE(data->slots[1].attachment);
    EXPECT_EQ(data->slots[2].blend, BlendMode::Screen);
}

// Slots look attachments up by key, `hat` and `face`, while an entry's `name` is what the
// attachment reports. The party skin's `hat` entry is named cone, so after setSkin() the same key
// leads to a new name.
TEST_F(SkeletonJsonTest, SkinsInBothFormsFallBackToTheDefaultSkin) {
    const char* objectForm = R"({"bones": [{"name": "root"}],
        "slots": [{"name": "hat", "bone": "root", "attachment": "hat"}, {"name": "face", "bone": "root", "attachment": "face"}],
        "skins": {"default": {"hat": {"hat": {"width": 4, "height": 4}}, "face": {"face": {"name": "smile", "path": "faces/smile", "width": 8}}},
                  "party": {"hat": {"hat": {"name": "cone", "width": 6, "height": 9}}}}})";
    const char* arrayForm = R"({"bones": [{"name": "root"}],
        "slots": [{"name": "hat", "bone": "root", "attachment": "hat"}, {"name": "face", "bone": "root", "attachment": "face"}],
        "skins": [{"name": "default", "attachments": {"hat": {"hat": {"width": 4, "height": 4}}, "face": {"face": {"name": "smile", "path": "faces/smile", "width": 8}}}},
                  {"name": "party", "attachments": {"hat": {"hat": {"name": "cone", "width": 6, "height": 9}}}}]})";
    for (const char* json : {objectForm, arrayForm}) {
        auto data = loadData(json);
        ASSERT_TRUE(data);
        Skeleton skeleton(data);
        ASSERT_TRUE(skeleton.findSlot("hat")->attachment);
        EXPECT_EQ(skeleton.findSlot("hat")->attachment->name, "hat");
        const Attachment* face = skeleton.findSlot("face")->attachment;
        ASSERT_TRUE(face);
        EXPECT_EQ(face->name, "smile");
        EXPECT_EQ(face->path, "faces/smile");

        ASSERT_TRUE(skeleton.setSkin("party"));
        EXPECT_EQ(skeleton.findSlot("hat")->attachment->name, "cone");
        EXPECT_EQ(skeleton.findSlot("face")->attachment->name, "smile"); // only in the default skin
        EXPECT_FALSE(skeleton.setSkin("nope"));
        EXPECT_EQ(skeleton.findSlot("hat")->attachment->name, "cone");
    }
}

// The scale of 0.5 applies to position and size (x 1 to 0.5, 12 x 16 to 6 x 8) but leaves rotation
// and the mirroring scaleX of -1 alone. With no `name` or `path` given, the entry's key serves as
// the region name.
TEST_F(SkeletonJsonTest, RegionAttachmentsAreScaledAndBoundToTheAtlas) {
    auto atlas = parseAtlas(kAtlas4, "hero.atlas");
    ASSERT_TRUE(atlas);
    auto data = loadData(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
        "skins": [{"name": "default", "attachments": {"s": {
            "hand": {"x": 1, "y": 2, "rotation": 30, "scaleX": -1, "width": 12, "height": 16, "color": "ffffff80"},
            "ghost": {"width": 5, "height": 5},
            "body": {"type": "mesh", "uvs": [], "vertices": []},
            "box": {"type": "boundingbox", "vertexCount": 0}}}}]})",
                         0.5f, &*atlas);
    ASSERT_TRUE(data);
    const Skin& skin = data->skins[0];
    const Attachment* hand = skin.find(0, "hand");
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->type, AttachmentType::Region);
    EXPECT_EQ(hand->x, 0.5f);
    EXPECT_EQ(hand->y, 1);
    EXPECT_EQ(hand->rotation, 30);
    EXPECT_EQ(hand->scaleX, -1);
    EXPECT_EQ(hand->width, 6);
    EXPECT_EQ(hand->height, 8);
    EXPECT_NEAR(hand->color.a, 128 / 255.f, 1e-6f);
    EXPECT_EQ(hand->region, atlas->findRegion("hand"));
    // A region missing from the atlas does not drop the attachment: it stays in the skin with
    // index -1, and a warning names it.
    EXPECT_EQ(skin.find(0, "ghost")->region, -1);
    EXPECT_TRUE(warned("region 'ghost'"));
    ASSERT_TRUE(skin.find(0, "body"));
    EXPECT_EQ(skin.find(0, "body")->type, AttachmentType::Mesh);
    EXPECT_EQ(skin.find(0, "box")->type, AttachmentType::BoundingBox);
}

// The last key time over all timelines decides: `events` has a bone key at 0.5 and an event at 3,
// so it lasts 3. A key that clears an attachment counts too, and so does one in an `ik` timeline.
TEST_F(SkeletonJsonTest, DurationIsTheLatestKeyOfAnyTimeline) {
    auto data = loadData(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
        "animations": {
            "bones": {"bones": {"root": {"rotate": [{"time": 0.5, "value": 1}]}}},
            "attach": {"slots": {"s": {"attachment": [{"time": 1.25, "name": null}]}}},
            "events": {"bones": {"root": {"rotate": [{"time": 0.5}]}}, "events": [{"time": 3, "name": "pop"}]},
            "unplayed": {"ik": {"chain": [{"time": 2.5}]}},
            "empty": {}}})");
    ASSERT_TRUE(data);
    struct Case {
        const char* name;
        float duration;
    } cases[] = {{"bones", 0.5f}, {"attach", 1.25f}, {"events", 3}, {"unplayed", 2.5f}, {"empty", 0}};
    for (const Case& c : cases) {
        const SkeletonAnimation* animation = data->findAnimation(c.name);
        ASSERT_TRUE(animation) << c.name;
        EXPECT_FLOAT_EQ(animation->duration, c.duration) << c.name;
    }
}

TEST_F(SkeletonJsonTest, LegacyRotationTakesTheShorterArc) {
    // 170 -> -170 is a 20 degree turn through 180 in 3.x; 4.x keys are interpolated as written.
    const char* keys = R"("rotate": [{"time": 0, "%s": 170}, {"time": 1, "%s": -170}])";
    auto make = [&](const char* version, const char* field) {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, keys, field, field);
        return std::string(R"({"skeleton": {"spine": ")") + version + R"("}, "bones": [{"name": "root"}],
            "animations": {"turn": {"bones": {"root": {)" +
               buffer + "}}}}}";
    };
    struct Case {
        const char* version;
        const char* field;
        float middle;
    } cases[] = {{"3.6.53", "angle", 180}, {"3.8.99", "angle", 180}, {"4.0.64", "value", 0}};
    for (const Case& c : cases) {
        auto data = loadData(make(c.version, c.field));
        ASSERT_TRUE(data) << c.version;
        Skeleton skeleton(data);
        data->findAnimation("turn")->apply(skeleton, 0.5f);
        float rotation = skeleton.bones()[0].rotation;
        // The same direction can come out as 180 or -180. remainder() folds the difference into
        // -180..180, so -180 against 180 gives -360 and then 0. In 3.x, -170 counts as 190, which
        // puts the middle at 180.
        EXPECT_NEAR(std::remainder(rotation - c.middle, 360.0f), 0, 1e-3f) << c.version << " gave " << rotation;
    }
}

// One export is loaded at scales 2 and 1 and sampled side by side. At t=0 the plain x is 1 + 2 = 3
// and the scaled one 2 + 4 = 6, while scaleX stays 2 * 3 = 6.
TEST_F(SkeletonJsonTest, KeysAddToOrScaleTheSetupAndTranslationsFollowTheLoaderScale) {
    const char* json = R"({"skeleton": {"spine": "4.1.0"}, "bones": [{"name": "root", "x": 1, "scaleX": 2}],
        "animations": {"move": {"bones": {"root": {
            "translate": [{"x": 2, "y": 0, "curve": [0.5, 2, 0.5, 0, 1, 10, 1, 4]}, {"time": 1, "x": 10, "y": 4}],
            "scale": [{"x": 3, "y": 3}]}}}}})";
    auto data = loadData(json, 2), data1 = loadData(json, 1);
    ASSERT_TRUE(data && data1);
    Skeleton scaled(data), plain(data1);
    // The 4.x curve numbers hold values as well as times, so they need the loader scale too.
    // Scaling the keys alone would still match at 0 and 1 but drift at 0.3 and 0.7.
    for (float t : {0.0f, 0.3f, 0.7f, 1.0f}) {
        // Both skeletons return to the setup pose first, so a sample depends on t and not on the
        // one before it.
        scaled.setBonesToSetupPose();
        plain.setBonesToSetupPose();
        data->findAnimation("move")->apply(scaled, t);
        data1->findAnimation("move")->apply(plain, t);
        EXPECT_NEAR(scaled.bones()[0].x, plain.bones()[0].x * 2, 1e-4f) << t;
        EXPECT_NEAR(scaled.bones()[0].y, plain.bones()[0].y * 2, 1e-4f) << t;
        EXPECT_EQ(scaled.bones()[0].scaleX, 6); // scale keys multiply the setup scale
    }
}

// `label` becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores. `reason` is the log text right after the file name.
struct Malformed {
    const char* label;
    const char* json;
    const char* reason;
};

class MalformedSkeletonTest : public SkeletonJsonTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedSkeletonTest, IsRefusedWithAMessageNamingTheFile) {
    EXPECT_EQ(loadData(GetParam().json), nullptr);
    EXPECT_TRUE(warned(std::string("skeleton test.json not loaded: ") + GetParam().reason));
}

// Text that does not parse and valid JSON that is not an object share one message. In
// `parentLater` the parent exists but follows its child, and is still refused: a parent has to be
// listed before the bones that name it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSkeletonTest,
    ::testing::Values(Malformed{"empty", "", "it is not a JSON object"},
                      Malformed{"truncated", R"({"bones": [{"name": "root")", "it is not a JSON object"},
                      Malformed{"array", "[1, 2]", "it is not a JSON object"},
                      Malformed{"noBones", R"({"slots": []})", "it has no 'bones' list"},
                      Malformed{"bonesNotList", R"({"bones": {"name": "root"}})", "it has no 'bones' list"},
                      Malformed{"namelessBone", R"({"bones": [{"x": 1}]})", "a bone has no name"},
                      Malformed{"parentLater", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
                                "bone 'a' names parent 'b'"},
                      Malformed{"slotBone", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "x"}]})",
                                "slot 's' names unknown bone 'x'"}),
    ByLabel());

// The load succeeds despite the faults, and the rest of the data stays usable. Unknown words and
// the bad colour fall back to defaults, while an unknown type, slot or bone costs the entry that
// has it.
TEST_F(SkeletonJsonTest, SmallFaultsAreSkippedWithAWarning) {
    auto data = loadData(R"({"bones": [{"name": "root", "transform": "sideways"}],
        "slots": [{"name": "s", "bone": "root", "color": "nothex", "blend": "glow"}],
        "skins": [{"name": "default", "attachments": {"ghost": {"a": {}}, "s": {"odd": {"type": "spline"}, "ok": {}}}}],
        "animations": {"a": {"bones": {"nobody": {"rotate": [{"value": 1}]},
                                       "root": {"rotate": {"value": 1}, "translate": [{"x": 1, "curve": [1]}, {"time": 1}]}},
                             "slots": {"s": {"rgba": [{"color": "zz"}]}}}}})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones[0].inherit, BoneInherit::Normal);
    EXPECT_EQ(data->slots[0].color, SkeletonColor{});
    EXPECT_EQ(data->slots[0].blend, BlendMode::Normal);
    EXPECT_FALSE(data->skins[0].find(0, "odd"));
    EXPECT_TRUE(data->skins[0].find(0, "ok"));
    const SkeletonAnimation* a = data->findAnimation("a");
    ASSERT_TRUE(a);
    // Of the three bone timelines given, one names an unknown bone and one is an object instead of
    // a list; both are dropped. The count also guards the indexing below.
    ASSERT_EQ(a->bones.size(), 1u); // only the translate, taken as linear
    EXPECT_EQ(a->bones[0].keys.curve(0), CurveKind::Linear);
    // The colour timeline's only key is malformed, so no timeline is left, not even an empty one.
    EXPECT_TRUE(a->slotColors.empty());
    for (const char* part : {"unknown inheritance 'sideways'", "bad color 'nothex'", "unknown blend 'glow'",
                             "unknown slot 'ghost'", "unknown type 'spline'", "unknown bone 'nobody'",
                             "rotate is not a list of keys", "curve with too few numbers", "rgba has a malformed key"})
        EXPECT_TRUE(warned(part)) << part;
}

} // namespace
} // namespace tb::test
