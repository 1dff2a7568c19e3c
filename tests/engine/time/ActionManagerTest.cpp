/*
 * Runs actions on nodes of a live scene and checks when they advance, wait, end and free their
 * nodes. Most tests use slide(), which moves one point a frame, so a node's x position tells how
 * many frames its action has run. Callback actions change the tree, the action list or the scene
 * stack in the middle of an update, where the manager must neither touch freed nodes nor run
 * actions that were just stopped or added. Queued scene changes come before the actions of the
 * same frame, which explains several of the frame counts.
 */
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/ActionManager.h"
#include "engine/time/CallFunc.h"
#include "engine/time/DelayTime.h"
#include "engine/time/MoveBy.h"
#include "engine/time/MoveTo.h"
#include "engine/time/RemoveSelf.h"
#include "engine/time/RepeatForever.h"
#include "engine/time/Sequence.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = support::HeadlessEngine::kFrame;

// One frame of 1/60 s moves a node running slide() by one point.
std::shared_ptr<Action> slide() {
    return MoveBy::create(1, {60, 0});
}

// Calls `function` on the first frame.
std::shared_ptr<Action> onFirstFrame(std::function<void()> function) {
    return CallFunc::create(std::move(function));
}

// The fixture puts a scene on stage before each test, so nodes made by addNode() advance from the
// next step on.
class ActionManagerTest : public testing::Test {
protected:
    // The scene and the caller both own the node. Tests that expect it to be freed keep the
    // returned pointer in an inner block.
    std::shared_ptr<Node> addNode() {
        auto node = Node::create();
        scene_->addChild(node);
        return node;
    }

    std::vector<std::string> calls_;  // outlives the engine, whose callbacks write to it
    support::HeadlessEngine engine_;
    // These two are initialised from engine_ and rely on being declared after it.
    Director& director_ = engine_.director();
    std::shared_ptr<Scene> scene_ = engine_.runScene();
};

TEST_F(ActionManagerTest, RunsAnActionOnStageAndDropsItWhenDone) {
    const auto node = addNode();
    node->runAction(slide());
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    engine_.step(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    engine_.step(30);
    // The last step lands on the end point itself, so the check is tighter than the one halfway,
    // and the action is dropped in that same frame.
    EXPECT_FLOAT_EQ(node->position().x, 60);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, StoppingByActionByTagOrAllLeavesTheOthersRunning) {
    const auto node = addNode();
    const auto tagged = slide();
    tagged->setTag(7);
    node->runAction(tagged);
    // runAction() hands back a plain pointer, which is good for stopAction() as long as the action
    // is still running.
    Action* const plain = node->runAction(DelayTime::create(5));
    node->runAction(DelayTime::create(5));
    EXPECT_EQ(node->numberOfRunningActions(), 3u);

    node->stopActionByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    EXPECT_FALSE(tagged->target()) << "a removed action is stopped";
    // A tag that no longer matches changes nothing; in particular the two untagged delays are not
    // taken for it.
    node->stopActionByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);

    node->stopAction(*plain);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    engine_.step();
    EXPECT_FLOAT_EQ(node->position().x, 0);
}

