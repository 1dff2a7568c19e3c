#pragma once

#include "main/ScriptCommand.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

namespace desktop {

class ScriptHost;

// Plays a scripted session line by line. Stops at the first line that fails and reports it
// with its line number.
class ScriptRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    ScriptRunner(ScriptHost& host, std::ostream& errors);

    // 0 when every line ran, 1 at the first line that failed; 128 + the signal's number when
    // a stop signal (see StopSignals) ended it.
    int run(std::istream& script);

private:
    // False with a reason when the command could not be carried out.
    bool execute(const ScriptCommand& command, std::string& error);
    void frames(std::int64_t count);
    bool writeOut(const std::string& file, const std::string& text, std::string& error);

    ScriptHost& host_;
    std::ostream& errors_;
};

}  // namespace desktop
