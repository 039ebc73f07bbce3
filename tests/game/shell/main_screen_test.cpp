// The title scene: its entrance, the play button's one-shot guard, the plants' rest, the doors
// and the privacy page.

#include <random>

#include "engine/io/key_value_store.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/core/settings_keys.h"
#include "game/core/views.h"
#include "game/shell/grown_up_gate.h"
#include "game/shell/main_screen.h"
#include "game/shell/setting_panel.h"
#include "game/shell/shell_settings.h"
#include "tests/game/shell/shell_fixture.h"
#include "tests/support/case_names.h"

namespace {

class MainScreenScenario : public ShellScenario {
protected:
    void build() {
        harness.run(MainScreen::createScene());
        title = dynamic_cast<MainScreen*>(harness.scene()->getChildren().front());
        ASSERT_NE(title, nullptr);
    }
    // After the entrance: buttons full size, input on.
    void buildAndEnter() {
        build();
        harness.advance(3.5);
    }
    MainScreen* title = nullptr;
};

struct EntranceSound {
    const char* name;
    double at; // seconds after the build
};

TEST_F(MainScreenScenario, EntranceSoundsComeAtTheirTimes) {
    build();
    harness.advance(7);
    for (EntranceSound expected : {EntranceSound{"PanelIn.mp3", 1.0}, EntranceSound{"Title_Text.mp3", 1.0},
                                   EntranceSound{"Character_Walk.mp3", 1.0}}) {
        auto found = effects(expected.name);
        ASSERT_EQ(found.size(), 1u) << expected.name;
        EXPECT_NEAR(found[0].value("t", 0.0), expected.at, 1.5 / 60) << expected.name;
    }
    // The play button, then the privacy button, each with its pop.
    auto pops = effects("Button_Scale.mp3");
    ASSERT_EQ(pops.size(), 2u);
    EXPECT_NEAR(pops[0].value("t", 0.0), 2.5, 1.5 / 60);
    EXPECT_NEAR(pops[1].value("t", 0.0), 2.98, 1.5 / 60);
    EXPECT_TRUE(effects("Character_Walk.mp3")[0].value("loop", false));
}

TEST_F(MainScreenScenario, EntranceMovesTheLogoButtonsAndWalkersToTheirPlaces) {
    build();
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(title->Title_Logo->isVisible());
    harness.advance(2.0 - 1.0 / 60);
    EXPECT_FALSE(inputOn());
    harness.step();
    EXPECT_TRUE(inputOn());
    EXPECT_NEAR(title->Title_Logo->getPositionY(), 463, 1e-3); // dropped by 500 with a back-out
    EXPECT_FLOAT_EQ(title->Play_Button->getScaleX(), 0);
    harness.advance(1.0);
    EXPECT_NEAR(title->Play_Button->getScaleX(), 0.6f, 0.07f); // breathing about 0.6 by now
    EXPECT_LT(title->Privacy_Button->getScaleX(), 0.2f);       // its pop starts 2.98 s after the build
    EXPECT_EQ(title->Mom_Skeleton->currentAnimation(), "Walking");

    harness.advance(3.0); // 6 s after the build both walkers have arrived
    EXPECT_NEAR(title->Privacy_Button->getScaleX(), Item_Scale + 0.15f, 1e-3);
    struct Walker {
        tb::SkeletonNode* node;
        tb::Vec2 end;
    };
    for (Walker w : {Walker{title->Mom_Skeleton, {600, 71}}, Walker{title->Baby_Skeleton, {700, 80}}}) {
        EXPECT_NEAR(w.node->getPositionX(), w.end.x, 1e-3);
        EXPECT_NEAR(w.node->getPositionY(), w.end.y, 1e-3);
        EXPECT_EQ(w.node->currentAnimation(), "Idle");
    }
    bool walkStopped = false;
    for (const auto& r : harness.trace("effect"))
        if (r.value("op", "") == "stop" && r.value("id", 0u) == title->Walk_Sound_Id) walkStopped = true;
    EXPECT_TRUE(walkStopped);
}

TEST_F(MainScreenScenario, PlayButtonActsOnceAndLeadsToANewHub) {
    build();
    harness.advance(2.1); // input is on, but the button is still at scale 0
    tapOn(title->Play_Button);
    EXPECT_EQ(played("Sparkle.mp3"), 0u);

    harness.advance(1.4);
    const tb::Vec2 play = title->Play_Button->getPosition();
    harness.tap(play);
    EXPECT_EQ(played("Sparkle.mp3"), 1u);
    EXPECT_EQ(title->Play_Button->getTag(), 1);
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(title->Play_Particle->isActive());

    // Even with input forced back on, the tag keeps a second tap from acting.
    tb::EventDispatcher::get().setEnabled(true);
    harness.advance(1.0);
    harness.tap(play);
    EXPECT_EQ(played("Sparkle.mp3"), 1u);

    harness.advance(1.3); // 0.3 s pulse + 2 s wait after the first tap
    ASSERT_EQ(scenes("replace").size(), 1u);
    EXPECT_EQ(scenes("replace")[0].value("class", ""), "LevelScreen");
    EXPECT_EQ(Selected_Level, views::kHub); // a new trip at the hub
}

struct PotCase {
    const char* what;
    int first, second; // 1 or 2: which pot
    double gap;        // seconds between the taps
    size_t bursts;
};
void PrintTo(const PotCase& c, std::ostream* os) { *os << c.what; }

class PotTaps : public MainScreenScenario, public ::testing::WithParamInterface<PotCase> {};

TEST_P(PotTaps, RustleAtMostOnceEveryTwoAndAHalfSecondsPerPot) {
    const PotCase& c = GetParam();
    buildAndEnter();
    auto pot = [&](int n) { return n == 1 ? title->Pot_1 : title->Pot_2; };
    const size_t particlesBefore =
        harness.findAll([](const tb::Node& n) { return dynamic_cast<const tb::ParticleSystem*>(&n) != nullptr; })
            .size();
    tapOn(pot(c.first));
    harness.advance(c.gap);
    tapOn(pot(c.second));
    harness.step();
    EXPECT_EQ(played("Tap_Leaf_SFX.mp3"), c.bursts) << c.what;
    const size_t particlesAfter =
        harness.findAll([](const tb::Node& n) { return dynamic_cast<const tb::ParticleSystem*>(&n) != nullptr; })
            .size();
    EXPECT_EQ(particlesAfter - particlesBefore, c.bursts) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Pots, PotTaps,
                         ::testing::Values(PotCase{"same pot within the rest", 1, 1, 2.4, 1},
                                           PotCase{"same pot after the rest", 1, 1, 2.55, 2},
                                           PotCase{"the other pot meanwhile", 1, 2, 0.5, 2},
                                           PotCase{"second pot twice", 2, 2, 1.0, 1}),
                         tb::test::printedName);

TEST_F(MainScreenScenario, DoorsSlideTogetherAndIgnoreTapsUntilTheyAreBack) {
    buildAndEnter();
    const tb::Vec2 door1 = title->Door_1->getPosition(), door2 = title->Door_2->getPosition();
    tapOn(title->Door_2);
    harness.step();
    EXPECT_EQ(played("Door_Slider.mp3"), 1u);
    EXPECT_GT(title->Door_1->getNumberOfRunningActions(), 0u);
    EXPECT_GT(title->Door_2->getNumberOfRunningActions(), 0u);

    harness.advance(2.5); // open and waiting
    EXPECT_NEAR(title->Door_1->getPositionX(), door1.x - 120, 1e-2);
    EXPECT_NEAR(title->Door_1->getPositionY(), door1.y + 20, 1e-2);
    EXPECT_NEAR(title->Door_2->getPositionX(), door2.x + 120, 1e-2);
    EXPECT_NEAR(title->Door_2->getPositionY(), door2.y - 30, 1e-2);
    tapOn(title->Door_1);
    harness.advance(3.0);
    tapOn(title->Door_2);
    EXPECT_EQ(played("Door_Slider.mp3"), 1u);

    harness.advance(1.6); // 7 s after the tap both are home
    EXPECT_NEAR(title->Door_1->getPositionX(), door1.x, 1e-2);
    EXPECT_NEAR(title->Door_2->getPositionY(), door2.y, 1e-2);
    tapOn(title->Door_1);
    EXPECT_EQ(played("Door_Slider.mp3"), 2u);
}

struct PrivacyCase {
    const char* stored; // nullptr: the setting is absent
    const char* opened;
};
void PrintTo(const PrivacyCase& c, std::ostream* os) { *os << (c.stored ? c.stored : "no setting"); }

class PrivacyPage : public MainScreenScenario, public ::testing::WithParamInterface<PrivacyCase> {};

// With the grown-up's gate switched off (an Android side with a gate of its own).
TEST_P(PrivacyPage, OpensTheConfiguredAddressAfterThePulse) {
    const PrivacyCase& c = GetParam();
    if (c.stored) tb::KeyValueStore::get().setString(shell_settings::kPrivacyPolicyUrlKey, c.stored);
    tb::KeyValueStore::get().setBool(settings::kGrownUpGate, false);
    buildAndEnter();
    tapOn(title->Privacy_Button);
    EXPECT_EQ(played("Button_Press.mp3"), 1u);
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(harness.trace("open_url").empty());
    harness.advance(0.35);
    auto opened = harness.trace("open_url");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].value("url", ""), c.opened);
    harness.advance(0.7);
    EXPECT_TRUE(inputOn());
}

