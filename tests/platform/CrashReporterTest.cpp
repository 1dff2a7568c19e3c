#include "platform/CrashReporter.h"
#include "platform/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/mman.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Crash {
    const char* name;
    int signal;
    void (*crash)();
};

void PrintTo(const Crash& crash, std::ostream* out) {
    *out << crash.name;
}

// A real fault: a store into a page that allows no access.
void writeToAForbiddenPage() {
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED) {
        *static_cast<volatile int*>(page) = 1;
    }
}
void failAnAbort() {
    std::abort();
}
void raiseBus() {
    raise(SIGBUS);
}
void raiseFpe() {
    raise(SIGFPE);
}
void raiseIll() {
    raise(SIGILL);
}

class CrashReporterTest : public ::testing::TestWithParam<Crash> {};

TEST_P(CrashReporterTest, FatalSignalLeavesAReportAndStillKills) {
    testing::ScratchDir dir;
    const Crash& crash = GetParam();
    EXPECT_EXIT(
        {
            CrashReporter reporter(dir.path(), "1.2.3");
            if (reporter.initialise("a1b2c3d4e5")) {
                crash.crash();
            }
        },
        ::testing::KilledBySignal(crash.signal), "crash->");

    const fs::path folder = dir.path() / CrashReporter::kFolderName;
    std::vector<fs::path> reports;
    for (const auto& entry : fs::directory_iterator(folder)) {
        reports.push_back(entry.path());
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].filename().string().starts_with("crash-"));
    std::ifstream in(reports[0]);
    std::stringstream text;
    text << in.rdbuf();
    const std::string report = text.str();
    EXPECT_NE(report.find("signal: " + std::to_string(crash.signal) + " (" + crash.name + ")"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("version: 1.2.3\n"), std::string::npos) << report;
    EXPECT_NE(report.find("app id: a1b2c3d4e5\n"), std::string::npos) << report;
    const auto backtrace = report.find("backtrace:\n");
    ASSERT_NE(backtrace, std::string::npos) << report;
    EXPECT_GT(report.size(), backtrace + 20) << "the backtrace has frames: " << report;
}

INSTANTIATE_TEST_SUITE_P(
    Signals, CrashReporterTest,
    ::testing::Values(Crash{"SIGSEGV", SIGSEGV, &writeToAForbiddenPage},
                      Crash{"SIGABRT", SIGABRT, &failAnAbort}, Crash{"SIGBUS", SIGBUS, &raiseBus},
                      Crash{"SIGFPE", SIGFPE, &raiseFpe}, Crash{"SIGILL", SIGILL, &raiseIll}),
    [](const ::testing::TestParamInfo<Crash>& c) { return std::string(c.param.name); });

TEST(CrashReporter, InitialisesOncePerProcess) {
    testing::ScratchDir dir;
    EXPECT_EXIT(
        {
            CrashReporter reporter(dir.path(), "1");
            const bool first = reporter.initialise("a1b2c3d4e5");
            const bool second = reporter.initialise("a1b2c3d4e5");
            std::exit(first && !second ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "already initialised");
}

TEST(CrashReporter, AppIdComesFromTheEnvironmentBeforeTheBuild) {
    const char* saved = std::getenv("PURRLOFT_CRASH_APP_ID");
    const std::string previous = saved != nullptr ? saved : "";
    unsetenv("PURRLOFT_CRASH_APP_ID");
    const std::string fromBuild = CrashReporter::configuredAppId();
    EXPECT_FALSE(fromBuild.empty());
    setenv("PURRLOFT_CRASH_APP_ID", "0123456789", 1);
    EXPECT_EQ(CrashReporter::configuredAppId(), "0123456789");
    setenv("PURRLOFT_CRASH_APP_ID", "", 1);
    EXPECT_EQ(CrashReporter::configuredAppId(), fromBuild);
    if (saved != nullptr) {
        setenv("PURRLOFT_CRASH_APP_ID", previous.c_str(), 1);
    } else {
        unsetenv("PURRLOFT_CRASH_APP_ID");
    }
}

}  // namespace
}  // namespace platform
