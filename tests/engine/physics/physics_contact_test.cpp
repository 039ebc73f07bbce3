// Which contacts the game hears of, which shapes pass through each other, and what a contact
// callback may do to the world it is called from.

#include <set>

#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/case_names.h"

namespace tb::test {
namespace {

// Brace lists fill these in order: category, collision, contact test, group. An empty list means
// every category, colliding with everything and reporting nothing.
struct Masks {
    uint32_t category = 0xFFFFFFFFu, collision = 0xFFFFFFFFu, contactTest = 0;
    int group = 0;
};

void applyMasks(PhysicsShape& shape, const Masks& m) {
    shape.setCategoryBitmask(m.category);
    shape.setCollisionBitmask(m.collision);
    shape.setContactTestBitmask(m.contactTest);
    shape.setGroup(m.group);
}

// Counts begins and separations for the tests that call listen. The nodes of the latest begin are
// kept as a set because which of them is A and which is B is not fixed.
class ContactFixture : public PhysicsFixture {
protected:
    void listen() {
        world->addContactListener(
            [this](const PhysicsContact& c) {
                ++begins;
                touched = {c.getNodeA(), c.getNodeB()};
            },
            [this](const PhysicsContact&) { ++separations; });
    }
    int begins = 0, separations = 0;
    std::set<Node*> touched;
};

// ---------------------------------------------------------------- contact-test masks

struct ReportCase {
    const char* name;
    Masks ball, floor;
    int begins;
};
class ContactTestMasks : public ContactFixture, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ContactTestMasks, DecideWhichContactsAreReported) {
    const ReportCase& c = GetParam();
    listen();
    Node* floor = addFloor();
    Node* ball = addBall({568, 200});
    // The bodies are already in the world when the masks are set, so the setters must act on live
    // shapes. No step has run yet, so the first contact is decided with these masks.
    applyMasks(shapeOf(floor), c.floor);
    applyMasks(shapeOf(ball), c.ball);
    seconds(3);
    EXPECT_EQ(begins, c.begins);
    EXPECT_NEAR(ball->getPositionY(), kFloorTop + 20, 1.0f) << "reporting never changes the collision";
    if (c.begins > 0) { EXPECT_EQ(touched, (std::set<Node*>{ball, floor})); }
}

// A report needs only one side's test mask to meet the other's category. When both do, it is still
// one contact and one call.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContactTestMasks,
    ::testing::Values(ReportCase{"no_test_masks", {0b01}, {0b10}, 0},
                      ReportCase{"ball_tests_the_floor", {0b01, 0xFFFFFFFFu, 0b10}, {0b10}, 1},
                      ReportCase{"floor_tests_the_ball", {0b01}, {0b10, 0xFFFFFFFFu, 0b01}, 1},
                      ReportCase{"both_test_each_other_once", {0b01, 0xFFFFFFFFu, 0b10}, {0b10, 0xFFFFFFFFu, 0b01}, 1},
                      ReportCase{"test_mask_misses_the_category", {0b01, 0xFFFFFFFFu, 0b100}, {0b10}, 0}),
    tb::test::ownName);

TEST_F(ContactFixture, SeparationIsReportedWhenTheShapesPartAndTheBallFallsOnce) {
    listen();
    Node* floor = addFloor();
    Node* ball = addBall({568, 200});
    shapeOf(ball).setContactTestBitmask(0xFFFFFFFFu);
    seconds(3);
    ASSERT_EQ(begins, 1);
    EXPECT_EQ(separations, 0);
    // The floor is moved from under the resting ball, so the contact must end without any push
    // from the ball. The floor lands far below, too far for the ball to reach it within the second
    // and begin a new contact.
    floor->setPositionY(-500);
    seconds(1);
    EXPECT_EQ(separations, 1);
    EXPECT_EQ(begins, 1);
}

TEST_F(ContactFixture, SplitOutlineTouchingWithSeveralPiecesIsReportedOnce) {
    listen();
    addFloor();
    // Sixteen corners are more than one Box2D polygon takes, and Box2D raises contacts per
    // polygon. The outline is 80 points wide and 20 high, so several pieces can meet the floor,
    // and their contacts must be folded into one for the whole shape.
    std::vector<Vec2> outline;
    for (int i = 0; i < 16; ++i) {
        float angle = degToRad(22.5f * float(i));
        outline.push_back({40 * std::cos(angle), 10 * std::sin(angle)});
    }
    Node* flat = addBody({568, 130}, PhysicsBody::polygon(outline));
    shapeOf(flat).setContactTestBitmask(0xFFFFFFFFu);
    seconds(2);
    EXPECT_EQ(begins, 1);
}

// ---------------------------------------------------------------- collision masks and groups

struct PassCase {
    const char* name;
    Masks ball, floor;
    bool passes;
};
class CollisionMasks : public ContactFixture, public ::testing::WithParamInterface<PassCase> {};

TEST_P(CollisionMasks, LetBodiesPassThroughEachOther) {
    const PassCase& c = GetParam();
    Node* floor = addFloor();
    Node* ball = addBall({568, 200});
    applyMasks(shapeOf(floor), c.floor);
    applyMasks(shapeOf(ball), c.ball);
    seconds(2);
    if (c.passes) {
        // Two seconds of free fall cover about 300 points from y = 200, so a ball that passes ends
        // far below this bound.
        EXPECT_LT(ball->getPositionY(), kFloorTop - 60);
    } else {
        EXPECT_NEAR(ball->getPositionY(), kFloorTop + 20, 1.0f);
    }
}

