#pragma once

#include "engine/base/Geometry.h"
#include "host/ScriptHost.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace support {

// Writes down what the script asked for, one word per call.
class RecordingHost : public host::ScriptHost {
public:
    std::vector<std::string> calls;
    bool simulatedClock = true;
    int frames = 0;
    int closedAfterFrames = -1;  // the player closes the window after that many frames

    void runFrame(double) override {
        ++frames;
        note("frame");
    }
    void touchBegan(int id, engine::Vec2 p) override { note(touch("began", id, p)); }
    void touchMoved(int id, engine::Vec2 p) override { note(touch("moved", id, p)); }
    void touchEnded(int id, engine::Vec2 p) override { note(touch("ended", id, p)); }
    bool moveClock(std::int64_t s) override {
        note("clock " + std::to_string(s));
        return simulatedClock;
    }
    void enterBackground() override { note("background"); }
    void enterForeground() override { note("foreground"); }
    void pressKey(host::GameKey key) override {
        note(key == host::GameKey::Back ? "back" : "mute");
    }
    bool wasClosed() const override {
        return closedAfterFrames >= 0 && frames >= closedAfterFrames;
    }
    bool saveScreenshot(const std::string& file, std::string&) override {
        note("screenshot " + file);
        return true;
    }
    std::string sceneDumpJson() override { return "{}\n"; }
    std::string settingsJson() override { return "{}\n"; }
    std::string eventsJson() override { return "[]\n"; }
    void setBool(const std::string& k, bool v) override { note("bool " + k + (v ? " 1" : " 0")); }
    void setInt(const std::string& k, std::int32_t v) override {
        note("int " + k + " " + std::to_string(v));
    }
    void setString(const std::string& k, const std::string& v) override {
        note("string " + k + " " + v);
    }
    void setData(const std::string& k, const std::vector<std::uint8_t>& b) override {
        note("data " + k + " " + std::to_string(b.size()));
    }
    void deleteKey(const std::string& k) override { note("delete " + k); }

private:
    void note(const std::string& call) {
        // Runs of frames collapse into one entry with a count, to keep expectations short.
        if (call == "frame" && !calls.empty() && calls.back().rfind("frame", 0) == 0) {
            const int n = calls.back() == "frame" ? 1 : std::stoi(calls.back().substr(6));
            calls.back() = "frame*" + std::to_string(n + 1);
            return;
        }
        calls.push_back(call);
    }
    static std::string touch(const char* what, int id, engine::Vec2 p) {
        std::ostringstream text;
        text << what << " " << id << " " << p.x << "," << p.y;
        return text.str();
    }
};

}  // namespace support
