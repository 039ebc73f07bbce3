// The overlay panel in a running scene: settings popup and its switches, exit popup with its
// answers and the back key, the per-view start event, the end report and the ad timers.

#include <filesystem>

#include <unistd.h>

#include "engine/io/key_value_store.h"
#include "engine/ui/button.h"
#include "game/bridge/ad_timing.h"
#include "game/core/settings_keys.h"
#include "game/core/views.h"
#include "game/shell/setting_panel.h"
#include "tests/game/shell/shell_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/screen_shapes.h"

namespace {

// Builds panels in scenes of their own and drives them by taps, keys and time. The panel pointer
// does not own anything: the scene holds the node, and a test assigns the pointer itself from what
// show() returns.
class SettingPanelScenario : public ShellScenario {
protected:
    // A scene that holds nothing but a panel built for `level`, run (or pushed over the
    // running scene) and settled.
    Setting_Panel* show(int level, int direction = 1, bool push = false) {
        // Both globals go first: the panel takes its layout from Direction as it is created, and
        // its view from Selected_Level.
        Selected_Level = level;
        Direction = direction;
        tb::Scene* scene = tb::Scene::create();
        Setting_Panel* built = Setting_Panel::create();
        scene->addChild(built);
        if (push) tb::Director::get().pushScene(scene);
        else harness.run(scene);
        harness.step();
        return built;
    }
    // Needs the settings popup closed and its button enabled. The wait covers 0.63 + 0.5 = 1.13 s.
    // A failed ASSERT here leaves only this helper, so the calling test still runs on.
    void openSettings() {
        tapOn(panel->Setting_Button);
        harness.advance(1.2); // pulse 0.63 s, popup 0.5 s
        ASSERT_TRUE(panel->Setting_Open);
    }
    // Works only when the back key is not resting. On return 0.6 s of the key's 2 s rest have
    // passed, which is why tests that press the key again wait first.
    void openExitByKey() {
        harness.key();
        harness.advance(0.6); // popup 0.5 s, dim 0.5 s
        ASSERT_TRUE(panel->Exit_Open);
    }
    // A key press that falls in the rest writes no such line, so this count tells accepted presses
    // from ignored ones.
    size_t keyLogLines() const {
        size_t n = 0;
        for (const auto& r : harness.trace("log"))
            if (r.value("message", "").find("Key with keycode 6 released") != std::string::npos) ++n;
        return n;
    }
    Setting_Panel* panel = nullptr;
};

// The two checks at 0.6 s and 0.7 s stand on either side of the end of the 0.63 s pulse, the
// moment at which the popup counts as open. The finger stays down until after that, which shows
// that the release is not needed.
TEST_F(SettingPanelScenario, SettingsPopupOpensOnPressAndClosesWithItsCloseButton) {
    panel = show(4);
    harness.touchDown(panel->Setting_Button->getPosition()); // on press, not on release
    harness.advance(0.6);
    EXPECT_FALSE(panel->Setting_Open); // still pulsing
    harness.advance(0.1);
    EXPECT_TRUE(panel->Setting_Open);
    EXPECT_TRUE(PopupOpen);
    // The button stops taking touches but keeps its normal look instead of greying out.
    EXPECT_FALSE(panel->Setting_Button->isEnabled());
    EXPECT_TRUE(panel->Setting_Button->isBright());
    harness.touchUp(panel->Setting_Button->getPosition());
    harness.advance(0.6);
    EXPECT_FLOAT_EQ(panel->Setting_Popup->getScaleX(), Item_Scale);
    EXPECT_EQ(panel->Setting_Dim->getOpacity(), 200);

    // A second press of the settings button while the popup is open does nothing.
    tapOn(panel->Setting_Button);
    EXPECT_EQ(played("PanelIn.mp3"), 1u);

    tapOn(panel->Close_Button);
    EXPECT_EQ(played("PanelOut.mp3"), 1u);
    EXPECT_FALSE(panel->Setting_Open);
    // Setting_Open falls at once while PopupOpen holds through the fade, so code that asks whether
    // a popup is in the way must read PopupOpen.
    EXPECT_TRUE(PopupOpen); // until the dim has faded
    harness.advance(0.7);
    EXPECT_FALSE(PopupOpen);
    EXPECT_FLOAT_EQ(panel->Setting_Popup->getScaleX(), 0);
    EXPECT_TRUE(panel->Setting_Button->isEnabled());
}

// One switch of the settings popup with the volumes it sets. Off is not the same for both: effects
// drop to 0.001 and music to 0. Music that is on plays at 0.1, not at full volume.
struct ToggleCase {
    const char* key;
    bool sound; // the sound switch, else the music switch
    float offVolume, onVolume;
};
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.key; }

