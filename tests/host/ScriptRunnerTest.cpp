#include "host/ScriptRunner.h"
#include "host/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <sstream>

namespace host {
namespace {

using support::RecordingHost;

int play(RecordingHost& host, const std::string& script, std::string* errors = nullptr,
         ScriptRunner::StopCheck stopCheck = {}) {
    std::istringstream in(script);
    std::ostringstream err;
    const int status = ScriptRunner(host, err, {}, std::move(stopCheck)).run(in);
    if (errors) *errors = err.str();
    return status;
}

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

TEST(ScriptRunner, AStopAskedForEndsTheScriptWithItsStatus) {
    RecordingHost host;
    const auto stopAtThirdFrame = [&host]() -> std::optional<ScriptRunner::Stop> {
        if (host.frames < 3) return std::nullopt;
        return ScriptRunner::Stop{143, "SIGTERM"};
    };
    std::string errors;
    EXPECT_EQ(play(host, "wait 1\ntap 1 1\n", &errors, stopAtThirdFrame), 143);
    EXPECT_EQ(host.frames, 3) << "the wait stops at the stop";
    EXPECT_NE(errors.find("script stopped by SIGTERM after line 1"), std::string::npos) << errors;
}

TEST(ScriptRunner, WritingToAFullDiskFails) {
    RecordingHost host;
    for (const char* command : {"dump", "settings", "events"}) {
        SCOPED_TRACE(command);
        std::string errors;
        EXPECT_EQ(play(host, std::string(command) + " /dev/full\n", &errors), 1);
        EXPECT_NE(errors.find("line 1: cannot write /dev/full"), std::string::npos) << errors;
    }
}

// Played a little at a time, as a browser page plays it, a script does just what it does
// played whole, and no piece runs more than it was let.
TEST(ScriptRunner, PlayedInPiecesItDoesWhatItDoesPlayedWhole) {
    const std::string script =
        "tap 1 2\nwait 0.1\nset a int 3\n\nkey m\nsettings -\nfly\ntap 3 4\n";
    RecordingHost whole;
    std::string wholeErrors;
    EXPECT_EQ(play(whole, script, &wholeErrors), 1);

    RecordingHost pieces;
    std::istringstream in(script);
    std::ostringstream errors;
    ScriptRunner runner(pieces, errors,
                        [](const std::string&, const std::string&, std::string&) { return true; });
    runner.start(in);
    int resumes = 0;
    for (bool ended = false; !ended && resumes < 100; ++resumes) {
        int allowed = 2;
        const int framesBefore = pieces.frames;
        ended = runner.resume([&allowed] { return allowed-- > 0; });
        EXPECT_LE(pieces.frames - framesBefore, 2);
    }
    EXPECT_GT(resumes, 5);
    EXPECT_EQ(runner.status(), 1);
    EXPECT_EQ(pieces.calls, whole.calls);
    EXPECT_EQ(errors.str(), wholeErrors);
}

TEST(ScriptRunner, AWaitTooLongToRunFailsWithoutRunningFrames) {
    RecordingHost host;
    std::string errors;
    EXPECT_EQ(play(host, "wait 1e12\n", &errors), 1);
    EXPECT_EQ(host.frames, 0);
    EXPECT_NE(errors.find("line 1: wait is limited to"), std::string::npos) << errors;
}

}  // namespace
}  // namespace host
