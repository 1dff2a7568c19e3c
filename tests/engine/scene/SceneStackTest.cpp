#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"
#include "support/HookRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using RecordingScene = support::HookRecorder<Scene>;
using RecordingNode = support::HookRecorder<Node>;

class SceneStack : public ::testing::Test {
protected:
    // A scene with one child; both write their hooks into log_.
    std::shared_ptr<RecordingScene> makeScene(const std::string& label) {
        auto scene = std::make_shared<RecordingScene>(label, log_);
        scene->addChild(std::make_shared<RecordingNode>(label + "/child", log_));
        return scene;
    }
    // Empties the log as it returns it, so each expectation covers just the hooks since the last
    // call.
    std::string takeLog() {
        std::string all = support::joined(log_);
        log_.clear();
        return all;
    }

    // Members are destroyed in reverse order, so this has to stay declared before engine_.
    std::vector<std::string> log_;  // outlives the scenes, which write to it as they exit
    support::HeadlessEngine engine_;
    // Refers into engine_ and so must be declared after it.
    Director& director_ = engine_.director();
};

TEST_F(SceneStack, RunningTheFirstSceneWaitsForTheFrame) {
    director_.runWithScene(makeScene("a"));
    EXPECT_EQ(director_.runningScene(), nullptr);
    EXPECT_EQ(takeLog(), "");
    engine_.step();
    ASSERT_NE(director_.runningScene(), nullptr);
    EXPECT_TRUE(director_.runningScene()->isRunning());
    EXPECT_EQ(takeLog(), "a/child.enter a.enter a/child.entered a.entered");
}

TEST_F(SceneStack, PushCoversAndPausesThenPopUncovers) {
    auto a = makeScene("a");
    engine_.runScene(a);
    takeLog();

    auto b = makeScene("b");
    // Watches b without owning it; a strong pointer left in the test would keep the scene alive
    // after the pop.
    std::weak_ptr<Scene> bAlive = b;
    std::weak_ptr<Node> bChildAlive = b->children().front();
    director_.pushScene(std::move(b));
    EXPECT_EQ(director_.runningScene(), a.get()) << "the change waits for the frame";
    EXPECT_EQ(takeLog(), "");

    engine_.step();
    EXPECT_EQ(director_.runningScene(), bAlive.lock().get());
    EXPECT_EQ(director_.sceneStack().size(), 2u);
    // The old scene leaves completely before the new one enters. Scene a stays on the stack
    // although it has exited, which is why the size is 2 while a is not running.
    EXPECT_EQ(takeLog(),
              "a/child.leaving a.leaving a/child.exit a.exit "
              "b/child.enter b.enter b/child.entered b.entered");
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(a->children().front()->isRunning());

    director_.popScene();
    engine_.step();
    EXPECT_EQ(takeLog(),
              "b/child.leaving b.leaving b/child.exit b.exit "
              "a/child.enter a.enter a/child.entered a.entered");
    EXPECT_EQ(director_.runningScene(), a.get());
    EXPECT_TRUE(a->children().front()->isRunning());
    EXPECT_TRUE(bAlive.expired()) << "a popped scene is destroyed";
    EXPECT_TRUE(bChildAlive.expired()) << "with everything it holds";
}

TEST_F(SceneStack, TheBottomSceneIsNeverPopped) {
    auto a = makeScene("a");
    engine_.runScene(a);
    takeLog();
    director_.popScene();
    engine_.step();
    EXPECT_EQ(director_.runningScene(), a.get());
    EXPECT_TRUE(a->isRunning());
    // The refused pop is no exit followed by a new entry: no hook runs at all.
    EXPECT_EQ(takeLog(), "");
}

TEST_F(SceneStack, ChangesQueuedInOneFrameApplyInOrder) {
    engine_.runScene(makeScene("a"));
    auto b = makeScene("b");
    auto c = makeScene("c");
    // Used only to compare addresses. The scene may be gone after the step, so it must not be
    // dereferenced.
    Scene* cRaw = c.get();
    director_.pushScene(std::move(b));
    director_.pushScene(std::move(c));
    director_.popScene();
    director_.pushScene(makeScene("d"));
    director_.popScene();
    engine_.step();
    // The stack goes a, ab, abc, ab, abd, ab, so two scenes remain and b runs. Applied in another
    // order, the pops could take b instead of c or d.
    EXPECT_EQ(director_.sceneStack().size(), 2u);
    EXPECT_NE(director_.runningScene(), cRaw);
    EXPECT_TRUE(director_.runningScene()->isRunning());
}

