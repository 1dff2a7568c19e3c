#pragma once

namespace host {

// Keeps the window's frames on a fixed beat (the renderer does not wait for the display). The
// loop tells it when a frame starts and sleeps for as long as it says; a loop that has fallen
// more than a frame behind starts a new beat instead of rushing to catch up.
class FramePacer {
public:
    explicit FramePacer(double intervalSeconds);

    // Seconds on the machine's steady clock.
    static double now();

    // A frame starts at `now` (seconds on any steady clock); returns the time since the frame
    // before, 0 for the first.
    double startFrame(double now);
    // How long to wait from `now` until the next frame is due; 0 when it is due already.
    double secondsUntilNextFrame(double now) const;
    // Sleeps until the next frame is due.
    void waitForNextFrame() const;

private:
    double interval_;
    bool started_ = false;
    double lastStart_ = 0;
    double nextDue_ = 0;
};

}  // namespace host
