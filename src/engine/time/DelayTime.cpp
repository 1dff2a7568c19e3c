#include "engine/time/DelayTime.h"

namespace engine {

std::shared_ptr<DelayTime> DelayTime::create(float duration) {
    return std::make_shared<DelayTime>(duration);
}

DelayTime::DelayTime(float duration) : IntervalAction(duration) {}

std::shared_ptr<Action> DelayTime::clone() const {
    return create(duration());
}

}  // namespace engine
