#include "main/InteractiveLoop.h"

#include "engine/scene/Director.h"
#include "main/AppLifecycle.h"
#include "main/ClockDriver.h"
#include "main/FramePacer.h"
#include "main/InputTranslator.h"

#include <SDL.h>

namespace desktop {
namespace {

constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

float pixelsPerWindowUnit(SDL_Window& window, const engine::Director& director) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(&window, &width, &height);
    return width > 0 ? director.frameSize().width / static_cast<float>(width) : 1.0f;
}

}  // namespace

InteractiveLoop::InteractiveLoop(engine::Director& director, AppLifecycle& app, SDL_Window& window,
                                 ClockDriver& clock)
    : director_(director), app_(app), window_(window), clock_(clock) {}

void InteractiveLoop::run() {
    InputSink sink;
    sink.touchBegan = [this](int id, engine::Vec2 p) { director_.touchBegan(id, p); };
    sink.touchMoved = [this](int id, engine::Vec2 p) { director_.touchMoved(id, p); };
    sink.touchEnded = [this](int id, engine::Vec2 p) { director_.touchEnded(id, p); };
    sink.background = [this] {
        app_.applicationDidEnterBackground();
        inBackground_ = true;
    };
    sink.foreground = [this] {
        app_.applicationWillEnterForeground();
        inBackground_ = false;
    };
    sink.quit = [this] { quit_ = true; };
    InputTranslator input(sink, director_.frameSize(), pixelsPerWindowUnit(window_, director_));

    const double interval = director_.animationInterval();
    FramePacer pacer(interval > 0 ? interval : kDefaultFrameSeconds);
    lastTick_ = FramePacer::now();
    SDL_Event event;
    while (!quit_) {
        if (inBackground_) {
            if (SDL_WaitEvent(&event)) input.handle(event);
            passTime();
            continue;
        }
        while (!quit_ && !inBackground_ && SDL_PollEvent(&event)) input.handle(event);
        if (quit_ || inBackground_) continue;
        const double dt = pacer.startFrame(FramePacer::now());
        director_.mainLoop(static_cast<float>(dt));
        passTime();
        pacer.waitForNextFrame();
    }
}

// The simulated wall clock keeps real time, in the background too.
void InteractiveLoop::passTime() {
    const double now = FramePacer::now();
    clock_.advance(now - lastTick_);
    lastTick_ = now;
}

}  // namespace desktop