class SettingsSwitches : public SettingPanelScenario, public ::testing::WithParamInterface<ToggleCase> {
protected:
    // The process id in the name keeps test runs going on at the same time from sharing a file,
    // and a leftover from an earlier process with the same id is removed before the store opens
    // it. The values are written out, so the test does not lean on defaults.
    void SetUp() override {
        file =
            std::filesystem::temp_directory_path() / ("tindlebay_shell_switch_" + std::to_string(getpid()) + ".json");
        std::filesystem::remove(file);
        tb::KeyValueStore& store = tb::KeyValueStore::get();
        store.open(file);
        store.setBool(settings::kFirstTime, true);
        store.setBool(settings::kSoundOn, true);
        store.setBool(settings::kMusicOn, true);
        store.flush();
    }
    void TearDown() override { std::filesystem::remove(file); }
    float volume(bool sound) const {
        return sound ? tb::Audio::get().getEffectsVolume() : tb::Audio::get().getBackgroundMusicVolume();
    }
    std::filesystem::path file;
};

TEST_P(SettingsSwitches, ChangeTheVolumeAndSurviveARestart) {
    const ToggleCase& c = GetParam();
    panel = show(4);
    openSettings();
    tb::Sprite* toggle = c.sound ? panel->Sound_Toggle : panel->Music_Toggle;

    tapOn(toggle);
    EXPECT_FLOAT_EQ(volume(c.sound), c.offVolume);
    EXPECT_EQ(toggle->getPictureName(), "BT_OFF.png");
    // A second store reads the file afresh, so the value must have been written by the tap itself.
    // The fallback is the opposite of what is expected, here and in the check for true below, so a
    // missing key fails the test.
    EXPECT_FALSE(tb::KeyValueStore(file).getBool(c.key, true)); // on disk: what a restart reads
    auto clicks = effects("Button_Press.mp3");
    ASSERT_FALSE(clicks.empty());
    if (c.sound) {
        EXPECT_FLOAT_EQ(clicks.back().value("volume", 1.0f), 0.001f); // heard at the new volume
    }
    // The fallback of true means that a record without a value does not count as the switch going
    // off.
    bool traced = false;
    for (const auto& r : harness.trace("setting"))
        if (r.value("key", "") == c.key && r.value("value", true) == false) traced = true;
    EXPECT_TRUE(traced);

    // This tap comes in the same pulse as the first and must change nothing. If it were accepted,
    // the switch would be back on and the volume would read onVolume.
    tapOn(toggle); // still pulsing: not ready
    EXPECT_FLOAT_EQ(volume(c.sound), c.offVolume);
    harness.advance(0.35);
    tapOn(toggle);
    EXPECT_FLOAT_EQ(volume(c.sound), c.onVolume);
    EXPECT_EQ(toggle->getPictureName(), "BT_ON.png");
    EXPECT_TRUE(tb::KeyValueStore(file).getBool(c.key, false));
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsSwitches,
                         ::testing::Values(ToggleCase{settings::kSoundOn, true, 0.001f, 1.0f},
                                           ToggleCase{settings::kMusicOn, false, 0.0f, 0.1f}),
                         tb::test::printedName);

