#pragma once

#include "main/AppLifecycle.h"
#include "main/CommandLine.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>

namespace engine {
class Director;
class SdlRenderDevice;
}  // namespace engine
namespace platform {
class DataFolderLock;
class Services;
}  // namespace platform

namespace desktop {

class ClockDriver;

// The game on the desktop: the platform services on the data directory, the application object
// with a view factory that makes the director on a window (or, headless, on an offscreen frame),
// and then either the interactive loop or a scripted session.
class DesktopApp {
public:
    // Makes the application object; it asks for its view through the factory when it launches.
    using AppFactory = std::function<std::unique_ptr<AppLifecycle>(AppLifecycle::ViewFactory)>;

    static constexpr const char* kWindowTitle = "Purrloft2";

    // The whole executable: --help and --version print and give 0, a command line that is not
    // understood prints the reason and the usage and gives 2; otherwise the status of run().
    static int main(int argc, const char* const* argv, const AppFactory& makeApp, std::ostream& out,
                    std::ostream& errors);
    static std::string versionText();

    DesktopApp(Options options, AppFactory makeApp, std::ostream& errors);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Plays until the window is closed (0) or the script ends (0, or 1 at the first line that
    // fails). 1, with the reason on the error stream, when the game cannot start, another game
    // running on the same data folder included.
    int run();

private:
    bool start();
    bool startServices();
    bool findAssets();
    std::unique_ptr<engine::SdlRenderDevice> openDevice();
    static bool onlyAnUnseenWindow();
    void createView(const std::string& viewName);
    int playScript();
    int playInteractively();
    bool fail(const std::string& reason);

    Options options_;
    AppFactory makeApp_;
    std::ostream& errors_;
    std::filesystem::path assetsDir_;
    std::unique_ptr<platform::DataFolderLock> dataLock_;  // held until the services are gone
    std::unique_ptr<platform::Services> services_;
    std::unique_ptr<ClockDriver> clock_;
    std::unique_ptr<AppLifecycle> app_;
    std::unique_ptr<engine::SdlRenderDevice> device_;  // until the view takes it
    std::unique_ptr<engine::Director> director_;
    engine::SdlRenderDevice* window_ = nullptr;  // the director's device; null headless
};

}  // namespace desktop
