/*
 * Moves a node to a fixed point, blending x and y with the same progress.
 */
#include "engine/time/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<MoveTo> MoveTo::create(float duration, Vec2 destination) {
    return std::make_shared<MoveTo>(duration, destination);
}

MoveTo::MoveTo(float duration, Vec2 destination)
    : IntervalAction(duration), destination_(destination) {}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Read at each start, so a restarted action sets off from where the node is by then.
    start_ = target->position();
}

std::shared_ptr<Action> MoveTo::clone() const {
    return create(duration(), destination_);
}

void MoveTo::update(float progress) {
    // Overwrites whatever position other code has set since the last step.
    target()->setPosition(
        {lerp(start_.x, destination_.x, progress), lerp(start_.y, destination_.y, progress)});
}

}  // namespace engine