// The card is drawn over the corner buttons and over the scene: on a 4:3 screen the dress-up's
// column of corner buttons lies right under its close button. Whatever lies under a control, a
// tap on the control is the popup's.
class SettingsPopupOverButtons : public SettingPanelScenario,
                                 public ::testing::WithParamInterface<std::tuple<tb::test::ScreenShape, int>> {
protected:
    // The test changes the global screen metrics, so they are restored for the tests that follow.
    ~SettingsPopupOverButtons() override { Compute_Screen_Metrics(1136, 640); }
    // A button of the scene itself, as big as the screen, under the whole card.
    void coverTheSceneWithAButton() {
        // The button is centred on the 1136x640 design area and added at order -1, which puts it
        // beneath the panel. The counter goes up for each touch event, not for each tap, so it is
        // good only for comparing before and after.
        tb::Button* button = tb::Button::create("BT_Done.png");
        button->setScale(20);
        button->setPosition({568, 320});
        button->addTouchEventListener([this](tb::Ref*, tb::Widget::TouchEventType) { ++sceneButtonTouches; });
        harness.scene()->addChild(button, -1);
    }
    int sceneButtonTouches = 0;
};

// Runs on each screen shape with each of the three button row directions. The count is taken once
// the popup is open, and must be the same after three taps on the card: a control that let its
// touch fall through would raise it.
TEST_P(SettingsPopupOverButtons, EveryControlOfTheCardAnswersItsTap) {
    const auto& [shape, direction] = GetParam();
    Compute_Screen_Metrics(float(shape.width), float(shape.height));
    panel = show(6, direction);
    coverTheSceneWithAButton();
    openSettings();
    const int touchesBefore = sceneButtonTouches; // the settings button itself lies over it

    tapOn(panel->Music_Toggle);
    EXPECT_EQ(panel->Music_Toggle->getPictureName(), "BT_OFF.png");
    tapOn(panel->Sound_Toggle);
    EXPECT_EQ(panel->Sound_Toggle->getPictureName(), "BT_OFF.png");
    tapOn(panel->Close_Button);
    EXPECT_FALSE(panel->Setting_Open);
    harness.advance(0.7);
    EXPECT_FALSE(PopupOpen);
    EXPECT_EQ(sceneButtonTouches, touchesBefore);
}

INSTANTIATE_TEST_SUITE_P(ShapesAndRows, SettingsPopupOverButtons,
                         ::testing::Combine(::testing::ValuesIn(tb::test::kScreenShapes), ::testing::Values(1, 2, 4)),
                         [](const auto& test) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so shape and direction are joined with an underscore.
                             return std::string(std::get<0>(test.param).name) + "_Direction" +
                                    std::to_string(std::get<1>(test.param));
                         });

TEST_F(SettingPanelScenario, SwitchesAndHomeIgnoreTapsWhileTheSettingsPopupIsClosed) {
    panel = show(4);
    // The exit popup is open: PopupOpen holds, but the settings popup is shrunk to nothing.
    openExitByKey();
    // At scale 0 the switches and the home button all collapse onto the popup's own position, so a
    // tap there would reach them if only PopupOpen were asked.
    tapOn(panel->Setting_Popup);
    harness.tap(panel->Setting_Popup->getPosition());
    EXPECT_FLOAT_EQ(tb::Audio::get().getEffectsVolume(), 1.0f);
    EXPECT_TRUE(scenes("replace").empty());
}

TEST_F(SettingPanelScenario, HomeButtonLeadsToTheTitle) {
    panel = show(3);
    openSettings();
    tapOn(panel->Home_Button);
    // The scene change comes between 0.75 s and 0.85 s after the tap, not on the tap itself.
    harness.advance(0.75);
    EXPECT_TRUE(scenes("replace").empty());
    harness.advance(0.1);
    ASSERT_EQ(scenes("replace").size(), 1u);
    EXPECT_EQ(scenes("replace")[0].value("class", ""), "MainScreen");
}

// Keys come at 0 s, 1 s and 2.1 s. The second is ignored and does not start the rest anew: the
// third comes only 1.1 s after it and is still accepted.
TEST_F(SettingPanelScenario, TwoBackKeysWithinTwoSecondsOpenTheExitPopupOnce) {
    panel = show(4);
    harness.key();
    harness.advance(1.0);
    harness.key(); // inside the debounce: neither closes nor reopens
    harness.advance(0.5);
    EXPECT_TRUE(panel->Exit_Open);
    EXPECT_EQ(played("PanelIn.mp3"), 1u);
    EXPECT_EQ(keyLogLines(), 1u);
    EXPECT_TRUE(PopupOpen);

    harness.advance(0.6); // past 2 s: the next key closes it
    harness.key();
    EXPECT_FALSE(panel->Exit_Open);
    EXPECT_EQ(keyLogLines(), 2u);
    harness.advance(0.6);
    EXPECT_FALSE(PopupOpen);
}

