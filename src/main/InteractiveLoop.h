#pragma once

#include <functional>

namespace engine {
class Director;
class SdlRenderDevice;
}  // namespace engine
namespace platform {
class Services;
}

namespace desktop {

class AppLifecycle;
class ClockDriver;

// The game played in its window: the window's events become touches and lifecycle calls, and
// frames run on the beat of the director's frame interval when the frame gate says one is due;
// in between the loop sleeps until an event comes or the next timer or action step is due.
// Minimised, the game runs no frames and the loop sleeps until the window comes back. A
// simulated wall clock follows real time. The window may be resized, and F11 or Alt+Enter
// takes it to the whole screen and back; Escape closes the shown screen as its close button
// does, and M turns all sound off and on.
class InteractiveLoop {
public:
    // The window is the director's device.
    InteractiveLoop(engine::Director& director, AppLifecycle& app, engine::SdlRenderDevice& window,
                    ClockDriver& clock, platform::Services& services);

    // Returns when the window is closed. Calls `firstFrameShown` once, as soon as the first frame
    // has been presented.
    void run(const std::function<void()>& firstFrameShown);

private:
    void passTime();
    static int sleepMilliseconds(double seconds);

    engine::Director& director_;
    AppLifecycle& app_;
    engine::SdlRenderDevice& window_;
    ClockDriver& clock_;
    platform::Services& services_;
    bool inBackground_ = false;
    bool quit_ = false;
    double lastTick_ = 0;
};

}  // namespace desktop
