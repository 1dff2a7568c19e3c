#include "desktop/StopSignals.h"
#include "host/ScriptRunner.h"
#include "host/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

namespace desktop {
namespace {

// A host whose process is sent a signal while it runs a frame.
class SignalledHost : public support::RecordingHost {
public:
    int signalAtFrame = 3;
    void runFrame(double dt) override {
        RecordingHost::runFrame(dt);
        if (frames == signalAtFrame) raise(SIGTERM);
    }
};

TEST(StopSignals, AStopSignalEndsTheScriptWithItsStatus) {
    const StopSignals stopSignals;
    SignalledHost host;
    std::istringstream script("wait 1\ntap 1 1\n");
    std::ostringstream errors;
    EXPECT_EQ(host::ScriptRunner(host, errors, {}, &StopSignals::scriptStop).run(script),
              128 + SIGTERM);
    EXPECT_EQ(host.frames, 3) << "the wait stops at the signal";
    EXPECT_NE(errors.str().find("script stopped by SIGTERM after line 1"), std::string::npos)
        << errors.str();
}

}  // namespace
}  // namespace desktop
