// Draw-order keys, event keys across loops, crossfades between animations, and what a file can
// ask of playback that must stay bounded (a duration near zero, nesting without end).
#include "engine/skeleton/animation_state.h"

#include <string>

#include <gtest/gtest.h>

#include "skeleton_fixtures.h"

namespace tb::test {
namespace {

// Slots a, b, c in setup order. "shuffle" moves a two places up at 1 s (b, c, a), then c two
// places down at 2 s (c, a, b), and restores the setup order at 3 s. "ping" is 1 s long with
// `step` at 0, 0.5 and 1 (values telling them apart). "left"/"right" put the root at x 0 / 100,
// turned 170 / -170, "left" also at y 40 and showing `pose` in slot a; "right" keys nothing else.
const char* const kPlayback = R"({"skeleton": {"spine": "4.1.0"},
  "bones": [{"name": "root"}],
  "slots": [{"name": "a", "bone": "root"}, {"name": "b", "bone": "root"}, {"name": "c", "bone": "root"}],
  "skins": [{"name": "default", "attachments": {"a": {"pose": {"width": 1, "height": 1}}}}],
  "events": {"step": {"int": 7, "string": "tap"}},
  "animations": {
    "shuffle": {"drawOrder": [{"time": 1, "offsets": [{"slot": "a", "offset": 2}]},
                              {"time": 2, "offsets": [{"slot": "c", "offset": -2}]}, {"time": 3}]},
    "ping": {"bones": {"root": {"rotate": [{}, {"time": 1}]}},
             "events": [{"name": "step", "int": 1}, {"time": 0.5, "name": "step", "int": 2}, {"time": 1, "name": "step", "int": 3}]},
    "left": {"bones": {"root": {"rotate": [{"value": 170}], "translate": [{"x": 0, "y": 40}]}},
             "slots": {"a": {"attachment": [{"name": "pose"}]}}},
    "right": {"bones": {"root": {"rotate": [{"value": -170}], "translatex": [{"value": 100}]}}}}})";

class PlaybackTest : public SkeletonTest {
protected:
    std::shared_ptr<SkeletonData> data = loadData(kPlayback);
    Skeleton skeleton{data};
    AnimationState state{data};
    std::vector<int> fired; // event int values, in firing order

    void step(float dt) {
        state.update(dt);
        state.apply(skeleton);
    }
    void listen() {
        state.setEventListener([this](TrackEntry&, const EventKey& key, const EventData& event) {
            EXPECT_EQ(event.name, "step");
            EXPECT_EQ(key.stringValue, "tap"); // the event's default where the key gives none
            fired.push_back(key.intValue);
        });
    }
    const Bone& root() { return skeleton.bones()[0]; }
};

TEST_F(PlaybackTest, DrawOrderKeysMoveSlotsAndTheRestKeepTheirOrder) {
    state.setAnimation(0, "shuffle", false);
    struct Case {
        float dt;
        std::vector<int> order;
    };
    const Case cases[] = {{0.5f, {0, 1, 2}}, {0.5f, {1, 2, 0}}, {1.2f, {2, 0, 1}}, {1.0f, {0, 1, 2}}};
    for (const Case& c : cases) {
        step(c.dt);
        EXPECT_EQ(skeleton.drawOrder(), c.order) << "at " << state.current(0)->trackTime();
    }
}

TEST_F(PlaybackTest, EventsFireOnceEachTimeTheTrackPassesThem) {
    listen();
    state.setAnimation(0, "ping", true);
    step(0.2f); // 0: the key at the very start
    EXPECT_EQ(fired, (std::vector<int>{1}));
    step(0.5f); // 0.2 .. 0.7
    step(0.6f); // 0.7 .. 1.3: the end of the first loop, then the start of the second
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3, 1}));
    step(0.2f); // 1.3 .. 1.5 takes the key at 0.5 of the second loop
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3, 1, 2}));
    step(0);
    EXPECT_EQ(fired.size(), 5u); // standing still passes nothing

    fired.clear();
    state.setAnimation(0, "ping", false);
    for (int i = 0; i < 6; ++i) step(0.3f); // played once, then held at the end
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
}

