// The start-up as the program runs it: metrics from the window, first-run settings, music at
// the stored volumes, analytics, the loading scene; background and foreground.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/io/key_value_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/app_delegate.h"
#include "game/core/screen_metrics.h"
#include "game/core/settings_keys.h"
#include "tests/support/harness.h"

namespace {

// The delegate is a member and not a local of start(), so a test can call the later life-cycle
// methods on the same object that launched. It is declared after the harness, so it is built once
// the harness stands and destroyed before it.
class AppDelegateTest : public ::testing::Test {
protected:
    // The launch runs inside the harness's boot callback and not in a constructor, which leaves a
    // test room to fill the settings store first.
    void start() {
        h.boot([this](const tb::RunOptions&) { app.applicationDidFinishLaunching(); });
    }
    // Keys come back in the order they were written, and a key written twice appears twice. A
    // record without a key gives an empty entry, so it still breaks an exact comparison.
    std::vector<std::string> settingsWritten() {
        std::vector<std::string> keys;
        for (auto& r : h.trace("setting")) keys.push_back(r.value("key", ""));
        return keys;
    }
    tb::test::Harness h{3, 1280, 640};
    AppDelegate app;
};

TEST_F(AppDelegateTest, FirstStartWritesTheThreeKeysAndPlaysTheTitleMusic) {
    start();
    tb::KeyValueStore& store = tb::KeyValueStore::get();
    EXPECT_TRUE(store.getBool(settings::kFirstTime));
    EXPECT_TRUE(store.getBool(settings::kSoundOn));
    EXPECT_TRUE(store.getBool(settings::kMusicOn));
    // Comparing the whole list checks order and number too: a fourth write or a repeated one fails
    // here.
    EXPECT_EQ(settingsWritten(), (std::vector<std::string>{"First_Time", "SoundOn", "MusicOn"}));

    EXPECT_EQ(h.audio().musicName(), "MainScreen_Music.mp3");
    EXPECT_TRUE(h.audio().musicLoops());
    EXPECT_FLOAT_EQ(tb::Audio::get().getBackgroundMusicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(tb::Audio::get().getEffectsVolume(), 1.0f);

    // The metrics come from the window (2:1 here) and are traced.
    EXPECT_EQ(Device_SIZE.width, 1280);
    EXPECT_NEAR(Max_Gap_WIDTH, 72, 1e-3);
    auto metrics = h.trace("metrics");
    // An assert, because the next line indexes the first record.
    ASSERT_EQ(metrics.size(), 1u);
    EXPECT_NEAR(metrics[0]["gap"][0].get<double>(), 72, 1e-3);

    // Looks at the first analytics record alone: nothing may be reported ahead of the start.
    EXPECT_EQ(h.trace("analytics").front().value("op", ""), "start");
    EXPECT_EQ(h.scene()->className(), "Loading_Screen");
}

TEST_F(AppDelegateTest, LaterStartKeepsWhatThePlayerChose) {
    tb::KeyValueStore& store = tb::KeyValueStore::get();
    // True here means the first start is already over, as the test above finds it after launch.
    store.setBool(settings::kFirstTime, true);
    store.setBool(settings::kSoundOn, false);
    store.setBool(settings::kMusicOn, false);
    // The settings above are the player's, from an earlier run.
    size_t before = h.trace("setting").size();
    // The count was taken after the three writes above, so only what the launch itself writes
    // could raise it.
    start();
    EXPECT_EQ(h.trace("setting").size(), before) << "a later start writes nothing";
    EXPECT_FALSE(store.getBool(settings::kSoundOn));
    EXPECT_FLOAT_EQ(tb::Audio::get().getEffectsVolume(), 0.001f);
    // The music still starts, silently.
    EXPECT_EQ(h.audio().musicName(), "MainScreen_Music.mp3");
    EXPECT_FLOAT_EQ(tb::Audio::get().getBackgroundMusicVolume(), 0.0f);
}

TEST_F(AppDelegateTest, BackgroundStopsOnlyTheFrameLoop) {
    start();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(tb::Director::get().isAnimating());
    EXPECT_EQ(h.audio().musicName(), "MainScreen_Music.mp3");
    app.applicationWillEnterForeground();
    EXPECT_TRUE(tb::Director::get().isAnimating());
    EXPECT_EQ(h.audio().musicName(), "MainScreen_Music.mp3");
}

} // namespace
