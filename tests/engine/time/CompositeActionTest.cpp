/*
 * These tests check how actions built from other actions pass time, order and stopping down to
 * their parts. The fixture starts one action on a bare node and steps it by hand, without a scene
 * or engine, while callbacks write words into a shared list that shows what ran and in which
 * order. Most checks turn on leftover time: what one part does not use goes to the next part or
 * round within the same step. The rest cover cloning, stopping from inside a callback, and
 * creation with a null part.
 */
#include "engine/scene/Node.h"
#include "engine/time/CallFunc.h"
#include "engine/time/DelayTime.h"
#include "engine/time/FadeOut.h"
#include "engine/time/MoveBy.h"
#include "engine/time/MoveTo.h"
#include "engine/time/Repeat.h"
#include "engine/time/RepeatForever.h"
#include "engine/time/Sequence.h"
#include "engine/time/Spawn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Steps an action on its own node, as the manager would, until it is done or the steps run out.
class CompositeActionTest : public testing::Test {
protected:
    // The fixture keeps the action alive in action_ and hands it a raw pointer to node_, which is
    // declared first and so destroyed after it. A failed ASSERT here leaves this helper but not
    // the calling test.
    void start(const std::shared_ptr<Action>& action) {
        ASSERT_TRUE(action);
        action_ = action;
        action_->startWithTarget(node_.get());
    }
    // Returns the number of the step (from 1) on which the action finished, 0 if it did not.
    int stepUntilDone(float dt, int maxSteps) {
        for (int i = 1; i <= maxSteps; ++i) {
            action_->step(dt);
            if (action_->isDone()) return i;
        }
        return 0;
    }
    // The word is copied into the callback, but the list is reached through this, so the callback
    // must not run after the fixture is gone.
    std::shared_ptr<CallFunc> record(std::string word) {
        return CallFunc::create([this, word] { calls_.push_back(word); });
    }

    std::shared_ptr<Node> node_ = Node::create();
    std::shared_ptr<Action> action_;
    std::vector<std::string> calls_;
};

TEST_F(CompositeActionTest, DelayThenCallFiresOnTheStepThatReachesTheDelay) {
    struct Row {
        float dt;
        int firingStep;
    };
    // Three steps of 0.3 s make 0.9 s and the fourth passes 1 s. With 0.1 s and 1/60 s the float
    // sum may miss 1 slightly, and that must not cost an extra step.
    const Row rows[] = {{0.25f, 4}, {0.1f, 10}, {1.0f / 60.0f, 60},
                        {0.3f, 4},  {1.0f, 1},  {2.5f, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE("dt " + std::to_string(row.dt));
        calls_.clear();
        start(Sequence::create({DelayTime::create(1), record("fired")}));
        // Stops one step short, to show that nothing fires early.
        for (int i = 1; i < row.firingStep; ++i) action_->step(row.dt);
        EXPECT_TRUE(calls_.empty());
        action_->step(row.dt);
        EXPECT_EQ(calls_, std::vector<std::string>{"fired"});
        EXPECT_TRUE(action_->isDone());
    }
}

TEST_F(CompositeActionTest, SequenceHandsLeftoverTimeToTheNextAction) {
    start(Sequence::create({MoveBy::create(1, {10, 0}), MoveBy::create(1, {0, 10})}));
    // The first move uses 1 s and reaches x = 10; the other 0.5 s takes the second move halfway,
    // to y = 5.
    action_->step(1.5f);
    EXPECT_EQ(node_->position(), Vec2(10, 5));
    // The total is now 2.25 s against a length of 2 s, which leaves 0.25 s over.
    action_->step(0.75f);
    EXPECT_TRUE(action_->isDone());
    EXPECT_FLOAT_EQ(action_->leftoverTime(), 0.25f);
    EXPECT_FLOAT_EQ(action_->duration(), 2);
}

TEST_F(CompositeActionTest, ZeroDurationActionsInASequenceAllRunInOneStepInOrder) {
    start(Sequence::create({record("a"), MoveTo::create(0, {5, 5}), record("b"), record("c")}));
    // A part that takes no time leaves the step free to go on to the next, even when the step
    // itself brings no time.
    action_->step(0);
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node_->position(), Vec2(5, 5));
    EXPECT_TRUE(action_->isDone());
}

