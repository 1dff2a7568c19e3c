#pragma once

#include "host/FramePacer.h"

#include <cstdint>

namespace engine {
class Director;
}

namespace host {

// Decides when the window's next frame runs and whether it is drawn, so that a screen where
// nothing moves costs almost nothing. A frame runs on the pacer's beat, and only when a timer or
// an action is due or something visible changed; it is drawn only when something visible
// changed. Timers and actions get the real time since the frame before, so they keep their
// schedule however many beats were skipped. A scene with a per-frame update or a moving action
// runs, and draws, every beat.
class FrameGate {
public:
    // drawEveryFrame runs and draws a frame on every beat, as a plain game loop does.
    FrameGate(engine::Director& director, double intervalSeconds, bool drawEveryFrame = false);

    // At `now` (seconds on a steady clock): runs the frame if one is due, or due within `early`
    // seconds (a loop woken by the display's beat is called a little before or after ours).
    // Returns how long the loop may wait for events before it asks again; infinity when only an
    // event can change anything.
    double turn(double now, double early = 0);
    // Before the loop hands on events that woke it: the time it slept reaches timers and actions
    // first, so that what a touch starts counts from the touch and not from the last frame.
    void catchUp(double now);

    std::uint64_t framesRun() const { return framesRun_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }

private:
    double secondsUntilDue(double now) const;
    void update(double now);

    engine::Director& director_;
    double interval_;
    FramePacer pacer_;
    bool drawEveryFrame_;
    bool started_ = false;
    double lastFrame_ = 0;
    std::uint64_t framesRun_ = 0;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace host
