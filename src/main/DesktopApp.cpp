#include "main/DesktopApp.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "main/ClockDriver.h"
#include "main/DesktopPaths.h"
#include "main/GameSession.h"
#include "main/InteractiveLoop.h"
#include "main/LargeBuffers.h"
#include "main/ProgressTransfer.h"
#include "main/ScriptRunner.h"
#include "main/ScriptWindow.h"
#include "main/ServicesSetup.h"
#include "main/StopSignals.h"
#include "main/WindowIcon.h"
#include "platform/DataFolderLock.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopShare.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iostream>

namespace desktop {

int DesktopApp::main(int argc, const char* const* argv, const AppFactory& makeApp,
                     std::ostream& out, std::ostream& errors) {
    CommandLineResult command = parseCommandLine(argc, argv);
    if (command.error.empty() && command.options.headless && !command.options.scriptPath &&
        !command.options.showHelp && !command.options.showVersion) {
        command.error = "--headless plays only a script: give --script FILE";
    }
    if (!command.error.empty()) {
        errors << "purrloft2: " << command.error << "\n" << usageText();
        return 2;
    }
    if (command.options.showHelp) {
        out << usageText();
        return 0;
    }
    if (command.options.showVersion) {
        out << versionText() << "\n";
        return 0;
    }
    if (command.options.exportFile || command.options.importFile) {
        return ProgressTransfer::run(command.options, out, errors);
    }
    DesktopApp app(command.options, makeApp, errors);
    return app.run();
}

std::string DesktopApp::versionText() {
    return std::string("purrloft2 ") + PL_VERSION;
}

DesktopApp::DesktopApp(Options options, AppFactory makeApp, std::ostream& errors)
    : options_(std::move(options)), makeApp_(std::move(makeApp)), errors_(errors) {}

// The scenes go first, as they may still read settings while they leave the stage; then the
// application object, then the services, and last the data folder is let go.
DesktopApp::~DesktopApp() {
    director_.reset();
    device_.reset();
    app_.reset();
    clock_.reset();
    services_.reset();
    dataLock_.reset();
}

int DesktopApp::run() {
    if (!start()) return 1;
    return options_.scriptPath ? playScript() : playInteractively();
}

bool DesktopApp::fail(const std::string& reason) {
    errors_ << "purrloft2: " << reason << "\n";
    return false;
}

bool DesktopApp::start() {
    if (!findAssets() || !startServices()) return false;
    app_ = makeApp_([this](const std::string& viewName) { createView(viewName); });
    app_->initGLContextAttrs();
    device_ = openDevice();
    if (!device_) {
        return fail(options_.headless ? "cannot make the offscreen frame"
                                      : "cannot open a window (--headless plays without one)");
    }
    if (!options_.scriptPath && onlyAnUnseenWindow()) {
        return fail(
            "no display to show the window on (--headless --script FILE plays without one)");
    }
    if (!app_->applicationDidFinishLaunching()) return fail("the game did not launch");
    if (!director_) return fail("the game made no view");
    return true;
}

// Without a display SDL falls back by itself to a window drawn only in memory, which nobody
// could see, click or close. Asked for on purpose (SDL_VIDEODRIVER), it is what tests use.
bool DesktopApp::onlyAnUnseenWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_getenv("SDL_VIDEODRIVER")) return false;
    const std::string_view name = driver;
    return name == "offscreen" || name == "dummy";
}

bool DesktopApp::findAssets() {
    std::optional<std::filesystem::path> assets = options_.assetsDir;
    if (!assets) assets = defaultAssetsDir();
    std::error_code ignored;
    if (!assets || !std::filesystem::is_directory(*assets, ignored)) {
        return fail("no asset tree at " + (assets ? assets->string() : std::string("?")) +
                    " (give one with --assets DIR)");
    }
    assetsDir_ = *assets;
    return true;
}

bool DesktopApp::startServices() {
    std::optional<std::filesystem::path> dataDir = options_.dataDir;
    if (!dataDir) dataDir = defaultDataDir();
    if (!dataDir) return fail("no user data directory (give one with --data-dir DIR)");

    // Before anything of the folder is opened: a launch refused here has written nothing.
    platform::DataFolderLock::Result lock = platform::DataFolderLock::take(*dataDir);
    if (lock.outcome == platform::DataFolderLock::Outcome::HeldElsewhere) return fail(lock.message);
    if (!lock.lock) engine::log("desktop->" + lock.message);
    dataLock_ = std::move(lock.lock);

    services_ =
        std::make_unique<platform::Services>(servicesOptions(options_, *dataDir, assetsDir_),
                                             std::make_unique<platform::DesktopShare>());
    clock_ = std::make_unique<ClockDriver>(services_->clock());
    return true;
}

// A window whose drawable has the frame's pixels. On a high-density display a window holds more
// pixels than points, so it is asked for again with fewer points.
std::unique_ptr<engine::SdlRenderDevice> DesktopApp::openDevice() {
    const int width = options_.frameWidth;
    const int height = options_.frameHeight;
    if (options_.headless) return engine::SdlRenderDevice::createOffscreen(width, height);
    // A script's screenshots keep the frame's size even if its window is resized.
    const auto resolution = options_.scriptPath
                                ? engine::SdlRenderDevice::FrameResolution::Fixed
                                : engine::SdlRenderDevice::FrameResolution::Drawable;
    auto device = engine::SdlRenderDevice::createWindow(kWindowTitle, width, height, resolution);
    if (!device || (device->frameWidth() == width && device->frameHeight() == height)) {
        return device;
    }
    const int pointsWide = std::max(1, width * width / device->frameWidth());
    const int pointsHigh = std::max(1, height * height / device->frameHeight());
    device.reset();
    return engine::SdlRenderDevice::createWindow(kWindowTitle, pointsWide, pointsHigh, resolution);
}

void DesktopApp::createView(const std::string& viewName) {
    if (director_ || !device_) return;
    if (device_->window()) {
        window_ = device_.get();
        SDL_SetWindowTitle(window_->window(), viewName.c_str());
        if (const auto icon = WindowIcon::load(engine::FileUtils(assetsDir_))) {
            window_->setWindowIcon(*icon);
        }
    }
    director_ = std::make_unique<engine::Director>(std::move(device_), assetsDir_);
    // Seeded before the first scene exists: its creation may already draw numbers.
    director_->random().seed(options_.seedOrClock());
}

int DesktopApp::playScript() {
    std::ifstream file;
    std::istream* script = &std::cin;
    if (*options_.scriptPath != "-") {
        file.open(*options_.scriptPath);
        if (!file) {
            fail("cannot read the script " + *options_.scriptPath);
            return 1;
        }
        script = &file;
    }
    std::unique_ptr<ScriptWindow> window;
    GameSession::FrameHook afterFrame;
    if (window_) {
        window =
            std::make_unique<ScriptWindow>(director_->frameSize(), ScriptRunner::kFrameSeconds);
        afterFrame = [&window] { return window->afterFrame(); };
    }
    GameSession session(*director_, *services_, *app_, afterFrame);
    // The first scene takes the stage before the script's first line.
    director_->mainLoop(0);
    LargeBuffers::returnToTheSystemWhenFreed();
    // Made after the window, whose library puts its own handlers in for these signals.
    const StopSignals stopSignals;
    return ScriptRunner(session, errors_).run(*script);
}

int DesktopApp::playInteractively() {
    if (!window_) {
        fail("there is no window to play in");
        return 1;
    }
    InteractiveLoop(*director_, *app_, *window_, *clock_, *services_)
        .run(LargeBuffers::returnToTheSystemWhenFreed);
    return 0;
}

}  // namespace desktop
