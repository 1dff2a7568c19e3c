/*
 * Blends a node's two scale factors from the values read at the start to fixed end values. The
 * create with one factor passes it on for both axes.
 */
#include "engine/time/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return std::make_shared<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : IntervalAction(duration), endX_(scaleX), endY_(scaleY) {}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

std::shared_ptr<Action> ScaleTo::clone() const {
    return create(duration(), endX_, endY_);
}

void ScaleTo::update(float progress) {
    // Each axis keeps its own start: from 1 and 3 to a scale of 2, progress 0.5 gives 1.5 and 2.5.
    target()->setScaleX(lerp(startX_, endX_, progress));
    target()->setScaleY(lerp(startY_, endY_, progress));
}

}  // namespace engine
