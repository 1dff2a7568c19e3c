#pragma once

#include "engine/time/Action.h"

namespace engine {

// The base of actions that last a fixed time and change their node along a progress running
// from 0 to 1. The clock starts with the first step and that step's dt counts, so a 1 s action
// finishes on the step that brings the accumulated dt to 1 s; a zero-duration action finishes on
// its first step. Starting again (startWithTarget) rewinds the clock.
class IntervalAction : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    float duration() const override { return duration_; }
    float leftoverTime() const override;

    // Seconds of game time stepped since the start.
    float elapsed() const { return static_cast<float>(elapsed_); }

protected:
    explicit IntervalAction(float duration);

    // Applies the state at `progress`: 0 at the start, 1 at the end (clamped to [0, 1]).
    virtual void update(float progress) = 0;

    // Exactly `to` at the end, so that end values never carry rounding from the arithmetic.
    static float lerp(float from, float to, float progress) {
        return progress >= 1 ? to : from + (to - from) * progress;
    }

private:
    float duration_;
    double elapsed_ = 0;  // double, so that thousands of frames add up without drift
    bool done_ = false;
};

}  // namespace engine
