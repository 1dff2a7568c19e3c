#include "engine/nodes/Sprite.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Animate.h"
#include "engine/time/Animation.h"
#include "engine/time/RepeatForever.h"
#include "host/FrameGate.h"
#include "support/FakeRenderDevice.h"
#include "support/FakeTexture.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace host {
namespace {

constexpr double kBeat = 1.0 / 60.0;
constexpr float kCatFrameDelay = 0.17f;
constexpr int kCatFrames = 4;

// The home page left alone, reduced to what moves on it: cats looping their idle animation and
// a timer that looks for arrivals once a minute. The loop is simulated on a fake clock that
// jumps to wherever the gate says the next frame is due, in whole milliseconds as the window
// sleeps.
class FrameGateTest : public testing::Test {
protected:
    void addAnimatedCats(int count) {
        engine::Animation::Frames frames;
        for (int i = 0; i < kCatFrames; ++i) {
            auto frame = std::make_shared<engine::SpriteFrame>();
            frame->texture = std::make_shared<support::FakeTexture>(8, 8);
            frame->name = "cat" + std::to_string(i);
            frame->rect = {0, 0, 8, 8};
            frame->originalSize = {8, 8};
            frames.push_back(std::move(frame));
        }
        for (int i = 0; i < count; ++i) {
            auto cat = engine::Sprite::createWithSpriteFrame(frames.front());
            cat->runAction(engine::RepeatForever::create(
                engine::Animate::create(engine::Animation::create(frames, kCatFrameDelay))));
            cats_.push_back(cat.get());
            scene_->addChild(std::move(cat));
        }
    }
    void addMinuteTimer() {
        scene_->schedule([this](float) { ++passes_; }, "pass", 60);
    }

    // Runs the loop from now_ for `seconds` of simulated time.
    void runFor(FrameGate& gate, double seconds) {
        const double end = now_ + seconds;
        while (now_ < end) {
            const double wait = gate.turn(now_);
            const double sleep =
                std::isinf(wait) ? 1.0 : std::max(0.001, std::ceil(wait * 1000) / 1000);
            now_ += sleep;
        }
    }
    int framesOnScreen() { return engine_.fakeDevice()->finishedFrames(); }

    support::HeadlessEngine engine_;
    std::shared_ptr<engine::Scene> scene_ = engine_.runScene();
    std::vector<engine::Sprite*> cats_;
    int passes_ = 0;
    double now_ = 1000;
};

TEST_F(FrameGateTest, AnIdleMinuteDrawsOnlyTheAnimationSteps) {
    addAnimatedCats(6);
    addMinuteTimer();
    FrameGate gate(engine_.director(), kBeat);
    const int before = framesOnScreen();
    runFor(gate, 60.5);

    const double steps = 60.5 / kCatFrameDelay;
    const int drawn = framesOnScreen() - before;
    EXPECT_EQ(gate.framesDrawn(), static_cast<std::uint64_t>(drawn));
    EXPECT_GE(drawn, static_cast<int>(steps) - 2);
    EXPECT_LE(drawn, static_cast<int>(steps) + 6) << "a frame per animation step, not per beat";
    EXPECT_LE(gate.framesRun(), gate.framesDrawn() + 6) << "few frames that change nothing";
    EXPECT_EQ(passes_, 1) << "the minute timer still fires on time";

    // The cats show the frame their animation is at: nothing was lost by sleeping.
    const double elapsed = 60.5;
    const auto expected = static_cast<int>(std::floor(elapsed / kCatFrameDelay)) % kCatFrames;
    for (engine::Sprite* cat : cats_) {
        EXPECT_EQ(cat->pictureName(), "cat" + std::to_string(expected));
    }
}

TEST_F(FrameGateTest, DrawingEveryFrameIsTheBaselineTheIdleLoopIsMeasuredAgainst) {
    addAnimatedCats(2);
    FrameGate gate(engine_.director(), kBeat, true);
    runFor(gate, 10);
    EXPECT_NEAR(static_cast<double>(gate.framesDrawn()), 10 / kBeat, 3);
}

TEST_F(FrameGateTest, APerFrameUpdateDrawsOnEveryBeat) {
    class Cloud : public engine::Node {
    public:
        void update(float dt) override { setPosition({position().x + dt, 0}); }
    };
    auto cloud = std::make_shared<Cloud>();
    cloud->scheduleUpdate();
    engine::Node& moving = *cloud;
    scene_->addChild(std::move(cloud));
    FrameGate gate(engine_.director(), kBeat);
    runFor(gate, 10);
    EXPECT_NEAR(static_cast<double>(gate.framesDrawn()), 10 / kBeat, 3);
    EXPECT_NEAR(moving.position().x, 10, 0.05) << "the update got the real time";
}

// A browser calls the loop on the display's beat, which lands a little before or after the
// gate's own: each such call still runs the frame, so none is skipped for being a hair early.
TEST_F(FrameGateTest, ABeatOfTheDisplayALittleEarlyOrLateRunsEveryFrame) {
    class Spinner : public engine::Node {
    public:
        void update(float dt) override { setRotation(rotation() + dt); }
    };
    auto spinner = std::make_shared<Spinner>();
    spinner->scheduleUpdate();
    scene_->addChild(std::move(spinner));
    FrameGate gate(engine_.director(), kBeat);
    constexpr double kJitter[] = {-0.0012, 0.0009, -0.0004, 0.0015, -0.0015, 0.0002};
    constexpr int kCalls = 600;
    for (int call = 0; call < kCalls; ++call) {
        gate.turn(now_ + call * kBeat + kJitter[call % std::size(kJitter)], kBeat / 4);
    }
    EXPECT_EQ(gate.framesDrawn(), static_cast<std::uint64_t>(kCalls));
}

TEST_F(FrameGateTest, NothingScheduledSleepsUntilAnEventAndAChangeDrawsOnTheNextBeat) {
    FrameGate gate(engine_.director(), kBeat);
    EXPECT_EQ(gate.turn(now_), std::numeric_limits<double>::infinity());
    const auto drawn = gate.framesDrawn();
    EXPECT_EQ(drawn, 1u) << "the first frame is drawn";

    now_ += 30;
    gate.catchUp(now_);
    scene_->addChild(engine::Node::create());  // what a touch might do
    EXPECT_EQ(gate.framesDrawn(), drawn);
    EXPECT_LE(gate.turn(now_), kBeat);
    now_ += kBeat;
    gate.turn(now_);
    EXPECT_EQ(gate.framesDrawn(), drawn + 1);
}

TEST_F(FrameGateTest, WhatATouchStartsCountsFromTheTouch) {
    FrameGate gate(engine_.director(), kBeat);
    runFor(gate, 1);
    now_ += 20;  // asleep: nothing was scheduled
    gate.catchUp(now_);
    int fired = 0;
    scene_->scheduleOnce([&fired](float) { ++fired; }, "soon", 0.5f);
    runFor(gate, 0.45);
    EXPECT_EQ(fired, 0) << "the time asleep before the touch does not count";
    runFor(gate, 0.1);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace host
