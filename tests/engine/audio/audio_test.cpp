// The audio facade: what each call leaves in the trace, effect ids, volumes, missing files.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/io/asset_root.h"
#include "tests/engine/audio/sound_files.h"
#include "tests/support/case_names.h"
#include "tests/support/harness.h"

namespace tb {
namespace {

class AudioTest : public ::testing::Test {
protected:
    // The asset root is process-wide, so each test points it at its own sound folder before it
    // plays anything. The folder is deleted when the fixture goes, so names resolve only during
    // the test.
    void SetUp() override { AssetRoot::get().setDirectory(sounds.path()); }
    Audio& audio() { return Audio::get(); }
    // The last music or effect record, without the frame stamp.
    nlohmann::json last(const char* kind) {
        // EXPECT_FALSE marks the test failed but does not leave the function, and back() on an
        // empty list is undefined, hence the separate return of a null record.
        auto records = harness.trace(kind);
        EXPECT_FALSE(records.empty());
        if (records.empty()) return {};
        nlohmann::json r = records.back();
        // The stamps change with timing, and the kind is what the caller asked for. Without them a
        // test can compare the whole record with a literal, so an extra or missing field fails
        // too.
        r.erase("frame");
        r.erase("t");
        r.erase("kind");
        return r;
    }

    test::Harness harness;
    test::SoundFolder sounds;
};

TEST_F(AudioTest, MusicCallsAreTracedWithTheirArguments) {
    audio().setBackgroundMusicVolume(0.1f);
    // 0.1f widened to double is about 0.1000000015, so this equality with 0.1 holds only if the
    // trace stores the rounded decimal.
    EXPECT_EQ(last("music"), (nlohmann::json{{"op", "volume"}, {"volume", 0.1}}));
    audio().playBackgroundMusic("music.wav", true);
    EXPECT_EQ(last("music"), (nlohmann::json{{"op", "play"}, {"name", "music.wav"}, {"loop", true}, {"volume", 0.1}}));
    EXPECT_EQ(harness.audio().musicName(), "music.wav");
    EXPECT_TRUE(harness.audio().musicLoops());
    EXPECT_FLOAT_EQ(harness.audio().musicVolume(), 0.1f);
    audio().stopBackgroundMusic();
    EXPECT_EQ(last("music"), (nlohmann::json{{"op", "stop"}}));
    EXPECT_EQ(harness.audio().musicName(), "");
}

TEST_F(AudioTest, EffectsGetFreshIdsAndAreTracedWithTheirArguments) {
    audio().setEffectsVolume(0.001f);
    EXPECT_EQ(last("effect"), (nlohmann::json{{"op", "volume"}, {"volume", 0.001}}));
    unsigned first = audio().playEffect("beep.wav");
    EXPECT_EQ(last("effect"), (nlohmann::json{{"op", "play"},
                                              {"name", "beep.wav"},
                                              {"id", first},
                                              {"loop", false},
                                              {"pitch", 1.0},
                                              {"pan", 0.0},
                                              {"gain", 1.0},
                                              {"volume", 0.001}}));
    unsigned second = audio().playEffect("beep.wav", true, 1.0f, -0.5f, 0.7f);
    // The ids are fixed numbers, so the counter has to be at its start here, whichever tests
    // played effects earlier in the same process.
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(last("effect")["pan"], -0.5);
    EXPECT_EQ(last("effect")["gain"], 0.7);
    // Only the looping effect is listed; the first beep plays once and never enters this set.
    EXPECT_EQ(harness.audio().loopingEffects(), (std::set<unsigned>{second}));

    audio().stopEffect(second);
    EXPECT_EQ(last("effect"), (nlohmann::json{{"op", "stop"}, {"id", second}}));
    EXPECT_TRUE(harness.audio().loopingEffects().empty());
    // A loop is started again so that stopAllEffects has something to remove; otherwise the set
    // would be empty already.
    audio().playEffect("beep.wav", true);
    audio().stopAllEffects();
    EXPECT_EQ(last("effect"), (nlohmann::json{{"op", "stop_all"}}));
    EXPECT_TRUE(harness.audio().loopingEffects().empty());
}

// The value handed to the setters and the one expected back: -2 is kept as 0 and 3 as 1, while
// 0.001 must survive unrounded.
struct VolumeCase {
    float set, kept;
};

class AudioVolumeTest : public AudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolumeTest, VolumesStayBetweenZeroAndOne) {
    audio().setBackgroundMusicVolume(GetParam().set);
    audio().setEffectsVolume(GetParam().set);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), GetParam().kept);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), GetParam().kept);
    // The backend has to receive the clamped value, not the raw one, so it is asked as well as the
    // facade.
    EXPECT_FLOAT_EQ(harness.audio().effectsVolume(), GetParam().kept);
}

// The case name is made from the set value alone, and gtest needs unique names, so no two cases
// may share that value.
INSTANTIATE_TEST_SUITE_P(Volumes, AudioVolumeTest,
                         ::testing::Values(VolumeCase{0, 0}, VolumeCase{0.001f, 0.001f}, VolumeCase{1, 1},
                                           VolumeCase{-2, 0}, VolumeCase{3, 1}),
                         [](const auto& p) { return tb::test::caseName("set_" + tb::test::numberText(p.param.set)); });

TEST_F(AudioTest, MissingSoundIsReportedOnceByNameAndTheGameGoesOn) {
    unsigned a = audio().playEffect("nope.mp3");
    unsigned b = audio().playEffect("nope.mp3");
    audio().playBackgroundMusic("nope.mp3");
    audio().playBackgroundMusic("../outside.mp3");
    EXPECT_NE(a, b);
    auto missing = harness.trace("missing_asset");
    // Four failing calls use two names, so two reports: the second effect and the first music call
    // repeat a name already reported, across both kinds of sound.
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0]["name"], "nope.mp3");
    EXPECT_EQ(missing[1]["name"], "../outside.mp3");
    EXPECT_EQ(harness.trace("effect").size(), 2u) << "calls are traced whether or not the file is there";
    // A music call that fails leaves no current music behind.
    EXPECT_EQ(harness.audio().musicName(), "");
}

TEST_F(AudioTest, NewBackendGetsTheCurrentVolumes) {
    audio().setBackgroundMusicVolume(0.25f);
    audio().setEffectsVolume(0.5f);
    auto fresh = std::make_unique<RecordingAudioBackend>();
    // The raw pointer is taken before the move, which empties `fresh`; the facade then owns the
    // backend and keeps it alive for the checks.
    RecordingAudioBackend* seen = fresh.get();
    audio().setBackend(std::move(fresh));
    // No volume is set after the swap, so these values can only have been handed over by
    // setBackend.
    EXPECT_FLOAT_EQ(seen->musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(seen->effectsVolume(), 0.5f);
}

} // namespace
} // namespace tb
