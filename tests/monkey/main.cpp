// The monkey: plays the game headless for a long stretch of random touches, clock jumps and
// restarts, and checks the saved progress and the scene stack after every step. Exit status 0
// when every step kept the rules, 1 at the first broken rule; a crash names its step too.

#include "support/HeadlessEngine.h"

#include "monkey/BrokenAssetTree.h"
#include "monkey/MonkeySession.h"
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// What the crash handler prints; set before each step.
volatile std::sig_atomic_t currentStep = 0;
// Filled in before the handlers are installed, so that the handler has no text to format; a longer
// note is cut to fit.
char crashNote[256] = "";
int reportFd = STDERR_FILENO;

// Writes digits from the end of the buffer backwards, without printf, which is not allowed in a
// signal handler. The loop body runs at least once, so 0 prints as "0".
void writeNumber(int fd, long value) {
    char digits[24];
    int at = sizeof digits;
    const bool negative = value < 0;
    // Negating as unsigned keeps the smallest long from overflowing.
    unsigned long rest = negative ? 0UL - static_cast<unsigned long>(value) : value;
    do {
        digits[--at] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (negative) digits[--at] = '-';
    (void)!write(fd, digits + at, sizeof digits - at);
}

// Limited to calls that may run inside a signal handler. Together with crashNote the line reads,
// for example, "monkey: crashed (signal 11) at step 42 of seed 1; the log: monkey-built-1.log".
void onCrash(int signalNumber) {
    const char* head = "\nmonkey: crashed (signal ";
    (void)!write(reportFd, head, std::strlen(head));
    writeNumber(reportFd, signalNumber);
    const char* middle = ") at step ";
    (void)!write(reportFd, middle, std::strlen(middle));
    writeNumber(reportFd, currentStep);
    (void)!write(reportFd, crashNote, std::strlen(crashNote));
    // Restoring the default action first lets the raised signal end the process instead of
    // entering this handler again, so the caller sees a death by signal and not an exit status.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

struct CommandLine {
    monkey::MonkeySession::Options session;
    std::optional<monkey::BrokenAssetTree::Damage> damage;
    std::string assetsName = "built";
    std::string logFile;
    bool verbose = false;
};

void printUsage() {
    std::puts(
        "usage: monkey [--steps N] [--seed S] [--clock EPOCH] [--lang CODE]\n"
        "              [--assets built|empty|truncated|DIR] [--year-back-at STEP]\n"
        "              [--trace-from STEP] [--log FILE | --verbose]\n"
        "Plays N steps (1000) of seed S (1) on a fresh data directory, the clock starting at\n"
        "EPOCH (2026-01-01). The game's log goes to FILE (monkey-<assets>-<seed>.log), or to\n"
        "standard error with --verbose. A failure prints its seed and step; the same options\n"
        "replay it, and --trace-from shows the steps leading to it.");
}

// False means that main prints the usage and exits with 2, which covers --help as well as a bad
// option. Later options overwrite earlier ones.
bool parseCommandLine(int argc, char** argv, CommandLine& line) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") return false;
        if (arg == "--verbose") {
            line.verbose = true;
            continue;
        }
        // Every option from here on takes a value, so one standing last on the line is refused.
        if (!hasValue) return false;
        const std::string value = argv[++i];
        char* end = nullptr;
        const long long number = std::strtoll(value.c_str(), &end, 10);
        // The whole value has to be a number: "12x" stops at the x and is not one. A numeric
        // option then matches no branch below and ends in the final refusal.
        const bool isNumber = end && *end == '\0' && !value.empty();
        if (arg == "--steps" && isNumber) {
            line.session.steps = static_cast<int>(number);
        } else if (arg == "--seed" && isNumber) {
            line.session.seed = static_cast<std::uint64_t>(number);
        } else if (arg == "--clock" && isNumber) {
            line.session.clockEpoch = number;
        } else if (arg == "--year-back-at" && isNumber) {
            line.session.yearBackAt = static_cast<int>(number);
        } else if (arg == "--trace-from" && isNumber) {
            line.session.traceFrom = static_cast<int>(number);
        } else if (arg == "--lang") {
            line.session.language = value;
        } else if (arg == "--log") {
            line.logFile = value;
        } else if (arg == "--assets") {
            line.assetsName = value;
            monkey::BrokenAssetTree::Damage damage;
            // A known kind of damage is just noted here; main builds the damaged tree once the
            // whole line has been read.
            if (monkey::BrokenAssetTree::parse(value, damage)) {
                line.damage = damage;
            } else if (value != "built") {
                line.session.assetRoot = value;
                line.assetsName = "dir";
            }
        } else {
            return false;
        }
    }
    return true;
}

