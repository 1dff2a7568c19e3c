/*
 * Plays a list of actions back to back on one target. Each step hands the frame time to the action
 * at current_ and moves on in the same call for as long as actions finish, so one long frame can
 * pass through several. currentRunning_ tells whether the action at current_ still needs its
 * stop(), which both step and stop rely on. startWithTarget resets all progress, so the same
 * object can run again.
 */
#include "engine/time/Sequence.h"

#include <algorithm>
#include <cassert>

namespace engine {

std::shared_ptr<Sequence> Sequence::create(Actions actions) {
    if (!everyActionPresent(actions, "Sequence")) return nullptr;
    return std::make_shared<Sequence>(std::move(actions));
}

Sequence::Sequence(Actions actions) : actions_(std::move(actions)) {
    assert(std::find(actions_.begin(), actions_.end(), nullptr) == actions_.end() &&
           "a sequence needs every action");
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    done_ = false;
    leftover_ = 0;
    currentRunning_ = false;
    startCurrent();
}

void Sequence::startCurrent() {
    if (current_ >= actions_.size()) return;
    actions_[current_]->startWithTarget(target());
    currentRunning_ = true;
}

void Sequence::step(float dt) {
    if (done_) return;
    float remaining = dt;
    while (current_ < actions_.size()) {
        Action& action = *actions_[current_];
        action.step(remaining);
        // A callback inside may have stopped this sequence; then nothing more happens.
        if (!target()) return;
        if (!action.isDone()) return;
        // If 0.2 s of a 0.5 s step was enough, the next action gets the other 0.3 s.
        remaining = action.leftoverTime();
        action.stop();
        currentRunning_ = false;
        ++current_;
        startCurrent();
    }
    // An empty list gets here on its first step with the whole dt left over.
    done_ = true;
    leftover_ = remaining;
}

void Sequence::stop() {
    // After the last action current_ is past the end, and the cleared flag keeps it from being
    // used as an index.
    if (currentRunning_) {
        currentRunning_ = false;
        actions_[current_]->stop();
    }
    Action::stop();
}

std::shared_ptr<Action> Sequence::clone() const {
    return create(cloneEach(actions_));
}

float Sequence::secondsUntilChange() const {
    return done_ || current_ >= actions_.size() ? 0 : actions_[current_]->secondsUntilChange();
}

float Sequence::duration() const {
    float total = 0;
    for (const auto& action : actions_) total += action->duration();
    return total;
}

}  // namespace engine
