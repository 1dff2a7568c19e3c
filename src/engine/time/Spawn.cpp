/*
 * Steps a group of actions together on one target and finishes once none of them is left running.
 * running_ marks the children that still need a stop(), so a child that ends early is stopped in
 * step and skipped by later steps and by stop.
 */
#include "engine/time/Spawn.h"

#include <algorithm>
#include <cassert>

namespace engine {

std::shared_ptr<Spawn> Spawn::create(Actions actions) {
    if (!everyActionPresent(actions, "Spawn")) return nullptr;
    return std::make_shared<Spawn>(std::move(actions));
}

Spawn::Spawn(Actions actions) : actions_(std::move(actions)), running_(actions_.size(), false) {
    assert(std::find(actions_.begin(), actions_.end(), nullptr) == actions_.end() &&
           "a spawn needs every action");
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
    leftover_ = 0;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->startWithTarget(target);
        running_[i] = true;
    }
}

void Spawn::step(float dt) {
    if (done_) return;
    // A negative dt counts as zero here, so elapsed_ never goes back.
    elapsed_ += std::max(dt, 0.0f);
    bool allDone = true;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        Action& action = *actions_[i];
        action.step(dt);
        // A callback inside may have stopped this spawn; then nothing more happens.
        if (!target()) return;
        if (action.isDone()) {
            // Cleared before the call, so a stop() of the spawn from inside it does not stop this
            // child twice.
            running_[i] = false;
            action.stop();
        } else {
            allDone = false;
        }
    }
    if (!allDone) return;
    done_ = true;
    // Measured against the longest child: with children of 0.3 s and 0.5 s and 0.6 s elapsed, 0.1
    // s is left over.
    leftover_ = static_cast<float>(std::max(elapsed_ - duration(), 0.0));
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        running_[i] = false;
        actions_[i]->stop();
    }
    Action::stop();
}

std::shared_ptr<Action> Spawn::clone() const {
    return create(cloneEach(actions_));
}

float Spawn::duration() const {
    float longest = 0;
    for (const auto& action : actions_) longest = std::max(longest, action->duration());
    return longest;
}

}  // namespace engine
