/*
 * These tests play a four-picture animation on a sprite in a headless engine and check which
 * picture is on show at chosen times. The fixture builds four named frames plus an "idle" one and
 * puts the sprite on a running scene, so each engine step carries time to the sprite's action. The
 * expected picture is worked out independently from the elapsed time and compared by name. One
 * group of checks needs no engine and looks at which inputs creation turns down.
 */
#include "engine/nodes/Sprite.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Animate.h"
#include "engine/time/Animation.h"
#include "engine/time/RepeatForever.h"
#include "support/FakeTexture.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kDelay = 0.25f;

class AnimateTest : public testing::Test {
protected:
    AnimateTest() {
        for (int i = 1; i <= 4; ++i) frames_.push_back(makeFrame("catF" + std::to_string(i)));
        sprite_ = Sprite::createWithSpriteFrame(makeFrame("idle"));
        scene_->addChild(sprite_);
    }

    static std::shared_ptr<const SpriteFrame> makeFrame(std::string name) {
        auto frame = std::make_shared<SpriteFrame>();
        frame->texture = std::make_shared<support::FakeTexture>(8, 8);
        frame->name = std::move(name);
        frame->rect = {0, 0, 8, 8};
        frame->originalSize = {8, 8};
        return frame;
    }

    std::string shown() const { return sprite_->pictureName(); }
    // The frame a loop over all four frames shows at time t.
    std::string expectedAt(double t, bool loop) const {
        // The small addition keeps a time that rounding left just under a change from falling into
        // the previous slot: 0.25 / 0.25 gives index 1, "catF2". At 1.25 s the index is 5, which a
        // loop wraps to 1 and a single run clamps to 3.
        auto index = static_cast<std::size_t>(std::floor(t / kDelay + 1e-6));
        index = loop ? index % frames_.size() : std::min(index, frames_.size() - 1);
        return frames_[index]->name;
    }

    Animation::Frames frames_;
    // Declared before scene_, whose initialiser calls it; members are also destroyed in reverse,
    // so the engine outlives the scene and sprite held here.
    support::HeadlessEngine engine_;
    std::shared_ptr<Scene> scene_ = engine_.runScene();
    std::shared_ptr<Sprite> sprite_;
};

TEST_F(AnimateTest, ShowsEachFrameInOrderForItsDelayAndKeepsTheLast) {
    const auto animate = Animate::create(Animation::create(frames_, kDelay));
    ASSERT_TRUE(animate);
    EXPECT_FLOAT_EQ(animate->duration(), 1);
    sprite_->runAction(animate);
    // Running the action changes nothing by itself; the picture switches on the next step.
    EXPECT_EQ(shown(), "idle");

    // Ten steps cover 1.25 s, a quarter second past the end, so the last steps check that "catF4"
    // stays.
    for (int i = 1; i <= 10; ++i) {
        engine_.step(1, 0.125f);
        EXPECT_EQ(shown(), expectedAt(0.125 * i, false)) << "step " << i;
    }
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
    EXPECT_EQ(shown(), "catF4");
}

TEST_F(AnimateTest, LoopsSmoothlyForEver) {
    sprite_->runAction(RepeatForever::create(Animate::create(Animation::create(frames_, kDelay))));
    // 0.07 s frames fall across the frame changes at ever different points.
    const float dt = 0.07f;
    // Summed from the same float dt the engine gets, so both clocks cover the same 10.5 s, about
    // ten and a half loops.
    double t = 0;
    for (int i = 1; i <= 150; ++i) {
        engine_.step(1, dt);
        t += dt;
        const double beat = t / kDelay;
        if (std::abs(beat - std::round(beat)) < 1e-3) continue;  // on a change: either is fine
        ASSERT_EQ(shown(), expectedAt(t, true)) << "at " << t << " s";
    }
    EXPECT_EQ(sprite_->numberOfRunningActions(), 1u);
}

TEST_F(AnimateTest, TheFirstFrameShowsOnTheFirstStepEvenWithoutTime) {
    sprite_->runAction(Animate::create(Animation::create(frames_, kDelay)));
    engine_.step(1, 0);
    EXPECT_EQ(shown(), "catF1");
}

TEST(AnimationCreation, RefusesAnimationsThatCannotPlay) {
    const auto frame = std::make_shared<const SpriteFrame>();
    struct Row {
        const char* what;
        Animation::Frames frames;
        float delay;
    };
    // NaN compares false with every number, so a plain "delay <= 0" test would let the last row
    // through.
    const Row rows[] = {{"no frames", {}, 0.1f},
                        {"a missing frame", {frame, nullptr}, 0.1f},
                        {"zero delay", {frame}, 0},
                        {"negative delay", {frame}, -1},
                        {"no number", {frame}, std::nanf("")}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(Animation::create(row.frames, row.delay));
    }
    EXPECT_TRUE(Animation::create({frame}, 0.1f));
    EXPECT_FALSE(Animate::create(nullptr));
}

// The window sleeps from one frame change to the next instead of stepping every beat; the frames
// must still show on time, and each wake must show a new one.
TEST_F(AnimateTest, SleepingUntilTheNextChangeShowsEveryFrameOnTime) {
    // Half a millisecond takes each step clearly past the change, so narrowing the wait to float
    // cannot leave it just short.
    constexpr double kWakeSlack = 0.0005;
    Director& director = engine_.director();
    sprite_->runAction(RepeatForever::create(Animate::create(Animation::create(frames_, kDelay))));
    engine_.step(1, 0);
    ASSERT_EQ(shown(), frames_[0]->name);

    double t = 0;
    for (int wake = 1; wake <= 12; ++wake) {
        SCOPED_TRACE("wake " + std::to_string(wake));
        const double wait = director.secondsUntilNextUpdate();
        ASSERT_GT(wait, 0);
        // A longer wait than one frame's delay would sleep through a picture.
        ASSERT_LE(wait, kDelay + 1e-6);
        const std::string before = shown();
        // The first wait of 0.25 s brings t to 0.2505 and "catF2"; the next wait is shorter by the
        // slack, so the slack does not add up over the three loops.
        t += wait + kWakeSlack;
        engine_.step(1, static_cast<float>(wait + kWakeSlack));
        EXPECT_NE(shown(), before);
        EXPECT_EQ(shown(), expectedAt(t, true));
    }
}

}  // namespace
}  // namespace engine