INSTANTIATE_TEST_SUITE_P(Addresses, PrivacyPage,
                         ::testing::Values(PrivacyCase{nullptr, shell_settings::kPrivacyPolicyUrlDefault},
                                           PrivacyCase{"https://example.org/kids-privacy",
                                                       "https://example.org/kids-privacy"}),
                         tb::test::printedName);

// The grown-up's gate stands before the privacy page unless it is switched off.
class GrownUpGate : public MainScreenScenario {
protected:
    void openGate() {
        tapOn(title->Privacy_Button);
        harness.advance(1.0);
        ASSERT_TRUE(MS_STN->Gate->Is_Open());
    }
    size_t pagesOpened() const { return harness.trace("open_url").size(); }
};

TEST_F(GrownUpGate, TheThreeNumbersInOrderOpenThePageOnce) {
    buildAndEnter();
    openGate();
    EXPECT_TRUE(PopupOpen);
    EXPECT_EQ(pagesOpened(), 0u);
    for (int number : MS_STN->Gate->Answer()) tapOn(MS_STN->Gate->Key[size_t(number)]);
    EXPECT_EQ(pagesOpened(), 1u);
    EXPECT_FALSE(MS_STN->Gate->Is_Open());
    harness.advance(0.4);
    EXPECT_FALSE(PopupOpen);
    harness.advance(2);
    EXPECT_EQ(pagesOpened(), 1u);
}

