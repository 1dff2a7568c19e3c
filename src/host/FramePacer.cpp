#include "host/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

namespace host {

FramePacer::FramePacer(double intervalSeconds) : interval_(intervalSeconds) {
    assert(intervalSeconds > 0 && "frames need a positive interval");
}

double FramePacer::now() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceStart).count();
}

double FramePacer::startFrame(double now) {
    const double sincePrevious = started_ ? std::max(0.0, now - lastStart_) : 0.0;
    const bool lostTheBeat = !started_ || now - nextDue_ > interval_;
    if (lostTheBeat) nextDue_ = now;
    nextDue_ += interval_;
    lastStart_ = now;
    started_ = true;
    return sincePrevious;
}

double FramePacer::secondsUntilNextFrame(double now) const {
    return std::max(0.0, nextDue_ - now);
}

void FramePacer::waitForNextFrame() const {
    const double seconds = secondsUntilNextFrame(now());
    const auto milliseconds = static_cast<Uint32>(std::floor(seconds * 1000));
    if (milliseconds > 0) SDL_Delay(milliseconds);
}

}  // namespace host
