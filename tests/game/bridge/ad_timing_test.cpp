/*
 * Drives the ad timers by hand in fixed frames and counts the interstitial calls that reach the
 * trace, with no scene running. Each test builds up play time, asks whether an interstitial is
 * due, then looks at the counters. The fixture restores counters, delays and trace beforehand, so
 * the expected counts start from zero.
 */
#include "engine/scene/director.h"
#include "game/bridge/bridge_settings.h"
#include "tests/game/bridge/desktop_bridge_fixture.h"

namespace {
// The overlay panel's per-frame step, for `seconds` of fixed frames.
void playFor(float seconds) {
    // Half a frame is added because the cast truncates: a quotient just under a whole number would
    // otherwise lose a frame.
    const int frames = static_cast<int>(seconds / tb::Director::kFixedStep + 0.5f);
    for (int i = 0; i < frames; ++i) advanceAdTimers(tb::Director::kFixedStep);
}

int interstitials() {
    int count = 0;
    for (const auto& call : tb::Trace::get().ofKind("bridge")) count += call["call"] == "interstitialAd";
    return count;
}
} // namespace

using AdTimingTest = DesktopBridgeTest;

TEST_F(AdTimingTest, AShopOpenedAfter119SecondsShowsNoInterstitialButAt120ItDoes) {
    playFor(119);
    EXPECT_FALSE(showInterstitialIfDue());
    EXPECT_EQ(interstitials(), 0);
    // The counter is a sum of many float steps, hence the tolerance.
    EXPECT_NEAR(Full_Ad_CNT, 119, 0.05);

    playFor(1);
    EXPECT_TRUE(showInterstitialIfDue());
    EXPECT_EQ(interstitials(), 1);
    EXPECT_FLOAT_EQ(Full_Ad_CNT, 0);
    EXPECT_NEAR(Banner_Ad_CNT, 120, 0.05) << "the banner counter is never reset";

    EXPECT_FALSE(showInterstitialIfDue()) << "the timer starts again after an interstitial";
    EXPECT_EQ(interstitials(), 1);
}

TEST_F(AdTimingTest, TheDelayHandedOverDecidesWhenTheNextInterstitialIsDue) {
    settings.setString(bridge_settings::kFullAdDelayKey, "30");
    // The stored text reaches the timer through this call.
    readAdDelays();
    playFor(29);
    EXPECT_FALSE(showInterstitialIfDue());
    // Summing float frame times lands within a frame of 30 s, not on it.
    playFor(1 + 2 * tb::Director::kFixedStep);
    EXPECT_TRUE(showInterstitialIfDue());
}

TEST_F(AdTimingTest, ABadDelayTextKeepsTheInterstitialAt120Seconds) {
    settings.setString(bridge_settings::kFullAdDelayKey, "soon");
    readAdDelays();
    // The first 60 seconds show that the bad text did not shorten the delay, the next 60 that it
    // did not lengthen it.
    playFor(60);
    EXPECT_FALSE(showInterstitialIfDue());
    playFor(60);
    EXPECT_TRUE(showInterstitialIfDue());
}

TEST_F(AdTimingTest, ShowingTheInterstitialDirectlyRestartsOnlyTheFullAdCounter) {
    Full_Ad_CNT = 45;
    Banner_Ad_CNT = 45;
    BridgeClass::Show_Admob_FullAd();
    EXPECT_FLOAT_EQ(Full_Ad_CNT, 0);
    EXPECT_FLOAT_EQ(Banner_Ad_CNT, 45);
    EXPECT_EQ(interstitials(), 1);
}
