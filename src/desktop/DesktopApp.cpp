#include "desktop/DesktopApp.h"

#include "desktop/DesktopPaths.h"
#include "desktop/InteractiveLoop.h"
#include "desktop/LargeBuffers.h"
#include "desktop/ProgressTransfer.h"
#include "desktop/ScriptWindow.h"
#include "desktop/StopSignals.h"
#include "desktop/WindowIcon.h"
#include "desktop/WindowPlacement.h"
#include "engine/base/Log.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "host/GameSession.h"
#include "host/ScriptRunner.h"
#include "platform/DataFolderLock.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopPlayerFiles.h"
#include "platform/desktop/DesktopShare.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iostream>

namespace desktop {

int DesktopApp::main(int argc, const char* const* argv, const AppFactory& makeApp,
                     std::ostream& out, std::ostream& errors) {
    host::CommandLineResult command = host::parseCommandLine(argc, argv);
    if (command.error.empty() && command.options.headless && !command.options.scriptPath &&
        !command.options.showHelp && !command.options.showVersion) {
        command.error = "--headless plays only a script: give --script FILE";
    }
    if (!command.error.empty()) {
        errors << "purrloft2: " << command.error << "\n" << host::usageText();
        return 2;
    }
    if (command.options.showHelp) {
        out << host::usageText();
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

DesktopApp::DesktopApp(host::Options options, AppFactory makeApp, std::ostream& errors)
    : errors_(errors), host_(std::move(options), std::move(makeApp)) {}

DesktopApp::~DesktopApp() = default;

int DesktopApp::run() {
    if (!start()) return 1;
    return options().scriptPath ? playScript() : playInteractively();
}

bool DesktopApp::fail(const std::string& reason) {
    errors_ << "purrloft2: " << reason << "\n";
    return false;
}

bool DesktopApp::start() {
    const std::optional<std::filesystem::path> assets = assetsDir();
    if (!assets) return false;
    assetsDir_ = *assets;
    std::optional<std::filesystem::path> dataDir = options().dataDir;
    if (!dataDir) dataDir = defaultDataDir();
    if (!dataDir) return fail("no user data directory (give one with --data-dir DIR)");
    if (!holdDataDir(*dataDir)) return false;
    dataDir_ = *dataDir;
    std::string failure;
    if (!host_.start(*this, {*dataDir, assetsDir_}, std::make_unique<platform::DesktopShare>(),
                     failure)) {
        return fail(failure);
    }
    return true;
}

void DesktopApp::servicesStarted(platform::Services& services) {
    services.setPlayerFiles(std::make_unique<platform::DesktopPlayerFiles>());
}

std::optional<std::filesystem::path> DesktopApp::assetsDir() {
    std::optional<std::filesystem::path> assets = options().assetsDir;
    if (!assets) assets = defaultAssetsDir();
    std::error_code ignored;
    if (!assets || !std::filesystem::is_directory(*assets, ignored)) {
        fail("no asset tree at " + (assets ? assets->string() : std::string("?")) +
             " (give one with --assets DIR)");
        return std::nullopt;
    }
    return assets;
}

// Before anything of the folder is opened: a launch refused here has written nothing.
bool DesktopApp::holdDataDir(const std::filesystem::path& dataDir) {
    platform::DataFolderLock::Result lock = platform::DataFolderLock::take(dataDir);
    if (lock.outcome == platform::DataFolderLock::Outcome::HeldElsewhere) return fail(lock.message);
    if (!lock.lock) engine::log("desktop->" + lock.message);
    dataLock_ = std::move(lock.lock);
    return true;
}

std::unique_ptr<engine::SdlRenderDevice> DesktopApp::openDevice(std::string& failure) {
    const bool headless = options().headless;
    auto device = headless ? engine::SdlRenderDevice::createOffscreen(options().frameWidth,
                                                                      options().frameHeight)
                           : openWindow();
    if (!device) {
        failure = headless ? "cannot make the offscreen frame"
                           : "cannot open a window (--headless plays without one)";
        return nullptr;
    }
    if (!options().scriptPath && onlyAnUnseenWindow()) {
        failure = "no display to show the window on (--headless --script FILE plays without one)";
        return nullptr;
    }
    return device;
}

// Without a display SDL falls back by itself to a window drawn only in memory, which nobody
// could see, click or close. Asked for on purpose (SDL_VIDEODRIVER), it is what tests use.
bool DesktopApp::onlyAnUnseenWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_getenv("SDL_VIDEODRIVER")) return false;
    const std::string_view name = driver;
    return name == "offscreen" || name == "dummy";
}

std::unique_ptr<engine::SdlRenderDevice> DesktopApp::openWindow() const {
    return options().scriptPath ? openScriptWindow() : openPlayersWindow();
}

// The player's window: where they left it, or at first as large as the screen's usable area
// holds. The frame is drawn at the window's resolution, whatever its size.
std::unique_ptr<engine::SdlRenderDevice> DesktopApp::openPlayersWindow() const {
    const int frameWidth = options().frameWidth;
    const int frameHeight = options().frameHeight;
    // The screens are asked with the video the window then opens on, not a second one started
    // after the first has gone: on a busy machine the second may not reach the display.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log(std::string("desktop->no video to ask the screens: ") + SDL_GetError());
    }
    const WindowPlacement::Rect place = WindowPlacement::choose(
        WindowPlacement::load(dataDir_), usableScreenAreas(), frameWidth, frameHeight);
    const WindowPlacement::Rect least = WindowPlacement::smallest(frameWidth, frameHeight);
    auto device = engine::SdlRenderDevice::createWindow(
        kWindowTitle, place.width, place.height, engine::SdlRenderDevice::FrameResolution::Drawable,
        engine::SdlRenderDevice::ScreenPoint{place.x, place.y},
        engine::SdlRenderDevice::ScreenSize{least.width, least.height});
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return device;
}

