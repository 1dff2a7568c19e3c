#include "engine/time/DelayTime.h"

#include <algorithm>

namespace engine {

std::shared_ptr<DelayTime> DelayTime::create(float duration) {
    return std::make_shared<DelayTime>(duration);
}

DelayTime::DelayTime(float duration) : IntervalAction(duration) {}

std::shared_ptr<Action> DelayTime::clone() const {
    return create(duration());
}

// Waiting changes nothing; what follows in a sequence starts at the end.
float DelayTime::secondsUntilChange() const {
    return isDone() ? 0 : std::max(0.0f, duration() - elapsed());
}

}  // namespace engine
