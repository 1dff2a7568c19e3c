/*
 * Turns a node by blending from the rotation read at the start to a fixed end angle.
 */
#include "engine/time/RotateTo.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
}

RotateTo::RotateTo(float duration, float degrees) : IntervalAction(duration), end_(degrees) {}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->rotation();
}

std::shared_ptr<Action> RotateTo::clone() const {
    return create(duration(), end_);
}

void RotateTo::update(float progress) {
    // From 350 to 10 this turns back by 340 degrees, passing 180 at progress 0.5.
    target()->setRotation(lerp(start_, end_, progress));
}

}  // namespace engine
