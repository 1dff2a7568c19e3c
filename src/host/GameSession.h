#pragma once

#include "host/ClockDriver.h"
#include "host/ScriptHost.h"

#include <functional>

namespace engine {
class Director;
}
namespace platform {
class Services;
}

namespace host {

class AppLifecycle;

// The running game as a script sees it: frames that move the simulated clock, touches at world
// design points, the lifecycle calls, and what the frame, the scene tree, the settings store and
// the event log hold.
class GameSession : public ScriptHost {
public:
    // Runs after every frame; with a window it keeps the window alive and the frames at their
    // beat. False when the player closed the window.
    using FrameHook = std::function<bool()>;
    // Whether every frame is drawn, or only one that is seen: the frame before a screenshot,
    // and the last (drawFrameOwed). A page that plays a long script in one go thus leaves the
    // GPU no pile of frames nobody sees.
    enum class Drawing { EveryFrame, WhenSeen };

    GameSession(engine::Director& director, platform::Services& services, AppLifecycle& app,
                FrameHook afterFrame = {}, Drawing drawing = Drawing::EveryFrame);

    void runFrame(double dt) override;
    void touchBegan(int id, engine::Vec2 world) override;
    void touchMoved(int id, engine::Vec2 world) override;
    void touchEnded(int id, engine::Vec2 world) override;
    bool moveClock(std::int64_t seconds) override;
    void enterBackground() override;
    void enterForeground() override;
    void pressKey(GameKey key) override;
    bool wasClosed() const override { return closed_; }

    bool saveScreenshot(const std::string& pngFile, std::string& error) override;
    std::string sceneDumpJson() override;
    std::string settingsJson() override;
    std::string eventsJson() override;

    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setString(const std::string& key, const std::string& value) override;
    void setData(const std::string& key, const std::vector<std::uint8_t>& bytes) override;
    void deleteKey(const std::string& key) override;

    // Draws the frame run last, when it was not drawn.
    void drawFrameOwed();

private:
    engine::Director& director_;
    platform::Services& services_;
    AppLifecycle& app_;
    FrameHook afterFrame_;
    Drawing drawing_;
    bool frameOwed_ = false;
    ClockDriver clock_;
    bool closed_ = false;
};

}  // namespace host