TEST_F(SettingPanelScenario, BackKeyIsIgnoredWhileTheSettingsPopupIsOpen) {
    panel = show(4);
    openSettings();
    harness.key();
    harness.advance(0.6);
    EXPECT_FALSE(panel->Exit_Open);
    // The one sound is the settings popup's own; an exit popup would have added a second.
    EXPECT_EQ(played("PanelIn.mp3"), 1u);
}

TEST_F(SettingPanelScenario, NoAndMoreCloseTheExitPopupAndOnlyNoRestsTheBackKey) {
    panel = show(4);
    openExitByKey();
    // With the 0.6 s of the helper, 2.6 s have passed since the key, so its own rest is over. The
    // key ignored further down can then be put down to the no answer alone.
    harness.advance(2.0);
    tapOn(panel->Exit_No);
    EXPECT_FALSE(panel->Exit_Open);
    harness.advance(0.6);
    EXPECT_FALSE(PopupOpen);
    harness.key(); // the no answer started the 2 s rest
    EXPECT_FALSE(panel->Exit_Open);

    harness.advance(2.0);
    openExitByKey();
    harness.advance(2.0);
    tapOn(panel->Exit_More);
    EXPECT_FALSE(panel->Exit_Open);
    harness.advance(0.6);
    harness.key(); // more leaves the key free
    EXPECT_TRUE(panel->Exit_Open);
}

// A value of Selected_Level and the way out it leads to: ending the game, replacing the scene with
// the title, or popping back to the scene underneath.
struct ExitCase {
    int level;
    const char* outcome; // "end", "title" or "pop"
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << "Selected_Level " << c.level; }

class ExitConfirmation : public SettingPanelScenario, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitConfirmation, LeavesTheWaySelectedLevelSays) {
    const ExitCase& c = GetParam();
    const std::string outcome = c.outcome;
    if (outcome == "pop") {
        // A pop needs a scene to return to, so the hub is run first and the view is pushed over
        // it, giving a stack of two.
        show(0); // the hub underneath
        panel = show(c.level, 1, true);
        ASSERT_EQ(tb::Director::get().sceneStackSize(), 2u);
    } else {
        panel = show(c.level);
    }
    openExitByKey();
    tapOn(panel->Exit_Yes);
    EXPECT_FALSE(PopupOpen); // cleared at once
    // The exit takes effect 0.5 s after the answer. This stops one frame short of it, and the two
    // frames added below carry the clock past it even if the summed frame times fall slightly
    // short.
    harness.advance(0.5 - 1.0 / 60);
    EXPECT_FALSE(tb::Director::get().hasEnded());
    EXPECT_TRUE(scenes("pop").empty());
    harness.advance(2.0 / 60);

    if (outcome == "end") {
        EXPECT_TRUE(tb::Director::get().hasEnded());
    } else if (outcome == "title") {
        ASSERT_EQ(scenes("replace").size(), 1u);
        EXPECT_EQ(scenes("replace")[0].value("class", ""), "MainScreen");
    } else {
        EXPECT_EQ(scenes("pop").size(), 1u);
        EXPECT_EQ(tb::Director::get().sceneStackSize(), 1u);
        // Building the pushed panel set Selected_Level to the view, and the hub's panel is not
        // built again after the pop, so the exit itself has to put the value back.
        EXPECT_EQ(Selected_Level, views::kHub);
        EXPECT_FALSE(Enter_View);
        EXPECT_FALSE(Done_View[c.level]);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ExitConfirmation,
                         ::testing::Values(ExitCase{-1, "end"}, ExitCase{0, "title"}, ExitCase{4, "pop"},
                                           ExitCase{8, "pop"}),
                         tb::test::printedName);

struct StartCase {
    int level;
    const char* name; // "" when the scene is no view
    const char* music;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << "Selected_Level " << c.level; }

class ViewStart : public SettingPanelScenario, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ViewStart, LogsTheViewsScreenAndStartAndPicksItsMusic) {
    const StartCase& c = GetParam();
    // Both flags are raised beforehand so that the checks after show() prove that a new panel
    // lowers them.
    Enter_View = PopupOpen = true;
    show(c.level);
    EXPECT_FALSE(Enter_View);
    EXPECT_FALSE(PopupOpen);
    const std::string name = c.name;
    if (name.empty()) {
        EXPECT_TRUE(analytics("screen").empty());
        EXPECT_TRUE(analytics("event").empty());
    } else {
        // Whole lists are compared, so a screen or start event logged twice fails as well as a
        // missing one.
        EXPECT_EQ(analytics("screen"), std::vector<std::string>{name + "_Screen"});
        EXPECT_EQ(analytics("event"), std::vector<std::string>{name + "_Start"});
    }
    // The last tune played wins, and the text stays empty if none was.
    std::string tune;
    for (const auto& r : harness.trace("music"))
        if (r.value("op", "") == "play") tune = r.value("name", "");
    EXPECT_EQ(tune, c.music);
}

