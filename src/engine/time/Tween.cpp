#include "engine/time/Tween.h"

namespace engine {

std::shared_ptr<Tween> Tween::create(float duration, std::function<void(float)> apply) {
    return std::make_shared<Tween>(duration, std::move(apply));
}

Tween::Tween(float duration, std::function<void(float)> apply)
    : IntervalAction(duration), apply_(std::move(apply)) {}

std::shared_ptr<Action> Tween::clone() const {
    return create(duration(), apply_);
}

void Tween::update(float progress) {
    if (apply_) apply_(progress);
}

}  // namespace engine
