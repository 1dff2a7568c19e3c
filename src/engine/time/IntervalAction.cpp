#include "engine/time/IntervalAction.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// Sums of float frame times land a hair short of round numbers (60 x 1/60 s); an action that
// is within a microsecond of its end is finished rather than left for one more frame.
constexpr double kEndTolerance = 1e-6;

}  // namespace

// Written so that a NaN duration, which no comparison accepts, also becomes 0.
IntervalAction::IntervalAction(float duration) : duration_(duration >= 0 ? duration : 0) {
    assert(duration >= 0 && "an action cannot last a negative time");
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void IntervalAction::step(float dt) {
    assert(target() && "an action steps only between startWithTarget and stop");
    if (done_) return;
    elapsed_ += std::max(dt, 0.0f);
    done_ = elapsed_ >= duration_ - kEndTolerance;
    const double progress = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0, 1.0) : 1.0;
    update(done_ ? 1.0f : static_cast<float>(progress));
}

float IntervalAction::leftoverTime() const {
    return done_ ? static_cast<float>(std::max(elapsed_ - duration_, 0.0)) : 0.0f;
}

}  // namespace engine
