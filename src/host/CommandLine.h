#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace host {

// The executable's options, as QA's scripted-play interface fixes them.
struct Options {
    bool headless = false;
    std::optional<std::string> scriptPath;  // "-" reads standard input
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    int frameWidth = 540;
    int frameHeight = 960;
    std::optional<std::string> language;
    std::optional<std::uint64_t> seed;
    std::optional<std::int64_t> clockEpoch;
    // Where the settings store records its writes, for tests that kill the game.
    std::optional<std::filesystem::path> settingsJournal;
    // No sound for this run (the M key's choice is kept as it was).
    bool muted = false;
    // Instead of playing: the saved progress written to this file, or this file made the
    // saved progress.
    std::optional<std::filesystem::path> exportFile;
    std::optional<std::filesystem::path> importFile;
    bool showHelp = false;
    bool showVersion = false;

    // The seed asked for, or else one from the clock, different on every run.
    std::uint64_t seedOrClock() const;
};

struct CommandLineResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

CommandLineResult parseCommandLine(int argc, const char* const* argv);
std::string usageText();

}  // namespace host