TEST_F(CompositeActionTest, EachActionOfASequenceStartsFromWhereThePreviousLeftTheNode) {
    node_->setPosition({0, 0});
    // The second move must read its start when its turn comes: from (10, 0) it ends at (10, 10),
    // while a start read up front would end it at (0, 10).
    start(Sequence::create({MoveTo::create(1, {10, 0}), MoveBy::create(1, {0, 10})}));
    stepUntilDone(0.5f, 10);
    EXPECT_EQ(node_->position(), Vec2(10, 10));
}

TEST_F(CompositeActionTest, SpawnRunsSideBySideAndLastsAsLongAsTheLongest) {
    start(Spawn::create({MoveTo::create(1, {10, 0}), FadeOut::create(2)}));
    EXPECT_FLOAT_EQ(action_->duration(), 2);
    action_->step(1);
    EXPECT_EQ(node_->position(), Vec2(10, 0));
    // Halfway from 255 to 0 is 127.5, so either rounding is accepted.
    EXPECT_NEAR(node_->opacity(), 128, 1);
    EXPECT_FALSE(action_->isDone());
    action_->step(1.5f);
    EXPECT_EQ(node_->opacity(), 0);
    EXPECT_TRUE(action_->isDone());
    // The rest is counted from the longest part: 2.5 s stepped less 2 s, not less the move's 1 s.
    EXPECT_FLOAT_EQ(action_->leftoverTime(), 0.5f);
}

TEST_F(CompositeActionTest, SpawnInsideASequenceHoldsBackWhatFollows) {
    start(Sequence::create(
        {Spawn::create({DelayTime::create(0.5f), DelayTime::create(1)}), record("after")}));
    // The shorter delay ends on step 2, yet the callback waits for the longer one on step 4.
    EXPECT_EQ(stepUntilDone(0.25f, 10), 4);
    EXPECT_EQ(calls_, std::vector<std::string>{"after"});
}

TEST_F(CompositeActionTest, RepeatRunsTheGivenNumberOfRounds) {
    struct Row {
        unsigned times;
        int doneStep;  // steps of 0.25 s, each round 0.5 s
    };
    // Zero rounds still take one step to report being done, and the callback does not run.
    const Row rows[] = {{0, 1}, {1, 2}, {3, 6}};
    for (const Row& row : rows) {
        SCOPED_TRACE("times " + std::to_string(row.times));
        calls_.clear();
        start(Repeat::create(Sequence::create({DelayTime::create(0.5f), record("round")}),
                             row.times));
        EXPECT_EQ(stepUntilDone(0.25f, 20), row.doneStep);
        EXPECT_EQ(calls_.size(), row.times);
    }
}

TEST_F(CompositeActionTest, RepeatOfAnInstantActionRunsAllRoundsInOneStep) {
    start(Repeat::create(record("x"), 3));
    // Each round uses no time, so all three fit into a step of zero.
    action_->step(0);
    EXPECT_EQ(calls_.size(), 3u);
    EXPECT_TRUE(action_->isDone());
}

TEST_F(CompositeActionTest, RepeatCarriesLeftoverTimeIntoTheNextRound) {
    start(Repeat::create(MoveBy::create(1, {10, 0}), 2));
    EXPECT_FLOAT_EQ(action_->duration(), 2);
    // The first round ends at x = 10 and the remaining 0.25 s moves the second by 2.5. The next
    // step brings the total to 2.25 s, 0.25 s more than both rounds need.
    action_->step(1.25f);
    EXPECT_FLOAT_EQ(node_->position().x, 12.5f);
    action_->step(1);
    EXPECT_FLOAT_EQ(node_->position().x, 20);
    EXPECT_TRUE(action_->isDone());
    EXPECT_FLOAT_EQ(action_->leftoverTime(), 0.25f);
}

TEST_F(CompositeActionTest, RepeatLeavesItsPrototypeUntouched) {
    const auto move = MoveBy::create(1, {10, 0});
    start(Repeat::create(move, 2));
    action_->step(0.5f);
    // The rounds run on something other than the action passed in, which keeps no target and no
    // elapsed time and so can be used again.
    EXPECT_FALSE(move->target());
    EXPECT_FLOAT_EQ(move->elapsed(), 0);
}

