#include "platform/CrashReporter.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The label names the test case and the name is what the report must show. They differ for the
// SIGSEGV sent by kill, because two cases of one suite cannot share a test name.
struct Crash {
    const char* label;
    const char* name;
    int signal;
    void (*crash)();
    // Only a fault the processor found has an address; a signal a program sent has a sender.
    bool hasAddress;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the struct.
void PrintTo(const Crash& crash, std::ostream* out) {
    *out << crash.label;
}

// A real fault: a store into a page that allows no access.
void writeToAForbiddenPage() {
    // The page is mapped but closed to access, so the store faults at a real address. The volatile
    // store below keeps the compiler from dropping a write whose result is not used.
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
void sendSegvWithKill() {
    // The same signal number as the forbidden store, but sent by a program, so the report must
    // show a sender and no address.
    kill(getpid(), SIGSEGV);
}

// Gives the report's file name, a newline and its text. With no report or several it gives a line
// such as "found 0 reports", which fails the caller's check for the "crash-" prefix and explains
// why.
std::string readReport(const fs::path& folder) {
    std::vector<fs::path> reports;
    for (const auto& entry : fs::directory_iterator(folder)) {
        reports.push_back(entry.path());
    }
    if (reports.size() != 1u) return "found " + std::to_string(reports.size()) + " reports";
    std::ifstream in(reports[0]);
    std::stringstream text;
    text << in.rdbuf();
    return reports[0].filename().string() + "\n" + text.str();
}

class CrashReporterTest : public ::testing::TestWithParam<Crash> {};

TEST_P(CrashReporterTest, FatalSignalLeavesAReportAndStillKills) {
    support::TemporaryFolder dir;
    const Crash& crash = GetParam();
    EXPECT_EXIT(
        {
            CrashReporter reporter(dir.path(), "1.2.3");
            if (reporter.initialise("a1b2c3d4e5")) {
                crash.crash();
            }
        },
        ::testing::KilledBySignal(crash.signal), "crash->");

    const std::string report = readReport(dir.path() / CrashReporter::kFolderName);
    ASSERT_TRUE(report.starts_with("crash-")) << report;
    EXPECT_NE(report.find("signal: " + std::to_string(crash.signal) + " (" + crash.name + ")"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("\naddress: 0x") != std::string::npos, crash.hasAddress) << report;
    EXPECT_EQ(report.find("\nsent by pid: ") != std::string::npos, !crash.hasAddress) << report;
    EXPECT_NE(report.find("version: 1.2.3\n"), std::string::npos) << report;
    EXPECT_NE(report.find("app id: a1b2c3d4e5\n"), std::string::npos) << report;
    const auto backtrace = report.find("backtrace:\n");
    ASSERT_NE(backtrace, std::string::npos) << report;
    EXPECT_GT(report.size(), backtrace + 20) << "the backtrace has frames: " << report;
}

INSTANTIATE_TEST_SUITE_P(
    Signals, CrashReporterTest,
    ::testing::Values(Crash{"SIGSEGV", "SIGSEGV", SIGSEGV, &writeToAForbiddenPage, true},
                      Crash{"SIGABRT", "SIGABRT", SIGABRT, &failAnAbort, false},
                      Crash{"SIGBUS", "SIGBUS", SIGBUS, &raiseBus, false},
                      Crash{"SIGFPE", "SIGFPE", SIGFPE, &raiseFpe, false},
                      Crash{"SIGILL", "SIGILL", SIGILL, &raiseIll, false},
                      Crash{"SIGSEGV_sent_by_kill", "SIGSEGV", SIGSEGV, &sendSegvWithKill, false}),
    [](const ::testing::TestParamInfo<Crash>& c) { return std::string(c.param.label); });

// A data folder longer than any fixed buffer: the report still lands in its crashes folder.
TEST(CrashReporter, ReportsLandInADataFolderOfAnyLength) {
    support::TemporaryFolder dir;
    fs::path data = dir.path();
    while (data.string().size() < 3000) data /= std::string(200, 'd');
    EXPECT_EXIT(
        {
            CrashReporter reporter(data, "1");
            if (reporter.initialise("a1b2c3d4e5")) {
                std::abort();
            }
        },
        ::testing::KilledBySignal(SIGABRT), "crash->");
    const std::string report = readReport(data / CrashReporter::kFolderName);
    EXPECT_TRUE(report.starts_with("crash-")) << report;
    EXPECT_NE(report.find("signal: 6 (SIGABRT)"), std::string::npos) << report;
}

TEST(CrashReporter, InitialisesOncePerProcess) {
    support::TemporaryFolder dir;
    EXPECT_EXIT(
        {
            CrashReporter reporter(dir.path(), "1");
            const bool first = reporter.initialise("a1b2c3d4e5");
            const bool second = reporter.initialise("a1b2c3d4e5");
            std::exit(first && !second ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "already initialised");
}

// A data folder that is a file: no crashes folder, a line saying so, and a later reporter on a
// sound folder still installs.
TEST(CrashReporter, AFolderThatCannotBeMadeReportsNothing) {
    support::TemporaryFolder dir;
    const fs::path notAFolder = dir.write("data", "a file");
    EXPECT_EXIT(
        {
            CrashReporter broken(notAFolder, "1");
            const bool installed = broken.initialise("a1b2c3d4e5");
            CrashReporter sound(dir.path(), "1");
            std::exit(!installed && sound.initialise("a1b2c3d4e5") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "crash->cannot create .*data/crashes.*not reported");
}

TEST(CrashReporter, AppIdComesFromTheEnvironmentBeforeTheBuild) {
    const char* saved = std::getenv("PURRLOFT_CRASH_APP_ID");
    // Copied at once, because changing the environment may invalidate the pointer getenv returned;
    // after this, saved is only compared with null.
    const std::string previous = saved != nullptr ? saved : "";
    unsetenv("PURRLOFT_CRASH_APP_ID");
    const std::string fromBuild = CrashReporter::configuredAppId();
    EXPECT_FALSE(fromBuild.empty());
    setenv("PURRLOFT_CRASH_APP_ID", "0123456789", 1);
    EXPECT_EQ(CrashReporter::configuredAppId(), "0123456789");
    // An empty variable counts as unset, so the id falls back to the one from the build.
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
