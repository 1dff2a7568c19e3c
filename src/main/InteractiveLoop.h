#pragma once

struct SDL_Window;

namespace engine {
class Director;
}

namespace desktop {

class AppLifecycle;
class ClockDriver;

// The game played in its window: the window's events become touches and lifecycle calls, and
// frames run on the beat of the director's frame interval when the frame gate says one is due;
// in between the loop sleeps until an event comes or the next timer or action step is due.
// Minimised, the game runs no frames and the loop sleeps until the window comes back. A
// simulated wall clock follows real time.
class InteractiveLoop {
public:
    InteractiveLoop(engine::Director& director, AppLifecycle& app, SDL_Window& window,
                    ClockDriver& clock);

    // Returns when the window is closed.
    void run();

private:
    void passTime();
    static int sleepMilliseconds(double seconds);

    engine::Director& director_;
    AppLifecycle& app_;
    SDL_Window& window_;
    ClockDriver& clock_;
    bool inBackground_ = false;
    bool quit_ = false;
    double lastTick_ = 0;
};

}  // namespace desktop
