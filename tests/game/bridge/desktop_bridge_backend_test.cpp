/*
 * Runs the bridge operations against the desktop backend and reads the result from the trace,
 * where each call leaves a record with its name, arguments and, for questions, the answer. The
 * answers come from the fixture's own settings store, so a test sets a text there and then asks.
 * Texts that are not numbers must leave the old value in force and be logged. The last two tests
 * leave the fixture aside and look at how a backend is chosen and what the JNI one does without a
 * Java VM.
 */
#include <functional>

#include "engine/scene/director.h"
#include "game/bridge/bridge_settings.h"
#include "game/bridge/jni_bridge_backend.h"
#include "tests/game/bridge/desktop_bridge_fixture.h"

using nlohmann::json;

TEST_F(DesktopBridgeTest, EveryOperationTracesItsJavaCallOnceAndLeavesTheLogAlone) {
    const struct {
        const char* operation;
        std::function<void()> run;
        const char* call;
        json args;
    } cases[] = {
        {"Show_Admob_FullAd", [] { BridgeClass::Show_Admob_FullAd(); }, "interstitialAd", json::array()},
        {"Show_Box_Ad", [] { BridgeClass::Show_Box_Ad(); }, "showRectangleBanner", {4}},
        {"Hide_Box_Ad", [] { BridgeClass::Hide_Box_Ad(); }, "rectangleBannerHide", json::array()},
        {"Hide_Banner_Box_Ad", [] { BridgeClass::Hide_Banner_Box_Ad(); }, "rectangleBannerHide", json::array()},
        {"Show_Top_Banner_Ad", [] { BridgeClass::Show_Top_Banner_Ad(); }, "rectangleBannerHide", json::array()},
        {"Hide_Icon_Ad", [] { BridgeClass::Hide_Icon_Ad(); }, "showIconAd", {0, 0, 0, 0}},
        {"Show_Overlay_Ad", [] { BridgeClass::Show_Overlay_Ad(); }, "ShowAlertAD", json::array()},
        {"Vibrate", [] { BridgeClass::Vibrate(35); }, "vibrate", {35}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // Each row starts from an empty trace, so the single record found below belongs to this
        // operation.
        tb::Trace::get().clear();
        c.run();
        const auto calls = bridgeCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0]["call"], c.call);
        EXPECT_EQ(calls[0]["args"], c.args);
        // These operations return nothing to the game, so their records must not carry an answer.
        EXPECT_FALSE(calls[0].contains("result"));
        // The text after << is evaluated only when the check fails, so front() is not reached on
        // an empty list.
        EXPECT_TRUE(tb::Trace::get().ofKind("log").empty()) << tb::Trace::get().ofKind("log").front().dump();
    }
}

TEST_F(DesktopBridgeTest, TheIconAdGetsTheEmptyRectangleOnAnyWindow) {
    const tb::Size designFrame = tb::Director::get().getFrameSize();
    tb::Director::get().setFrameSize({2436, 1125});
    BridgeClass::Hide_Icon_Ad();
    // The director is shared by the whole process: without this the wide window would stay for the
    // tests that follow.
    tb::Director::get().setFrameSize(designFrame);
    ASSERT_EQ(bridgeCalls().size(), 1u);
    EXPECT_EQ(bridgeCalls()[0]["args"], json({0, 0, 0, 0}));
}

// Number settings are answered as text as well: the float 30 comes back as "30", without decimals.
// An index other than 0 and 1 gets an empty text, but the call is still traced.
TEST_F(DesktopBridgeTest, DelayTextsComeFromTheSettingsWith120AsDefault) {
    EXPECT_EQ(BridgeClass::Show_Level_No(0), "120");
    EXPECT_EQ(BridgeClass::Show_Level_No(1), "120");
    settings.setString(bridge_settings::kFullAdDelayKey, "45.5");
    settings.setFloat(bridge_settings::kBannerAdDelayKey, 30);
    EXPECT_EQ(BridgeClass::Show_Level_No(0), "45.5");
    EXPECT_EQ(BridgeClass::Show_Level_No(1), "30");
    EXPECT_EQ(BridgeClass::Show_Level_No(2), "");

    const auto calls = bridgeCalls();
    ASSERT_EQ(calls.size(), 5u);
    // Records 0 and 1 are the two default answers, so record 2 is the first one asked after the
    // settings changed.
    EXPECT_EQ(calls[2]["call"], "Show_Level_call");
    EXPECT_EQ(calls[2]["args"], json({0}));
    EXPECT_EQ(calls[2]["result"], "45.5");
    EXPECT_EQ(calls[4]["args"], json({2}));
}

TEST_F(DesktopBridgeTest, TheHandOverReadsBothDelaysFromTheSettings) {
    // One delay is stored as an int and the other as text; both must arrive as floats.
    settings.setInt(bridge_settings::kFullAdDelayKey, 90);
    settings.setString(bridge_settings::kBannerAdDelayKey, "15.25");
    readAdDelays();
    EXPECT_FLOAT_EQ(Full_Ad_Delay, 90);
    EXPECT_FLOAT_EQ(Banner_Ad_Delay, 15.25f);
    const auto calls = bridgeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["args"], json({0}));
    EXPECT_EQ(calls[1]["args"], json({1}));
}

