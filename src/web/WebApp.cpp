#include "web/WebApp.h"

#include "engine/base/Log.h"
#include "engine/nodes/MenuItem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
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
#include <limits>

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
EM_JS(int, pl_page_frame_follows_viewport, (int width, int height), {
    return Module.purrloftPage.frameFollowsViewport(width, height) ? 1 : 0;
});
EM_JS(void, pl_page_size_canvas, (int width, int height), {
    Module.purrloftPage.sizeCanvas(width, height);
});
EM_JS(void, pl_page_follow_viewport, (), {
    Module.purrloftPage.followViewport();
});
EM_JS(void, pl_page_screens_open, (int count), {
    Module.purrloftPage.screensOpen(count);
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
EM_JS(void, pl_page_touch_held, (), {
    Module.purrloftPage.touchHeld();
});
EM_JS(void, pl_page_script_finished, (const char* result), {
    Module.purrloftPage.scriptFinished(UTF8ToString(result));
});
// clang-format on

// Touches and keys kept until the rest of the version is in, at most this many events (a
// finger sliding about makes many); the ones after are dropped.
constexpr std::size_t kMostHeldEvents = 512;

// A frame runs at the animation frame nearest its beat: the display's beat and the gate's land
// apart by as much as the page's thread is late to call, which a busy phone makes a few
// milliseconds. Less than half a beat early still counts, so that a display twice as fast
// does not run twice as many frames.
constexpr double kEarlyPartOfABeat = 0.45;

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

// The canvas opens at the frame's size, which fixes the frame; then it fills the safe area of
// the page, and the window draws the frame into it as large as fits, with see-through bars. A
// frame the page chose for its viewport is drawn at the canvas's pixels, so that it stays sharp
// when the phone turns; one the address asked for keeps its own pixels, and so its screenshots
// their size.
std::unique_ptr<engine::SdlRenderDevice> WebApp::openDevice(std::string& failure) {
    const host::Options& options = host_.options();
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // A canvas that can be see-through, so that the page's colours show in the bars: asked of
    // SDL's video, which the window then shares, before the window makes its surface.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    pl_page_size_canvas(options.frameWidth, options.frameHeight);
    // The canvas gets whole points, at least as many pixels as the frame; the frame is the
    // frame asked for, whatever the density.
    const double ratio = emscripten_get_device_pixel_ratio();
    const auto points = [ratio](int pixels) {
        return std::max(1, static_cast<int>(std::ceil(pixels / ratio)));
    };
    auto device = engine::SdlRenderDevice::createWindow(
        pl::AppDelegate::kViewName, points(options.frameWidth), points(options.frameHeight),
        pl_page_frame_follows_viewport(options.frameWidth, options.frameHeight)
            ? engine::SdlRenderDevice::FrameResolution::Drawable
            : engine::SdlRenderDevice::FrameResolution::Fixed,
        std::nullopt, std::nullopt,
        engine::SdlRenderDevice::FramePixels{options.frameWidth, options.frameHeight});
    if (!device) {
        failure = "the game cannot draw on this page";
        return nullptr;
    }
    device->setBarColour({0, 0, 0, 0});
    pl_page_follow_viewport();
    return device;
}

double WebApp::step() {
    // The script's frames move the clock themselves.
    if (script_) return playScriptSlice();
    const double now = host::FramePacer::now();
    host_.clock().advance(now - lastTick_);
    lastTick_ = now;
    if (hidden_ || contextLost_) return std::numeric_limits<double>::infinity();
    pressBackIfAsked();
    const double wait = gate_->turn(now, host_.frameSeconds() * kEarlyPartOfABeat);
    if (!firstFrameTold_ && gate_->framesDrawn() > 0) {
        firstFrameTold_ = true;
        pl_page_first_frame();
    }
    tellScreensOpen();
    // The page may have slept: what the touches start counts from now.
    gate_->catchUp(now);
    return readEvents() ? 0 : wait;
}

// Between frames, as a key is: the press takes effect at the next frame, like a tap's.
void WebApp::pressBackIfAsked() {
    if (!backAsked_) return;
    backAsked_ = false;
    const std::uint64_t framesRun = gate_->framesRun();
    backAnswerDueAt_ = host_.director().backPressed() ? framesRun + 1 : framesRun;
}

// The page keeps one entry of the browser's history per screen open over the home page, so
// that the browser's back closes a screen rather than leave the game. After a back the page
// hears the count again even when it did not change (a screen without a close button stays),
// once the frame that closes a screen has run.
// The screens over the home page, and a panel open on it: the home page is never closed, so a
// back button on it belongs to what stands over it.
int WebApp::screensOpen() {
    const auto& stack = host_.director().sceneStack();
    const int over = static_cast<int>(stack.size()) - 1;
    if (over == 0 && engine::MenuItem::backItemOf(*stack.front())) return 1;
    return std::max(over, 0);
}

void WebApp::tellScreensOpen() {
    const int open = screensOpen();
    const bool answerDue = backAnswerDueAt_ && gate_->framesRun() >= *backAnswerDueAt_;
    if (open == screensTold_ && !answerDue) return;
    screensTold_ = open;
    backAnswerDueAt_.reset();
    pl_page_screens_open(open);
}

// Touches and keys, once the whole version is in (those made before wait for it). Of the
// window's events only a new size counts: the page tells the game when it is hidden, and the
// canvas is not a window that closes.
bool WebApp::readEvents() {
    bool handled = false;
    if (touchesReachTheGame_ && !heldTouches_.empty()) {
        for (const SDL_Event& held : heldTouches_) input_->handle(held);
        heldTouches_.clear();
        handled = true;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (host::InputTranslator::resizesWindow(event)) {
            host_.window()->fitToDrawable();
            engine::Director::requestRedraw();
            handled = true;
        }
        // The frames of a script are its own: touches and keys made while it plays are dropped.
        if ((!isTouch(event) && !isKey(event)) || script_) continue;
        handOn(event);
        handled = true;
    }
    return handled;
}

void WebApp::handOn(const SDL_Event& event) {
    if (touchesReachTheGame_) {
        input_->handle(event);
    } else {
        holdUntilAllAssets(event);
    }
}

void WebApp::holdUntilAllAssets(const SDL_Event& event) {
    if (heldTouches_.size() >= kMostHeldEvents) return;
    const bool pressed = event.type == SDL_FINGERDOWN || event.type == SDL_MOUSEBUTTONDOWN ||
                         event.type == SDL_KEYDOWN;
    if (pressed) pl_page_touch_held();
    heldTouches_.push_back(event);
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

void WebApp::backPressed() {
    if (touchesReachTheGame_) backAsked_ = true;
}

void WebApp::newVersionArrived() {
    host_.services().newVersion().arrived();
}

void WebApp::contextLost() {
    contextLost_ = true;
}

void WebApp::contextRestored() {
    if (!contextLost_) return;
    contextLost_ = false;
    if (!host_.window()->reopenAfterLostContext()) {
        engine::log("page->the game cannot draw again after the WebGL context came back");
        return;
    }
    engine::Director::requestRedraw();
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

// Touches made before the script reach the game first; none while the WebGL context is lost,
// as the script's frames could not be drawn (its screenshots among them).
double WebApp::playScriptSlice() {
    readEvents();
    if (contextLost_) return std::numeric_limits<double>::infinity();
    const double until = host::FramePacer::now() + kScriptSliceSeconds;
    if (!script_->resume([until] { return host::FramePacer::now() < until; })) return 0;
    const std::string result = script_->result();
    script_.reset();
    // The page's next touch comes once the GPU has drawn what the script left it.
    host_.window()->waitUntilDrawn();
    // The frames the script ran were its own: the loop starts again from now, with dt 0, and
    // touches made meanwhile are dropped.
    engine::Director& director = host_.director();
    director.stopAnimation();
    director.startAnimation();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    lastTick_ = host::FramePacer::now();
    pl_page_script_finished(result.c_str());
    return 0;
}

}  // namespace web
