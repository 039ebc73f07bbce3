/*
 * Checks how a ParticleSystem emits, moves, ages and draws its particles, with emitters built from
 * property lists written to a scratch folder. Time is fed in by hand, through update, runFor or
 * the Director's ticks, so counts and positions can be worked out from rates and formulas. Tests
 * with a pool of one follow a single particle through ageFirstParticle and read its world position
 * or the quad recorded by the renderer. Recorded batches pile up, so they are cleared between two
 * visits that both draw.
 */
#include "engine/fx/particle_system.h"

#include <cmath>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/engine/fx/fx_fixture.h"

namespace tb {
namespace {

using test::particlePlist;
using PositionType = ParticleSystem::PositionType;

class ParticleSystemTest : public test::FxTest {
protected:
    // Writes the numbers into a property list and loads it at once. Loops reuse the same name with
    // new numbers for each case, so create must read the file afresh and not answer from an
    // earlier load.
    ParticleSystem* emitter(const std::map<std::string, double>& numbers, const std::string& name = "fx.plist") {
        dir.write(name, particlePlist(numbers));
        return ParticleSystem::create(name);
    }

    // Steps until the first particle is born (a pool of one fills at 1 / lifespan per second),
    // then until that particle is `age` seconds old.
    static void ageFirstParticle(ParticleSystem* ps, float age) {
        // With a lifespan of 5 s a pool of one emits 1/5 of a particle per second, so the first
        // birth takes about 300 updates. The cap turns an emitter that never emits into a failed
        // check instead of an endless loop.
        for (int i = 0; i < 100000 && ps->getParticleCount() == 0; ++i) ps->update(1.f / 60.f);
        // A failed ASSERT returns from this helper only and the calling test runs on, which is why
        // callers check the count again before they take a particle by index.
        ASSERT_GT(ps->getParticleCount(), 0u);
        // The update that bore the particle counts as its first sixtieth of a second, so an age of
        // 1 s needs 59/60 s more.
        runFor(ps, age - 1.f / 60.f);
    }
};

TEST_F(ParticleSystemTest, TimedEmitterStopsAndItsParticlesDieWhileEndlessOneGoesOn) {
    struct Case {
        float duration;
        bool activeLater;
        bool particlesLater;
    };
    // Emission of the timed emitter ends at 0.5 s and its last particle dies by 1.5 s, well before
    // the second look at 3.4 s. kEndless goes through the file as an ordinary duration value.
    for (Case c : {Case{0.5f, false, false}, Case{ParticleConfig::kEndless, true, true}}) {
        SCOPED_TRACE(c.duration);
        ParticleSystem* ps = emitter({{"duration", c.duration}, {"particleLifespan", 1}});
        EXPECT_FLOAT_EQ(ps->getDuration(), c.duration);
        runFor(ps, 0.4f);
        EXPECT_TRUE(ps->isActive());
        EXPECT_GT(ps->getParticleCount(), 0u);
        runFor(ps, 3.f);
        EXPECT_EQ(ps->isActive(), c.activeLater);
        EXPECT_EQ(ps->getParticleCount() > 0, c.particlesLater);
    }
}

TEST_F(ParticleSystemTest, LiveParticlesOfATimedEmitterFinishTheirLives) {
    ParticleSystem* ps = emitter({{"duration", 0.5}, {"particleLifespan", 2}});
    runFor(ps, 1.f);
    EXPECT_FALSE(ps->isActive());
    size_t atStop = ps->getParticleCount();
    EXPECT_GT(atStop, 10u);
    runFor(ps, 0.5f); // the particles born first are 1.5 s old now: all still alive
    EXPECT_EQ(ps->getParticleCount(), atStop);
    // Now 2.6 s have passed; the last births were at 0.5 s and a life lasts 2 s, so none can
    // outlive 2.5 s.
    runFor(ps, 1.1f);
    EXPECT_EQ(ps->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, EmitsMaxParticlesOverLifespanPerSecondUntilThePoolIsFull) {
    struct Case {
        double maxParticles, lifespan;
        float after;
        double expected;
    };
    // The first three stop within one lifespan, so nothing has died and the count is rate times
    // time: 100 / 2 * 0.5 = 25. The last would have emitted 100 in 5 s, but the pool holds 20, and
    // deaths only make room for as many births.
    for (Case c : {Case{100, 2, 0.5f, 25}, Case{60, 4, 1.f, 15}, Case{30, 1, 0.5f, 15}, Case{20, 1, 5.f, 20}}) {
        SCOPED_TRACE(testing::Message() << c.maxParticles << "/" << c.lifespan << " after " << c.after);
        ParticleSystem* ps = emitter({{"maxParticles", c.maxParticles}, {"particleLifespan", c.lifespan}});
        runFor(ps, c.after);
        EXPECT_NEAR(double(ps->getParticleCount()), c.expected, 1.0);
        EXPECT_LE(ps->getParticleCount(), size_t(c.maxParticles));
    }
}

TEST_F(ParticleSystemTest, StopHaltsEmissionAndResetStartsItAgainFromEmpty) {
    ParticleSystem* ps = emitter({{"duration", 1}, {"particleLifespan", 0.5}});
    runFor(ps, 0.3f);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    size_t stopped = ps->getParticleCount();
    // The oldest particle is at most 0.4 s old after this, under its lifespan of 0.5 s, so no
    // death can hide a birth behind an unchanged count.
    runFor(ps, 0.1f);
    EXPECT_EQ(ps->getParticleCount(), stopped) << "nothing new is born after the stop";
    runFor(ps, 0.5f);
    EXPECT_EQ(ps->getParticleCount(), 0u);

    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    runFor(ps, 0.3f);
    EXPECT_NEAR(double(ps->getParticleCount()), 30.0, 1.0);
    // A reset also restarts the duration: a full second more of emission, not what was left of it.
    runFor(ps, 0.6f);
    // 0.9 s have passed since the reset. Had the 0.3 s from before it still counted, 1.2 s would
    // have used up the duration of 1 s.
    EXPECT_TRUE(ps->isActive());
    ps->resetSystem();
    EXPECT_EQ(ps->getParticleCount(), 0u) << "a reset clears the live particles";
}

TEST_F(ParticleSystemTest, GravityModeMovesParticlesAlongAngleAndGravity) {
    // One particle shot straight up at 100 px/s against 100 px/s^2: y = 100 t - 50 t^2.
    ParticleSystem* ps = emitter({{"maxParticles", 1},
                                  {"particleLifespan", 5},
                                  {"angle", 90},
                                  {"speed", 100},
                                  {"gravityy", -100},
                                  {"gravityx", 20}});
    ps->setPosition(300, 200);
    ageFirstParticle(ps, 1.f);
    ASSERT_EQ(ps->getParticleCount(), 1u);
    Vec2 p = ps->particleWorldPositions()[0];
    // Sideways gravity alone moves x by 20 * 1 * 1 / 2 = 10, while y gains 100 from the shot and
    // loses 50 to the fall.
    EXPECT_NEAR(p.x, 300 + 10, 1.0);
    EXPECT_NEAR(p.y, 200 + 50, 2.0);
}

TEST_F(ParticleSystemTest, RadialAndTangentialAccelerationPushAlongAndAcrossTheLineFromTheEmitter) {
    // A particle drifting right at 10 px/s reaches x = 5 in 0.5 s by itself. Radial acceleration
    // pushes it along the line from the emitter (further right, or back), tangential acceleration
    // across it, counter-clockwise (up).
    struct Case {
        double radial, tangential;
        float minX, maxX, minY, maxY;
    };
    // Radial 200 adds about 200 * 0.5 * 0.5 / 2 = 25 to the drift of 5, hence x near 30. With -200
    // the pull turns round once the particle has crossed the emitter, so x does not simply reach 5
    // - 25 = -20. Tangential 40 lifts y by about 5 and, as the line tilts, takes a little off x.
    for (Case c : {Case{0, 0, 4.5f, 5.5f, -0.1f, 0.1f}, Case{200, 0, 20, 40, -0.1f, 0.1f},
                   Case{-200, 0, -10, 4, -0.1f, 0.1f}, Case{0, 40, 0, 5.5f, 2, 10}}) {
        SCOPED_TRACE(testing::Message() << "radial " << c.radial << " tangential " << c.tangential);
        ParticleSystem* ps = emitter({{"maxParticles", 1},
                                      {"particleLifespan", 5},
                                      {"speed", 10},
                                      {"radialAcceleration", c.radial},
                                      {"tangentialAcceleration", c.tangential}});
        ageFirstParticle(ps, 0.5f);
        ASSERT_EQ(ps->getParticleCount(), 1u);
        Vec2 p = ps->particleWorldPositions()[0];
        EXPECT_GE(p.x, c.minX);
        EXPECT_LE(p.x, c.maxX);
        EXPECT_GE(p.y, c.minY);
        EXPECT_LE(p.y, c.maxY);
    }
}

TEST_F(ParticleSystemTest, RadialModeTurnsAtRotatePerSecondFromMaxRadiusToMinRadius) {
    struct Case {
        double minRadius;
        float radiusAtHalfLife;
    };
    // After 1 s of 2 the radius is half way from 100 to 20, which is 60; kSameAsStart in place of
    // a minimum keeps it at 100.
    for (Case c : {Case{20, 60}, Case{ParticleConfig::kSameAsStart, 100}}) {
        SCOPED_TRACE(c.minRadius);
        ParticleSystem* ps = emitter({{"emitterType", 1},
                                      {"maxParticles", 1},
                                      {"particleLifespan", 2},
                                      {"maxRadius", 100},
                                      {"minRadius", c.minRadius},
                                      {"rotatePerSecond", 90},
                                      {"angle", 0}});
        ps->setPosition(500, 300);
        ageFirstParticle(ps, 1.f);
        ASSERT_EQ(ps->getParticleCount(), 1u);
        Vec2 offset = ps->particleWorldPositions()[0] - Vec2(500, 300);
        EXPECT_NEAR(offset.length(), c.radiusAtHalfLife, 1.5);
        // Born at angle 0 (+x), a quarter turn later it is straight above the emitter.
        EXPECT_NEAR(std::atan2(offset.y, offset.x), kPi / 2, 0.03);
    }
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhichMovesTheLiveParticlesFollow) {
    struct Case {
        PositionType type;
        Vec2 afterEmitterMove; // how far the particles moved with the emitter
        Vec2 afterParentMove;  // and then with its parent
    };
    const Vec2 emitterMove{50, 0}, parentMove{0, 30};
    // Free particles ignore both moves, Relative ones follow the parent but not the emitter, and
    // Grouped ones follow both.
    for (Case c : {Case{PositionType::Free, {0, 0}, {0, 0}}, Case{PositionType::Relative, {0, 0}, parentMove},
                   Case{PositionType::Grouped, emitterMove, parentMove}}) {
        SCOPED_TRACE(int(c.type));
        Node* parent = Node::create();
        parent->setPosition(100, 100);
        ParticleSystem* ps = emitter({{"maxParticles", 500},
                                      {"particleLifespan", 10},
                                      {"speed", 20},
                                      {"angleVariance", 180},
                                      {"sourcePositionVariancex", 5},
                                      {"sourcePositionVariancey", 5}});
        ps->setPositionType(c.type);
        ps->setPosition(10, 10);
        parent->addChild(ps);
        runFor(ps, 0.2f);
        ps->stopSystem();
        ASSERT_GT(ps->getParticleCount(), 3u);

        // No time passes between the three snapshots, so index i means the same particle in each,
        // and a difference comes from the node moves alone.
        std::vector<Vec2> before = ps->particleWorldPositions();
        ps->setPosition(ps->getPosition() + emitterMove);
        std::vector<Vec2> movedEmitter = ps->particleWorldPositions();
        parent->setPosition(parent->getPosition() + parentMove);
        std::vector<Vec2> movedParent = ps->particleWorldPositions();
        for (size_t i = 0; i < before.size(); ++i) {
            Vec2 first = movedEmitter[i] - before[i], second = movedParent[i] - movedEmitter[i];
            EXPECT_NEAR(first.x, c.afterEmitterMove.x, 1e-3);
            EXPECT_NEAR(first.y, c.afterEmitterMove.y, 1e-3);
            EXPECT_NEAR(second.x, c.afterParentMove.x, 1e-3);
            EXPECT_NEAR(second.y, c.afterParentMove.y, 1e-3);
        }
    }
}

TEST_F(ParticleSystemTest, FreeParticlesAreBornWhereTheEmitterIsInTheWorld) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    ParticleSystem* ps = emitter({{"maxParticles", 1}, {"particleLifespan", 5}});
    ps->setPosition(10, 20);
    parent->addChild(ps);
    ageFirstParticle(ps, 0);
    ASSERT_EQ(ps->getParticleCount(), 1u);
    // The parent's scale applies to the emitter's offset: 100 + 2 * 10 = 120 and 50 + 2 * 20 = 90.
    EXPECT_EQ(ps->particleWorldPositions()[0], Vec2(120, 90));
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    auto positions = [&] {
        // The generator is shared, so it is seeded before the emitter is even created; both runs
        // then make the same draws in the same order, and the positions can be compared exactly,
        // without a tolerance.
        Random::get().seed(77);
        ParticleSystem* ps =
            emitter({{"speed", 50}, {"speedVariance", 40}, {"angleVariance", 180}, {"particleLifespanVariance", 0.5}});
        runFor(ps, 0.5f);
        return ps->particleWorldPositions();
    };
    std::vector<Vec2> first = positions();
    EXPECT_GT(first.size(), 10u);
    EXPECT_EQ(first, positions());
    // The variances really vary: not every particle goes the same way.
    EXPECT_NE(first.front(), first.back());
}

TEST_F(ParticleSystemTest, DrawsAllParticlesInOneBatchWithSizeColourAndSpinOverLife) {
    useRenderer();
    ParticleSystem* ps = emitter({{"maxParticles", 1},
                                  {"particleLifespan", 1},
                                  {"startParticleSize", 10},
                                  {"finishParticleSize", 30},
                                  {"startColorGreen", 0},
                                  {"finishColorAlpha", 0},
                                  {"rotationStart", 0},
                                  {"rotationEnd", 180}});
    ps->setPosition(200, 100);
    ageFirstParticle(ps, 0.5f);
    ps->visit(renderer, Affine::identity());
    ASSERT_EQ(renderer.batches.size(), 1u);
    const auto& batch = renderer.batches[0];
    EXPECT_EQ(batch.blend, BlendMode::Additive);
    ASSERT_EQ(batch.vertices.size(), 4u);
    EXPECT_EQ(batch.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // Half way: size 20, turned 90 degrees clockwise, half transparent, green rising to 0.5.
    const Vertex& corner = batch.vertices[0]; // bottom-left before the turn: (-10, -10)
    // Size 20 puts the corner at (-10, -10); a clockwise quarter turn maps (x, y) to (y, -x),
    // which gives (-10, 10).
    EXPECT_NEAR(corner.position.x, 200 - 10, 0.6);
    EXPECT_NEAR(corner.position.y, 100 + 10, 0.6);
    EXPECT_NEAR(corner.color.a, 128, 3);
    EXPECT_NEAR(corner.color.g, 128, 3);
    EXPECT_EQ(corner.color.r, 255);
    EXPECT_EQ(corner.uv, Vec2(0, 1));

    ParticleSystem* many = emitter({{"maxParticles", 40}, {"particleLifespan", 1}}, "many.plist");
    runFor(many, 0.5f);
    // Without the clear, the first emitter's batch would still be counted. At 40 births per second
    // this one has about 20 particles, hence 80 vertices and 120 indices.
    renderer.batches.clear();
    many->visit(renderer, Affine::identity());
    ASSERT_EQ(renderer.batches.size(), 1u);
    EXPECT_EQ(renderer.batches[0].vertices.size(), many->getParticleCount() * 4);
    EXPECT_EQ(renderer.batches[0].indices.size(), many->getParticleCount() * 6);
}

TEST_F(ParticleSystemTest, ScaleOfTheEmitterScalesItsGroupedParticles) {
    useRenderer();
    ParticleSystem* ps = emitter({{"maxParticles", 1}, {"particleLifespan", 5}, {"speed", 10}});
    // Grouped particles live in the emitter's own space, so its scale of 3 multiplies both the
    // distance flown and the quad.
    ps->setPositionType(PositionType::Grouped);
    ps->setScale(3);
    ageFirstParticle(ps, 1.f);
    ps->visit(renderer, Affine::identity());
    ASSERT_EQ(renderer.batches.size(), 1u);
    const auto& v = renderer.batches[0].vertices;
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 30, 1e-3);      // size 10, three times
    EXPECT_NEAR((v[0].position.x + v[1].position.x) / 2, 30, 0.5); // 10 px along, three times
}

TEST_F(ParticleSystemTest, PremultipliedBlendScalesColourByAlpha) {
    useRenderer();
    // Start and finish alpha are equal, so the result does not hang on the particle's age. Red
    // comes out as 255 * 0.5, about 128, where an unmultiplied colour would keep 255.
    ParticleSystem* ps = emitter({{"maxParticles", 1},
                                  {"startColorAlpha", 0.5},
                                  {"finishColorAlpha", 0.5},
                                  {"blendFuncSource", 1},
                                  {"blendFuncDestination", 771}});
    ageFirstParticle(ps, 0);
    ps->visit(renderer, Affine::identity());
    ASSERT_EQ(renderer.batches.size(), 1u);
    EXPECT_EQ(renderer.batches[0].blend, BlendMode::Premultiplied);
    Color4B c = renderer.batches[0].vertices[0].color;
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_NEAR(c.a, 128, 1);
}

TEST_F(ParticleSystemTest, ChosenBlendFunctionsMapToTheNearestBlendMode) {
    struct Case {
        int source, destination;
        BlendMode mode;
    };
    // Several pairs share a mode, and the source alone does not settle it: 1 with 771 or 0 gives
    // Premultiplied, 1 with 769 gives Screen.
    for (Case c :
         {Case{770, 1, BlendMode::Additive}, Case{770, 771, BlendMode::Normal}, Case{1, 771, BlendMode::Premultiplied},
          Case{774, 0, BlendMode::Multiply}, Case{1, 769, BlendMode::Screen}, Case{772, 1, BlendMode::Additive},
          Case{1, 0, BlendMode::Premultiplied}, Case{772, 773, BlendMode::Normal}}) {
        EXPECT_EQ(blendModeFromGl(c.source, c.destination), c.mode) << c.source << "/" << c.destination;
    }
}

TEST_F(ParticleSystemTest, MissingOrMalformedFileGivesAQuietEmitterAndAReport) {
    dir.write("broken.plist", "<plist><dict><key>maxParticles</key>");
    dir.write("list.plist", R"(<plist version="1.0"><array><integer>1</integer></array></plist>)");
    dir.write("empty.plist", R"(<plist version="1.0"><dict><key>angle</key><real>3</real></dict></plist>)");
    // Once a reserve of 249 GB that aborted the title.
    dir.write("huge.plist", particlePlist({{"maxParticles", 2147483647}}));
    // One past the limit must be refused like the huge count, not clamped to kMaxParticles, or
    // particles would appear below.
    dir.write("over.plist", particlePlist({{"maxParticles", kMaxParticles + 1}}));
    for (const char* name : {"absent.plist", "broken.plist", "list.plist", "empty.plist", "huge.plist", "over.plist"}) {
        SCOPED_TRACE(name);
        useRenderer();
        ParticleSystem* ps = ParticleSystem::create(name);
        ASSERT_NE(ps, nullptr);
        EXPECT_TRUE(reported(name));
        runFor(ps, 1.f);
        EXPECT_EQ(ps->getParticleCount(), 0u);
        ps->resetSystem();
        runFor(ps, 1.f);
        EXPECT_EQ(ps->getParticleCount(), 0u);
        ps->visit(renderer, Affine::identity());
        EXPECT_TRUE(renderer.batches.empty());
    }
}

TEST_F(ParticleSystemTest, EmitsByItselfOnceInTheRunningScene) {
    Scene* scene = Scene::create();
    ParticleSystem* ps = emitter({});
    scene->addChild(ps);
    Director::get().runWithScene(scene);
    for (int i = 0; i < 30; ++i) Director::get().tick(Director::kFixedStep);
    // Thirty ticks at 50 births per second give 25 if a tick is a sixtieth of a second; an emitter
    // updated twice per tick would show about 50.
    EXPECT_NEAR(double(ps->getParticleCount()), 25.0, 1.0);
    Director::get().reset();
}

} // namespace
} // namespace tb
