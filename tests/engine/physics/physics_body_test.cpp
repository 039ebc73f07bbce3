// Bodies on nodes: falling and resting, the body switches, the node/body coupling both ways, and
// the body's life in the world of the node's scene.

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/case_names.h"

namespace tb::test {
namespace {

using PhysicsBodyTest = PhysicsFixture;

// Box2D's semi-implicit Euler: after n steps from rest a body has fallen g dt^2 n (n + 1) / 2.
float fallAfterSteps(float gravity, int n) {
    // With 150 points per second squared and 60 steps of 1/60 s this gives 76.25, not the 75 of
    // the continuous formula. That difference is far above the 0.05 tolerance used with it, so the
    // discrete sum is needed.
    float dt = Director::kFixedStep;
    return gravity * dt * dt * float(n) * float(n + 1) / 2;
}

// ---------------------------------------------------------------- falling and resting

struct RestCase {
    const char* name;
    bool ball;
    float restitution;
    float expectedY; // the resting height of the body's origin
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RestingOnTheFloor : public PhysicsFixture, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingOnTheFloor, ComesToRestOnTheStaticFloor) {
    const RestCase& c = GetParam();
    addFloor();
    PhysicsMaterial material{1, c.restitution, 0.5f};
    Node* falling =
        addBody({568, 400}, c.ball ? PhysicsBody::circle(20, material) : PhysicsBody::box({60, 30}, material));
    // The ball drops 280 points in about 1.9 s. If each bounce keeps 0.6 of the speed, all bounces
    // end after about 1.9 * (1 + 2 * 0.6 / 0.4) = 7.7 s, so ten seconds leave time to settle.
    seconds(10);
    EXPECT_NEAR(falling->getPositionY(), c.expectedY, 1.0f);
    EXPECT_NEAR(falling->getPositionX(), 568, 1.0f);
    EXPECT_LT(bodyOf(falling).getVelocity().length(), 1.0f);
    EXPECT_NEAR(bodyOf(falling).getPosition().y, falling->getPositionY(), 1e-3f) << "node and body agree";
}

// The origin is the shape's centre, so it rests one radius (20) or half the box's height (30 / 2 =
// 15) above the floor. Bounciness must not change where the ball ends.
INSTANTIATE_TEST_SUITE_P(Cases, RestingOnTheFloor,
                         ::testing::Values(RestCase{"ball", true, 0, kFloorTop + 20},
                                           RestCase{"bouncy_ball", true, 0.6f, kFloorTop + 20},
                                           RestCase{"box", false, 0, kFloorTop + 15}),
                         tb::test::ownName);

TEST_F(PhysicsBodyTest, FallsAtTheWorldGravityInPointsPerSecondSquared) {
    Node* ball = addBall({300, 600});
    steps(60);
    EXPECT_NEAR(600 - ball->getPositionY(), fallAfterSteps(150, 60), 0.05f);
    EXPECT_NEAR(bodyOf(ball).getVelocity().y, -150, 0.5f);

    // Gravity is given and read back in points, through the setter here and the constructor below,
    // so both ways in must agree with the getter.
    world->setGravity({0, -98});
    EXPECT_NEAR(world->getGravity().y, -98, 1e-3f);
    EXPECT_NEAR(PhysicsWorld(PhysicsWorld::kDefaultGravity).getGravity().y, -98, 1e-3f);
}

TEST_F(PhysicsBodyTest, GravityOffFloatsWhileGravityOnFalls) {
    Node* floating = addBall({200, 400});
    bodyOf(floating).setGravityEnable(false);
    Node* falling = addBall({600, 400});
    seconds(2);
    EXPECT_NEAR(floating->getPositionY(), 400, 1e-3f);
    EXPECT_LT(falling->getPositionY(), 400 - 250);
    // After two seconds without motion Box2D may have put the body to sleep, so switching gravity
    // on has to wake it as well. One second of falling covers about 76 points, well past the 50
    // asked for.
    bodyOf(floating).setGravityEnable(true);
    seconds(1);
    EXPECT_LT(floating->getPositionY(), 400 - 50);
}

// A box whose centre hangs past the floor's edge tips over unless its rotation is off.
struct TipCase {
    const char* name;
    bool rotationEnabled;
};
class TippingOverTheEdge : public PhysicsFixture, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TippingOverTheEdge, TurnsOnlyWithRotationOn) {
    addFloor(400, 200); // ends at x = 400
    auto body = PhysicsBody::box({60, 60});
    body->setRotationEnable(GetParam().rotationEnabled);
    // The box spans x = 385 to 445, so only 15 of its 60 points are over the floor and its centre
    // lies 15 points beyond the edge. Its underside starts 10 points above the floor.
    Node* box = addBody({415, 140}, std::move(body));
    box->setRotation(0);
    seconds(1.5f);
    if (GetParam().rotationEnabled) {
        EXPECT_GT(std::abs(box->getRotation()), 20.0f);
    } else {
        // The node's angle is compared exactly: with rotation off, not even rounding may reach it.
        // The body's own angle and turning speed get a small tolerance.
        EXPECT_EQ(box->getRotation(), 0.0f);
        EXPECT_NEAR(bodyOf(box).getRotation(), 0.0f, 1e-4f);
        EXPECT_NEAR(bodyOf(box).getAngularVelocity(), 0.0f, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TippingOverTheEdge,
                         ::testing::Values(TipCase{"rotation_on", true}, TipCase{"rotation_off", false}),
                         tb::test::ownName);

TEST_F(PhysicsBodyTest, OutlineLongerThanBox2DTakesRestsOnItsFlatSide) {
    addFloor();
    std::vector<Vec2> outline;
    for (int i = 0; i < 12; ++i) {
        // Starting at 15 degrees puts corners at 255 and 285, so a flat side faces down. Its
        // distance from the centre is 30 * cos(15), about 29, which is the resting height expected
        // below. Rotation is switched off so that the wheel cannot roll onto a corner.
        float angle = degToRad(15.0f + 30.0f * float(i));
        outline.push_back({30 * std::cos(angle), 30 * std::sin(angle)});
    }
    Node* wheel = addBody({568, 300}, PhysicsBody::polygon(outline));
    bodyOf(wheel).setRotationEnable(false);
    seconds(4);
    EXPECT_NEAR(wheel->getPositionY(), kFloorTop + 30 * std::cos(degToRad(15)), 1.0f);
}

TEST_F(PhysicsBodyTest, DegenerateAndOverlongShapesAreSkippedWithAMessage) {
    auto body = PhysicsBody::polygon({{0, 0}, {10, 10}, {20, 20}});
    body->addShape(PhysicsShape::circle(0));
    // Lengths Box2D cannot take: it aborted on the circles and gave NaN for the corners.
    body->addShape(PhysicsShape::circle(1e30f));
    // The radius is fine here; it is the offset that is out of range, so a check of the radius
    // alone would let this shape through.
    body->addShape(PhysicsShape::circle(5, {}, {1e30f, 0}));
    body->addShape(PhysicsShape::polygon({{0, 0}, {1e15f, 0}, {0, 1e15f}}));
    body->addShape(PhysicsShape::circle(10));
    Node* node = addBody({100, 300}, std::move(body));
    steps(2);
    EXPECT_TRUE(bodyOf(node).isInWorld());
    // One message for each of the five bad shapes: the collinear outline, the zero circle, the
    // huge circle, the far circle and the huge triangle. Two steps have run, so the count also
    // shows that messages are not repeated per step.
    EXPECT_EQ(Trace::get().ofKind("log").size(), 5u);
    EXPECT_LT(node->getPositionY(), 300) << "the valid circle still falls";
    EXPECT_TRUE(std::isfinite(node->getPositionY()));
}

// Three ways to end up without mass: no shapes, zero density, and zero density with rotation off.
// All must fall exactly like a heavy body and still report a positive mass.
TEST_F(PhysicsBodyTest, BodiesWithoutMassStillFall) {
    Node* shapeless = addBody({200, 500}, std::make_unique<PhysicsBody>());
    Node* weightless = addBall({400, 500}, 20, {0, 0, 0.5f});
    Node* fixed = addBall({600, 500}, 20, {0, 0, 0.5f});
    bodyOf(fixed).setRotationEnable(false);
    steps(60);
    for (Node* node : {shapeless, weightless, fixed}) {
        EXPECT_NEAR(500 - node->getPositionY(), fallAfterSteps(150, 60), 0.05f);
        EXPECT_GT(bodyOf(node).getMass(), 0);
    }
}

TEST_F(PhysicsBodyTest, ShapesGrowWithTheNodesWorldScale) {
    addFloor();
    Node* layer = Node::create();
    layer->setScale(2);
    scene->addChild(layer);
    // Under a layer scaled by 2: a circle of 10 points is 20 points on screen.
    Node* ball = addBody({284, 150}, PhysicsBody::circle(10), layer);
    seconds(3);
    // The ball's position is in the layer's space, so it is doubled to compare it with the floor
    // in world space.
    EXPECT_NEAR(ball->getPositionY() * 2, kFloorTop + 20, 1.0f);
    // Scaling a ball that already lies on the floor must rebuild its shape: 10 * 2 * 1.5 makes a
    // radius of 30, so its centre has to rise by 10 points.
    ball->setScale(1.5f);
    seconds(3);
    EXPECT_NEAR(ball->getPositionY() * 2, kFloorTop + 30, 1.0f);
    // Shrunk to nothing it has no shape left, quietly, and drops through.
    ball->setScale(0);
    seconds(1);
    EXPECT_LT(ball->getPositionY() * 2, kFloorTop - 40);
    EXPECT_TRUE(Trace::get().ofKind("log").empty());
}

// ---------------------------------------------------------------- motion

TEST_F(PhysicsBodyTest, VelocityIsInPointsPerSecondAndSurvivesUntilTheBodyEntersTheWorld) {
    auto body = PhysicsBody::circle(10);
    body->setGravityEnable(false);
    body->setVelocity({120, -30});
    Node* ball = addBody({100, 300}, std::move(body));
    seconds(1);
    EXPECT_NEAR(ball->getPositionX(), 220, 0.1f);
    EXPECT_NEAR(ball->getPositionY(), 270, 0.1f);
    EXPECT_NEAR(bodyOf(ball).getVelocity().x, 120, 1e-3f);
}

TEST_F(PhysicsBodyTest, ImpulseChangesVelocityByImpulseOverMass) {
    Node* ball = addBall({100, 300});
    bodyOf(ball).setGravityEnable(false);
    float mass = bodyOf(ball).getMass();
    // Density 1 on a circle of 20 points: pi (20/32)^2 kilograms.
    EXPECT_NEAR(mass, kPi * (20.0f / 32) * (20.0f / 32), 1e-4f);
    // Mass times 50 adds 50 points per second whatever the mass is. The velocity is read back
    // without a step in between, so the impulse must act at once.
    bodyOf(ball).applyImpulse({mass * 50, 0});
    EXPECT_NEAR(bodyOf(ball).getVelocity().x, 50, 1e-3f);
}

struct LimitCase {
    const char* name;
    float velocityLimit, angularLimit;
    float expectedSpeed, expectedTurning;
};
class SpeedLimits : public PhysicsFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SpeedLimits, CapSpeedAndTurning) {
    const LimitCase& c = GetParam();
    auto body = PhysicsBody::circle(10);
    body->setVelocityLimit(c.velocityLimit);
    body->setAngularVelocityLimit(c.angularLimit);
    // A negative spin shows that the limit applies to the size and keeps the sign: -20 capped at 3
    // becomes -3.
    body->setAngularVelocity(-20);
    Node* ball = addBody({100, 600}, std::move(body));
    seconds(2);
    EXPECT_NEAR(bodyOf(ball).getVelocity().length(), c.expectedSpeed, 0.5f);
    EXPECT_NEAR(bodyOf(ball).getAngularVelocity(), c.expectedTurning, 1e-3f);
}

// Without a limit, two seconds at 150 points per second squared reach 300. With the limit of 50
// the ball would pass it after a third of a second, so gravity keeps pushing against the cap for
// the rest of the run.
INSTANTIATE_TEST_SUITE_P(Cases, SpeedLimits,
                         ::testing::Values(LimitCase{"none", PhysicsBody::kNoLimit, PhysicsBody::kNoLimit, 300, -20},
                                           LimitCase{"capped", 50, 3, 50, -3}),
                         tb::test::ownName);

TEST_F(PhysicsBodyTest, LinearDampingSlowsAFreeBody) {
    auto damped = PhysicsBody::circle(10);
    damped->setGravityEnable(false);
    damped->setLinearDamping(2);
    damped->setVelocity({100, 0});
    Node* ball = addBody({100, 300}, std::move(damped));
    seconds(1);
    float speed = bodyOf(ball).getVelocity().x;
    EXPECT_GT(speed, 5);
    // Damping applied step by step gives 100 / (1 + 2 / 60)^60, about 14, so the bounds are wide
    // enough for either way of computing it.
    EXPECT_LT(speed, 25); // about 100 e^-2
}

// ---------------------------------------------------------------- node and body

TEST_F(PhysicsBodyTest, BodyStartsAtTheNodesAnchorPointInWorldSpace) {
    Node* parent = Node::create();
    parent->setPosition(200, 100);
    parent->setRotation(90);
    parent->setScale(2);
    scene->addChild(parent);
    Node* child = Node::create();
    // With this size and a middle anchor, the anchor point is 25 and 10 points away from the
    // node's corner, so a body placed at the corner would miss the expected position.
    child->setContentSize({50, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    child->setRotation(15);
    auto body = PhysicsBody::circle(5);
    body->setDynamic(false);
    PhysicsBody::attach(*child, std::move(body));
    parent->addChild(child);
    // 10 points along the parent's x axis, doubled and turned a quarter clockwise: 20 points down.
    EXPECT_NEAR(bodyOf(child).getPosition().x, 200, 1e-3f);
    EXPECT_NEAR(bodyOf(child).getPosition().y, 80, 1e-3f);
    // Angles add up along the parents: 90 + 15.
    EXPECT_NEAR(bodyOf(child).getRotation(), 105, 1e-3f);
}

TEST_F(PhysicsBodyTest, NodeFollowsItsBodyInItsParentsSpace) {
    Node* parent = Node::create();
    parent->setPosition(500, 400);
    parent->setRotation(90); // the parent's x axis points down on screen
    parent->setScale(2);
    scene->addChild(parent);
    Node* child = addBody({10, 0}, PhysicsBody::circle(5), parent);
    child->setRotation(15);
    steps(60);
    // The world fall of 76.25 points runs along the parent's x axis and is halved by its scale, so
    // the child's x grows by about 38 while its y stays at 0.
    EXPECT_NEAR(child->getPositionX(), 10 + fallAfterSteps(150, 60) / 2, 0.05f);
    EXPECT_NEAR(child->getPositionY(), 0, 0.05f);
    // The body's world angle is 105, so the parent's 90 must be taken off again before the angle
    // is written to the node.
    EXPECT_NEAR(child->getRotation(), 15, 1e-3f);
}

TEST_F(PhysicsBodyTest, NodeMovedOrTurnedByTheGameMovesItsBody) {
    Node* ball = addBall({100, 300});
    bodyOf(ball).setGravityEnable(false);
    // The first step lets node and body agree, so the move that follows is a change made after the
    // body has already been simulated.
    steps(1);
    ball->setPosition(400, 200);
    ball->setRotation(30);
    steps(1);
    EXPECT_EQ(ball->getPosition(), Vec2(400, 200)) << "the body did not pull the node back";
    EXPECT_NEAR(bodyOf(ball).getPosition().x, 400, 1e-3f);
    EXPECT_NEAR(bodyOf(ball).getPosition().y, 200, 1e-3f);
    EXPECT_NEAR(bodyOf(ball).getRotation(), 30, 1e-3f);
}

TEST_F(PhysicsBodyTest, MovingTheParentMovesTheBody) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* ball = addBody({100, 300}, PhysicsBody::circle(10), parent);
    bodyOf(ball).setGravityEnable(false);
    steps(1);
    parent->setPosition(50, -100);
    steps(1);
    EXPECT_NEAR(bodyOf(ball).getPosition().x, 150, 1e-3f);
    EXPECT_NEAR(bodyOf(ball).getPosition().y, 200, 1e-3f);
    // The node's own position is relative to its parent and must stay at 100; only the body's
    // world position shifts by the parent's 50.
    EXPECT_NEAR(ball->getPositionX(), 100, 1e-3f);
}

TEST_F(PhysicsBodyTest, StaticFloorMovedAwayLetsTheBallFall) {
    Node* floor = addFloor();
    Node* ball = addBall({568, 200});
    seconds(3);
    ASSERT_NEAR(ball->getPositionY(), kFloorTop + 20, 1.0f);
    // The ball has lain still for nearly two seconds and may be asleep in Box2D, so moving the
    // static body away must also wake what rested on it.
    floor->setPositionY(floor->getPositionY() - 300);
    seconds(1);
    EXPECT_LT(ball->getPositionY(), kFloorTop - 40);
}

// ---------------------------------------------------------------- switching, replacing, removing

TEST_F(PhysicsBodyTest, SwitchedOffBodyStaysPutAndRestartsWhereTheNodeIs) {
    Node* ball = addBall({100, 500});
    bodyOf(ball).setEnabled(false);
    seconds(1);
    EXPECT_EQ(ball->getPosition(), Vec2(100, 500));
    ball->setPosition(300, 400);
    bodyOf(ball).setEnabled(true);
    // Read before any step: switching on places the body at the node right away, not where it was
    // switched off.
    EXPECT_NEAR(bodyOf(ball).getPosition().x, 300, 1e-3f);
    steps(60);
    EXPECT_NEAR(ball->getPositionX(), 300, 1e-3f);
    // The full fall from rest also shows that no speed was gathered during the second spent
    // switched off.
    EXPECT_NEAR(400 - ball->getPositionY(), fallAfterSteps(150, 60), 0.05f);
}

TEST_F(PhysicsBodyTest, SwitchedOffBodyIsNoObstacle) {
    Node* floor = addFloor();
    bodyOf(floor).setEnabled(false);
    Node* ball = addBall({568, 200});
    seconds(2);
    EXPECT_LT(ball->getPositionY(), kFloorTop - 40);
}

TEST_F(PhysicsBodyTest, AttachReplacesTheNodesBody) {
    Node* ball = addBall({100, 500});
    auto floating = PhysicsBody::circle(10);
    floating->setGravityEnable(false);
    // The old body has to leave the world before or as the new one enters, so the count stays at
    // one. The replacement ignores gravity, so any fall would come from the old body still driving
    // the node.
    PhysicsBody* replacement = PhysicsBody::attach(*ball, std::move(floating));
    EXPECT_EQ(PhysicsBody::of(*ball), replacement);
    EXPECT_EQ(world->getBodyCount(), 1u);
    seconds(1);
    EXPECT_NEAR(ball->getPositionY(), 500, 1e-3f);
}

TEST_F(PhysicsBodyTest, DetachedNodeNoLongerMoves) {
    Node* ball = addBall({100, 500});
    steps(10);
    Vec2 at = ball->getPosition();
    PhysicsBody::detach(*ball);
    // From here bodyOf must not be used on this node, since it dereferences what PhysicsBody::of
    // returns.
    EXPECT_EQ(PhysicsBody::of(*ball), nullptr);
    EXPECT_EQ(world->getBodyCount(), 0u);
    seconds(1);
    EXPECT_EQ(ball->getPosition(), at);
}

TEST_F(PhysicsBodyTest, BodyLivesInTheWorldWhileItsNodeIsInTheRunningScene) {
    Node* ball = Node::create();
    // The test's own reference keeps the node alive between removeFromParent and the second
    // addChild, when no parent holds it. The release at the end balances it.
    ball->retain();
    PhysicsBody::attach(*ball, PhysicsBody::circle(10));
    EXPECT_FALSE(bodyOf(ball).isInWorld()) << "not in a scene yet";
    ball->setPosition(100, 500);
    scene->addChild(ball);
    EXPECT_TRUE(bodyOf(ball).isInWorld());
    EXPECT_EQ(bodyOf(ball).getWorld(), world);
    steps(30);
    bodyOf(ball).setVelocity({40, 0});
    ball->removeFromParent();
    EXPECT_FALSE(bodyOf(ball).isInWorld());
    EXPECT_EQ(world->getBodyCount(), 0u);
    EXPECT_NEAR(bodyOf(ball).getVelocity().x, 40, 1e-3f) << "kept while out of the world";
    ball->setPosition(200, 600);
    scene->addChild(ball);
    // On the second entry the position comes from the node, while the velocity comes from what the
    // body kept.
    EXPECT_NEAR(bodyOf(ball).getPosition().x, 200, 1e-3f);
    EXPECT_NEAR(bodyOf(ball).getVelocity().x, 40, 1e-3f);
    ball->release();
}

TEST_F(PhysicsBodyTest, SceneWithoutPhysicsGivesNoBody) {
    Scene* plain = Scene::create();
    plain->retain();
    Node* node = Node::create();
    PhysicsBody::attach(*node, PhysicsBody::circle(10));
    plain->addChild(node);
    // This scene is not run by the Director, so the test enters and leaves it by hand. The node
    // does run, which leaves the absent world as the only reason for the body to stay out.
    plain->onEnter();
    EXPECT_TRUE(node->isRunning());
    EXPECT_FALSE(bodyOf(node).isInWorld());
    plain->onExit();
    plain->release();
}

TEST_F(PhysicsBodyTest, CoveredSceneKeepsItsBodiesMotion) {
    Node* ball = addBall({100, 300});
    bodyOf(ball).setGravityEnable(false);
    bodyOf(ball).setVelocity({60, 0});
    Director::get().pushScene(Scene::create());
    // These steps let the scene switch take effect before x is recorded; the thirty that follow
    // must then leave it unchanged.
    steps(2);
    EXPECT_FALSE(bodyOf(ball).isInWorld());
    float x = ball->getPositionX();
    steps(30);
    EXPECT_EQ(ball->getPositionX(), x) << "a covered scene does not move";
    Director::get().popScene();
    // One step more than a second, to leave room for the switch back. A step moves the ball 60 /
    // 60 = 1 point, so the tolerance of 1.5 allows for one step either way.
    steps(61);
    EXPECT_NEAR(ball->getPositionX(), x + 60, 1.5f);
}

TEST_F(PhysicsBodyTest, WorldGoingFirstLeavesBodiesSafe) {
    Scene* other = Scene::create();
    other->retain();
    other->setWorld(std::make_unique<PhysicsWorld>());
    Node* node = Node::create();
    PhysicsBody::attach(*node, PhysicsBody::circle(10));
    other->addChild(node);
    other->onEnter();
    ASSERT_TRUE(bodyOf(node).isInWorld());
    // The world goes while the node and its body live on, so the body must let go of it. The
    // setVelocity below then has to work without a world.
    other->setWorld(nullptr);
    EXPECT_FALSE(bodyOf(node).isInWorld());
    bodyOf(node).setVelocity({1, 1});
    other->onExit();
    other->release();
}

} // namespace
} // namespace tb::test
