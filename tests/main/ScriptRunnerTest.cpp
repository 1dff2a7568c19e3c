/*
 * Scripts are played here against a host that records calls instead of running a game. play()
 * passes the script text through a stream to a ScriptRunner, which drives the host; the tests then
 * compare the host's call list or frame count, the returned status and the error text. Some hosts
 * are set up beforehand to refuse clock moves, to report a closed window or to raise a signal in
 * the middle of a wait.
 */
#include "main/ScriptHost.h"
#include "main/ScriptRunner.h"
#include "main/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

namespace desktop {
namespace {

// Writes down what the script asked for, one word per call.
class RecordingHost : public ScriptHost {
public:
    // The calls in order, with successive frames merged by note(); the plain total is kept in
    // frames.
    std::vector<std::string> calls;
    bool simulatedClock = true;
    int frames = 0;
    // A negative value means the window stays open.
    int closedAfterFrames = -1;  // the player closes the window after that many frames

    void runFrame(double) override {
        ++frames;
        note("frame");
    }
    void touchBegan(int id, engine::Vec2 p) override { note(touch("began", id, p)); }
    void touchMoved(int id, engine::Vec2 p) override { note(touch("moved", id, p)); }
    void touchEnded(int id, engine::Vec2 p) override { note(touch("ended", id, p)); }
    // The call is noted before the answer is given, so a refused clock move also shows up in
    // calls.
    bool moveClock(std::int64_t s) override {
        note("clock " + std::to_string(s));
        return simulatedClock;
    }
    void enterBackground() override { note("background"); }
    void enterForeground() override { note("foreground"); }
    void pressKey(DesktopKey key) override { note(key == DesktopKey::Back ? "back" : "mute"); }
    // The answer depends on the frames run so far: with closedAfterFrames at 5 it turns true once
    // the fifth frame has run and stays true.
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
    // Appends the call, or folds a frame into a preceding frame entry. Three frames in a row go
    // from "frame" to "frame*2" to "frame*3"; another call in between starts a new entry.
    void note(const std::string& call) {
        // Runs of frames collapse into one entry with a count, to keep expectations short.
        if (call == "frame" && !calls.empty() && calls.back().rfind("frame", 0) == 0) {
            // A bare "frame" stands for one; otherwise the count starts at index 6, just after
            // "frame*".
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

// Runs a whole script on the host and returns the runner's status, 0 for success. The error text
// is copied out if the caller passes a string for it.
int play(RecordingHost& host, const std::string& script, std::string* errors = nullptr) {
    std::istringstream in(script);
    std::ostringstream err;
    const int status = ScriptRunner(host, err).run(in);
    if (errors) *errors = err.str();
    return status;
}

// The frame between down and up lets the game see the finger held before it lifts. A tap uses
// touch id 0.
TEST(ScriptRunner, TapIsDownFrameUpFrame) {
    RecordingHost host;
    EXPECT_EQ(play(host, "tap 10 20\n"), 0);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"began 0 10,20", "frame", "ended 0 10,20", "frame"}));
}

TEST(ScriptRunner, AKeyIsPressedThenOneFrameRuns) {
    RecordingHost host;
    EXPECT_EQ(play(host, "key escape\nkey back\nkey m\n"), 0);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"back", "frame", "back", "frame", "mute", "frame"}));
}

TEST(ScriptRunner, EachTouchCommandRunsOneFrame) {
    RecordingHost host;
    EXPECT_EQ(play(host, "down 2 1 1\nmove 2 5 1\nup 2 9 1\n"), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began 2 1,1", "frame", "moved 2 5,1", "frame",
                                                    "ended 2 9,1", "frame"}));
}

// Frames are seconds times 60, so half a second gives 30 and a wait of zero runs none. These
// scripts also end without a newline, which must not lose the last line.
TEST(ScriptRunner, WaitRunsSixtyFramesASecond) {
    const std::pair<const char*, int> cases[] = {
        {"wait 1", 60}, {"wait 0.5", 30}, {"wait 30", 1800}, {"wait 0", 0}};
    for (const auto& [line, frames] : cases) {
        SCOPED_TRACE(line);
        RecordingHost host;
        EXPECT_EQ(play(host, line), 0);
        EXPECT_EQ(host.frames, frames);
    }
}

