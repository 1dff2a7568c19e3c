/*
 * These tests check when node timers and per-frame updates fire as a headless engine is stepped
 * frame by frame. The fixture counts frames itself and its timers write down the frame number they
 * fire on, so a schedule can be compared with a plain list of integers. Nodes take part while they
 * are on the running scene; going off stage, being covered by another scene or stopping the
 * animation holds their time still. Other tests change timers and the tree from inside callbacks
 * and ask how long it is until the next timer is due.
 */
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/MoveBy.h"
#include "engine/time/Scheduler.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine {
namespace {

// The expected frame numbers below count on 60 frames a second.
constexpr float kFrame = support::HeadlessEngine::kFrame;

class SchedulerTest : public ::testing::Test {
protected:
    // Needs engine_ to exist already, so engine_ must stay declared before scene_.
    SchedulerTest() : scene_(engine_.runScene()) {}

    // A node on stage whose timer writes the frame numbers it fires on, counted from 1.
    Node& nodeWithTimer(float interval, unsigned repeat, float delay) {
        auto node = Node::create();
        // The callback reads frame_ when it fires, not when it is scheduled.
        node->schedule([this](float) { fired_.push_back(frame_); }, "t", interval, repeat, delay);
        // Taken before the pointer is moved into the scene. The scene then owns the node, so the
        // reference holds until the node is removed.
        Node& ref = *node;
        scene_->addChild(std::move(node));
        return ref;
    }
    void step(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the engine runs, so a callback on the first step sees 1.
            ++frame_;
            engine_.step(1, dt);
        }
    }

    support::HeadlessEngine engine_;
    std::shared_ptr<Scene> scene_;
    int frame_ = 0;
    std::vector<int> fired_;
};

struct TimerCase {
    const char* name;
    float interval;
    // Firings after the first one, so 2 gives three in all.
    unsigned repeat;
    // Replaces the wait before the first firing. With 0 the first firing comes after one interval,
    // and with delay 1 and interval 0.25 the firings fall on frames 60 and 75.
    float delay;
    int frames;
    std::vector<int> expectedFrames;
};

std::vector<int> everyNthFrame(int n, int count) {
    std::vector<int> frames;
    for (int i = 1; i <= count; ++i) frames.push_back(i * n);
    return frames;
}