TEST_F(GrownUpGate, TheBackKeyClosesItAndTheTitleAnswersAgain) {
    buildAndEnter();
    openGate();
    harness.key();
    EXPECT_FALSE(MS_STN->Gate->Is_Open());
    // While the card shrinks away no other popup opens over it.
    harness.tap(MS_STN->Setting_Button->convertToWorldSpace(MS_STN->Setting_Button->getAnchorPointInPoints()));
    harness.advance(1.0);
    EXPECT_FALSE(PopupOpen);
    EXPECT_FALSE(MS_STN->Setting_Open);
    EXPECT_EQ(pagesOpened(), 0u);
    tapOn(title->Door_1);
    EXPECT_EQ(played("Door_Slider.mp3"), 1u);
}

// A small child tapping at random: on the pad, on the card, beside it, with two fingers.
TEST_F(GrownUpGate, RandomTapsNeverGetThrough) {
    buildAndEnter();
    std::mt19937 random(20261225);
    std::uniform_real_distribution<float> x(0, 1136), y(0, 640);
    std::uniform_int_distribution<int> taps(1, 4), key(1, Grown_Up_Gate::kKeys);
    for (int attempt = 0; attempt < 300; ++attempt) {
        if (!MS_STN->Gate->Is_Open()) openGate();
        for (int n = taps(random); n > 0 && MS_STN->Gate->Is_Open(); --n) {
            // Half the taps land on a key of the pad, the rest anywhere.
            if (n % 2) tapOn(MS_STN->Gate->Key[size_t(key(random))]);
            else harness.tap({x(random), y(random)}, n);
            harness.step(3);
        }
        harness.advance(0.5);
    }
    EXPECT_EQ(pagesOpened(), 0u);
}

TEST_F(MainScreenScenario, MutedMusicStaysSilentAfterTheBuild) {
    tb::KeyValueStore::get().setBool(settings::kMusicOn, false);
    tb::Audio::get().setBackgroundMusicVolume(0.7f);
    build();
    EXPECT_FLOAT_EQ(tb::Audio::get().getBackgroundMusicVolume(), 0);
    auto music = harness.trace("music");
    bool titleTune = false;
    for (const auto& r : music)
        if (r.value("op", "") == "play" && r.value("name", "") == "MainScreen_Music.mp3") titleTune = true;
    EXPECT_TRUE(titleTune);
}

} // namespace
