#pragma once

#include <functional>

namespace host {
class HostApp;
}

namespace desktop {

// The game played in its window: the window's events become touches and lifecycle calls, and
// frames run on the beat of the director's frame interval when the frame gate says one is due;
// in between the loop sleeps until an event comes or the next timer or action step is due.
// Minimised, the game runs no frames and the loop sleeps until the window comes back. A
// simulated wall clock follows real time. The window may be resized, and F11 or Alt+Enter
// takes it to the whole screen and back; Escape closes the shown screen as its close button
// does, and M turns all sound off and on.
class InteractiveLoop {
public:
    // The host has started, on a window.
    explicit InteractiveLoop(host::HostApp& host);

    // Returns when the window is closed. Calls `firstFrameShown` once, as soon as the first frame
    // has been presented.
    void run(const std::function<void()>& firstFrameShown);

private:
    void passTime();
    static int sleepMilliseconds(double seconds);

    host::HostApp& host_;
    bool inBackground_ = false;
    bool quit_ = false;
    double lastTick_ = 0;
};

}  // namespace desktop
