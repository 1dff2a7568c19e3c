#include "main/InteractiveLoop.h"

#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Director.h"
#include "main/AppLifecycle.h"
#include "main/ClockDriver.h"
#include "main/FrameGate.h"
#include "main/FramePacer.h"
#include "main/InputTranslator.h"
#include "platform/Services.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace desktop {
namespace {

constexpr double kDefaultFrameSeconds = 1.0 / 60.0;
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

InteractiveLoop::InteractiveLoop(engine::Director& director, AppLifecycle& app,
                                 engine::SdlRenderDevice& window, ClockDriver& clock,
                                 platform::Services& services)
    : director_(director), app_(app), window_(window), clock_(clock), services_(services) {}

void InteractiveLoop::run(const std::function<void()>& firstFrameShown) {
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
    sink.toggleFullscreen = [this] { window_.toggleFullscreen(); };
    sink.back = [this] { director_.backPressed(); };
    sink.toggleMute = [this] { services_.setSoundMuted(!services_.isSoundMuted()); };
    InputTranslator input(sink, [this] {
        return WindowView{window_.letterbox(), window_.drawablePixelsPerWindowUnit()};
    });

    const auto handle = [this, &input](const SDL_Event& event) {
        // Touches that follow a resize land where the next frame will show them.
        if (InputTranslator::resizesWindow(event)) window_.fitToDrawable();
        if (asksForRedraw(event)) engine::Director::requestRedraw();
        input.handle(event);
    };

    const double interval = director_.animationInterval();
    const bool drawEveryFrame = drawEveryFrameAsked();
    if (drawEveryFrame) director_.setRedrawOnlyChanges(false);
    FrameGate gate(director_, interval > 0 ? interval : kDefaultFrameSeconds, drawEveryFrame);
    lastTick_ = FramePacer::now();
    bool firstFrameAwaited = true;
    SDL_Event event;
    while (!quit_) {
        if (inBackground_) {
            if (SDL_WaitEvent(&event)) handle(event);
            passTime();
            continue;
        }
        const double wait = gate.turn(FramePacer::now());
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
            gate.catchUp(FramePacer::now());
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
    const double now = FramePacer::now();
    clock_.advance(now - lastTick_);
    lastTick_ = now;
}

}  // namespace desktop