TEST_F(SceneStack, ANodePopsItsSceneFromItsOwnTouchHandler) {
    engine_.runScene(makeScene("a"));
    auto b = makeScene("b");
    auto button = Node::create();
    std::weak_ptr<Node> buttonAlive = button;
    auto listener = TouchListener::create();
    listener->onBegan = [](const Touch&) { return true; };
    std::size_t scenesInsideTheHandler = 0;
    // The handler captures a plain pointer because the listener stays alive in this test: a shared
    // pointer inside it would keep the button from being freed, and buttonAlive would not expire.
    listener->onEnded = [this, &scenesInsideTheHandler, node = button.get()](const Touch&) {
        director_.popScene();
        // Drops the tree's hold on the button while its own handler is running, so the button must
        // be kept alive until the handler returns.
        node->removeFromParent();
        scenesInsideTheHandler = director_.sceneStack().size();
    };
    button->addTouchListener(listener);
    b->addChild(std::move(button));
    director_.pushScene(std::move(b));
    engine_.step();

    engine_.tap(240, 160);
    EXPECT_EQ(scenesInsideTheHandler, 2u) << "no change inside a callback";
    EXPECT_TRUE(buttonAlive.expired()) << "released once its handler returned";
    EXPECT_EQ(director_.sceneStack().size(), 2u) << "the pop waits for the frame";
    engine_.step();
    EXPECT_EQ(director_.sceneStack().size(), 1u);
}

TEST_F(SceneStack, TouchesWaitingForASceneChangeDoNotActOnTheLeavingScreen) {
    // A button that opens a screen: a second tap in the same frame, by the same finger or
    // another, must not open it twice, nor finish a touch that was already down.
    engine_.runScene(makeScene("a"));
    auto button = Node::create();
    int pushes = 0;
    int cancels = 0;
    auto listener = TouchListener::create();
    listener->onBegan = [](const Touch&) { return true; };
    listener->onEnded = [this, &pushes](const Touch&) {
        ++pushes;
        director_.pushScene(makeScene("b"));
    };
    listener->onCancelled = [&cancels](const Touch&) { ++cancels; };
    button->addTouchListener(listener);
    director_.runningScene()->addChild(std::move(button));

    engine_.touchDown(1, {240, 160});
    engine_.tap(240, 160);
    engine_.tap({240, 160}, 2);
    engine_.touchUp(1, {240, 160});
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(cancels, 1) << "the finger that was down when the change came";
    EXPECT_EQ(director_.touchDispatcher().activeTouchCount(), 0u);

    engine_.step();
    EXPECT_EQ(director_.sceneStack().size(), 2u);
    director_.popScene();
    engine_.step();
    engine_.advance(Director::kSecondsTouchesHeldAfterClose);
    engine_.tap(240, 160);
    EXPECT_EQ(pushes, 2) << "once shown again the screen takes touches again";
}

// A listener on a scene's root that claims every touch and logs what it hears.
void logTouches(Scene& scene, const std::string& name, std::vector<std::string>& log) {
    auto listener = TouchListener::create();
    listener->onBegan = [&log, name](const Touch&) {
        log.push_back(name + ".began");
        return true;
    };
    listener->onEnded = [&log, name](const Touch&) { log.push_back(name + ".ended"); };
    listener->onCancelled = [&log, name](const Touch&) { log.push_back(name + ".cancelled"); };
    scene.addTouchListener(std::move(listener));
}

TEST_F(SceneStack, AFingerDownWhenTheScreenChangesActsOnNeitherScreen) {
    std::vector<std::string> touches;
    auto a = std::make_shared<Scene>();
    auto b = std::make_shared<Scene>();
    logTouches(*a, "a", touches);
    logTouches(*b, "b", touches);
    engine_.runScene(a);

    for (const bool change : {true, false}) {
        SCOPED_TRACE(change ? "push" : "pop");
        engine_.touchDown(1, {240, 160});
        change ? director_.pushScene(b) : director_.popScene();
        engine_.step();
        engine_.touchMove(1, {250, 160});
        engine_.touchUp(1, {250, 160});
        EXPECT_EQ(support::joined(touches), change ? "a.began a.cancelled" : "b.began b.cancelled")
            << "cancelled while its screen was still shown, and nothing after";
        touches.clear();
        EXPECT_EQ(director_.touchDispatcher().activeTouchCount(), 0u);
    }
}

