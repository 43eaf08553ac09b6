#pragma once
// The signals the terminal session reacts to. The handlers only note the signal
// and write a byte to a pipe, so that a sleeping poll() wakes at once; the wait
// loop of the backend does the work.

#include "platform/terminal/wake_pipe.hpp"

namespace quintok::terminal {

// Thrown from the wait loop after Ctrl-C, Ctrl-\ (SIGQUIT), SIGTERM, SIGHUP or any other
// signal from outside whose default ends the process (SIGUSR1, SIGALRM, the
// real-time signals ...), or when the terminal hangs up, and caught at the
// program's entry: the terminal is given back, nothing is recorded, and the
// program ends as the signal would have ended it.
struct TerminatedBySignal {
    int signal;
};

// What arrived since the last Take.
struct PendingSignals {
    int termination = 0;  // the signal number, 0 when none
    bool stop = false;    // Ctrl-Z
    bool resize = false;
    bool resumed = false;  // continued after a stop
};

// Installs the handlers (a signal ignored at start stays ignored), ignores SIGPIPE
// and SIGXFSZ, and creates the wake-up pipe; the destructor puts the previous
// actions back. One at a time.
class SignalWatch {
  public:
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Readable whenever a signal has arrived since the last Take.
    int WakeFd() const { return wake_.ReadFd(); }
    PendingSignals Take();
    // Empties the wake-up pipe but keeps what arrived for the next Take, so that a
    // wait on the pipe sleeps until the next signal.
    void ClearWake() { wake_.Drain(); }
    // Stops the process as Ctrl-Z does by default; returns once it is continued.
    static void StopProcess();

  private:
    WakePipe wake_;  // written by the handlers
};

}  // namespace quintok::terminal
