#pragma once

#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace platform::testing {

// What a child returns when it could not mount a file system of its own.
constexpr int kNoSmallFilesystem = 77;

inline bool writeProcFile(const char* file, const std::string& text) {
    const int descriptor = ::open(file, O_WRONLY);
    if (descriptor < 0) return false;
    const bool written =
        ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(descriptor);
    return written;
}

// A mount namespace of the child's own, as root or, failing that, as root of a user namespace.
inline bool enterOwnMountNamespace() {
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        writeProcFile("/proc/self/setgroups", "deny");
        if (!writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return false;
        }
    }
    // Nothing mounted here is seen outside the child.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Runs body in a child process with a tmpfs of `kilobytes` mounted on `folder` (which must
// exist), seen by that child only, and returns the child's wait status. The child exits with
// kNoSmallFilesystem when the machine lets it mount nothing.
inline int runOnSmallFilesystem(const std::filesystem::path& folder, int kilobytes,
                                const std::function<int()>& body) {
    return runInChild([&] {
        const std::string size = "size=" + std::to_string(kilobytes) + "k";
        if (!enterOwnMountNamespace() ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) {
            return kNoSmallFilesystem;
        }
        return body();
    });
}

// Makes the file system mounted on folder read-only, as removable media that is locked.
inline bool remountReadOnly(const std::filesystem::path& folder) {
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

}  // namespace platform::testing