// Blank lines and comments leave no trace in the calls, and none of these commands runs a frame of
// its own.
TEST(ScriptRunner, PassesSettingsAndClockThrough) {
    RecordingHost host;
    EXPECT_EQ(play(host,
                   "# prepare\nset a bool true\n\nset b int 7\nset c string x y\n"
                   "set d data 0102\ndelete a\nclock -60\nbackground\nforeground\n"),
              0);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"bool a 1", "int b 7", "string c x y", "data d 2",
                                        "delete a", "clock -60", "background", "foreground"}));
}

TEST(ScriptRunner, StopsAtTheFirstFailingLineAndNamesIt) {
    RecordingHost host;
    std::string errors;
    EXPECT_EQ(play(host, "tap 1 1\n\nfly away\ntap 2 2\n", &errors), 1);
    EXPECT_NE(errors.find("line 3"), std::string::npos) << errors;
    EXPECT_NE(errors.find("fly"), std::string::npos) << errors;
    EXPECT_EQ(host.calls.size(), 4u) << "the line after the failure must not run";
}

TEST(ScriptRunner, ClockFailsWithoutASimulatedClock) {
    RecordingHost host;
    host.simulatedClock = false;
    std::string errors;
    EXPECT_EQ(play(host, "clock +5\n", &errors), 1);
    EXPECT_NE(errors.find("line 1"), std::string::npos);
}

// The host hands over the dump as text and the runner writes the file, so a folder that does not
// exist has to surface as a runner error.
TEST(ScriptRunner, WritingToAnUnwritablePlaceFails) {
    RecordingHost host;
    std::string errors;
    EXPECT_EQ(play(host, "dump /nonexistent-folder/x.json\n", &errors), 1);
    EXPECT_NE(errors.find("cannot write"), std::string::npos);
}

TEST(ScriptRunner, ClosingTheWindowStopsTheFramesAndTheScript) {
    RecordingHost host;
    host.closedAfterFrames = 5;
    std::string errors;
    EXPECT_EQ(play(host, "wait 1\ntap 1 1\n", &errors), 1);
    EXPECT_EQ(host.frames, 5);
    EXPECT_NE(errors.find("line 1: the window was closed"), std::string::npos) << errors;
}

// A host whose process is sent a signal while it runs a frame.
class SignalledHost : public RecordingHost {
public:
    int signalAtFrame = 3;
    void runFrame(double dt) override {
        RecordingHost::runFrame(dt);
        if (frames == signalAtFrame) raise(SIGTERM);
    }
};

TEST(ScriptRunner, AStopSignalEndsTheScriptWithItsStatus) {
    // This must exist before the script starts and live until it ends: without a handler,
    // SIGTERM's default action would kill the test process.
    const StopSignals stopSignals;
    SignalledHost host;
    std::string errors;
    // The status follows the shell's convention of 128 plus the signal number, which is 143 for
    // SIGTERM's 15.
    EXPECT_EQ(play(host, "wait 1\ntap 1 1\n", &errors), 128 + SIGTERM);
    EXPECT_EQ(host.frames, 3) << "the wait stops at the signal";
    EXPECT_NE(errors.find("script stopped by SIGTERM after line 1"), std::string::npos) << errors;
}

// On Linux, /dev/full opens normally and fails on writing with "no space left". Output this short
// may sit in a stream buffer, so the failure can appear as late as the flush; checking the open
// alone would miss it.
TEST(ScriptRunner, WritingToAFullDiskFails) {
    RecordingHost host;
    for (const char* command : {"dump", "settings", "events"}) {
        SCOPED_TRACE(command);
        std::string errors;
        EXPECT_EQ(play(host, std::string(command) + " /dev/full\n", &errors), 1);
        EXPECT_NE(errors.find("line 1: cannot write /dev/full"), std::string::npos) << errors;
    }
}

TEST(ScriptRunner, AWaitTooLongToRunFailsWithoutRunningFrames) {
    RecordingHost host;
    std::string errors;
    // At 60 frames a second this would be 6e13 frames, far beyond an int, so the line has to be
    // refused before the first frame.
    EXPECT_EQ(play(host, "wait 1e12\n", &errors), 1);
    EXPECT_EQ(host.frames, 0);
    EXPECT_NE(errors.find("line 1: wait is limited to"), std::string::npos) << errors;
}

}  // namespace
}  // namespace desktop
