#pragma once

#include "host/CommandLine.h"
#include "host/HostApp.h"
#include "host/HostSide.h"
#include "host/PageOptions.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SdlRenderDevice;
}
namespace platform {
class BrowserPlayerFiles;
class BrowserShare;
class Services;
}  // namespace platform
namespace host {
class FrameGate;
class InputTranslator;
class ScriptCapture;
}  // namespace host

namespace web {

// The game in a browser page. The page has put the asset tree at /assets and the saved data
// at /data before the game starts; the game then runs one step of its frame loop at each of the
// browser's animation frames. A step reads the canvas's touches and mouse, keeps the simulated
// clock on real time and runs a frame when the frame gate says one is due. The frame is the
// size the page asks for; the canvas then fills the page, and the frame is drawn into it
// letterboxed, so that a turned phone or a resized browser window changes only how large it
// shows. One exists per page, reached by the page's calls through current().
class WebApp final : private host::HostSide {
public:
    static constexpr const char* kAssetsDir = "/assets";
    static constexpr const char* kDataDir = "/data";

    // Starts the game with the page's options and hands the frame loop to the browser. False,
    // with the reason in the log, when it cannot start.
    static bool start(const std::vector<host::PageOption>& options);
    // The app that start() made; null before.
    static WebApp* current();

    ~WebApp() override;
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // The page was hidden (another tab, the screen off, the app switcher) or shown again.
    void pageHidden(bool hidden);
    // Whether the browser keeps what the game stores: false once it refuses (private browsing,
    // no space left), which the game then tells the player.
    void storageKept(bool kept);
    // The rest of the version has arrived: touches reach the game from now on. Until then the
    // screens a touch might open could lack their pictures.
    void allAssetsArrived();
    // The page's answer to the last share: the ShareOutcome's number.
    void shareFinished(int outcome);
    // The page handed a file of the game's to the player (BrowserPlayerFiles::finished).
    void fileOffered(int outcome);
    // The player picked a file in the page's picker, which the page wrote into memory.
    void filePicked();
    // Starts a script in the language of --script, which then plays frame by frame as
    // headless play does, a slice of them at each of the browser's animation frames, so that
    // the page stores the saved data meanwhile as in play; the page's own loop and touches
    // wait. When it ends, the page is given what ScriptCapture::result gives. False when a
    // script is playing already.
    bool startScript(std::string_view script);

private:
    explicit WebApp(host::Options options);
    void servicesStarted(platform::Services& services) override;
    std::unique_ptr<engine::SdlRenderDevice> openDevice(std::string& failure) override;

    bool launch();
    void step();
    void readEvents();
    // Plays the running script on for one slice of time; at its end hands the result over.
    void playScriptSlice();

    host::HostApp host_;
    platform::BrowserShare* share_ = nullptr;        // owned by the host's services
    platform::BrowserPlayerFiles* files_ = nullptr;  // owned by the host's services
    std::unique_ptr<host::FrameGate> gate_;
    std::unique_ptr<host::InputTranslator> input_;
    std::unique_ptr<host::ScriptCapture> script_;  // while one plays
    bool hidden_ = false;
    bool touchesReachTheGame_ = false;
    bool firstFrameTold_ = false;
    double lastTick_ = 0;
};

}  // namespace web