TEST_F(ActionManagerTest, ActionsOfANodeOffStageWaitAndResumeWhereTheyWere) {
    const auto node = Node::create();
    node->runAction(slide());
    engine_.step(10);
    EXPECT_FLOAT_EQ(node->position().x, 0) << "not on stage yet";

    scene_->addChild(node);
    engine_.step(10);
    EXPECT_NEAR(node->position().x, 10, 1e-3);

    node->removeFromParent();
    engine_.step(10);
    EXPECT_NEAR(node->position().x, 10, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    scene_->addChild(node);
    // 10 points were covered on stage and 50 frames are left. The 20 frames spent off stage,
    // before and between, count for nothing.
    engine_.step(50);
    EXPECT_FLOAT_EQ(node->position().x, 60);
}

TEST_F(ActionManagerTest, ActionsOfACoveredSceneWaitAndResumeWhereTheyWere) {
    const auto node = addNode();
    node->runAction(slide());
    engine_.step(20);
    EXPECT_NEAR(node->position().x, 20, 1e-3);

    director_.pushScene(Scene::create());
    // The first of these frames applies the push before actions run; otherwise the node would be
    // at 21.
    engine_.step(30);
    EXPECT_NEAR(node->position().x, 20, 1e-3);

    const auto lateComer = addNode();
    lateComer->runAction(slide());
    engine_.step(5);
    EXPECT_FLOAT_EQ(lateComer->position().x, 0) << "started while covered";

    director_.popScene();
    // The pop takes effect within the first of the 40 frames, so all 40 count: 20 + 40 = 60 for
    // the node and 40 for the late one, which starts from its beginning.
    engine_.step(40);
    EXPECT_FLOAT_EQ(node->position().x, 60);
    EXPECT_NEAR(lateComer->position().x, 40, 1e-3);
}

TEST_F(ActionManagerTest, ACallbackMayRemoveItsOwnNode) {
    std::weak_ptr<Node> alive;
    {
        const auto node = addNode();
        alive = node;
        // The callback gets a plain pointer, since a shared one stored in the action would keep
        // the node alive.
        Node* const raw = node.get();
        // The node is still usable after it left the tree, until the step is over.
        node->runAction(Sequence::create({DelayTime::create(0.5f), onFirstFrame([raw, this] {
                                              raw->removeFromParent();
                                              raw->setTag(9);
                                              calls_.push_back("removed");
                                          }),
                                          MoveTo::create(0, {1, 1})}));
        // A second, endless action on the same node: it must go with the node although it would
        // not end by itself.
        node->runAction(RepeatForever::create(slide()));
    }
    engine_.advance(0.5);
    EXPECT_EQ(calls_, std::vector<std::string>{"removed"});
    EXPECT_TRUE(alive.expired());
    // Two more frames show that the update gets along without the freed node and its actions.
    engine_.step(2);
}

TEST_F(ActionManagerTest, RemoveSelfTakesTheNodeOutOfTheTree) {
    std::weak_ptr<Node> alive;
    {
        const auto node = addNode();
        alive = node;
        node->runAction(Sequence::create({DelayTime::create(0.25f), RemoveSelf::create()}));
    }
    engine_.advance(0.2);
    EXPECT_FALSE(alive.expired());
    // Brings the total to 0.25 s, the end of the delay; the removal follows in the same frame
    // instead of one later.
    engine_.advance(0.05);
    EXPECT_TRUE(alive.expired());
    EXPECT_TRUE(scene_->children().empty());
}

TEST_F(ActionManagerTest, RemovedFromItsParentByACallbackTheNodeStopsAdvancing) {
    const auto node = addNode();
    // The test's own pointer keeps the node alive here, so this is about leaving the stage and not
    // about destruction.
    node->runAction(onFirstFrame([&node] { node->removeFromParent(); }));
    node->runAction(slide());
    engine_.step();
    EXPECT_FLOAT_EQ(node->position().x, 0) << "off stage before its turn came";
    scene_->addChild(node);
    // The slide has lost no time to the frame in which the node was removed, so it still needs its
    // full 60 frames.
    engine_.step(60);
    EXPECT_FLOAT_EQ(node->position().x, 60);
}

TEST_F(ActionManagerTest, ACallbackMayStopActionsThatHaveNotRunYetThisFrame) {
    const auto first = addNode();
    const auto second = addNode();
    // The delay ends in the tenth frame and the callback runs in that same frame. It was added
    // before both slides, so they have made nine steps when it stops them, and x stays at 9.
    first->runAction(Sequence::create({DelayTime::create(10 * kFrame), onFirstFrame([&] {
                                           second->stopAllActions();
                                           first->stopActionByTag(3);
                                       })}));
    const auto later = slide();
    later->setTag(3);
    first->runAction(later);
    second->runAction(slide());
    engine_.step(10);
    EXPECT_NEAR(first->position().x, 9, 1e-3) << "stopped before its tenth step";
    EXPECT_NEAR(second->position().x, 9, 1e-3);
    // The sequence ended by itself after its callback, and the callback stopped the slide.
    EXPECT_EQ(first->numberOfRunningActions(), 0u);
    EXPECT_EQ(second->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ACallbackMayDestroyOtherNodesWithActionsBeforeAndAfterIt) {
    std::weak_ptr<Node> before;
    std::weak_ptr<Node> after;
    {
        const auto earlier = addNode();
        // Added before the killer's action, so it has already run in the frame in which its node
        // is destroyed; the later one has not had its turn yet. Both sides of the current position
        // in the update are covered this way.
        earlier->runAction(slide());
        before = earlier;
    }
    const auto killer = addNode();
    {
        const auto later = addNode();
        later->runAction(slide());
        after = later;
    }
    killer->runAction(onFirstFrame([&] {
        // lock() gives a temporary owner for the call, so the node may lose its parent inside it
        // without vanishing halfway.
        before.lock()->removeFromParent();
        after.lock()->removeFromParent();
        calls_.push_back("killed");
    }));
    engine_.step();
    EXPECT_TRUE(before.expired());
    EXPECT_TRUE(after.expired());
    EXPECT_EQ(calls_, std::vector<std::string>{"killed"});
    // Another frame over what is left, after entries on both sides have gone.
    engine_.step();
}

TEST_F(ActionManagerTest, ActionsAddedByACallbackStartOnTheNextFrame) {
    const auto node = addNode();
    const auto stranger = addNode();
    node->runAction(onFirstFrame([&] {
        node->runAction(slide());
        stranger->runAction(slide());
    }));
    // stranger gets its action in the middle of the frame, like node, and neither may move before
    // the next one, whatever their order. The count of 1 on node is the new slide, as the finished
    // callback has been dropped.
    engine_.step();
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_EQ(stranger->numberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(node->position().x, 0);
    EXPECT_FLOAT_EQ(stranger->position().x, 0);
    engine_.step();
    EXPECT_NEAR(node->position().x, 1, 1e-3);
    EXPECT_NEAR(stranger->position().x, 1, 1e-3);
}

TEST_F(ActionManagerTest, ACallbackMayPopItsOwnScene) {
    auto pushed = Scene::create();
    std::weak_ptr<Scene> pushedAlive = pushed;
    std::weak_ptr<Node> nodeAlive;
    {
        const auto node = Node::create();
        nodeAlive = node;
        // Still running when the scene is popped, so the scene has to be freed with an unfinished
        // action inside it.
        node->runAction(RepeatForever::create(slide()));
        node->runAction(onFirstFrame([this] {
            director_.popScene();
            calls_.push_back("popped");
        }));
        pushed->addChild(node);
    }
    director_.pushScene(std::move(pushed));
    // Applies the push and then runs the callback, all in one frame. The pop it queues waits for
    // the second step, which frees the scene and its node.
    engine_.step();
    EXPECT_EQ(calls_, std::vector<std::string>{"popped"});
    engine_.step();
    EXPECT_EQ(director_.runningScene(), scene_.get());
    EXPECT_TRUE(pushedAlive.expired());
    EXPECT_TRUE(nodeAlive.expired());
}

TEST_F(ActionManagerTest, ANodeKeptAliveOnlyByItsOwnActionIsFreedWithTheDirector) {
    auto loner = Node::create();
    // The callback owns its node and the node's action owns the callback, so dropping loner frees
    // nothing. The endless action cannot break this ring by finishing, and it is still registered
    // when the fixture destroys the engine.
    loner->runAction(RepeatForever::create(onFirstFrame([loner] { loner->setTag(1); })));
    const std::weak_ptr<Node> alive = loner;
    loner.reset();
    EXPECT_FALSE(alive.expired());
}

TEST_F(ActionManagerTest, ABrokenFrameTimeMovesNothing) {
    const auto node = addNode();
    node->runAction(slide());
    ActionManager& actions = director_.actionManager();
    // Calls the manager directly to pass times that stepping the engine would not produce. A NaN
    // added to the elapsed time would stay in it and spoil each later position, so the 0.5 s
    // update that follows has to give exactly half the way, 30 points.
    actions.update(-1);
    actions.update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(node->position().x, 0);
    actions.update(0.5f);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
}

// What the window's loop asks before it sleeps: how long until an action next changes a node.
TEST_F(ActionManagerTest, TellsHowLongUntilAnActionNextChangesItsNode) {
    // Infinity equals itself, so it is compared with EXPECT_EQ; the difference of two infinities
    // would be NaN.
    constexpr double kNothingRuns = std::numeric_limits<double>::infinity();
    EXPECT_EQ(director_.secondsUntilNextUpdate(), kNothingRuns);
    const auto node = addNode();
    Action* waitThenMove =
        node->runAction(Sequence::create({DelayTime::create(2), MoveBy::create(1, {5, 0})}));
    EXPECT_NEAR(director_.secondsUntilNextUpdate(), 2, 1e-6);
    engine_.step(30);
    EXPECT_NEAR(director_.secondsUntilNextUpdate(), 1.5, 1e-5) << "waiting, until the delay ends";
    // 30 + 90 frames make the 2 s of the delay, so the move is now due and the answer is 0, not
    // the time left until the move ends.
    engine_.step(90);
    EXPECT_EQ(director_.secondsUntilNextUpdate(), 0) << "moving, on every frame";
    node->stopAction(*waitThenMove);
    EXPECT_EQ(director_.secondsUntilNextUpdate(), kNothingRuns);

    node->runAction(RepeatForever::create(DelayTime::create(1)));
    engine_.step(1);
    // On stage the repeated delay would give a finite wait, but an action that cannot advance must
    // not wake the loop.
    node->removeFromParent();
    EXPECT_EQ(director_.secondsUntilNextUpdate(), kNothingRuns) << "actions off stage wait";
}

}  // namespace
}  // namespace engine
