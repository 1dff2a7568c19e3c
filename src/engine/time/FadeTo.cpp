/*
 * Blends a node's opacity from the value read at the start to a fixed end value.
 */
#include "engine/time/FadeTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

std::shared_ptr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}

FadeTo::FadeTo(float duration, std::uint8_t opacity) : IntervalAction(duration), end_(opacity) {}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->opacity();
}

std::shared_ptr<Action> FadeTo::clone() const {
    return create(duration(), end_);
}

void FadeTo::update(float progress) {
    const float opacity = lerp(start_, end_, progress);
    // Rounded because the cast alone would cut off the fraction: from 0 to 255, progress 0.5 gives
    // 127.5, which is set as 128.
    target()->setOpacity(static_cast<std::uint8_t>(std::lround(opacity)));
}

}  // namespace engine
