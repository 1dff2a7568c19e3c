/*
 * Pins down what a Node does by itself and within a tree: its geometry, drawing order, stage
 * hooks, timers, touches and lookups. The geometry tests mostly need no engine, since they compare
 * boxes and points with values worked out by hand. The drawing and stage tests let nodes write
 * labels into a shared list and compare the joined text, so a single string fixes the whole order
 * of calls. That list is held by reference and has to live as long as any node that may still
 * write to it.
 */
#include "engine/input/TouchListener.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"
#include "support/HeadlessEngine.h"
#include "support/HookRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pl_test {

// A game-side class, for the name that dumps show.
class CatBasket : public engine::Node {};

}  // namespace pl_test

namespace engine {
namespace {

// Compares the lower-left corner and the size within a small tolerance, since turned boxes come
// from sines and cosines and the expected values are rounded to three decimals.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-3);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

void expectPoint(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

struct BoxCase {
    const char* name;
    Vec2 anchor;
    float rotation;
    float scaleX;
    float scaleY;
    // When set, the position places the lower-left corner of the unturned box instead of the
    // anchor, but the anchor stays the pivot. With scale 2 the pivot lies at (200 + 50 * 2, 100 +
    // 25 * 2) = (300, 150), and a 200 x 100 box around it starts at (200, 100) again.
    bool ignoreAnchor;
    Rect expected;
};

// The box is the upright rectangle around the turned content. In the eighth turn both sides become
// (100 + 50) * 0.7071 = 106.066, and the corner lies half of that from the centre: 200 - 53.033 =
// 146.967. A quarter turn about the corner sends the long side downwards, so y runs from 100 - 100
// = 0 to 100.
TEST(NodeGeometry, BoundingBoxFollowsAnchorRotationAndScale) {
    // Content 100 x 50 at (200, 100); rotation is clockwise.
    const BoxCase cases[] = {
        {"plain", {0, 0}, 0, 1, 1, false, {200, 100, 100, 50}},
        {"centred", {0.5f, 0.5f}, 0, 1, 1, false, {150, 75, 100, 50}},
        {"doubled about the centre", {0.5f, 0.5f}, 0, 2, 2, false, {100, 50, 200, 100}},
        {"quarter turn about the centre", {0.5f, 0.5f}, 90, 1, 1, false, {175, 50, 50, 100}},
        {"quarter turn about the corner", {0, 0}, 90, 1, 1, false, {200, 0, 50, 100}},
        {"eighth turn", {0.5f, 0.5f}, 45, 1, 1, false, {146.967f, 46.967f, 106.066f, 106.066f}},
        {"stretched about the top right", {1, 1}, 0, 2, 0.5f, false, {0, 75, 200, 25}},
        {"anchor ignored for position", {0.5f, 0.5f}, 0, 2, 2, true, {200, 100, 200, 100}},
        {"anchor ignored, turned about it", {0.5f, 0.5f}, 90, 1, 1, true, {225, 75, 50, 100}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Node::create();
        node->setContentSize({100, 50});
        node->setPosition({200, 100});
        node->setAnchorPoint(c.anchor);
        node->setRotation(c.rotation);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectRect(node->boundingBox(), c.expected);
    }
}

TEST(NodeGeometry, ConvertsBetweenNodeAndWorldThroughNestedTransforms) {
    auto parent = Node::create();
    parent->setPosition({100, 100});
    parent->setScale(2);
    auto child = Node::create();
    child->setPosition({10, 10});
    child->setRotation(90);
    Node& inner = *child;
    parent->addChild(std::move(child));

    // (1, 0) turns clockwise to (0, -1), moves to (10, 9), doubles and moves to (120, 118).
    expectPoint(inner.convertToWorldSpace({1, 0}), {120, 118});
    expectPoint(inner.convertToNodeSpace({120, 118}), {1, 0});
    // Undoes the parent's move first and its scale second: (110 - 100) / 2 = 5 and (120 - 100) / 2
    // = 10.
    expectPoint(parent->convertToNodeSpace({110, 120}), {5, 10});
}

TEST(NodeGeometry, DefaultAnchorsAndScenesSizedToTheWindow) {
    support::HeadlessEngine engine;
    EXPECT_EQ(Node::create()->anchorPoint(), Vec2(0, 0));
    EXPECT_FALSE(Node::create()->isIgnoreAnchorPointForPosition());
    auto scene = Scene::create();
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(scene->contentSize(), Size(480, 320));
    // The box starts at the origin because a scene ignores its anchor for its position.
    expectRect(scene->boundingBox(), {0, 0, 480, 320});
}

// Writes its name when drawn.
class Marker : public Node {
public:
    Marker(std::string label, std::vector<std::string>& drawn)
        : label_(std::move(label)), drawn_(drawn) {}
    void draw(RenderContext&, const AffineTransform&) override { drawn_.push_back(label_); }

private:
    std::string label_;
    // Shared with the test, which reads it after the visit; it must outlive the marker.
    std::vector<std::string>& drawn_;
};

class NodeDrawing : public ::testing::Test {
protected:
    std::shared_ptr<Marker> marker(const std::string& label) {
        return std::make_shared<Marker>(label, drawn_);
    }
    // Visits the tree directly instead of running a frame, so the result holds the labels of this
    // one pass only. Markers ignore the context, so an empty transform and a density of 1 are
    // enough.
    std::string draw(Node& root) {
        drawn_.clear();
        RenderContext context{engine_.director().renderDevice(), {}, 1};
        root.visit(context, AffineTransform::identity());
        return support::joined(drawn_);
    }

    std::vector<std::string> drawn_;
    support::HeadlessEngine engine_;
};

TEST_F(NodeDrawing, ChildrenInZOrderThenArrivalWithNegativeZBeforeTheParent) {
    auto root = marker("root");
    root->addChild(marker("a"), 0);
    root->addChild(marker("b"), -1);
    auto c = marker("c");
    Marker& cRef = *c;
    root->addChild(std::move(c), 0);
    root->addChild(marker("d"), 2);
    auto e = marker("e");
    e->addChild(marker("e-below"), -3);
    e->addChild(marker("e-above"), 1);
    root->addChild(std::move(e), -1);
    // b and e share z -1 and keep their order of arrival. e's own children are sorted within e, so
    // e-below with z -3 still comes after b: a subtree is drawn as one block.
    EXPECT_EQ(draw(*root), "b e-below e e-above root a c d");

    // Changing z on a child already in the tree must re-sort its siblings. The front of children()
    // shows that the list itself is then in drawing order, with c still among the five.
    cRef.setLocalZOrder(-5);
    EXPECT_EQ(draw(*root), "c b e-below e e-above root a d");
    ASSERT_EQ(root->children().size(), 5u);
    EXPECT_EQ(root->children().front().get(), &cRef);
}

TEST_F(NodeDrawing, InvisibleNodesHideTheirSubtree) {
    auto root = marker("root");
    auto hidden = marker("hidden");
    hidden->addChild(marker("inside"));
    hidden->setVisible(false);
    root->addChild(std::move(hidden));
    root->addChild(marker("shown"));
    EXPECT_EQ(draw(*root), "root shown");
}

TEST_F(NodeDrawing, OpacityBelongsToTheNodeAlone) {
    auto parent = Node::create();
    auto child = Node::create();
    Node& childRef = *child;
    parent->addChild(std::move(child));
    parent->setOpacity(40);
    // The parent's value is neither copied to the child nor multiplied into what the child
    // reports.
    EXPECT_EQ(parent->opacity(), 40);
    EXPECT_EQ(childRef.opacity(), 255);
}

using HookLog = support::HookRecorder<Node>;

TEST(NodeStage, AddingToAndRemovingFromTheStageRunsHooksDownTheSubtree) {
    support::HeadlessEngine engine;
    auto scene = engine.runScene();
    std::vector<std::string> log;
    auto parent = std::make_shared<HookLog>("parent", log);
    parent->addChild(std::make_shared<HookLog>("child", log));
    EXPECT_TRUE(log.empty()) << "nothing enters before it is on stage";

    HookLog& parentRef = *parent;
    scene->addChild(std::move(parent));
    // Each kind of hook runs through the whole subtree, children first, before the next kind
    // starts, so every node has had its enter before the first entered.
    EXPECT_EQ(support::joined(log), "child.enter parent.enter child.entered parent.entered");
    EXPECT_TRUE(parentRef.isRunning());
    EXPECT_TRUE(parentRef.children().front()->isRunning());

    log.clear();
    // Besides running the leaving hooks, this takes the recorders out of the scene before log is
    // destroyed, which happens ahead of the engine's own teardown.
    parentRef.removeFromParent();
    EXPECT_EQ(support::joined(log), "child.leaving parent.leaving child.exit parent.exit");
}

TEST(NodeStage, ADestroyedNodeTakesItsTimersAlong) {
    support::HeadlessEngine engine;
    auto scene = engine.runScene();
    auto node = Node::create();
    // Both timers count from the moment they are set, though the node is not on stage yet.
    node->schedule([](float) {}, "tick", 1);
    node->scheduleUpdate();
    EXPECT_EQ(engine.director().scheduler().timerCount(), 2u);
    scene->addChild(std::move(node));
    // The scene was the last owner after the move above, so this destroys the node and not merely
    // takes it off stage.
    scene->removeAllChildren();
    EXPECT_EQ(engine.director().scheduler().timerCount(), 0u);
}

// Lets the test pause a subtree as a covered scene would be paused, without leaving the stage.
class PausableNode : public Node {
public:
    using Node::setPausedRecursively;
};

TEST(NodeStage, APausedSubtreeKeepsItsTimersAndTouchesStill) {
    support::HeadlessEngine engine;
    auto scene = engine.runScene();
    auto parent = std::make_shared<PausableNode>();
    auto child = Node::create();
    int fired = 0;
    int touched = 0;
    child->schedule([&fired](float) { ++fired; }, "tick", 0);
    auto listener = TouchListener::create();
    // Counts the touch and claims it in one expression, as the count is above zero after the
    // increment.
    listener->onBegan = [&touched](const Touch&) { return ++touched > 0; };
    child->addTouchListener(listener);
    parent->addChild(std::move(child));
    scene->addChild(parent);

    parent->setPausedRecursively(true);
    // Added after the pause on purpose: it has to take over the paused state from its parent, or
    // its timer would fire in the frames below.
    auto late = Node::create();
    late->schedule([&fired](float) { ++fired; }, "tick", 0);
    parent->addChild(std::move(late));
    engine.step(3);
    engine.tap(10, 10);
    EXPECT_EQ(fired, 0) << "a child added to a paused node is paused too";
    EXPECT_EQ(touched, 0);

    parent->setPausedRecursively(false);
    engine.step(3);
    engine.tap(10, 10);
    // Interval 0 fires on every frame, so two timers over three frames give 6. Nothing is made up
    // for the paused frames, and the tap made during the pause is not delivered late.
    EXPECT_EQ(fired, 6);
    EXPECT_EQ(touched, 1);
}

TEST(NodeTree, ChildByTagSceneAndTypeName) {
    support::HeadlessEngine engine;
    auto scene = Scene::create();
    auto basket = std::make_shared<pl_test::CatBasket>();
    auto inner = Node::create();
    Node& innerRef = *inner;
    basket->addChild(std::move(inner), 0, 7);
    Node& basketRef = *basket;
    scene->addChild(std::move(basket));

    EXPECT_EQ(basketRef.childByTag(7), &innerRef);
    EXPECT_EQ(basketRef.childByTag(8), nullptr);
    EXPECT_EQ(innerRef.scene(), scene.get());
    EXPECT_EQ(Node::create()->scene(), nullptr);
    // The name comes from the object's actual class, without its namespace, even though CatBasket
    // adds nothing to Node.
    EXPECT_EQ(basketRef.typeName(), "CatBasket");
    EXPECT_EQ(scene->typeName(), "Scene");
    EXPECT_EQ(innerRef.typeName(), "Node");
}

}  // namespace
}  // namespace engine
