/*
 * Runs the effect helpers on a live scene and checks what they leave behind: sounds, child nodes,
 * picture names and scales. Director, Trace, Audio and AssetRoot are shared by the whole process,
 * so the fixture resets them and points the asset root at a temporary folder before each test.
 * Time moves only when a test calls advance, which ticks the director in 1/60 s steps. Sounds are
 * judged by the play entries in the trace, so a test that checks several calls clears the trace in
 * between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/base/trace.h"
#include "engine/fx/particle_system.h"
#include "engine/io/asset_root.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/core/effects.h"

namespace fs = std::filesystem;

namespace {

const char* kParticlePlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>duration</key><real>0.5</real>
<key>maxParticles</key><integer>20</integer>
<key>particleLifespan</key><real>0.4</real>
<key>emitterType</key><integer>0</integer>
<key>speed</key><real>50</real>
<key>startParticleSize</key><real>8</real>
<key>finishParticleSize</key><real>2</real>
<key>textureFileName</key><string>dot.png</string>
</dict></plist>)";

// An asset folder with two particle files and frames 1, 2 and 4 of "Frame_".
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from deleting each other's
        // folder.
        dir = fs::temp_directory_path() / ("tb_effects_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        for (const char* name : {"PhaseCompleteParticle.plist", "Tool_Complete.plist", "Leaf.plist"})
            std::ofstream(dir / name) << kParticlePlist;
        // Number 3 is left out on purpose, to give the frame animations a gap. The content is not
        // a picture; the tests compare names only.
        for (int k : {1, 2, 4}) std::ofstream(dir / ("Frame_" + std::to_string(k) + ".png")) << "x";
        // The root outlives the test, so TearDown needs the old value to put it back.
        previousRoot = tb::AssetRoot::get().directory();
        tb::AssetRoot::get().setDirectory(dir.string());
        tb::Director::get().reset();
        tb::Trace::get().clear();
        tb::Audio::get().reset();
        scene = tb::Scene::create();
        tb::Director::get().runWithScene(scene);
    }
    void TearDown() override {
        tb::Director::get().reset();
        tb::AssetRoot::get().setDirectory(previousRoot);
        fs::remove_all(dir);
    }
    void advance(double seconds) {
        // int() truncates, so adding 0.5 rounds to the nearest tick: 0.35 s gives 21 ticks, 0.05 s
        // gives 3.
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) tb::Director::get().tick(1 / 60.f);
    }
    std::vector<std::string> effectsPlayed() {
        std::vector<std::string> names;
        // Entries of this kind can carry other operations; only plays count, in the order they
        // were traced.
        for (auto& r : tb::Trace::get().ofKind("effect"))
            if (r.value("op", "") == "play") names.push_back(r["name"]);
        return names;
    }

    fs::path dir;
    std::string previousRoot;
    tb::Scene* scene = nullptr;
};

TEST_F(EffectsTest, PraiseVoicesAreAllDrawnAndFollowTheRandomValue) {
    std::map<std::string, int> counts;
    tb::Random::get().seed(3);
    for (int i = 0; i < 200; ++i) Appriciation();
    for (auto& name : effectsPlayed()) ++counts[name];
    // 200 draws over five voices average 40 each, so the bound of 15 leaves room for chance, and
    // the fixed seed makes every run draw the same.
    EXPECT_EQ(counts.size(), 5u);
    for (auto& [name, n] : counts) EXPECT_GT(n, 15) << name;

    // The same seed again: the first voice is the one r mod 5 names.
    tb::Random::get().seed(3);
    uint32_t r = tb::Random::get().arc4random();
    const char* expected[5] = {"Appriciation_Well_Done.mp3", "Appriciation_Superb.mp3", "Appriciation_perfect.mp3",
                               "Appriciation_good_job.mp3", "Appriciation_fantastic.mp3"};
    // Reading r used up the first value, so the seed is set again for the helper to draw that same
    // one. The trace still holds the 200 earlier plays and must be emptied too.
    tb::Random::get().seed(3);
    tb::Trace::get().clear();
    Appriciation();
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{expected[r % 5]});
}

TEST_F(EffectsTest, ParticleWaitsForItsCallbackThenRemovesItself) {
    Particle(scene, {568, 690}, 0.2f, true, 10);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* particle = dynamic_cast<tb::ParticleSystem*>(scene->getChildren()[0]);
    ASSERT_NE(particle, nullptr);
    advance(0.1);
    EXPECT_EQ(particle->getParticleCount(), 0u); // stopped until the callback
    EXPECT_TRUE(effectsPlayed().empty());
    // Now 0.3 s in, past the 0.2 s delay.
    advance(0.2);
    EXPECT_EQ(particle->getPosition(), tb::Vec2(568, 690));
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Phase_complete.mp3", "View_Done_Particle.mp3"}));
    // Gone duration (0.5 s) + 3 s after the callback.
    advance(3.3);
    // The removal is due at 0.2 + 0.5 + 3 = 3.7 s. This check is at 3.6 s, the next at 3.8 s.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    advance(0.2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EffectsTest, ParticleUseSoundModes) {
    struct Case {
        int mode;
        std::vector<std::string> sounds;
    };
    // Modes 1 and 2 each have their own sound; 0 and the unlisted 7 play none.
    for (const Case& c : {Case{0, {}}, Case{1, {"tool_particle.mp3"}}, Case{2, {"cheer sound.ogg"}}, Case{7, {}}}) {
        tb::Trace::get().clear();
        tb::ParticleSystem* p = Particle_Use(scene, "Leaf.plist", 0, {10, 10}, 1, c.mode);
        advance(0.05);
        EXPECT_EQ(effectsPlayed(), c.sounds) << "mode " << c.mode;
        EXPECT_EQ(p->getParent(), scene); // stays until the caller removes it
    }
}

TEST_F(EffectsTest, FrameAnimationsSkipMissingNumbersAndKeepTheLastFrame) {
    tb::Sprite* sprite = tb::Sprite::create("Frame_1.png");
    scene->addChild(sprite);
    // Of the range 1 to 5 only 1, 2 and 4 exist, so at 0.1 s a frame the run lasts 0.3 s, not 0.5
    // s.
    Frame_Animation_WO_SOUND(sprite, 0, 1, 5, "Frame_", 1, 0.1f);
    advance(0.35); // three existing frames: 1, 2, 4
    EXPECT_EQ(sprite->getPictureName(), "Frame_4.png");
    advance(1.0);
    EXPECT_EQ(sprite->getPictureName(), "Frame_4.png");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    // Backwards the existing frames are 4, 2, 1, so it ends on 1.
    Reverse_Frame_Animation(sprite, 0, 1, 4, "Frame_", 1, 0.1f);
    advance(0.5);
    EXPECT_EQ(sprite->getPictureName(), "Frame_1.png");

    // Neither run above ends on frame 2, so a change by the empty range would show.
    sprite->setTexture("Frame_2.png");
    Frame_Animation_WO_SOUND(sprite, 0, 5, 1, "Frame_", 3, 0.1f); // first > last: nothing to play
    advance(0.5);
    EXPECT_EQ(sprite->getPictureName(), "Frame_2.png");
}

TEST_F(EffectsTest, BreathingAndJellyAreAboutTheScaleAtTheCall) {
    tb::Node* node = tb::Node::create();
    scene->addChild(node);
    node->setScale(0.6f);
    Scale_In_out(node, 0, 4294967295u);
    // Both start on the wrong side of the expected range, so the first sample replaces them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 120; ++i) {
        advance(1 / 60.0);
        lo = std::min(lo, node->getScaleX());
        hi = std::max(hi, node->getScaleX());
    }
    // The scale dips 0.08 below its value at the call and does not rise above it.
    EXPECT_NEAR(lo, 0.52f, 1e-4);
    EXPECT_NEAR(hi, 0.6f, 1e-4);

    tb::Node* jelly = tb::Node::create();
    scene->addChild(jelly);
    // Unequal axes show that each one returns to its own starting value.
    jelly->setScale(2.0f, 1.0f);
    Jelly_effect(jelly, 0.5f, 1);
    advance(0.6);
    // 1.6 is 0.8 of the starting 2.0, caught mid-wobble; by 1.1 s the action is over.
    EXPECT_NEAR(jelly->getScaleX(), 1.6f, 1e-4);
    advance(0.5);
    EXPECT_EQ(jelly->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(jelly->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(jelly->getScaleY(), 1.0f);
}

TEST_F(EffectsTest, CreateSpritePlacesScalesAndAdds) {
    // The two scales differ, so swapping them would fail the check on Y.
    tb::Sprite* s = createSprite(scene, "Frame_1.png", {5, 6}, 0.5f, 0.7f, 3);
    EXPECT_EQ(s->getParent(), scene);
    EXPECT_EQ(s->getPosition(), tb::Vec2(5, 6));
    EXPECT_FLOAT_EQ(s->getScaleY(), 0.7f);
    EXPECT_EQ(s->getLocalZOrder(), 3);
}

} // namespace