TEST_F(SceneStack, AScreenShownAgainTakesNoTouchForItsFirstMoment) {
    std::vector<std::string> touches;
    auto home = std::make_shared<Scene>();
    logTouches(*home, "home", touches);
    engine_.runScene(home);
    director_.pushScene(std::make_shared<Scene>());
    engine_.step();
    director_.popScene();
    engine_.step();

    engine_.advance(Director::kSecondsTouchesHeldAfterClose - 0.05);
    EXPECT_TRUE(director_.touchesHeld());
    engine_.touchDown(1, {240, 160});
    engine_.advance(0.1);
    engine_.touchUp(1, {240, 160});
    EXPECT_EQ(support::joined(touches), "") << "begun while held: neither its start nor its end";
    engine_.tap(240, 160);
    EXPECT_EQ(support::joined(touches), "home.began home.ended");
}

TEST_F(SceneStack, HeldTouchesDoNotHoldAScreenPushedMeanwhile) {
    std::vector<std::string> touches;
    engine_.runScene(std::make_shared<Scene>());
    director_.holdTouches(10);
    auto shown = std::make_shared<Scene>();
    logTouches(*shown, "shown", touches);
    director_.pushScene(shown);
    engine_.step();
    engine_.tap(240, 160);
    EXPECT_EQ(support::joined(touches), "shown.began shown.ended");
}

TEST_F(SceneStack, ANodeRemovesItselfAndPopsItsSceneFromItsOwnTimer) {
    engine_.runScene(makeScene("a"));
    auto b = makeScene("b");
    std::weak_ptr<Scene> bAlive = b;
    auto node = Node::create();
    std::weak_ptr<Node> nodeAlive = node;
    int fired = 0;
    // The callback holds a plain pointer, so the timer does not keep its own node alive.
    node->scheduleOnce(
        [this, &fired, raw = node.get()](float) {
            ++fired;
            director_.popScene();
            raw->removeFromParent();
            raw->setVisible(false);  // still usable until the callback returns
        },
        "leave", 0.5f);
    b->addChild(std::move(node));
    director_.pushScene(std::move(b));
    // 30 frames of 1/60 s make the 0.5 s delay. The first of them applies the push and already
    // counts for the timer, so the callback runs in the last one and its pop is left for frame 31.
    engine_.step(30);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(nodeAlive.expired());
    EXPECT_FALSE(bAlive.expired()) << "the pop waits for the frame";
    engine_.step();
    EXPECT_TRUE(bAlive.expired());
    EXPECT_EQ(director_.sceneStack().size(), 1u);
}

TEST_F(SceneStack, AStoppedLoopDoesNothingUntilRestarted) {
    engine_.runScene(makeScene("a"));
    const auto frames = director_.frameCount();
    director_.stopAnimation();
    EXPECT_FALSE(director_.isAnimating());
    director_.pushScene(makeScene("b"));
    engine_.step(5);
    // Stepping a stopped loop neither counts frames nor applies the queued push; the push is kept
    // and takes effect with the first frame after the restart.
    EXPECT_EQ(director_.frameCount(), frames);
    EXPECT_EQ(director_.sceneStack().size(), 1u);

    director_.startAnimation();
    engine_.step();
    EXPECT_EQ(director_.frameCount(), frames + 1);
    EXPECT_EQ(director_.sceneStack().size(), 2u);
}

TEST(SceneStackShutdown, TheDirectorExitsAndFreesEveryScene) {
    // Declared outside the block because the scenes still write to it while the engine is being
    // destroyed.
    std::vector<std::string> log;
    std::weak_ptr<Scene> bottom;
    std::weak_ptr<Scene> top;
    {
        support::HeadlessEngine engine;
        auto a = std::make_shared<RecordingScene>("a", log);
        auto b = std::make_shared<RecordingScene>("b", log);
        bottom = a;
        top = b;
        engine.runScene(std::move(a));
        engine.director().pushScene(std::move(b));
        engine.step();
        // Drops the hooks of starting and covering, leaving only those of the shutdown.
        log.clear();
    }
    // Only b was on stage. Scene a had its exit when b covered it, and uncovering it for a moment
    // during the shutdown would show up here as extra hooks.
    EXPECT_EQ(support::joined(log), "b.leaving b.exit");
    EXPECT_TRUE(bottom.expired());
    EXPECT_TRUE(top.expired());
}

}  // namespace
}  // namespace engine
