/*
 * Plays clones of a prototype one after another; the prototype itself is never started. Each step
 * drives the running round, and when that ends, stops it and starts the next with the time left.
 */
#include "engine/time/Repeat.h"

#include "engine/base/Log.h"

#include <cassert>

namespace engine {

std::shared_ptr<Repeat> Repeat::create(std::shared_ptr<Action> action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return nullptr;
    }
    return std::make_shared<Repeat>(std::move(action), times);
}

Repeat::Repeat(std::shared_ptr<Action> action, unsigned times)
    : prototype_(std::move(action)), times_(times) {
    assert(prototype_ && "Repeat needs an action");
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    roundsDone_ = 0;
    done_ = false;
    leftover_ = 0;
    roundRunning_ = false;
    // With 0 times no round exists; step then skips its loop and finishes at once, with all of dt
    // left over.
    if (times_ > 0) startRound();
}

void Repeat::startRound() {
    round_ = prototype_->clone();
    round_->startWithTarget(target());
    roundRunning_ = true;
}

void Repeat::step(float dt) {
    if (done_) return;
    float remaining = dt;
    while (roundsDone_ < times_) {
        // Held here too: the round may be replaced below while this frame still refers to it.
        const std::shared_ptr<Action> round = round_;
        round->step(remaining);
        // A callback inside may have stopped this repeat; then nothing more happens.
        if (!target()) return;
        if (!round->isDone()) return;
        // With rounds of 0.25 s, a dt of 0.625 leaves 0.375 for the second round and 0.125 for the
        // third.
        remaining = round->leftoverTime();
        round->stop();
        roundRunning_ = false;
        if (++roundsDone_ < times_) startRound();
    }
    done_ = true;
    leftover_ = remaining;
}

void Repeat::stop() {
    if (roundRunning_) {
        // Cleared first, so that a stop called again from within the round's own stop does not
        // reach the round twice.
        roundRunning_ = false;
        round_->stop();
    }
    Action::stop();
}

std::shared_ptr<Action> Repeat::clone() const {
    // The copy gets its own prototype, so the two repeats share no action.
    return create(prototype_->clone(), times_);
}

float Repeat::secondsUntilChange() const {
    return done_ || !roundRunning_ ? 0 : round_->secondsUntilChange();
}

float Repeat::duration() const {
    return prototype_->duration() * static_cast<float>(times_);
}

}  // namespace engine
