#pragma once

#include "host/ScriptCommand.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace host {

class ScriptHost;

// Plays a scripted session line by line. Stops at the first line that fails and reports it
// with its line number. A script is played whole (run), or a little at a time (start, then
// resume) by a host whose own loop must go on meanwhile: a browser page, whose saved data is
// stored between two pieces as during play.
class ScriptRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Takes the text of a dump, settings or events line under the name the line gives; false
    // with a reason when it cannot.
    using TextOutput =
        std::function<bool(const std::string& file, const std::string& text, std::string& error)>;

    // A request from outside the script to stop it now (on the desktop, a stop signal): the
    // status the run ends with, and what asked for it ("SIGTERM").
    struct Stop {
        int exitStatus;
        std::string cause;
    };
    // Asked before each line and each frame; nothing while the script may go on.
    using StopCheck = std::function<std::optional<Stop>()>;

    // Without an output, texts go to the files named, and "-" to standard output. Without a
    // stop check, nothing but the script's end or a failing line stops it.
    ScriptRunner(ScriptHost& host, std::ostream& errors, TextOutput output = {},
                 StopCheck stopCheck = {});

    // 0 when every line ran, 1 at the first line that failed, the stop's status when the stop
    // check asked for one.
    int run(std::istream& script);

    // Begins a script, which must outlive the play.
    void start(std::istream& script);
    // Plays on, asking mayGoOn before each line and each frame: when it says no, the play
    // pauses there and gives false, to go on at the next call. True once the script has ended;
    // status() then says how, as run() does.
    bool resume(const std::function<bool()>& mayGoOn);
    int status() const { return status_.value_or(0); }

    // One piece of a command: a call on the host (false, with the reason, when it failed), or
    // frames to run.
    struct Step {
        std::function<bool(std::string& error)> call;
        std::int64_t frames = 0;
    };

private:
    std::optional<Stop> stopAsked() const;
    void readLine();
    void endLine();
    void fail(const std::string& error);
    void stopped(const Stop& stop);
    std::deque<Step> stepsOf(const ScriptCommand& command);
    bool writeOut(const std::string& file, const std::string& text, std::string& error);

    ScriptHost& host_;
    std::ostream& errors_;
    TextOutput output_;
    StopCheck stopCheck_;
    std::istream* script_ = nullptr;
    int lineNumber_ = 0;
    bool lineOpen_ = false;  // the steps of the line read last are under way
    std::deque<Step> steps_;
    std::optional<int> status_;
};

}  // namespace host
