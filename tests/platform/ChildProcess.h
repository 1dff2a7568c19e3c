#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::testing {

// Runs body in a forked child and returns the child's wait status. The child ends with the
// value body returns, without running the parent's exit handlers.
inline int runInChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

}  // namespace platform::testing