// Without a shared group both masks must accept: in floor_ignores_the_ball the ball accepts 0b10,
// but the floor's 0b100 misses 0b01. A shared group decides alone: group 4 collides with collision
// masks of 0, and group -4 passes although both masks accept.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollisionMasks,
    ::testing::Values(PassCase{"defaults_collide", {}, {}, false},
                      PassCase{"masks_accept_each_other", {0b01, 0b10}, {0b10, 0b01}, false},
                      PassCase{"ball_ignores_the_floor", {0b01, 0b100}, {0b10, 0b01}, true},
                      PassCase{"floor_ignores_the_ball", {0b01, 0b10}, {0b10, 0b100}, true},
                      PassCase{"same_positive_group_always_collides", {0b01, 0, 0, 4}, {0b10, 0, 0, 4}, false},
                      PassCase{"same_negative_group_never_collides", {0b01, 0b10, 0, -4}, {0b10, 0b01, 0, -4}, true},
                      PassCase{"different_groups_follow_the_masks", {0b01, 0b100, 0, 1}, {0b10, 0b01, 0, 2}, true}),
    tb::test::ownName);

TEST_F(ContactFixture, PassingShapesStillReportTheirContact) {
    listen();
    Node* floor = addFloor();
    Node* ball = addBall({568, 200});
    // Collision mask 0b100 misses the floor's category 0b10, so the ball falls through, while test
    // mask 0b10 meets it, so the overlap is still reported. The separation comes once the ball has
    // left the slab.
    applyMasks(shapeOf(ball), {0b01, 0b100, 0b10});
    applyMasks(shapeOf(floor), {0b10});
    seconds(2);
    EXPECT_LT(ball->getPositionY(), kFloorTop - 60);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(separations, 1);
}

TEST_F(ContactFixture, MaskChangedDuringPlayTakesEffect) {
    Node* floor = addFloor();
    Node* ball = addBall({568, 200});
    seconds(2);
    ASSERT_NEAR(ball->getPositionY(), kFloorTop + 20, 1.0f);
    // The contact already exists and was decided under the old mask, and the ball may be asleep.
    // The change has to reach that contact and wake the ball, or it would stay on the floor.
    shapeOf(ball).setCollisionBitmask(0);
    seconds(1);
    EXPECT_LT(ball->getPositionY(), kFloorTop - 40);
    EXPECT_TRUE(bodyOf(floor).isInWorld());
}

// ---------------------------------------------------------------- changing the world from a callback

TEST_F(ContactFixture, CallbackMayRemoveBothBallsOfTheSameStep) {
    addFloor();
    // Two balls that land in the same step, each reported.
    Node* left = addBall({300, 200});
    Node* right = addBall({800, 200});
    shapeOf(left).setContactTestBitmask(0xFFFFFFFFu);
    shapeOf(right).setContactTestBitmask(0xFFFFFFFFu);
    std::vector<Node*> reported;
    world->addContactListener([&](const PhysicsContact& c) {
        // Either node can be the ball, so the one that is not the floor is picked.
        Node* ball = c.getNodeA() == left || c.getNodeA() == right ? c.getNodeA() : c.getNodeB();
        reported.push_back(ball);
        left->removeFromParent();
        right->removeFromParent();
    });
    seconds(2);
    // Only the size is read: the entry points to a node that has been removed from the scene and
    // may no longer exist.
    ASSERT_EQ(reported.size(), 1u) << "the second landing went with its ball";
    EXPECT_EQ(world->getBodyCount(), 1u);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ContactFixture, CallbackMayDetachABodyAndLaterListenersAreSpared) {
    addFloor();
    Node* ball = addBall({568, 200});
    shapeOf(ball).setContactTestBitmask(0xFFFFFFFFu);
    int laterCalls = 0;
    // The first listener takes away the body that the contact is about, so the contact must not be
    // passed on to the second. The node itself stays in the scene, which keeps the check on it
    // below valid.
    world->addContactListener([&](const PhysicsContact&) { PhysicsBody::detach(*ball); });
    world->addContactListener([&](const PhysicsContact&) { ++laterCalls; });
    seconds(2);
    EXPECT_EQ(PhysicsBody::of(*ball), nullptr);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(world->getBodyCount(), 1u);
}

TEST_F(ContactFixture, CallbackMayRemoveListenersAndAddBodies) {
    addFloor();
    Node* ball = addBall({568, 200});
    shapeOf(ball).setContactTestBitmask(0xFFFFFFFFu);
    // The first listener captures this variable by reference because the second listener's id is
    // known only after it has been added. No step runs in between, so the id is set before any
    // callback reads it.
    int second = 0, secondCalls = 0;
    world->addContactListener([&](const PhysicsContact&) {
        world->removeContactListener(second);
        // The new ball keeps the default test mask of 0, so its own landing would not be reported
        // and add yet another ball. That leaves three bodies: the floor and two balls.
        addBall({100, 600});
    });
    second = world->addContactListener([&](const PhysicsContact&) { ++secondCalls; });
    seconds(2);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(world->getBodyCount(), 3u);
}

} // namespace
} // namespace tb::test
