#pragma once

#include "main/CommandLine.h"
#include "main/PageOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Director;
class SdlRenderDevice;
}  // namespace engine
namespace platform {
class BrowserShare;
class Services;
}  // namespace platform
namespace desktop {
class AppLifecycle;
class ClockDriver;
class FrameGate;
class InputTranslator;
}  // namespace desktop

namespace web {

// The game in a browser page. The page has put the asset tree at /assets and the saved data
// at /data before the game starts; the game then runs one step of its frame loop at each of the
// browser's animation frames. A step reads the canvas's touches and mouse, keeps the simulated
// clock on real time and runs a frame when the frame gate says one is due. The frame is the
// size the page asks for; the canvas then fills the page, and the frame is drawn into it
// letterboxed, so that a turned phone or a resized browser window changes only how large it
// shows. One exists per page, reached by the page's calls through current().
class WebApp {
public:
    static constexpr const char* kAssetsDir = "/assets";
    static constexpr const char* kDataDir = "/data";

    // Starts the game with the page's options and hands the frame loop to the browser. False,
    // with the reason in the log, when it cannot start.
    static bool start(const std::vector<desktop::PageOption>& options);
    // The app that start() made; null before.
    static WebApp* current();

    ~WebApp();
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
    // Plays a script in the language of --script, frame by frame as headless play does, while
    // the page's own loop waits; returns what ScriptCapture::play gives.
    std::string playScript(const std::string& script);

private:
    explicit WebApp(desktop::Options options);
    bool launch();
    void createView(const std::string& viewName);
    void step();
    void readEvents();

    desktop::Options options_;
    std::unique_ptr<platform::Services> services_;
    platform::BrowserShare* share_ = nullptr;  // owned by the services
    std::unique_ptr<desktop::ClockDriver> clock_;
    std::unique_ptr<desktop::AppLifecycle> app_;
    std::unique_ptr<engine::SdlRenderDevice> device_;  // until the view takes it
    engine::SdlRenderDevice* window_ = nullptr;        // owned by the director
    std::unique_ptr<engine::Director> director_;
    std::unique_ptr<desktop::FrameGate> gate_;
    std::unique_ptr<desktop::InputTranslator> input_;
    bool hidden_ = false;
    bool touchesReachTheGame_ = false;
    bool firstFrameTold_ = false;
    double lastTick_ = 0;
};

}  // namespace web