// The usable area of every screen: without the desktop's panels and docks. None without video.
std::vector<WindowPlacement::Rect> DesktopApp::usableScreenAreas() {
    std::vector<WindowPlacement::Rect> areas;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(display, &bounds) == 0) {
            areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return areas;
}

// Keeps where the player left the window, for the next launch; not a window gone to the whole
// screen or down to the dock.
void DesktopApp::keepWindowPlace() {
    SDL_Window* window = host_.window() ? host_.window()->window() : nullptr;
    if (!window) return;
    const Uint32 state = SDL_GetWindowFlags(window);
    if ((state & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) return;
    WindowPlacement::Rect place;
    SDL_GetWindowPosition(window, &place.x, &place.y);
    SDL_GetWindowSize(window, &place.width, &place.height);
    WindowPlacement::save(dataDir_, place);
}

// A window whose drawable has the frame's pixels: a script's screenshots keep the frame's size
// even if its window is resized. On a high-density display a window holds more pixels than
// points, so it is asked for again with fewer points.
std::unique_ptr<engine::SdlRenderDevice> DesktopApp::openScriptWindow() const {
    const int width = options().frameWidth;
    const int height = options().frameHeight;
    const auto resolution = engine::SdlRenderDevice::FrameResolution::Fixed;
    auto device = engine::SdlRenderDevice::createWindow(kWindowTitle, width, height, resolution);
    if (!device || (device->frameWidth() == width && device->frameHeight() == height)) {
        return device;
    }
    const int pointsWide = std::max(1, width * width / device->frameWidth());
    const int pointsHigh = std::max(1, height * height / device->frameHeight());
    device.reset();
    return engine::SdlRenderDevice::createWindow(kWindowTitle, pointsWide, pointsHigh, resolution);
}

void DesktopApp::windowTaken(engine::SdlRenderDevice& window, const std::string& viewName) {
    SDL_SetWindowTitle(window.window(), viewName.c_str());
    if (const auto icon = WindowIcon::load(engine::FileUtils(assetsDir_))) {
        window.setWindowIcon(*icon);
    }
}

int DesktopApp::playScript() {
    std::ifstream file;
    std::istream* script = &std::cin;
    const std::string& path = *options().scriptPath;
    if (path != "-") {
        file.open(path);
        if (!file) {
            fail("cannot read the script " + path);
            return 1;
        }
        script = &file;
    }
    engine::Director& director = host_.director();
    std::unique_ptr<ScriptWindow> window;
    host::GameSession::FrameHook afterFrame;
    if (host_.window()) {
        window =
            std::make_unique<ScriptWindow>(director.frameSize(), host::ScriptRunner::kFrameSeconds);
        afterFrame = [&window] { return window->afterFrame(); };
    }
    host::GameSession session(director, host_.services(), host_.app(), afterFrame);
    // The first scene takes the stage before the script's first line.
    director.mainLoop(0);
    LargeBuffers::returnToTheSystemWhenFreed();
    // Made after the window, whose library puts its own handlers in for these signals.
    const StopSignals stopSignals;
    return host::ScriptRunner(session, errors_, {}, &StopSignals::scriptStop).run(*script);
}

int DesktopApp::playInteractively() {
    if (!host_.window()) {
        fail("there is no window to play in");
        return 1;
    }
    InteractiveLoop(host_).run(LargeBuffers::returnToTheSystemWhenFreed);
    keepWindowPlace();
    return 0;
}

}  // namespace desktop
