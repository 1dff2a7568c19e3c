#include "engine/scene/Node.h"
#include "engine/time/DelayTime.h"
#include "engine/time/FadeIn.h"
#include "engine/time/FadeOut.h"
#include "engine/time/FadeTo.h"
#include "engine/time/IntervalAction.h"
#include "engine/time/MoveBy.h"
#include "engine/time/MoveTo.h"
#include "engine/time/RotateTo.h"
#include "engine/time/ScaleTo.h"
#include "engine/time/TintTo.h"
#include "engine/time/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace engine {
namespace {

// Each tween lasts 2 s; the node is read at the start, halfway and at the end.
struct TweenCase {
    const char* name;
    // Takes the length as an argument so that one row can serve both the 2 s checks and the
    // zero-length check.
    std::function<std::shared_ptr<Action>(float duration)> make;
    // Must run before the action starts, since the action takes its start values from the node.
    std::function<void(Node&)> prepare;
    // Returns plain floats, so positions, scales, angles and colours can share one comparison.
    std::function<std::vector<float>(const Node&)> read;
    std::vector<float> start;
    std::vector<float> halfway;
    std::vector<float> end;
};

// gtest names a row by this instead of dumping its bytes.
void PrintTo(const TweenCase& tween, std::ostream* out) {
    *out << tween.name;
}

std::vector<float> positionOf(const Node& node) {
    return {node.position().x, node.position().y};
}
std::vector<float> scaleOf(const Node& node) {
    return {node.scaleX(), node.scaleY()};
}
std::vector<float> rotationOf(const Node& node) {
    return {node.rotation()};
}
// Opacity and colour channels are converted to float to fit the common list.
std::vector<float> opacityOf(const Node& node) {
    return {static_cast<float>(node.opacity())};
}
std::vector<float> colourOf(const Node& node) {
    return {static_cast<float>(node.color().r), static_cast<float>(node.color().g),
            static_cast<float>(node.color().b)};
}

const std::vector<TweenCase>& tweenCases() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Halfway values are the mean of start and end: fading in from 55 gives (55 + 255) / 2 = 155,
    // and fading out from 255 gives 127.5, expected as 128.
    static const std::vector<TweenCase> cases = {
        {"MoveTo",
         [](float d) {
             return MoveTo::create(d, {30, 60});
         },
         [](Node& n) {
             n.setPosition({10, 20});
         },
         positionOf,
         {10, 20},
         {20, 40},
         {30, 60}},
        {"MoveBy",
         [](float d) {
             // An offset, not a destination: half of (-10, 40) added to (10, 20) gives (5, 40),
             // and all of it gives (0, 60).
             return MoveBy::create(d, {-10, 40});
         },
         [](Node& n) {
             n.setPosition({10, 20});
         },
         positionOf,
         {10, 20},
         {5, 40},
         {0, 60}},
        {"ScaleToUniform",
         [](float d) { return ScaleTo::create(d, 3); },
         [](Node& n) { n.setScale(1); },
         scaleOf,
         {1, 1},
         {2, 2},
         {3, 3}},
        {"ScaleToXY",
         [](float d) { return ScaleTo::create(d, 2, 0.5f); },
         [](Node& n) { n.setScale(1); },
         scaleOf,
         {1, 1},
         {1.5f, 0.75f},
         {2, 0.5f}},
        {"RotateTo",
         [](float d) { return RotateTo::create(d, 90); },
         [](Node& n) { n.setRotation(30); },
         rotationOf,
         {30},
         {60},
         {90}},
        {"FadeInFromCurrent",
         [](float d) { return FadeIn::create(d); },
         [](Node& n) { n.setOpacity(55); },
         opacityOf,
         {55},
         {155},
         {255}},
        {"FadeOut",
         [](float d) { return FadeOut::create(d); },
         [](Node& n) { n.setOpacity(255); },
         opacityOf,
         {255},
         {128},
         {0}},
        {"FadeTo",
         [](float d) { return FadeTo::create(d, 200); },
         [](Node& n) { n.setOpacity(100); },
         opacityOf,
         {100},
         {150},
         {200}},
        {"TintTo",
         [](float d) {
             return TintTo::create(d, {55, 155, 255});
         },
         [](Node& n) {
             // Each channel moves on its own: red goes 255, 155, 55 and green 255, 205, 155, while
             // blue starts at its target and stays.
             n.setColor({255, 255, 255});
         },
         colourOf,
         {255, 255, 255},
         {155, 205, 255},
         {55, 155, 255}},
        {"DelayTime",
         [](float d) { return DelayTime::create(d); },
         [](Node& n) {
             // A delay changes nothing on the node, so the position serves as a witness that stays
             // the same at all three moments.
             n.setPosition({7, 8});
         },
         positionOf,
         {7, 8},
         {7, 8},
         {7, 8}},
    };
    return cases;
}

void expectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    // The sizes must match before the loop indexes both lists. A mismatch ends this helper, but
    // the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4);
}

class TweenTest : public testing::TestWithParam<TweenCase> {};

