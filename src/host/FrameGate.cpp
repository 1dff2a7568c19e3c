#include "host/FrameGate.h"

#include "engine/scene/Director.h"

#include <algorithm>

namespace host {

FrameGate::FrameGate(engine::Director& director, double intervalSeconds, bool drawEveryFrame)
    : director_(director),
      interval_(intervalSeconds),
      pacer_(intervalSeconds),
      drawEveryFrame_(drawEveryFrame) {}

double FrameGate::turn(double now, double early) {
    if (const double wait = secondsUntilDue(now); wait > early) return wait;
    // The window shows nothing until its first frame is drawn.
    const bool first = !started_;
    update(now);
    if (first || drawEveryFrame_ || director_.redrawRequested()) {
        director_.drawFrame();
        ++framesDrawn_;
    }
    return secondsUntilDue(now);
}

void FrameGate::catchUp(double now) {
    if (started_ && now - lastFrame_ >= interval_) update(now);
}

void FrameGate::update(double now) {
    const double dt = pacer_.startFrame(now);
    started_ = true;
    lastFrame_ = now;
    director_.updateFrame(static_cast<float>(dt));
    ++framesRun_;
}

double FrameGate::secondsUntilDue(double now) const {
    const double untilBeat = pacer_.secondsUntilNextFrame(now);
    if (drawEveryFrame_ || !started_ || director_.redrawRequested()) return untilBeat;
    const double untilUpdate = director_.secondsUntilNextUpdate() - (now - lastFrame_);
    return std::max(untilBeat, untilUpdate);
}

}  // namespace host
