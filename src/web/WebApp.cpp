#include "web/WebApp.h"

#include "engine/base/Log.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Director.h"
#include "game/app/AppDelegate.h"
#include "host/ClockDriver.h"
#include "host/DelegateLifecycle.h"
#include "host/FrameGate.h"
#include "host/FramePacer.h"
#include "host/InputTranslator.h"
#include "host/ScriptCapture.h"
#include "platform/Services.h"
#include "platform/SyncWatchingVfs.h"
#include "platform/browser/BrowserPlayerFiles.h"
#include "platform/browser/BrowserShare.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace web {
namespace {

std::unique_ptr<WebApp> theApp;

constexpr const char* kScratchDir = "/tmp";
constexpr const char* kStorageSource = "browser storage";
// How long a script plays at each animation frame before the browser has its turn, among its
// turns the page's timers and the copy of the saved data: short beside the 0.2 s a write waits
// for its copy, long beside a frame, so that a script loses little time to the browser's.
constexpr double kScriptSliceSeconds = 0.03;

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
EM_JS(void, pl_page_script_finished, (const char* result), {
    Module.purrloftPage.scriptFinished(UTF8ToString(result));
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

std::unique_ptr<host::AppLifecycle> makeGame(host::AppLifecycle::ViewFactory createView) {
    return std::make_unique<host::DelegateLifecycle<pl::AppDelegate>>(std::move(createView));
}

}  // namespace

bool WebApp::start(const std::vector<host::PageOption>& options) {
    host::PageOptionsResult parsed = host::parsePageOptions(options);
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

WebApp::WebApp(host::Options options) : host_(std::move(options), &makeGame) {}

WebApp::~WebApp() = default;

bool WebApp::launch() {
    // Every write the store makes durable must reach IndexedDB; the page copies it there.
    platform::SyncWatchingVfs::install([] { pl_page_storage_written(); });
    auto share = std::make_unique<platform::BrowserShare>();
    share_ = share.get();
    std::string failure;
    if (!host_.start(*this, {kDataDir, kAssetsDir}, std::move(share), failure)) {
        engine::log("page->" + failure);
        return false;
    }
    gate_ = std::make_unique<host::FrameGate>(host_.director(), host_.frameSeconds());
    // The desktop's keys, for a browser with a keyboard; fullscreen is the browser's own.
    engine::SdlRenderDevice& window = *host_.window();
    input_ = std::make_unique<host::InputTranslator>(host_.gameInput(), [&window] {
        return host::WindowView{window.letterbox(), window.drawablePixelsPerWindowUnit()};
    });
    lastTick_ = host::FramePacer::now();
    return true;
}

// Known before the first screen, which then says at once that progress is not kept.
void WebApp::servicesStarted(platform::Services& services) {
    if (pl_page_storage_refused()) services.saveStatus().report(kStorageSource, false);
    auto files = std::make_unique<platform::BrowserPlayerFiles>();
    files_ = files.get();
    services.setPlayerFiles(std::move(files));
}

// The canvas opens at the frame's size, which fixes the frame; then it fills the page, and the
// window draws the frame into it as large as fits, with bars (the frame's pixels stay the
// frame's own, so screenshots keep its size).
std::unique_ptr<engine::SdlRenderDevice> WebApp::openDevice(std::string& failure) {
    const host::Options& options = host_.options();
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    pl_page_size_canvas(options.frameWidth, options.frameHeight);
    // The canvas gets whole points, at least as many pixels as the frame; the frame is the
    // frame asked for, whatever the density.
    const double ratio = emscripten_get_device_pixel_ratio();
    const auto points = [ratio](int pixels) {
        return std::max(1, static_cast<int>(std::ceil(pixels / ratio)));
    };
    auto device = engine::SdlRenderDevice::createWindow(
        pl::AppDelegate::kViewName, points(options.frameWidth), points(options.frameHeight),
        engine::SdlRenderDevice::FrameResolution::Fixed, std::nullopt,
        engine::SdlRenderDevice::FramePixels{options.frameWidth, options.frameHeight});
    if (!device) {
        failure = "the game cannot draw on this page";
        return nullptr;
    }
    pl_page_fill_viewport();
    return device;
}

void WebApp::step() {
    readEvents();
    // The script's frames move the clock themselves.
    if (script_) {
        playScriptSlice();
        return;
    }
    const double now = host::FramePacer::now();
    host_.clock().advance(now - lastTick_);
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
        if (host::InputTranslator::resizesWindow(event)) {
            host_.window()->fitToDrawable();
            engine::Director::requestRedraw();
        }
        if ((isTouch(event) || isKey(event)) && touchesReachTheGame_ && !script_) {
            input_->handle(event);
        }
    }
}

void WebApp::pageHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        host_.app().applicationDidEnterBackground();
    } else {
        host_.app().applicationWillEnterForeground();
    }
}

void WebApp::storageKept(bool kept) {
    host_.services().saveStatus().report(kStorageSource, kept);
}

void WebApp::allAssetsArrived() {
    touchesReachTheGame_ = true;
}

void WebApp::shareFinished(int outcome) {
    share_->finished(outcome);
}

void WebApp::fileOffered(int outcome) {
    files_->finished(outcome);
}

void WebApp::filePicked() {
    files_->picked();
}

bool WebApp::startScript(std::string_view script) {
    if (script_) return false;
    script_ = std::make_unique<host::ScriptCapture>(host_.director(), host_.services(), host_.app(),
                                                    kScratchDir);
    script_->start(script);
    return true;
}

void WebApp::playScriptSlice() {
    const double until = host::FramePacer::now() + kScriptSliceSeconds;
    if (!script_->resume([until] { return host::FramePacer::now() < until; })) return;
    const std::string result = script_->result();
    script_.reset();
    // The frames the script ran were its own: the loop starts again from now, with dt 0, and
    // touches made meanwhile are dropped.
    engine::Director& director = host_.director();
    director.stopAnimation();
    director.startAnimation();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    lastTick_ = host::FramePacer::now();
    pl_page_script_finished(result.c_str());
}

}  // namespace web