TEST_P(TweenTest, GoesFromTheStartStateThroughHalfwayToTheEnd) {
    const TweenCase& tween = GetParam();
    const auto node = Node::create();
    tween.prepare(*node);
    const auto action = tween.make(2);
    action->startWithTarget(node.get());

    // A step without time must leave the node in its start state, not jump ahead.
    action->step(0);
    expectValues(tween.read(*node), tween.start);
    action->step(1);
    expectValues(tween.read(*node), tween.halfway);
    EXPECT_FALSE(action->isDone());
    action->step(1);
    expectValues(tween.read(*node), tween.end);
    EXPECT_TRUE(action->isDone());
    EXPECT_FLOAT_EQ(action->leftoverTime(), 0);
}

TEST_P(TweenTest, AnOvershootingStepLandsExactlyOnTheEndAndReportsTheRest) {
    const TweenCase& tween = GetParam();
    const auto node = Node::create();
    tween.prepare(*node);
    const auto action = tween.make(2);
    action->startWithTarget(node.get());

    // Of the 5 s given, the action needs 2 and reports the other 3 as left over.
    action->step(5);
    EXPECT_TRUE(action->isDone());
    // Compared exactly, unlike the halfway values: the end state must not carry interpolation
    // error.
    EXPECT_EQ(tween.read(*node), tween.end);
    EXPECT_FLOAT_EQ(action->leftoverTime(), 3);
}

TEST_P(TweenTest, ZeroDurationFinishesOnItsFirstStep) {
    const TweenCase& tween = GetParam();
    const auto node = Node::create();
    tween.prepare(*node);
    const auto action = tween.make(0);
    action->startWithTarget(node.get());

    // Elapsed time over length would be 0 / 0 here, so a zero length has to count as complete and
    // go straight to the end values.
    action->step(0);
    EXPECT_TRUE(action->isDone());
    EXPECT_EQ(tween.read(*node), tween.end);
}

TEST_P(TweenTest, ACloneStartsAfreshFromTheNodeItIsGiven) {
    const TweenCase& tween = GetParam();
    const auto first = Node::create();
    tween.prepare(*first);
    const auto original = tween.make(2);
    original->startWithTarget(first.get());
    // Leaves the original halfway, so any progress or start state copied into the clone would show
    // below.
    original->step(1);

    const auto second = Node::create();
    tween.prepare(*second);
    const auto copy = original->clone();
    // A clone that kept the target would still point at the first node.
    EXPECT_FALSE(copy->target());
    copy->startWithTarget(second.get());
    // The zero step shows that the clone's clock begins at nothing; the following 2 s must then be
    // its full length.
    copy->step(0);
    expectValues(tween.read(*second), tween.start);
    copy->step(2);
    expectValues(tween.read(*second), tween.end);
}

INSTANTIATE_TEST_SUITE_P(Tweens, TweenTest, testing::ValuesIn(tweenCases()),
                         [](const testing::TestParamInfo<TweenCase>& row) {
                             // The name becomes part of the test's name, where gtest takes only
                             // letters, digits and underscores and wants no duplicates, so a new
                             // row's name must keep to that.
                             return std::string(row.param.name);
                         });

TEST(IntervalAction, ATweenHearsItsProgressAndEndsOnOneAndItsClonesToo) {
    std::vector<float> heard;
    const auto tween = Tween::create(2, [&heard](float progress) { heard.push_back(progress); });
    const auto node = Node::create();
    for (const auto& action : {std::shared_ptr<Action>(tween), tween->clone()}) {
        heard.clear();
        action->startWithTarget(node.get());
        action->step(0);
        action->step(1);
        action->step(5);
        EXPECT_EQ(heard, (std::vector<float>{0, 0.5f, 1}));
        EXPECT_TRUE(action->isDone());
    }
}

TEST(IntervalAction, FramesOfASixtiethAddUpToTheEndWithoutAnExtraFrame) {
    const auto node = Node::create();
    const auto action = MoveTo::create(1, {60, 0});
    action->startWithTarget(node.get());
    // Sixty float additions of 1/60 need not give exactly 1. The action must be unfinished after
    // 59 frames and finished on the 60th, with the rounding absorbed.
    for (int frame = 1; frame < 60; ++frame) {
        action->step(1.0f / 60.0f);
        ASSERT_FALSE(action->isDone()) << "frame " << frame;
    }
    action->step(1.0f / 60.0f);
    EXPECT_TRUE(action->isDone());
    EXPECT_EQ(node->position(), Vec2(60, 0));
}

TEST(IntervalAction, ANegativeStepDoesNotRunTimeBackwards) {
    const auto node = Node::create();
    const auto action = MoveTo::create(2, {20, 0});
    action->startWithTarget(node.get());
    action->step(1);
    // The negative time is dropped: the clock stays at 1 s of 2 and x at half of 20.
    action->step(-5);
    EXPECT_FLOAT_EQ(node->position().x, 10);
    EXPECT_FLOAT_EQ(action->elapsed(), 1);
}

TEST(IntervalAction, StartingAgainRewindsTheClockAndTakesTheNewStartState) {
    const auto node = Node::create();
    const auto action = MoveBy::create(1, {10, 0});
    action->startWithTarget(node.get());
    action->step(1);
    action->stop();
    // The node still stands at x = 10 from the first run. The second run takes that as its start
    // and adds 10 again, ending at 20.
    action->startWithTarget(node.get());
    EXPECT_FALSE(action->isDone());
    action->step(1);
    EXPECT_EQ(node->position(), Vec2(20, 0));
}

}  // namespace
}  // namespace engine
