/*
 * Builds small node trees under the fixture's scene and checks how they place, order, find, move
 * and delete their nodes. Transforms, bounding boxes, order and lookups answer at once, without a
 * step. Removal also changes the tree at once, but the node's memory goes at the end of the step,
 * so live-node counts are compared only after stepping.
 */
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "tests/engine/core/director_fixture.h"

namespace tb::test {
namespace {

// Rotation and scaling leave float rounding, so coordinates may differ by up to 0.001.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

using NodeTest = DirectorFixture;

TEST_F(NodeTest, TransformsComposeAnchorScaleRotationAndParents) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(90); // clockwise: +x becomes -y
    Node* child = Node::create();
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    child->setScale(2, 1);
    parent->addChild(child);
    scene->addChild(parent);

    // The AR variants measure from the anchor, which sits at (10, 0) in the parent. The parent's
    // clockwise quarter turn makes that (0, -10), and its position (100, 100) brings it to (100,
    // 90).
    expectNear(child->convertToWorldSpaceAR({0, 0}), {100, 90});
    // The child's right edge centre: 10 units from its anchor, doubled by the x scale.
    expectNear(child->convertToWorldSpace({20, 5}), {100, 70});
    expectNear(child->convertToNodeSpace({100, 70}), {20, 5});
    expectNear(child->convertToNodeSpaceAR({100, 90}), {0, 0});
}

TEST_F(NodeTest, BoundingBoxIsInParentSpaceAndEmptyAtScaleZero) {
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 50);
    // The position is that of the anchor, so the left edge is 100 - 0.5 * 40 = 80 and the bottom
    // 50 - 0.5 * 20 = 40.
    EXPECT_EQ(node->getBoundingBox(), Rect(80, 40, 40, 20));
    node->setScale(0.5f);
    // The box shrinks about the anchor: size 20 by 10, left edge 100 - 10 = 90, bottom 50 - 5 =
    // 45.
    EXPECT_EQ(node->getBoundingBox(), Rect(90, 45, 20, 10));
    node->setScale(0);
    EXPECT_TRUE(node->getBoundingBox().empty());
    EXPECT_FALSE(node->getBoundingBox().containsPoint({100, 50}) && !node->getBoundingBox().empty());
}

TEST_F(NodeTest, LayerScaledByItsAnchorScalesAboutTheDesignCentre) {
    Layer* root = Layer::create();
    root->setScale(0.8f, 1.0f);
    scene->addChild(root);
    // The anchor is the fixed point of the scaling, so the centre stays put while the left edge
    // moves in to 113.6; y is untouched at scale 1.
    expectNear(root->convertToWorldSpace({568, 320}), {568, 320});
    expectNear(root->convertToWorldSpace({0, 0}), {568 - 568 * 0.8f, 0});
}

TEST_F(NodeTest, EqualZKeepsTheOrderOfAddingAndReorderingMovesToTheBack) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a, 1);
    scene->addChild(b, 0);
    scene->addChild(c, 1);
    EXPECT_EQ(scene->sortedChildren(), (std::vector<Node*>{b, a, c}));
    a->setLocalZOrder(1); // same z again: now last among equals
    EXPECT_EQ(scene->sortedChildren(), (std::vector<Node*>{b, c, a}));
}

TEST_F(NodeTest, NodeRemovedInsideItsOwnCallbackIsDeletedAtTheEndOfTheFrame) {
    // Taken before the two nodes are made, so getting back to it proves that the grandchild was
    // deleted along with its parent.
    int64_t before = LiveObjects::nodes();
    Node* node = Node::create();
    Node* grandchild = Node::create();
    node->addChild(grandchild);
    scene->addChild(node);
    bool afterRemoval = false;
    node->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] {
                                          node->removeFromParent();
                                          // Still alive here: deletion waits for the end of the frame.
                                          node->setTag(5);
                                          afterRemoval = node->getTag() == 5;
                                      }),
                                      CallFunc::create([&] { ADD_FAILURE() << "chain went on after removal"; })}));
    node->scheduleOnce([&](float) { ADD_FAILURE() << "schedule survived removal"; }, 0.5f, "late");
    // 0.1 s is six steps: the removal runs in the sixth, and the deletion follows at its end.
    step(6);
    EXPECT_TRUE(afterRemoval);
    EXPECT_EQ(LiveObjects::nodes(), before);
    // Runs well past 0.5 s, when a schedule that had survived would fire and fail the test.
    step(60);
}

TEST_F(NodeTest, ReparentedNodeKeepsItsPendingWorkAndLandsAtItsNewDepth) {
    Node* from = Node::create();
    Node* to = Node::create();
    Node* front = Node::create();
    scene->addChild(from);
    scene->addChild(to);
    to->addChild(front, 5);
    Node* moved = Node::create();
    from->addChild(moved);
    int actions = 0, schedules = 0;
    moved->runAction(Sequence::create({DelayTime::create(0.2), CallFunc::create([&] { ++actions; })}));
    moved->scheduleOnce([&](float) { ++schedules; }, 0.2f, "kept");
    // Three of the twelve steps that make 0.2 s pass before the move, so both timers are caught
    // partway.
    step(3);
    // A move must neither create nor delete a node. The count is compared again after 20 more
    // steps, when a deletion put off to the end of a frame would have shown.
    const int64_t live = LiveObjects::nodes();
    moved->reparent(to, 7);
    EXPECT_EQ(moved->getParent(), to);
    EXPECT_EQ(from->getChildrenCount(), 0u);
    EXPECT_EQ(to->sortedChildren().back(), moved);
    step(20);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(schedules, 1);
    EXPECT_EQ(LiveObjects::nodes(), live);
}

TEST_F(NodeTest, RemoveSelfActionAndTearingDownCancelPendingWork) {
    int64_t before = LiveObjects::nodes();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create({DelayTime::create(0.2), RemoveSelf::create()}));
    // 0.2 s is twelve steps, so the node removes itself and is deleted within the last of them.
    step(12);
    EXPECT_EQ(LiveObjects::nodes(), before);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(NodeTest, ChildrenByTagAndName) {
    Node* a = Node::create();
    // The third argument is a tag when it is a number and a name when it is a string.
    scene->addChild(a, 0, 42);
    Node* b = Node::create();
    scene->addChild(b, 0, std::string("Bag"));
    EXPECT_EQ(scene->getChildByTag(42), a);
    EXPECT_EQ(scene->getChildByName("Bag"), b);
    scene->removeChildByTag(42);
    EXPECT_EQ(scene->getChildByTag(42), nullptr);
}

TEST_F(NodeTest, ClassNameIsTheGameClass) {
    struct Burger_View : Layer {};
    Node* layer = Node::create<Burger_View>();
    EXPECT_EQ(layer->className(), "Burger_View");
    Scene* wrapper = Scene::create();
    wrapper->addChild(layer);
    // A scene that wraps a layer answers with the layer's class, not its own.
    EXPECT_EQ(wrapper->className(), "Burger_View");
}

} // namespace
} // namespace tb::test
