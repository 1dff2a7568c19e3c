#include "desktop/InteractiveLoop.h"

#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Director.h"
#include "host/AppLifecycle.h"
#include "host/ClockDriver.h"
#include "host/FrameGate.h"
#include "host/FramePacer.h"
#include "host/HostApp.h"
#include "host/InputTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace desktop {
namespace {

// The loop looks up at least this often even when nothing is scheduled, for the wall clock.
constexpr double kLongestSleepSeconds = 1.0;
// Woken a little after a timer is due rather than a little before, so that one wake does.
constexpr double kWakeSlackSeconds = 0.0005;

// Benchmarks compare against a loop that draws every frame, whole.
bool drawEveryFrameAsked() {
    const char* value = SDL_getenv("PURRLOFT_DRAW_EVERY_FRAME");
    return value && *value && *value != '0';
}

// The startup benchmark times the launch up to the line written once the first frame is shown.
bool firstFrameMarkAsked() {
    const char* value = SDL_getenv("PURRLOFT_MARK_FIRST_FRAME");
    return value && *value && *value != '0';
}

// The window lost its picture or changed size: what it shows must be drawn again.
bool asksForRedraw(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            return true;
        default:
            return false;
    }
}

}  // namespace

InteractiveLoop::InteractiveLoop(host::HostApp& host) : host_(host) {}

void InteractiveLoop::run(const std::function<void()>& firstFrameShown) {
    engine::SdlRenderDevice& window = *host_.window();
    host::InputSink sink = host_.gameInput();
    sink.background = [this] {
        host_.app().applicationDidEnterBackground();
        inBackground_ = true;
    };
    sink.foreground = [this] {
        host_.app().applicationWillEnterForeground();
        inBackground_ = false;
    };
    sink.quit = [this] { quit_ = true; };
    sink.toggleFullscreen = [&window] { window.toggleFullscreen(); };
    host::InputTranslator input(sink, [&window] {
        return host::WindowView{window.letterbox(), window.drawablePixelsPerWindowUnit()};
    });

    const auto handle = [&window, &input](const SDL_Event& event) {
        // Touches that follow a resize land where the next frame will show them.
        if (host::InputTranslator::resizesWindow(event)) window.fitToDrawable();
        if (asksForRedraw(event)) engine::Director::requestRedraw();
        input.handle(event);
    };

    const bool drawEveryFrame = drawEveryFrameAsked();
    if (drawEveryFrame) host_.director().setRedrawOnlyChanges(false);
    host::FrameGate gate(host_.director(), host_.frameSeconds(), drawEveryFrame);
    lastTick_ = host::FramePacer::now();
    bool firstFrameAwaited = true;
    SDL_Event event;
    while (!quit_) {
        if (inBackground_) {
            if (SDL_WaitEvent(&event)) handle(event);
            passTime();
            continue;
        }
        const double wait = gate.turn(host::FramePacer::now());
        if (firstFrameAwaited && gate.framesDrawn() > 0) {
            firstFrameAwaited = false;
            if (firstFrameMarkAsked()) {
                std::puts("first frame presented");
                std::fflush(stdout);
            }
            firstFrameShown();
        }
        passTime();
        if (wait > 0 && SDL_WaitEventTimeout(&event, sleepMilliseconds(wait))) {
            gate.catchUp(host::FramePacer::now());
            handle(event);
        }
        while (!quit_ && !inBackground_ && SDL_PollEvent(&event)) handle(event);
    }
}

// Whole milliseconds, rounded up, so that the wait ends after the frame is due.
int InteractiveLoop::sleepMilliseconds(double seconds) {
    const double capped = std::min(seconds + kWakeSlackSeconds, kLongestSleepSeconds);
    return std::max(1, static_cast<int>(std::ceil(capped * 1000)));
}

// The simulated wall clock keeps real time, in the background too.
void InteractiveLoop::passTime() {
    const double now = host::FramePacer::now();
    host_.clock().advance(now - lastTick_);
    lastTick_ = now;
}

}  // namespace desktop
