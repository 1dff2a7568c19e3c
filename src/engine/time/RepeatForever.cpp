#include "engine/time/RepeatForever.h"

#include "engine/base/Log.h"

#include <cassert>
#include <limits>

namespace engine {

std::shared_ptr<RepeatForever> RepeatForever::create(std::shared_ptr<Action> action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    return std::make_shared<RepeatForever>(std::move(action));
}

RepeatForever::RepeatForever(std::shared_ptr<Action> action) : prototype_(std::move(action)) {
    assert(prototype_ && "RepeatForever needs an action");
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    startRound();
}

void RepeatForever::startRound() {
    round_ = prototype_->clone();
    round_->startWithTarget(target());
    roundRunning_ = true;
}

void RepeatForever::step(float dt) {
    float remaining = dt;
    for (;;) {
        // Held here too: the round is replaced below while this frame still refers to it.
        const std::shared_ptr<Action> round = round_;
        round->step(remaining);
        // A callback inside may have stopped this action; then nothing more happens.
        if (!target()) return;
        if (!round->isDone()) return;
        const float left = round->leftoverTime();
        round->stop();
        roundRunning_ = false;
        startRound();
        // A round that used none of the time would loop here for ever; the next one waits for
        // the next step.
        if (left >= remaining) return;
        remaining = left;
    }
}

void RepeatForever::stop() {
    if (roundRunning_) {
        roundRunning_ = false;
        round_->stop();
    }
    Action::stop();
}

std::shared_ptr<Action> RepeatForever::clone() const {
    return create(prototype_->clone());
}

float RepeatForever::secondsUntilChange() const {
    return roundRunning_ ? round_->secondsUntilChange() : 0;
}

float RepeatForever::duration() const {
    return std::numeric_limits<float>::infinity();
}

}  // namespace engine
