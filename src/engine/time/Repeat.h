#pragma once

#include "engine/time/Action.h"

#include <memory>

namespace engine {

// Runs an action `times` times in a row, each round a fresh clone; time left over at the end of
// a round goes on to the next one in the same step.
class Repeat : public Action {
public:
    // Null, with one log line, when the action is null (its own creation failed).
    static std::shared_ptr<Repeat> create(std::shared_ptr<Action> action, unsigned times);
    Repeat(std::shared_ptr<Action> action, unsigned times);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    void stop() override;
    std::shared_ptr<Action> clone() const override;
    // The running round's.
    float secondsUntilChange() const override;
    float duration() const override;
    float leftoverTime() const override { return done_ ? leftover_ : 0; }

    // Rounds finished since the start.
    unsigned roundsDone() const { return roundsDone_; }

private:
    void startRound();

    std::shared_ptr<Action> prototype_;
    // Kept until the next round starts, never released by stop(), which a callback inside the
    // round may call while the round is still stepping.
    std::shared_ptr<Action> round_;
    unsigned times_;
    unsigned roundsDone_ = 0;
    bool roundRunning_ = false;
    bool done_ = false;
    float leftover_ = 0;
};

}  // namespace engine
