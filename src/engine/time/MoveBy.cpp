/*
 * Moves a node by an offset, computing each position from the one read at the start, so rounding
 * does not build up from step to step.
 */
#include "engine/time/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<MoveBy> MoveBy::create(float duration, Vec2 offset) {
    return std::make_shared<MoveBy>(duration, offset);
}

MoveBy::MoveBy(float duration, Vec2 offset) : IntervalAction(duration), offset_(offset) {}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->position();
}

std::shared_ptr<Action> MoveBy::clone() const {
    return create(duration(), offset_);
}

void MoveBy::update(float progress) {
    // From x = 10 with an offset of 5, progress 0.5 gives 12.5.
    const Vec2 end = start_ + offset_;
    target()->setPosition({lerp(start_.x, end.x, progress), lerp(start_.y, end.y, progress)});
}

}  // namespace engine
