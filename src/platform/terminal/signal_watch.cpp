#include "platform/terminal/signal_watch.hpp"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace quintok::terminal {
namespace {

// Signals whose default would end the process and that come from outside, not
// from a fault of the program itself (those are the crash handler's): each one
// ends the game through the wait loop, so that the terminal is given back first.
constexpr int kTerminating[] = {
    SIGINT,    SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int kOthers[] = {SIGTSTP, SIGWINCH, SIGCONT};
// Ignored, so that a write to a closed pipe or past the file size limit returns
// an error to its caller (the high-score step gives up) instead of killing the game.
constexpr int kIgnored[] = {SIGPIPE, SIGXFSZ};

volatile std::sig_atomic_t g_termination = 0;
volatile std::sig_atomic_t g_stop = 0;
volatile std::sig_atomic_t g_resize = 0;
volatile std::sig_atomic_t g_resumed = 0;
volatile std::sig_atomic_t g_wake_fd = -1;
bool g_active = false;
struct sigaction g_previous[NSIG];  // by signal number
int g_changed[NSIG];                // the signals whose action we set
int g_changed_count = 0;

// Sets the action of a signal, keeping the previous one for the destructor; a
// signal ignored at start (nohup, a shell without job control) stays ignored.
void SetAction(int signal, const struct sigaction& action) {
    if (signal <= 0 || signal >= NSIG) return;
    if (sigaction(signal, nullptr, &g_previous[signal]) != 0) return;
    if (g_previous[signal].sa_handler == SIG_IGN) return;
    if (sigaction(signal, &action, nullptr) == 0) g_changed[g_changed_count++] = signal;
}

extern "C" void OnSignal(int signal) {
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
        default:  // one of the terminating signals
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
    g_termination = 0;
    g_stop = 0;
    g_resize = 0;
    g_resumed = 0;
    g_wake_fd = wake_.WriteFd();
    g_active = true;

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    g_changed_count = 0;
    for (int signal : kTerminating) SetAction(signal, action);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) SetAction(signal, action);
    for (int signal : kOthers) SetAction(signal, action);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int signal : kIgnored) SetAction(signal, ignore);
}

SignalWatch::~SignalWatch() {
    while (g_changed_count > 0) {
        const int signal = g_changed[--g_changed_count];
        sigaction(signal, &g_previous[signal], nullptr);
    }
    g_wake_fd = -1;
    g_active = false;
}

PendingSignals SignalWatch::Take() {
    wake_.Drain();
    PendingSignals pending;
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
    sigaction(SIGTSTP, &default_action, &ours);
    raise(SIGTSTP);  // stops here until continued
    sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace quintok::terminal
