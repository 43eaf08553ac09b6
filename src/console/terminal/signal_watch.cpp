/*
 * Turns process signals into flags that ordinary code collects. The handler sets a flag and writes
 * one byte to a non-blocking pipe, so a wait on the read end wakes up; Take drains the pipe and
 * hands the flags over. The state is global because a signal handler receives no object, which is
 * why only one SignalWatch may exist at a time.
 */
#include "console/terminal/signal_watch.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace quintok::terminal {
namespace {

constexpr int kWatched[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH, SIGCONT};

volatile std::sig_atomic_t g_termination = 0;
volatile std::sig_atomic_t g_stop = 0;
volatile std::sig_atomic_t g_resize = 0;
volatile std::sig_atomic_t g_resumed = 0;
volatile std::sig_atomic_t g_wake_fd = -1;
bool g_active = false;
struct sigaction g_previous[std::size(kWatched)];

extern "C" void OnSignal(int signal) {
    // The write below may change errno, which the interrupted code may be about to read.
    const int saved_errno = errno;
    switch (signal) {
        case SIGTSTP:
            g_stop = 1;
            break;
        case SIGWINCH:
            g_resize = 1;
            break;
        case SIGCONT:
            g_resumed = 1;
            break;
        default:
            // The first termination signal wins: SIGTERM after SIGINT leaves SIGINT recorded.
            if (g_termination == 0) g_termination = signal;
            break;
    }
    if (g_wake_fd >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written =
            write(g_wake_fd, &byte, 1);  // full pipe: already awake
    }
    errno = saved_errno;
}

void SetNonBlockingCloseOnExec(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Clears a flag right after reading it: a signal that lands in between is one of
// the same kind whose work (a repaint, a stop) is about to be done anyway.
bool TakeFlag(volatile std::sig_atomic_t& flag) {
    if (flag == 0) return false;
    flag = 0;
    return true;
}

}  // namespace

SignalWatch::SignalWatch() {
    if (g_active) throw std::logic_error("a second signal watch");
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("cannot create the signal pipe");
    read_fd_ = fds[0];
    write_fd_ = fds[1];
    SetNonBlockingCloseOnExec(read_fd_);
    SetNonBlockingCloseOnExec(write_fd_);
    g_termination = 0;
    g_stop = 0;
    g_resize = 0;
    g_resumed = 0;
    // Flags and pipe are ready before the first handler is installed, so an early signal finds
    // both.
    g_wake_fd = write_fd_;
    g_active = true;

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kWatched); ++i) {
        sigaction(kWatched[i], nullptr, &g_previous[i]);
        // Started with a signal ignored (nohup, a shell without job control): keep it so.
        if (g_previous[i].sa_handler == SIG_IGN) continue;
        sigaction(kWatched[i], &action, nullptr);
    }
}

SignalWatch::~SignalWatch() {
    // Handlers go back before the descriptors close; otherwise a late signal could write to a
    // closed or reused descriptor.
    for (std::size_t i = 0; i < std::size(kWatched); ++i)
        sigaction(kWatched[i], &g_previous[i], nullptr);
    g_wake_fd = -1;
    g_active = false;
    close(read_fd_);
    close(write_fd_);
}

PendingSignals SignalWatch::Take() {
    char drain[64];
    // Emptied before the flags are read: a signal arriving in between leaves a fresh byte, so the
    // next wait still wakes. Non-blocking mode ends the loop once the pipe is empty.
    while (read(read_fd_, drain, sizeof drain) > 0) {
    }
    PendingSignals pending;
    // Not cleared, so later calls report it again.
    pending.termination = g_termination;
    pending.stop = TakeFlag(g_stop);
    pending.resize = TakeFlag(g_resize);
    pending.resumed = TakeFlag(g_resumed);
    return pending;
}

void SignalWatch::StopProcess() {
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    struct sigaction ours {};
    // The default action must be in place for the raise to stop the process; OnSignal would just
    // set g_stop.
    sigaction(SIGTSTP, &default_action, &ours);
    raise(SIGTSTP);  // stops here until continued
    sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace quintok::terminal
