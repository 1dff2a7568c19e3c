#pragma once

#include "host/ScriptRunner.h"

#include <csignal>
#include <optional>
#include <string>

namespace desktop {

// While one exists, SIGTERM, SIGINT and SIGHUP no longer end the process on the spot: the first
// is noted, and a read that waits for the next line of a script returns at once, so that
// scripted play stops and says so in its exit status. A second one ends the process as usual.
// One exists at a time.
class StopSignals {
public:
    StopSignals();
    // Puts back the handlers that were there before.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first of these signals received since this one was made, or 0 (always 0 when none
    // exists).
    static int received();
    // "SIGTERM", "SIGINT", "SIGHUP", or "signal N".
    static std::string name(int signal);
    // The script runner's stop check: once a signal came, a stop with 128 + its number.
    static std::optional<host::ScriptRunner::Stop> scriptStop();

private:
    struct sigaction previous_[3];
};

}  // namespace desktop
