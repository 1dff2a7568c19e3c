#pragma once

#include "platform/Services.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// Seconds on the steady clock.
inline double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The line every figure is reported in.
inline void report(const std::string& name, double value, double baseline, const char* unit) {
    std::printf("%s: %.4g %s (baseline %.4g %s, ratio %.3f)\n", name.c_str(), value, unit, baseline,
                unit, baseline > 0 ? value / baseline : 0.0);
    std::fflush(stdout);
}

// Runs the measured and the baseline work in alternating rounds, so that both see the same
// machine, and gives the median time per operation of each, in microseconds.
template <typename Measured, typename Baseline>
std::pair<double, double> sideBySide(int rounds, int opsPerRound, Measured measured,
                                     Baseline baseline) {
    std::vector<double> ours;
    std::vector<double> theirs;
    for (int round = 0; round < rounds; ++round) {
        double start = now();
        for (int i = 0; i < opsPerRound; ++i) measured(i);
        ours.push_back((now() - start) * 1e6 / opsPerRound);
        start = now();
        for (int i = 0; i < opsPerRound; ++i) baseline(i);
        theirs.push_back((now() - start) * 1e6 / opsPerRound);
    }
    return {median(ours), median(theirs)};
}

// Services for a benchmark round, headless and in English, on a data folder emptied first.
inline platform::ServicesOptions freshServices(const std::filesystem::path& dataDir,
                                               std::int64_t clockEpoch) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    platform::ServicesOptions options;
    options.dataDir = dataDir;
    options.headless = true;
    options.language = "en";
    options.clockEpoch = clockEpoch;
    return options;
}

}  // namespace bench