TEST_F(CompositeActionTest, RepeatForeverKeepsItsBeatOverManyFrames) {
    start(RepeatForever::create(MoveBy::create(1, {1, 0})));
    // Frames of 0.07 s end every round part-way through a frame.
    const float dt = 0.07f;
    const int frames = 1000;
    for (int i = 0; i < frames; ++i) action_->step(dt);
    EXPECT_FALSE(action_->isDone());
    // The move covers one unit a second, so 1000 frames give x = 70; time lost at each round's end
    // would build up and show here.
    EXPECT_NEAR(node_->position().x, frames * dt, 1e-3);
}

TEST_F(CompositeActionTest, RepeatForeverCountsRoundsExactly) {
    int rounds = 0;
    start(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&rounds] { ++rounds; })})));
    // Ten seconds hold 100 rounds of 0.1 s, six frames each. A round that slipped to a seventh
    // frame through rounding would lower the count.
    for (int i = 0; i < 600; ++i) action_->step(1.0f / 60.0f);
    EXPECT_EQ(rounds, 100);
}

// An endless repeat of something that takes no time could never use up a step, so each step is
// limited to one round.
TEST_F(CompositeActionTest, RepeatForeverOfAnInstantActionRunsOncePerStep) {
    start(RepeatForever::create(record("tick")));
    for (int i = 0; i < 5; ++i) action_->step(0.1f);
    EXPECT_EQ(calls_.size(), 5u);
}

TEST_F(CompositeActionTest, ACallbackThatStopsItsSequenceEndsItThere) {
    // Declared before it is assigned because the callback captures it by reference; the callback
    // reads it later, when the sequence is stepped.
    std::shared_ptr<Action> sequence;
    sequence = Sequence::create(
        {record("a"), CallFunc::create([&sequence] { sequence->stop(); }), record("b")});
    start(sequence);
    action_->step(0);
    EXPECT_EQ(calls_, std::vector<std::string>{"a"});
    // Stopping clears the target, which is how a caller can tell that the action no longer runs.
    EXPECT_FALSE(action_->target());
}

TEST_F(CompositeActionTest, ACallbackThatStopsAnEnclosingRepeatEndsItThere) {
    std::shared_ptr<Action> outer;
    int rounds = 0;
    outer = RepeatForever::create(Sequence::create({CallFunc::create([&] {
                                                        // The first round records "after"; the second stops
                                                        // the outer action before reaching it, so two rounds
                                                        // leave one word.
                                                        if (++rounds == 2) outer->stop();
                                                    }),
                                                    record("after")}));
    start(outer);
    for (int i = 0; i < 5; ++i) {
        // A stopped action has no target any more, so the loop must not step it again.
        if (!outer->target()) break;
        outer->step(0.1f);
    }
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(CompositeActionTest, ClonesAreFreshAndIndependent) {
    const auto original = Sequence::create({MoveBy::create(1, {10, 0}), record("done")});
    start(original);
    action_->step(0.5f);
    // Cloned halfway through, yet the copy has its whole second to run: one step of 1 s takes the
    // other node to (10, 0), while the original stays at (5, 0).
    const auto copy = original->clone();
    const auto other = Node::create();
    copy->startWithTarget(other.get());
    copy->step(1);
    EXPECT_EQ(other->position(), Vec2(10, 0));
    EXPECT_EQ(node_->position(), Vec2(5, 0));
    // The copy's callback writes to the same list as the original's. The original has not reached
    // its own callback, so the single word comes from the copy.
    EXPECT_EQ(calls_, std::vector<std::string>{"done"});
}

TEST(CompositeActionCreation, AMissingPartMakesCreationReturnNull) {
    const std::shared_ptr<Action> missing;
    // One null among valid parts is enough to refuse the whole sequence.
    EXPECT_FALSE(Sequence::create({DelayTime::create(1), missing}));
    EXPECT_FALSE(Spawn::create({missing}));
    EXPECT_FALSE(Repeat::create(missing, 2));
    EXPECT_FALSE(RepeatForever::create(missing));
}

}  // namespace
}  // namespace engine
