#include "web/WebApp.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Director.h"
#include "game/app/AppDelegate.h"
#include "main/ClockDriver.h"
#include "main/DelegateLifecycle.h"
#include "main/FrameGate.h"
#include "main/FramePacer.h"
#include "main/InputTranslator.h"
#include "main/ScriptCapture.h"
#include "main/ServicesSetup.h"
#include "platform/Services.h"
#include "platform/SyncWatchingVfs.h"
#include "platform/browser/BrowserShare.h"

#include <SDL.h>

#include <emscripten.h>

namespace web {
namespace {

std::unique_ptr<WebApp> theApp;

constexpr const char* kScratchDir = "/tmp";
constexpr const char* kStorageSource = "browser storage";

// What the game asks of its page (web/page/main.js, pageCalls).
// clang-format off
EM_JS(void, pl_page_size_canvas, (int width, int height), {
    Module.purrloftPage.sizeCanvas(width, height);
});
EM_JS(void, pl_page_fill_viewport, (), {
    Module.purrloftPage.fillViewport();
});
EM_JS(void, pl_page_storage_written, (), {
    Module.purrloftPage.storageWritten();
});
EM_JS(void, pl_page_first_frame, (), {
    Module.purrloftPage.firstFrameShown();
});
EM_JS(int, pl_page_storage_refused, (), {
    return Module.purrloftPage.storageRefused() ? 1 : 0;
});
// clang-format on

bool isTouch(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return true;
        default:
            return false;
    }
}

bool isKey(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN;
}

}  // namespace

bool WebApp::start(const std::vector<desktop::PageOption>& options) {
    desktop::PageOptionsResult parsed = desktop::parsePageOptions(options);
    for (const std::string& line : parsed.ignored) engine::log("page->" + line);
    theApp.reset(new WebApp(std::move(parsed.options)));
    if (!theApp->launch()) {
        theApp.reset();
        return false;
    }
    emscripten_set_main_loop([] { theApp->step(); }, 0, false);
    return true;
}

WebApp* WebApp::current() {
    return theApp.get();
}

WebApp::WebApp(desktop::Options options) : options_(std::move(options)) {}

// The scenes go first, as they may still read settings while they leave the stage.
WebApp::~WebApp() {
    director_.reset();
    device_.reset();
    app_.reset();
    clock_.reset();
    services_.reset();
}

bool WebApp::launch() {
    // Every write the store makes durable must reach IndexedDB; the page copies it there.
    platform::SyncWatchingVfs::install([] { pl_page_storage_written(); });
    auto share = std::make_unique<platform::BrowserShare>();
    share_ = share.get();
    services_ = std::make_unique<platform::Services>(
        desktop::servicesOptions(options_, kDataDir, kAssetsDir), std::move(share));
    // Known before the first screen, which then says at once that progress is not kept.
    if (pl_page_storage_refused()) storageKept(false);
    clock_ = std::make_unique<desktop::ClockDriver>(services_->clock());

    app_ = std::make_unique<desktop::DelegateLifecycle<pl::AppDelegate>>(
        [this](const std::string& viewName) { createView(viewName); });
    app_->initGLContextAttrs();
    // The canvas opens at the frame's size, which fixes the frame; then it fills the page, and
    // the window draws the frame into it as large as fits, with bars (the frame's pixels stay
    // the frame's own, so screenshots keep its size).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    pl_page_size_canvas(options_.frameWidth, options_.frameHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    device_ = engine::SdlRenderDevice::createWindow(
        pl::AppDelegate::kViewName, static_cast<int>(options_.frameWidth / ratio),
        static_cast<int>(options_.frameHeight / ratio),
        engine::SdlRenderDevice::FrameResolution::Fixed);
    if (!device_) {
        engine::log("page->the game cannot draw on this page");
        return false;
    }
    window_ = device_.get();
    pl_page_fill_viewport();
    if (!app_->applicationDidFinishLaunching() || !director_) {
        engine::log("page->the game did not launch");
        return false;
    }
    const double interval = director_->animationInterval();
    gate_ = std::make_unique<desktop::FrameGate>(*director_, interval > 0 ? interval : 1.0 / 60);
    desktop::InputSink sink;
    sink.touchBegan = [this](int id, engine::Vec2 p) { director_->touchBegan(id, p); };
    sink.touchMoved = [this](int id, engine::Vec2 p) { director_->touchMoved(id, p); };
    sink.touchEnded = [this](int id, engine::Vec2 p) { director_->touchEnded(id, p); };
    // The desktop's keys, for a browser with a keyboard; fullscreen is the browser's own.
    sink.back = [this] { director_->backPressed(); };
    sink.toggleMute = [this] { services_->setSoundMuted(!services_->isSoundMuted()); };
    input_ = std::make_unique<desktop::InputTranslator>(sink, [this] {
        return desktop::WindowView{window_->letterbox(), window_->drawablePixelsPerWindowUnit()};
    });
    lastTick_ = desktop::FramePacer::now();
    return true;
}

void WebApp::createView(const std::string&) {
    if (director_ || !device_) return;
    director_ = std::make_unique<engine::Director>(std::move(device_), kAssetsDir);
    director_->random().seed(options_.seedOrClock());
}

void WebApp::step() {
    readEvents();
    const double now = desktop::FramePacer::now();
    clock_->advance(now - lastTick_);
    lastTick_ = now;
    if (hidden_) return;
    gate_->turn(now);
    if (!firstFrameTold_ && gate_->framesDrawn() > 0) {
        firstFrameTold_ = true;
        pl_page_first_frame();
    }
}

// Touches and keys, once the whole version is in. Of the window's events only a new size
// counts: the page tells the game when it is hidden, and the canvas is not a window that
// closes.
void WebApp::readEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (desktop::InputTranslator::resizesWindow(event)) {
            window_->fitToDrawable();
            engine::Director::requestRedraw();
        }
        if ((isTouch(event) || isKey(event)) && touchesReachTheGame_) input_->handle(event);
    }
}

void WebApp::pageHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        app_->applicationDidEnterBackground();
    } else {
        app_->applicationWillEnterForeground();
    }
}

void WebApp::storageKept(bool kept) {
    services_->saveStatus().report(kStorageSource, kept);
}

void WebApp::shareFinished(int outcome) {
    if (share_) share_->finished(outcome);
}

void WebApp::allAssetsArrived() {
    touchesReachTheGame_ = true;
}

std::string WebApp::playScript(const std::string& script) {
    desktop::ScriptCapture capture(*director_, *services_, *app_, kScratchDir);
    const std::string result = capture.play(script);
    // The frames the script ran were its own: the loop starts again from now, with dt 0, and
    // touches made meanwhile are dropped.
    director_->stopAnimation();
    director_->startAnimation();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    lastTick_ = desktop::FramePacer::now();
    return result;
}

}  // namespace web