TEST_F(DesktopBridgeTest, DelayTextsThatAreNotNumbersKeepTheDelays) {
    for (const char* bad : {"", "abc", "12abc", "-5", "1e3", "inf", "10000000000000000000000000000000000000000"}) {
        SCOPED_TRACE(bad);
        tb::Trace::get().clear();
        // Set again for every text, so a delay changed by one bad text cannot hide behind the
        // next. The two values differ to show that each delay keeps its own.
        Full_Ad_Delay = 120;
        Banner_Ad_Delay = 60; // a delay keeps what it had, not a fixed number
        settings.setString(bridge_settings::kFullAdDelayKey, bad);
        settings.setString(bridge_settings::kBannerAdDelayKey, bad);
        readAdDelays();
        EXPECT_FLOAT_EQ(Full_Ad_Delay, 120);
        EXPECT_FLOAT_EQ(Banner_Ad_Delay, 60);
        EXPECT_TRUE(logged("Full_Ad_Delay text \"" + std::string(bad) +
                           "\" from the Android side is not a decimal number; keeping 120 s"));
        EXPECT_TRUE(logged("Banner_Ad_Delay text \"" + std::string(bad) + "\""));
    }
}

// The view keeps the share of the screen the banner leaves, in the screen's own pixels, however
// many pixels a design unit comes to.
TEST_F(DesktopBridgeTest, BannerHeightScalesTheViewFrom21PixelsOn) {
    EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 1.0f) << "no banner on the desktop";
    const tb::Size designFrame = tb::Director::get().getFrameSize();
    const struct {
        const char* height;
        float screenPixels, scale;
    } cases[] = {{"20", 640, 1.0f},
                 {"21", 640, 1.0f - 21.0f / 640},
                 {"64", 640, 0.9f},
                 {"64", 720, 1 - 64.0f / 720},
                 {"100", 1536, 1 - 100.0f / 1536},
                 {"360", 1080, 2.0f / 3},
                 {"2000", 1080, 0.0f},
                 {"-30", 640, 1.0f},
                 {"abc", 640, 1.0f},
                 {"", 640, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.height) + " on " + std::to_string(int(c.screenPixels)) + " pixels");
        // The banner is measured against the height; the width just follows at 16:9.
        tb::Director::get().setFrameSize({c.screenPixels * 16 / 9, c.screenPixels});
        settings.setString(bridge_settings::kBannerHeightKey, c.height);
        EXPECT_NEAR(BridgeClass::scaleMyView(), c.scale, 1e-6);
        EXPECT_EQ(bridgeCalls().back()["call"], "bannerHeight");
        // The trace holds the text as it was answered, even where it could not be used.
        EXPECT_EQ(bridgeCalls().back()["result"], c.height);
    }
    tb::Director::get().setFrameSize(designFrame);
    EXPECT_TRUE(logged("banner height \"abc\" from bannerHeight() is not a whole number"));
}

// The checkout asks every frame: a broken answer is reported the first time, then only traced.
TEST_F(DesktopBridgeTest, ABrokenBannerHeightAskedEveryFrameIsLoggedOncePerText) {
    // The order matters: "abc" returns after "x1" and must still stay quiet, so remembering only
    // the last text would not be enough.
    for (const char* height : {"abc", "abc", "x1", "abc", "x1"}) {
        settings.setString(bridge_settings::kBannerHeightKey, height);
        BridgeClass::scaleMyView();
    }
    const auto lines = tb::Trace::get().ofKind("log");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["level"], "warning");
    EXPECT_NE(lines[0]["message"].get<std::string>().find("\"abc\""), std::string::npos);
    EXPECT_NE(lines[1]["message"].get<std::string>().find("\"x1\""), std::string::npos);
    EXPECT_EQ(bridgeCalls().size(), 5u);

    // A new backend (a new start of the game) reports again.
    BridgeClass::setBackend(std::make_unique<DesktopBridgeBackend>(settings));
    // The store still holds "x1" from the loop, which the old backend had already reported; the
    // third line shows that the new one starts with no memory of it.
    BridgeClass::scaleMyView();
    EXPECT_EQ(tb::Trace::get().ofKind("log").size(), 3u);
}

TEST(BridgeBackendChoice, WithoutAJavaVmTheGameTalksToTheDesktop) {
    // Null drops the current backend, and backend() then has to choose one by itself. The second
    // null at the end keeps that choice from reaching the next test.
    BridgeClass::setBackend(nullptr);
    EXPECT_NE(dynamic_cast<DesktopBridgeBackend*>(&BridgeClass::backend()), nullptr);
    BridgeClass::setBackend(nullptr);
}

TEST(BridgeBackendChoice, TheJniBackendWithoutAVmReportsAndAnswersNothing) {
    tb::setLogQuiet(true);
    tb::Trace::get().clear();
    // Built directly and not handed to the bridge, so no other code uses it. This test has no
    // fixture, which is why it silences the log and clears the trace itself.
    JniBridgeBackend jni(bridge_settings::kActivityClassDefault, bridge_settings::kAdBridgeClassDefault);
    EXPECT_EQ(jni.showLevelCall(0), "");
    EXPECT_EQ(jni.bannerHeight(), "");
    jni.vibrate(35);
    const auto lines = tb::Trace::get().ofKind("log");
    // An assert, since the lines below read the first record.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["level"], "error");
    EXPECT_NE(lines[0]["message"].get<std::string>().find("no Java VM"), std::string::npos);
}
