#include "platform/CrashReporter.h"

#include "engine/base/Log.h"
#include "platform/CrashFolder.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#ifndef PL_CRASH_APP_ID
#error "PL_CRASH_APP_ID names the crash reporter's application id; the build defines it"
#endif

namespace platform {
namespace {

// Everything the handler needs is made ready here at initialisation, so that the handler itself
// only reads what is already there and calls async-signal-safe functions. The folder is held
// open and reports are made in it by name, so that a data folder of any length works.
struct HandlerState {
    int directory = -1;
    char directoryName[1024];  // for the notice on standard error only, cut when longer
    char appId[64];
    char version[64];
};

HandlerState handlerState;
std::atomic<bool> installed{false};
volatile sig_atomic_t handling = 0;
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Its own stack, so that a stack overflow can still be reported.
alignas(16) char alternateStack[64 * 1024];

void copyTruncated(char* target, std::size_t size, std::string_view text) {
    const std::size_t length = std::min(size - 1, text.size());
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

// --- async-signal-safe helpers ---

struct Line {
    char text[1280];
    std::size_t length = 0;

    Line& add(const char* part) {
        while (*part != '\0' && length < sizeof text) {
            text[length++] = *part++;
        }
        return *this;
    }
    Line& add(std::uint64_t number, unsigned base = 10) {
        char digits[24];
        std::size_t count = 0;
        do {
            digits[count++] = "0123456789abcdef"[number % base];
            number /= base;
        } while (number != 0 && count < sizeof digits);
        while (count > 0 && length < sizeof text) {
            text[length++] = digits[--count];
        }
        return *this;
    }
    void writeTo(int fd) const {
        std::size_t done = 0;
        while (done < length) {
            const ssize_t written = write(fd, text + done, length - done);
            if (written <= 0) {
                return;
            }
            done += static_cast<std::size_t>(written);
        }
    }
};

const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        default:
            return "signal";
    }
}

// A fault the processor found has the address it happened at. The same signal sent by a
// program (kill, raise, abort) has none: what si_addr holds then is the sender's pid.
bool isFaultWithAnAddress(int signal, const siginfo_t* info) {
    const bool faultSignal =
        signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE;
    return faultSignal && info->si_code > 0;
}

void writeReport(int fd, int signal, const siginfo_t* info, std::uint64_t seconds) {
    Line header;
    header.add("signal: ")
        .add(static_cast<std::uint64_t>(signal))
        .add(" (")
        .add(signalName(signal))
        .add(")");
    if (isFaultWithAnAddress(signal, info)) {
        header.add("\naddress: 0x").add(reinterpret_cast<std::uintptr_t>(info->si_addr), 16);
    } else if (info->si_code <= 0) {
        header.add("\nsent by pid: ").add(static_cast<std::uint64_t>(info->si_pid));
    }
    header.add("\ntime: ").add(seconds);
    header.add("\npid: ").add(static_cast<std::uint64_t>(getpid()));
    header.add("\nversion: ").add(handlerState.version);
    header.add("\napp id: ").add(handlerState.appId);
    header.add("\nbacktrace:\n");
    header.writeTo(fd);
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
}

void onFatalSignal(int signal, siginfo_t* info, void*) {
    if (handling == 0) {
        handling = 1;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const auto seconds = static_cast<std::uint64_t>(now.tv_sec);
        Line name;
        name.add("crash-").add(seconds).add("-");
        name.add(static_cast<std::uint64_t>(getpid())).add(".txt");
        name.text[std::min(name.length, sizeof name.text - 1)] = '\0';
        const int fd = openat(handlerState.directory, name.text,
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        Line notice;
        notice.add("crash->").add(signalName(signal));
        if (fd >= 0) {
            writeReport(fd, signal, info, seconds);
            fsync(fd);
            close(fd);
            notice.add(", report ").add(name.text).add(" in ").add(handlerState.directoryName);
        }
        notice.add("\n").writeTo(STDERR_FILENO);
    }
    // Back to the default action; the signal is raised again when this handler returns (or, for
    // a fault, the faulting instruction runs again), so the process dies of it as it would have.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

bool looksLikeAppId(std::string_view appId) {
    return appId.size() == 10 && std::all_of(appId.begin(), appId.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

}  // namespace

bool CrashReporter::initialise(std::string_view appId, bool debug) {
    if (installed.exchange(true)) {
        engine::log("crash->the crash reporter is already initialised");
        return false;
    }
    if (!makeCrashFolder(directory_)) {
        installed = false;
        return false;
    }
    if (!looksLikeAppId(appId)) {
        engine::log("crash->the app id \"" + std::string(appId) +
                    "\" is not a 10-character hexadecimal id");
    }
    handlerState.directory = open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handlerState.directory < 0) {
        engine::log("crash->cannot open " + directory_.string() + ": " + std::strerror(errno) +
                    "; crashes are not reported");
        installed = false;
        return false;
    }
    copyTruncated(handlerState.directoryName, sizeof handlerState.directoryName,
                  directory_.string());
    copyTruncated(handlerState.appId, sizeof handlerState.appId, appId);
    copyTruncated(handlerState.version, sizeof handlerState.version, version_);

    // The first backtrace loads the unwinder; doing it now keeps that out of the handler.
    void* frame[1];
    backtrace(frame, 1);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = &onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kFatalSignals) {
        sigaction(signal, &action, nullptr);
    }
    if (debug) {
        engine::log("crash->reports go to " + directory_.string() + " (app id " +
                    std::string(appId) + ", version " + version_ + ")");
    }
    return true;
}

std::string CrashReporter::configuredAppId() {
    const char* fromEnvironment = std::getenv("PURRLOFT_CRASH_APP_ID");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    return PL_CRASH_APP_ID;
}

}  // namespace platform
