#pragma once

#include "host/ScriptCommand.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace host {

class ScriptHost;

// Plays a scripted session line by line. Stops at the first line that fails and reports it
// with its line number.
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

private:
    std::optional<Stop> stopAsked() const;
    // False with a reason when the command could not be carried out.
    bool execute(const ScriptCommand& command, std::string& error);
    void frames(std::int64_t count);
    bool writeOut(const std::string& file, const std::string& text, std::string& error);

    ScriptHost& host_;
    std::ostream& errors_;
    TextOutput output_;
    StopCheck stopCheck_;
};

}  // namespace host