// The game logs a line for most things it does; over thousands of steps that goes to a file,
// with its standard output and any sanitizer report. The monkey's own lines keep the original
// standard error.
bool sendLogToFile(const std::string& file) {
    // Text still buffered would otherwise come out in the log once the descriptor is redirected.
    std::fflush(stdout);
    // The copy must be made before dup2 replaces standard error, or the way back to it is lost.
    const int original = dup(STDERR_FILENO);
    const int log = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (original < 0 || log < 0 || dup2(log, STDERR_FILENO) < 0 || dup2(log, STDOUT_FILENO) < 0) {
        return false;
    }
    // Descriptors 1 and 2 now refer to the log themselves, so this one is no longer needed.
    close(log);
    // From here on report and the crash handler write to the saved standard error, past the log.
    reportFd = original;
    return true;
}

void report(const std::string& text) {
    (void)!write(reportFd, text.data(), text.size());
}

// Stops the replay at the failed step, since later steps have no part in the failure. Clock,
// assets, language and the year set-back are added where they differ from the defaults.
std::string replayCommand(const CommandLine& line, int failedStep) {
    std::string command = "scripts/monkey --seed " + std::to_string(line.session.seed) +
                          " --steps " + std::to_string(failedStep);
    if (line.session.clockEpoch != monkey::MonkeySession::Options{}.clockEpoch) {
        command += " --clock " + std::to_string(line.session.clockEpoch);
    }
    if (line.assetsName != "built") command += " --assets " + line.assetsName;
    if (line.session.language != "en") command += " --lang " + line.session.language;
    if (line.session.yearBackAt > 0) {
        command += " --year-back-at " + std::to_string(line.session.yearBackAt);
    }
    // Tracing starts 20 steps earlier, at 480 for a failure at step 500. The floor of 1 matters up
    // to step 20, because 0 would turn tracing off.
    return command + " --trace-from " + std::to_string(std::max(1, failedStep - 20));
}

// Clock time is shown in days of 86400 s, so 129600 s reads as 1.5. The scene counts go into the
// string, not the fixed buffer, as their number is open.
std::string describeFigures(const monkey::MonkeySession::Figures& figures, double wallSeconds) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "%d steps, %.1f simulated days, %d restarts, %d touches, %d clock set-backs, "
                  "deepest stack %d, %.1f s\n",
                  figures.steps, static_cast<double>(figures.simulatedSeconds) / 86400.0,
                  figures.restarts, figures.touches, figures.clockBacks, figures.deepestStack,
                  wallSeconds);
    std::string out = text;
    out += "  steps ending on:";
    for (const auto& [scene, count] : figures.scenesShown) {
        out += " " + scene + " " + std::to_string(count);
    }
    return out + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (!parseCommandLine(argc, argv, line)) {
        printUsage();
        return 2;
    }
    if (line.logFile.empty()) {
        line.logFile =
            "monkey-" + line.assetsName + "-" + std::to_string(line.session.seed) + ".log";
    }
    if (!line.verbose && !sendLogToFile(line.logFile)) {
        std::fprintf(stderr, "monkey: cannot write the log file %s\n", line.logFile.c_str());
        return 2;
    }
    // Needs the final log name, so it comes after the default name is chosen, and before the
    // handlers that print it.
    std::snprintf(crashNote, sizeof crashNote, " of seed %llu; the log: %s\n",
                  static_cast<unsigned long long>(line.session.seed),
                  line.verbose ? "above" : line.logFile.c_str());
    for (int signalNumber : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
        std::signal(signalNumber, onCrash);
    }

    // Declared outside the session's block so that the damaged tree outlives the session that
    // reads its assets from it.
    std::unique_ptr<monkey::BrokenAssetTree> brokenTree;
    if (line.damage) {
        brokenTree = std::make_unique<monkey::BrokenAssetTree>(
            support::HeadlessEngine::defaultAssetRoot(), *line.damage, line.session.seed);
        // Takes the place of a directory given by an earlier --assets option.
        line.session.assetRoot = brokenTree->root();
    }
    // Keeps the step where the crash handler can read it; a crash while the session is being set
    // up reports step 0.
    line.session.onStep = [](int step) { currentStep = step; };
    line.session.onTrace = [](const std::string& text) { report(text); };

    report("monkey: seed " + std::to_string(line.session.seed) + ", " +
           std::to_string(line.session.steps) + " steps, assets " + line.assetsName + "\n");
    const auto started = std::chrono::steady_clock::now();
    std::optional<monkey::MonkeySession::Failure> failure;
    monkey::MonkeySession::Figures figures;
    {
        // The block destroys the session before the time is taken and the result printed, so
        // shutting down counts towards the wall time. The figures are copied out because the
        // session hands back a reference to its own.
        monkey::MonkeySession session(line.session);
        failure = session.run();
        figures = session.figures();
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report(describeFigures(figures, wallSeconds));
    if (failure) {
        report("monkey: FAILED at step " + std::to_string(failure->step) + " of seed " +
               std::to_string(line.session.seed) + ": " + failure->reason +
               "\n  replay: " + replayCommand(line, failure->step) + "\n");
        return 1;
    }
    report("monkey: every rule held\n");
    return 0;
}