TEST_F(PlaybackTest, CrossfadeBlendsLinearlyOverTheMix) {
    state.setDefaultMix(0.2f);
    state.setAnimation(0, "left", true);
    step(0.1f);
    EXPECT_EQ(skeleton.slots()[0].attachment->name, "pose");
    state.setAnimation(0, "right", true);
    step(0.1f); // halfway through the mix
    EXPECT_NEAR(state.current(0)->mixAlpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(root().x, 50, 1e-3f);
    // 170 to -170 the short way: through 180, not through 0.
    EXPECT_NEAR(std::remainder(root().rotation - 180, 360.0f), 0, 1e-3f);
    // "right" does not key y: "left"'s 40 fades back towards the setup 0.
    EXPECT_NEAR(root().y, 20, 1e-3f);
    // The outgoing animation's attachment keys stopped at the switch.
    EXPECT_EQ(skeleton.slots()[0].attachment, nullptr);
    step(0.1f);
    EXPECT_EQ(state.current(0)->mixingFrom(), nullptr);
    EXPECT_NEAR(root().x, 100, 1e-3f);
    EXPECT_NEAR(root().y, 0, 1e-3f);
}

TEST_F(PlaybackTest, PairMixOverridesTheDefaultAndQueuedEntriesFadeIn) {
    struct Case {
        float defaultMix, pairMix, xAfterTenth;
    };
    // A 0.4 s pair mix is a quarter done after 0.1 s; no mix at all switches at once.
    const Case cases[] = {{0.2f, 0.4f, 25}, {0, 0.4f, 25}, {0.2f, 0, 100}};
    for (const Case& c : cases) {
        AnimationState fresh(data);
        fresh.setDefaultMix(c.defaultMix);
        fresh.setMix("left", "right", c.pairMix);
        fresh.setAnimation(0, "left", false);
        fresh.addAnimation(0, "right", true);
        fresh.update(0.0f);
        fresh.update(0.1f); // "left" has no length: "right" takes over at once, fading in
        fresh.apply(skeleton);
        EXPECT_EQ(fresh.current(0)->animation().name, "right");
        EXPECT_NEAR(root().x, c.xAfterTenth, 1e-3f) << c.defaultMix << " / " << c.pairMix;
    }
}

TEST_F(PlaybackTest, TinyLoopingDurationStillEndsEachUpdate) {
    auto tiny = loadData(R"({"bones": [{"name": "root"}], "events": {"tick": {}},
      "animations": {"blink": {"bones": {"root": {"rotate": [{}, {"time": 1e-9, "value": 10}]}},
                               "events": [{"time": 5e-10, "name": "tick"}]}}})");
    AnimationState player(tiny);
    Skeleton pose(tiny);
    int completions = 0, ticks = 0;
    player.setEventListener([&](TrackEntry&, const EventKey&, const EventData&) { ++ticks; });
    player.setAnimation(0, "blink", true)->setCompleteListener([&](TrackEntry&) { ++completions; });
    for (int frame = 0; frame < 120; ++frame) player.update(1 / 60.0f);
    player.apply(pose);
    // Every update ends; the work per update is capped at a few loops.
    EXPECT_GT(completions, 0);
    EXPECT_LE(completions, 120 * 4);
    EXPECT_LE(ticks, 120 * 5);
}

TEST_F(SkeletonTest, FileNestingWithoutEndIsRefusedNamingTheFileAndTheLimit) {
    std::string deep = R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": )";
    deep += std::string(200000, '[') + std::string(200000, ']') + "}}}}}";
    EXPECT_EQ(parseSkeletonJson(deep, "chars/deep.json", 1, nullptr), nullptr);
    EXPECT_TRUE(warned("skeleton chars/deep.json not loaded: it nests arrays or objects deeper than 64 levels"));
    // An export's usual nesting loads.
    EXPECT_NE(loadData(kWave41), nullptr);
}

TEST_F(SkeletonTest, FeaturesNotShownAreReportedOnceWithTheirCounts) {
    auto data = parseSkeletonJson(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
      "path": [{"name": "p1"}, {"name": "p2"}], "physics": [{"name": "sway"}],
      "skins": [{"name": "default", "attachments": {"s": {"rail": {"type": "path", "vertexCount": 0}}}}],
      "animations": {"a": {"path": {"p1": [{}]}}}})",
                                  "chars/rider.json", 1, nullptr);
    ASSERT_TRUE(data);
    size_t reports = 0;
    for (const auto& record : Trace::get().ofKind("log")) {
        std::string message = record.value("message", "");
        if (message.find("not shown by this runtime") == std::string::npos) continue;
        ++reports;
        EXPECT_NE(message.find("skeleton chars/rider.json"), std::string::npos) << message;
        for (const char* part :
             {"1 path attachments", "2 path constraints", "1 physics constraints", "1 path constraint timelines"})
            EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
    }
    EXPECT_EQ(reports, 1u);
}

TEST_F(SkeletonTest, TwoColourKeysBlendTheLightAndTheDarkColour) {
    // From white over black to 0x80 grey over 0x804000 in a second: half way the light colour is
    // 0xbf-ish (0.75) and the dark one (0.25, 0.125, 0), in both generations' spelling.
    const char* const forms[] = {
        R"({"skeleton": {"spine": "4.1.0"}, "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "dark": "000000"}],
            "animations": {"tint": {"slots": {"s": {"rgba2": [{"light": "ffffffff", "dark": "000000"},
                                                              {"time": 1, "light": "808080ff", "dark": "804000"}]}}}}})",
        R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
            "animations": {"tint": {"slots": {"s": {"twoColor": [{"light": "ffffffff", "dark": "000000"},
                                                                 {"time": 1, "light": "808080ff", "dark": "804000"}]}}}}})"};
    for (const char* json : forms) {
        auto data = loadData(json);
        Skeleton skeleton(data);
        AnimationState state(data);
        state.setAnimation(0, "tint", false);
        state.update(0.5f);
        state.apply(skeleton);
        const Slot& slot = skeleton.slots()[0];
        const float half = (1 + 128 / 255.f) / 2;
        EXPECT_NEAR(slot.color.r, half, 1e-5f) << json;
        EXPECT_NEAR(slot.color.a, 1, 1e-5f) << json;
        ASSERT_TRUE(slot.dark) << json;
        EXPECT_NEAR(slot.dark->r, 64 / 255.f, 1e-5f) << json;
        EXPECT_NEAR(slot.dark->g, 32 / 255.f, 1e-5f) << json;
        EXPECT_NEAR(slot.dark->b, 0, 1e-5f) << json;
    }
}

} // namespace
} // namespace tb::test
