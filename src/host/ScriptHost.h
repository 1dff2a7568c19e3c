#pragma once

#include "engine/base/Geometry.h"
#include "host/ScriptCommand.h"

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// What a scripted session can do to the running game. The game session implements it; the
// script runner only drives it, so the runner can be tested with a recording host.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Runs one frame of dt seconds; a simulated wall clock moves with it.
    virtual void runFrame(double dt) = 0;
    // Touch n in world design points.
    virtual void touchBegan(int id, engine::Vec2 world) = 0;
    virtual void touchMoved(int id, engine::Vec2 world) = 0;
    virtual void touchEnded(int id, engine::Vec2 world) = 0;
    // Moves a simulated wall clock without running frames; false when the clock is real.
    virtual bool moveClock(std::int64_t seconds) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    virtual void pressKey(GameKey key) = 0;
    // True once the player has closed the window the session plays in: the script stops.
    virtual bool wasClosed() const { return false; }

    // Each returns false with a reason when it cannot do what was asked.
    virtual bool saveScreenshot(const std::string& pngFile, std::string& error) = 0;
    virtual std::string sceneDumpJson() = 0;
    virtual std::string settingsJson() = 0;
    virtual std::string eventsJson() = 0;

    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void setData(const std::string& key, const std::vector<std::uint8_t>& bytes) = 0;
    virtual void deleteKey(const std::string& key) = 0;
};

}  // namespace host
