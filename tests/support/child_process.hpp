#pragma once
// Runs a test case in a child process: as the unprivileged user nobody when the
// tests run as root (root ignores file permissions), and under a time limit so
// that a case that hangs fails instead of stalling the suite.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>

namespace quintok::testing {

inline constexpr uid_t kNobody = 65534;

// The child's exit status: the body's result, 124 for the time limit, 125 when
// the user could not be changed, 126 for an exception.
inline int RunInChild(bool unprivileged, const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(125);
        ::alarm(20);
        int status = 126;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGALRM ? 124 : 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

// The machine's monotonic clock, for real-process tests that measure a wait.
inline double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace quintok::testing
