#include "desktop/StopSignals.h"

#include <cassert>

namespace desktop {
namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t firstReceived = 0;
bool exists = false;

void onStopSignal(int signal) {
    if (firstReceived == 0) {
        firstReceived = signal;
        return;
    }
    // Asked twice: whatever the game is doing, it ends now.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

StopSignals::StopSignals() {
    assert(!exists && "one StopSignals at a time");
    exists = true;
    firstReceived = 0;
    struct sigaction action {};
    action.sa_handler = &onStopSignal;
    // No SA_RESTART: a read that waits for standard input returns with EINTR.
    action.sa_flags = 0;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(kStopSignals[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 3; ++i) sigaction(kStopSignals[i], &previous_[i], nullptr);
    exists = false;
    firstReceived = 0;
}

int StopSignals::received() {
    return exists ? firstReceived : 0;
}

std::optional<host::ScriptRunner::Stop> StopSignals::scriptStop() {
    const int signal = received();
    if (signal == 0) return std::nullopt;
    return host::ScriptRunner::Stop{128 + signal, name(signal)};
}

std::string StopSignals::name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "signal " + std::to_string(signal);
    }
}

}  // namespace desktop
