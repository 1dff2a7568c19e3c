#pragma once

#include "desktop/WindowPlacement.h"
#include "host/CommandLine.h"
#include "host/HostApp.h"
#include "host/HostSide.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SdlRenderDevice;
}
namespace platform {
class DataFolderLock;
}

namespace desktop {

// The game on the desktop: the host's start-up on the data directory, held by this process
// alone, with a window (or, headless, an offscreen frame) to draw on, and then either the
// interactive loop or a scripted session.
class DesktopApp final : private host::HostSide {
public:
    using AppFactory = host::HostApp::AppFactory;

    static constexpr const char* kWindowTitle = "Purrloft2";

    // The whole executable: --help and --version print and give 0, a command line that is not
    // understood prints the reason and the usage and gives 2; otherwise the status of run().
    static int main(int argc, const char* const* argv, const AppFactory& makeApp, std::ostream& out,
                    std::ostream& errors);
    static std::string versionText();

    DesktopApp(host::Options options, AppFactory makeApp, std::ostream& errors);
    ~DesktopApp() override;
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Plays until the window is closed (0) or the script ends (0, or 1 at the first line that
    // fails). 1, with the reason on the error stream, when the game cannot start, another game
    // running on the same data folder included.
    int run();

private:
    std::unique_ptr<engine::SdlRenderDevice> openDevice(std::string& failure) override;
    void windowTaken(engine::SdlRenderDevice& window, const std::string& viewName) override;

    bool start();
    std::optional<std::filesystem::path> assetsDir();
    bool holdDataDir(const std::filesystem::path& dataDir);
    std::unique_ptr<engine::SdlRenderDevice> openWindow() const;
    std::unique_ptr<engine::SdlRenderDevice> openPlayersWindow() const;
    std::unique_ptr<engine::SdlRenderDevice> openScriptWindow() const;
    static std::vector<WindowPlacement::Rect> usableScreenAreas();
    void keepWindowPlace();
    static bool onlyAnUnseenWindow();
    int playScript();
    int playInteractively();
    bool fail(const std::string& reason);

    const host::Options& options() const { return host_.options(); }

    std::ostream& errors_;
    std::filesystem::path assetsDir_;
    std::filesystem::path dataDir_;
    std::unique_ptr<platform::DataFolderLock> dataLock_;  // held until the host has let go
    host::HostApp host_;
};

}  // namespace desktop