TEST_F(SchedulerTest, TimersFireOnTheFramesTheirScheduleSays) {
    const TimerCase cases[] = {
        {"every second for half a minute", 1, Node::kRepeatForever, 0, 1800, everyNthFrame(60, 30)},
        {"twice more after the first", 0.5f, 2, 0, 300, {30, 60, 90}},
        {"after a delay, then by interval", 0.25f, 1, 1, 300, {60, 75}},
        {"every frame", 0, Node::kRepeatForever, 0, 4, {1, 2, 3, 4}},
        {"faster than the frame rate, still once a frame",
         0.001f,
         Node::kRepeatForever,
         0,
         3,
         {1, 2, 3}},
        {"every tenth of a second", 0.1f, 4, 0, 60, {6, 12, 18, 24, 30}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        fired_.clear();
        // Each row starts from a clean count, and its node is removed at the end so that an
        // endless timer does not write into the next row's list.
        frame_ = 0;
        Node& node = nodeWithTimer(c.interval, c.repeat, c.delay);
        step(c.frames);
        EXPECT_EQ(fired_, c.expectedFrames);
        node.removeFromParent();
    }
}

TEST_F(SchedulerTest, OneShotTimersFireOnceAndLeaveTheSchedule) {
    const struct {
        float delay;
        int expectedFrame;
    } cases[] = {{0, 1}, {0.5f, 30}, {2, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        fired_.clear();
        frame_ = 0;
        auto node = Node::create();
        node->scheduleOnce([this](float) { fired_.push_back(frame_); }, "once", c.delay);
        Node& ref = *node;
        scene_->addChild(std::move(node));
        // Runs well past the longest delay, frame 120, so a second firing would be seen.
        step(200);
        EXPECT_EQ(fired_, std::vector<int>{c.expectedFrame});
        EXPECT_FALSE(ref.isScheduled("once"));
        ref.removeFromParent();
    }
}

TEST_F(SchedulerTest, CallbacksGetTheTimeSinceTheyLastFired) {
    auto node = Node::create();
    std::vector<float> dts;
    node->schedule([&dts](float dt) { dts.push_back(dt); }, "t", 0.5f, 1, 1);
    scene_->addChild(node);
    step(90);
    ASSERT_EQ(dts.size(), 2u);
    // The first value covers the whole delay since scheduling, the second just the interval after
    // it.
    EXPECT_NEAR(dts[0], 1.0f, 1e-4);
    EXPECT_NEAR(dts[1], 0.5f, 1e-4);
}

TEST_F(SchedulerTest, ALongFrameFiresOnceAndTheRestCatchesUp) {
    nodeWithTimer(1, Node::kRepeatForever, 0);
    // At 3.5 s three firings are due, but a frame delivers one. The other two follow on frames 2
    // and 3, and frame 4 has none because 4 s is not reached yet.
    step(1, 3.5f);
    EXPECT_EQ(fired_, std::vector<int>{1});
    step(3);
    EXPECT_EQ(fired_, (std::vector<int>{1, 2, 3}));
}

TEST_F(SchedulerTest, AdvancingTimeStepsWholeFramesOfASixtiethOfASecond) {
    nodeWithTimer(1, Node::kRepeatForever, 0);
    const auto start = engine_.director().frameCount();
    engine_.advance(1);
    EXPECT_EQ(fired_.size(), 1u);
    EXPECT_EQ(engine_.director().frameCount() - start, 60u);
    // Adds 150 frames to the first 60. The clock then stands at 3.5 s, so a timer of one second
    // has fired three times.
    engine_.advance(2.5);
    EXPECT_EQ(fired_.size(), 3u);
    EXPECT_EQ(engine_.director().frameCount() - start, 210u);
}

TEST_F(SchedulerTest, TheSameKeyReplacesTheEarlierTimer) {
    Node& node = nodeWithTimer(1, Node::kRepeatForever, 0);
    int replaced = 0;
    // Same key "t" with a shorter interval: over 60 frames the new callback fires twice and the
    // old one not at all.
    node.schedule([&replaced](float) { ++replaced; }, "t", 0.5f);
    step(60);
    EXPECT_TRUE(fired_.empty());
    EXPECT_EQ(replaced, 2);
    node.unschedule("t");
    EXPECT_FALSE(node.isScheduled("t"));
    step(60);
    EXPECT_EQ(replaced, 2);
}

// Counts its update calls and the time they were given.
class Ticker : public Node {
public:
    void update(float dt) override {
        ++calls;
        total += dt;
    }
    int calls = 0;
    double total = 0;
};

TEST_F(SchedulerTest, UpdateRunsEveryFrameUntilUnscheduled) {
    auto ticker = std::make_shared<Ticker>();
    ticker->scheduleUpdate();
    scene_->addChild(ticker);
    step(10);
    EXPECT_EQ(ticker->calls, 10);
    EXPECT_NEAR(ticker->total, 10 * kFrame, 1e-6);
    ticker->unscheduleUpdate();
    step(10);
    EXPECT_EQ(ticker->calls, 10);
}

TEST_F(SchedulerTest, NothingRunsOffStage) {
    auto ticker = std::make_shared<Ticker>();
    ticker->scheduleUpdate();
    int fired = 0;
    ticker->schedule([&fired](float) { ++fired; }, "t", 0.5f);
    // The node is not in any scene yet, so this second counts for neither the update nor the
    // timer.
    step(60);
    EXPECT_EQ(ticker->calls, 0);

    scene_->addChild(ticker);
    step(20);
    ticker->removeFromParent();
    step(60);
    scene_->addChild(ticker);
    step(10);
    // The 20 and 10 frames on stage add up to 30, exactly half a second; the 60 frames between
    // them do not count.
    EXPECT_EQ(fired, 1) << "the half second counts only frames on stage";
    EXPECT_EQ(ticker->calls, 30);
}

TEST_F(SchedulerTest, ACoveredSceneResumesWhereItStopped) {
    Node& node = nodeWithTimer(1, Node::kRepeatForever, 0);
    node.runAction(MoveBy::create(1, {60, 0}));
    step(30);
    const float xWhenCovered = node.position().x;

    engine_.director().pushScene(Scene::create());
    // Two seconds under the other scene, longer than both the timer and the move would need to
    // finish.
    step(120);
    EXPECT_TRUE(fired_.empty());
    EXPECT_EQ(node.position().x, xWhenCovered);

    engine_.director().popScene();
    step(29);
    EXPECT_TRUE(fired_.empty());
    step(1);
    // frame_ goes on counting while the scene is covered: 30 before, 120 covered and 30 after make
    // 180, though the timer saw just 60.
    EXPECT_EQ(fired_, std::vector<int>{180});
    EXPECT_NEAR(node.position().x, 60, 1e-3);
}

TEST_F(SchedulerTest, TheFirstFrameAfterARestartHasNoTime) {
    auto ticker = std::make_shared<Ticker>();
    ticker->scheduleUpdate();
    scene_->addChild(ticker);
    nodeWithTimer(1, Node::kRepeatForever, 0);
    step(30);
    engine_.director().stopAnimation();
    engine_.director().startAnimation();
    step(1, 600);  // ten minutes in the background
    EXPECT_TRUE(fired_.empty());
    EXPECT_NEAR(ticker->total, 30 * kFrame, 1e-5);
    step(30);
    // Frame 31 brought no time, so the half second still missing ends on frame 61 instead of 60.
    EXPECT_EQ(fired_, std::vector<int>{61});
}

TEST_F(SchedulerTest, CallbacksMayChangeTheScheduleAndTheTree) {
    auto self = Node::create();
    auto victim = Node::create();
    // Weak pointers watch the nodes without keeping them alive. Once both are moved into the scene
    // it is their owner, so expiry shows that removal really released them.
    std::weak_ptr<Node> selfAlive = self;
    std::weak_ptr<Node> victimAlive = victim;
    int victimFired = 0;
    int addedFired = 0;
    bool aliveInsideCallback = false;
    // The first timer removes its own node and the next one's, and schedules a new timer on
    // a third node: nothing removed fires, nothing added fires before the next frame.
    auto third = Node::create();
    scene_->addChild(third);
    self->schedule(
        [&, raw = self.get()](float) {
            // This takes away the scene's ownership while the node's own callback is running; the
            // node has to live until the callback returns.
            raw->removeFromParent();
            victimAlive.lock()->removeFromParent();
            third->schedule([&addedFired](float) { ++addedFired; }, "added", 0);
            aliveInsideCallback = raw->parent() == nullptr && !selfAlive.expired();
        },
        "first", 0);
    victim->schedule([&victimFired](float) { ++victimFired; }, "second", 0);
    scene_->addChild(std::move(self));
    // Added after the first node, so the second timer's turn comes later in the same frame, when
    // its node is already gone.
    scene_->addChild(std::move(victim));

    step(1);
    EXPECT_TRUE(aliveInsideCallback);
    EXPECT_TRUE(selfAlive.expired());
    EXPECT_TRUE(victimAlive.expired());
    EXPECT_EQ(victimFired, 0);
    EXPECT_EQ(addedFired, 0);
    step(1);
    EXPECT_EQ(addedFired, 1);
    // The timer added on the third node is the one left; those of the removed nodes are gone.
    EXPECT_EQ(engine_.director().scheduler().timerCount(), 1u);
}

TEST_F(SchedulerTest, ATimerMayUnscheduleItselfOrScheduleItsKeyAgain) {
    auto node = Node::create();
    int count = 0;
    node->schedule(
        [&count, raw = node.get()](float) {
            if (++count == 3) raw->unschedule("t");
        },
        "t", 0);
    int rescheduled = 0;
    // A named std::function, since a lambda cannot refer to itself. It is captured by reference,
    // so it must outlive the frames that call it.
    std::function<void(float)> again = [&](float) {
        ++rescheduled;
        node->scheduleOnce(again, "again", 0);
    };
    node->scheduleOnce(again, "again", 0);
    scene_->addChild(node);
    step(6);
    EXPECT_EQ(count, 3);
    // A timer set again from its own callback waits for the next frame, so six frames give six
    // calls and not an endless loop in one.
    EXPECT_EQ(rescheduled, 6);
    EXPECT_TRUE(node->isScheduled("again"));
}

// What the window's loop asks before it sleeps: how long until a timer is due.
TEST_F(SchedulerTest, TellsHowLongUntilTheNextTimerIsDue) {
    const double inf = std::numeric_limits<double>::infinity();
    Scheduler& scheduler = engine_.director().scheduler();
    EXPECT_EQ(scheduler.secondsUntilNextFire(), inf) << "no timer at all";

    Node& slow = nodeWithTimer(1.0f, Node::kRepeatForever, 0);
    // Fifteen frames are 0.25 s, which leaves 0.75 s of the first second.
    step(15);
    EXPECT_NEAR(scheduler.secondsUntilNextFire(), 0.75, 1e-6);

    Node& delayed = nodeWithTimer(0.5f, Node::kRepeatForever, 0.6f);
    EXPECT_NEAR(scheduler.secondsUntilNextFire(), 0.6, 1e-6) << "the sooner of the two";
    // This brings the clock to 1 s: the delayed timer fired at 0.25 + 0.6 = 0.85 s and the slow
    // one at 1 s.
    step(45);
    ASSERT_EQ(fired_.size(), 2u);
    EXPECT_NEAR(scheduler.secondsUntilNextFire(), 0.35, 1e-6) << "fired at 0.85 s, next at 1.35 s";

    delayed.removeFromParent();
    slow.removeFromParent();
    EXPECT_EQ(scheduler.secondsUntilNextFire(), inf) << "timers off stage do not count";

    auto updating = Node::create();
    updating->scheduleUpdate();
    scene_->addChild(updating);
    EXPECT_EQ(scheduler.secondsUntilNextFire(), 0) << "a per-frame update is always due";
}

}  // namespace
}  // namespace engine
