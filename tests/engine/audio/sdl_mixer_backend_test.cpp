// The SDL2_mixer backend on SDL's dummy audio device: it decodes what the game ships, reports
// what it cannot decode, and leaves the same trace as the silent recording backend.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/base/trace.h"
#include "engine/io/asset_root.h"
#include "tests/engine/audio/sound_files.h"
#include "tests/support/harness.h"

namespace tb {
namespace {

class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        AssetRoot::get().setDirectory(sounds.path());
    }
    void useMixer() {
        auto backend = std::make_unique<SdlMixerBackend>();
        ASSERT_TRUE(backend->isAudible()) << "the dummy audio device should open";
        Audio::get().setBackend(std::move(backend));
    }
    // The same calls a scene makes, good files and bad.
    void playSession() {
        Audio& audio = Audio::get();
        audio.setBackgroundMusicVolume(0.1f);
        audio.playBackgroundMusic("music.wav", true);
        audio.setEffectsVolume(1);
        unsigned loop = audio.playEffect("beep.wav", true, 1, 0.5f, 0.8f);
        audio.playEffect("broken.wav");
        audio.playEffect("broken.wav");
        audio.playEffect("truncated.wav");
        audio.playEffect("absent.ogg");
        audio.stopEffect(loop);
        audio.stopEffect(loop);
        audio.stopAllEffects();
        audio.stopBackgroundMusic();
    }
    std::vector<nlohmann::json> soundRecords() {
        std::vector<nlohmann::json> out;
        for (auto r : harness.trace())
            if (r["kind"] == "music" || r["kind"] == "effect" || r["kind"] == "missing_asset") out.push_back(r);
        return out;
    }

    test::Harness harness;
    test::SoundFolder sounds;
};

TEST_F(SdlMixerBackendTest, UndecodableFilesAreReportedOnceEach) {
    useMixer();
    playSession();
    auto missing = harness.trace("missing_asset");
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_EQ(missing[0]["name"], "broken.wav");
    EXPECT_EQ(missing[0]["reason"], "not an MP3, OGG or WAV file");
    EXPECT_EQ(missing[1]["name"], "truncated.wav");
    EXPECT_EQ(missing[1]["reason"], "sound does not decode") << "only a real decoder finds this one";
    EXPECT_EQ(missing[2]["name"], "absent.ogg");
}

// Except for files that only a decoder finds broken (truncated.wav), which the silent backend
// cannot know about.
TEST_F(SdlMixerBackendTest, LeavesTheSameTraceAsTheSilentBackend) {
    playSession();
    auto silent = soundRecords();
    AssetRoot::get().clearMissing();
    Trace::get().clear();
    Audio::get().reset();
    useMixer();
    playSession();
    auto audible = soundRecords();
    std::erase_if(audible,
                  [](const nlohmann::json& r) { return r["kind"] == "missing_asset" && r["name"] == "truncated.wav"; });
    EXPECT_EQ(audible, silent);
}

// The game's own formats, from the generated pack (skipped where the pack was not built).
TEST_F(SdlMixerBackendTest, DecodesTheMp3AndOggOfTheAssetPack) {
    std::filesystem::path pack = TINDLEBAY_TEST_ASSET_DIR;
    if (!std::filesystem::exists(pack / "MainScreen_Music.mp3") || !std::filesystem::exists(pack / "cheer sound.ogg"))
        GTEST_SKIP() << "asset pack not built at " << pack;
    AssetRoot::get().setDirectory(pack.string());
    useMixer();
    Audio::get().playBackgroundMusic("MainScreen_Music.mp3", true);
    Audio::get().playEffect("cheer sound.ogg");
    Audio::get().playEffect("MainScreen_Music.mp3");
    EXPECT_TRUE(harness.trace("missing_asset").empty());
}

} // namespace
} // namespace tb
