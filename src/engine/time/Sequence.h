#pragma once

#include "engine/time/ActionList.h"

#include <cstddef>
#include <memory>

namespace engine {

// Runs actions one after the other. The time a finished action did not use in a step goes on to
// the next one in the same step, so Sequence({DelayTime 1 s, CallFunc}) calls at exactly 1 s of
// accumulated frame time, and a run of zero-duration actions all happen in one step, in order.
class Sequence : public Action {
public:
    using Actions = ActionList;

    // Sequence::create({MoveTo::create(0.2f, p), CallFunc::create(f)}). Null, with one log
    // line, when one of the actions is null (its own creation failed).
    static std::shared_ptr<Sequence> create(Actions actions);
    explicit Sequence(Actions actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    void stop() override;
    std::shared_ptr<Action> clone() const override;
    // The running action's.
    float secondsUntilChange() const override;
    float duration() const override;
    float leftoverTime() const override { return done_ ? leftover_ : 0; }

private:
    void startCurrent();

    Actions actions_;
    std::size_t current_ = 0;
    bool currentRunning_ = false;
    bool done_ = false;
    float leftover_ = 0;
};

}  // namespace engine
