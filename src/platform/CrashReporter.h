#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// Writes a short report when the game dies of a fatal signal (SIGSEGV, SIGABRT, SIGBUS,
// SIGFPE, SIGILL): the signal, the version, the application id and a backtrace, as one file in
// crashes/ of the data directory. Then the signal goes on as before, so the process still dies
// of it. That is the desktop's (desktop/CrashReporter.cpp); in the browser a fault raises no
// signal, and the page writes the report with the fields this side hands it
// (browser/CrashReporter.cpp).
class CrashReporter {
public:
    static constexpr const char* kFolderName = "crashes";

    CrashReporter(const std::filesystem::path& dataDir, std::string version)
        : directory_(std::filesystem::absolute(dataDir) / kFolderName),
          version_(std::move(version)) {}

    // Installs the handlers. Once per process, at launch: a second call, or a crashes folder
    // that cannot be made, logs a line and returns false.
    bool initialise(std::string_view appId, bool debug = false);

    const std::filesystem::path& directory() const { return directory_; }

    // The application id of this deployment: PURRLOFT_CRASH_APP_ID from the environment when
    // set, else the id the build was configured with.
    static std::string configuredAppId();

private:
    std::filesystem::path directory_;
    std::string version_;
};

}  // namespace platform