INSTANTIATE_TEST_SUITE_P(Views, ViewStart,
                         ::testing::Values(StartCase{1, "Candy_View", "Main_BG_Music.mp3"},
                                           StartCase{2, "ToyCollect_View", "Main_BG_Music.mp3"},
                                           StartCase{3, "Food_Collect_View", "Main_BG_Music.mp3"},
                                           StartCase{4, "Burger_View", "Main_BG_Music.mp3"},
                                           StartCase{5, "Pizza_View", "Main_BG_Music.mp3"},
                                           StartCase{6, "Dressup_View", "Main_BG_Music.mp3"},
                                           StartCase{8, "CashCounter_View", "Main_BG_Music.mp3"},
                                           StartCase{0, "", "MainScreen_Music.mp3"},
                                           StartCase{-1, "", "MainScreen_Music.mp3"}),
                         tb::test::printedName);

// The back key rests for about 3 s here, longer than the 2 s after an ordinary press. It is still
// ignored at 2.9 s and works at 3.05 s, once the laugh has played. The ignored press does not
// lengthen the rest.
TEST_F(SettingPanelScenario, LogPrintReportsTheEndAndRestsTheBackKeyUntilTheLaugh) {
    panel = show(6);
    panel->Log_Print();
    EXPECT_TRUE(Enter_View);
    EXPECT_EQ(analytics("event").back(), "Dressup_View_End");
    harness.advance(2.9);
    harness.key();
    EXPECT_FALSE(panel->Exit_Open);
    // Either of two clips may be picked, so their counts are added: none before the time, exactly
    // one after it.
    EXPECT_EQ(played("baby_laugh_01.mp3") + played("baby_laugh_02.mp3"), 0u);
    harness.advance(0.15);
    EXPECT_EQ(played("baby_laugh_01.mp3") + played("baby_laugh_02.mp3"), 1u);
    harness.key();
    EXPECT_TRUE(panel->Exit_Open);
}

// The counters are global and keep what earlier panels added, so only differences are measured.
// Were the covered panel still counting, the 2 s wait would add 4 s instead of 2 s.
TEST_F(SettingPanelScenario, OnlyThePanelOfTheRunningSceneCountsAdTime) {
    show(0);
    float before = Full_Ad_CNT;
    harness.advance(1.0);
    EXPECT_NEAR(Full_Ad_CNT - before, 1.0, 1e-3);
    show(4, 1, true); // covers the first panel, which stops counting
    before = Full_Ad_CNT;
    harness.advance(2.0);
    EXPECT_NEAR(Full_Ad_CNT - before, 2.0, 1e-3);
    EXPECT_NEAR(Banner_Ad_CNT, Full_Ad_CNT, 1e-5);
}

TEST_F(SettingPanelScenario, TitleSceneHidesHomeAndLevelButtons) {
    panel = show(-1, 2);
    EXPECT_FALSE(panel->Home_Button->isVisible());
    EXPECT_FALSE(panel->Level_Button->isVisible());
    EXPECT_TRUE(panel->Setting_Button->isVisible());
    // A hidden level button must also be dead to touch: the full second would be enough for its
    // popup to open.
    tapOn(panel->Level_Button);
    harness.advance(1.0);
    EXPECT_FALSE(panel->Exit_Open);
}

} // namespace
