/*
 * Brings the game up in a fixed order: scene links, screen metrics, first-run settings, sound,
 * analytics, and last the loading scene. Each step may lean on those before it, as the volumes do
 * on the stored settings. Going to the background and back just stops and restarts the director's
 * animation.
 */
#include "game/app/app_delegate.h"

#include "engine/audio/audio.h"
#include "engine/base/trace.h"
#include "engine/io/key_value_store.h"
#include "engine/scene/director.h"
#include "game/app/game_scenes.h"
#include "game/bridge/analytics_start.h"
#include "game/core/screen_metrics.h"
#include "game/core/settings_keys.h"
#include "game/shell/loading_screen.h"

bool AppDelegate::applicationDidFinishLaunching() {
    Link_Game_Scenes();
    tb::Director& director = tb::Director::get();
    // The runtime reports the window in pixels before the design space is laid over it.
    tb::Size frame = director.getFrameSize();
    Compute_Screen_Metrics(frame.width, frame.height);
    tb::Trace::get().record("metrics", {{"device", {Device_SIZE.width, Device_SIZE.height}},
                                        {"scale", {Max_ScaleX, Max_ScaleY}},
                                        {"gap", {Max_Gap_WIDTH, Max_Gap_HEIGHT}}});

    tb::KeyValueStore& store = tb::KeyValueStore::get();
    // Later starts skip this block, so a child's own choice of sound and music is kept.
    if (!store.getBool(settings::kFirstTime)) {
        store.setBool(settings::kFirstTime, true);
        store.flush();
        store.setBool(settings::kSoundOn, true);
        store.flush();
        store.setBool(settings::kMusicOn, true);
        store.flush();
    }

    tb::Audio& audio = tb::Audio::get();
    audio.playBackgroundMusic("MainScreen_Music.mp3", true);
    // Read after the defaults are stored, so a first start takes both switches as on.
    audio.setBackgroundMusicVolume(settings::musicVolume(store.getBool(settings::kMusicOn)));
    audio.setEffectsVolume(settings::effectsVolume(store.getBool(settings::kSoundOn)));

    startAnalytics();

    director.runWithScene(Loading_Screen::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() { tb::Director::get().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { tb::Director::get().startAnimation(); }
