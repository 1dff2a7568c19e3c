#pragma once

#include "host/AppLifecycle.h"
#include "host/ClockDriver.h"
#include "host/CommandLine.h"
#include "host/InputTranslator.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Director;
class SdlRenderDevice;
}  // namespace engine
namespace platform {
class Services;
class ShareBackend;
}  // namespace platform

namespace host {

class HostSide;

// The game as every host runs it: the platform services on the data folder, the application
// object with a view factory that makes the director on the device the host opens, the input
// of its window wired to the game, and the teardown in the order the parts depend on each other.
class HostApp {
public:
    // Makes the application object; it asks for its view through the factory when it launches.
    using AppFactory = std::function<std::unique_ptr<AppLifecycle>(AppLifecycle::ViewFactory)>;

    // Where the game keeps its saved data and finds its asset tree.
    struct Folders {
        std::filesystem::path data;
        std::filesystem::path assets;
    };

    HostApp(Options options, AppFactory makeApp);
    // The scenes go first, as they may still read settings while they leave the stage; then the
    // application object, and last the services.
    ~HostApp();
    HostApp(const HostApp&) = delete;
    HostApp& operator=(const HostApp&) = delete;

    // Starts the game, in this order: the services on the data folder with the host's share
    // backend, the application object and its surface attributes, the side's device, and the
    // launch, which makes the view on that device and seeds the shared random source before
    // the first scene. False, with the reason in failure, at the first step that fails.
    bool start(HostSide& side, const Folders& folders,
               std::unique_ptr<platform::ShareBackend> share, std::string& failure);

    // What the window's input does to the game: touches in frame pixels go to the director,
    // Back to the shown screen, M turns all sound off and on. The host adds what else its
    // window does (going to the background, closing, fullscreen).
    InputSink gameInput();
    // The director's frame interval, or 1/60 s when it has none.
    double frameSeconds() const;

    // These hold once start() succeeded.
    const Options& options() const { return options_; }
    engine::Director& director() { return *director_; }
    platform::Services& services() { return *services_; }
    AppLifecycle& app() { return *app_; }
    ClockDriver& clock() { return *clock_; }
    // The director's device when it is a window; null for an offscreen frame.
    engine::SdlRenderDevice* window() { return window_; }

private:
    void createView(const std::string& viewName);

    Options options_;
    AppFactory makeApp_;
    HostSide* side_ = nullptr;  // the host that started it, which outlives it
    std::filesystem::path assetsDir_;
    std::unique_ptr<platform::Services> services_;
    std::unique_ptr<ClockDriver> clock_;
    std::unique_ptr<AppLifecycle> app_;
    std::unique_ptr<engine::SdlRenderDevice> device_;  // until the view takes it
    std::unique_ptr<engine::Director> director_;
    engine::SdlRenderDevice* window_ = nullptr;  // the director's device; null offscreen
};

}  // namespace host
