#pragma once

#include "engine/time/Action.h"

#include <memory>

namespace engine {

// Runs an action round after round until it is stopped, each round a fresh clone; time left
// over at the end of a round goes on to the next one, so a looping animation keeps its beat.
// A round that takes no time (a lone CallFunc) runs once per step.
class RepeatForever : public Action {
public:
    // Null, with one log line, when the action is null (its own creation failed).
    static std::shared_ptr<RepeatForever> create(std::shared_ptr<Action> action);
    explicit RepeatForever(std::shared_ptr<Action> action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    std::shared_ptr<Action> clone() const override;
    // The running round's.
    float secondsUntilChange() const override;
    float duration() const override;

private:
    void startRound();

    std::shared_ptr<Action> prototype_;
    // Kept until the next round starts, never released by stop(), which a callback inside the
    // round may call while the round is still stepping.
    std::shared_ptr<Action> round_;
    bool roundRunning_ = false;
};

}  // namespace engine
