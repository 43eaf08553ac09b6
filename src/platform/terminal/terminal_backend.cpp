#include "platform/terminal/terminal_backend.hpp"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <ctime>
#include <stdexcept>

#include "console/key_queue.hpp"

namespace quintok {
namespace {

// poll() timeout: rounded up, so that the wait never ends just before its deadline
// and spins.
int TimeoutMilliseconds(std::optional<double> seconds) {
    if (!seconds) return -1;
    const double milliseconds = std::ceil(*seconds * 1000.0);
    if (milliseconds <= 0) return 0;
    return milliseconds >= INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
}

std::optional<double> Earlier(std::optional<double> a, std::optional<double> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

// The keys that the user's terminal turned into signals, which the game now reads
// itself; none where the user had the driver leave them alone.
terminal::SignalBytes SignalBytesOf(const termios& modes) {
    if ((modes.c_lflag & ISIG) == 0) return {};
    return {modes.c_cc[VINTR], modes.c_cc[VQUIT], modes.c_cc[VSUSP], (modes.c_lflag & NOFLSH) != 0};
}

[[noreturn]] void HungUp() {
    throw terminal::TerminatedBySignal{SIGHUP};
}

}  // namespace

TerminalBackend::TerminalBackend(std::unique_ptr<ToneSink> tones, bool mouse)
    : tones_(std::move(tones)),
      mouse_(mouse),
      session_(mouse),
      painter_(session_.Depth(), session_.Utf8Locale(), session_.PictureOutput()) {
    decoder_.SetSignalBytes(SignalBytesOf(session_.UserModes()));
}

void TerminalBackend::SetPointerKeys(PointerKeys pointer_keys) {
    if (!mouse_) return;
    decoder_.SetPointerKeys([this, pointer_keys = std::move(pointer_keys)](int row, int column) {
        const auto cell = painter_.GameCell(row, column);
        return cell ? pointer_keys(cell->first, cell->second) : std::vector<Key>{};
    });
}

void TerminalBackend::Present(const Screen& screen) {
    HandleSignals();
    latest_ = screen;
    painter_.Present(screen);
}

void TerminalBackend::Repaint() {
    painter_.Invalidate();
    if (latest_) painter_.Present(*latest_);
}

void TerminalBackend::HandleSignals() {
    terminal::PendingSignals signals = session_.Signals().Take();
    if (signals.termination != 0) throw terminal::TerminatedBySignal{signals.termination};
    const bool repaint = signals.stop || signals.resumed || signals.resize;
    if (signals.stop) {
        session_.SuspendUntilContinued();
        // The continue that ended the stop needs nothing more; an end does.
        signals = session_.Signals().Take();
        if (signals.termination != 0) throw terminal::TerminatedBySignal{signals.termination};
    } else if (signals.resumed) {
        session_.Reassert();  // stopped from outside: the shell may have changed the modes
        session_.Refit();
    }
    if (repaint) {
        session_.Resize();
        Repaint();
    }
}

void TerminalBackend::ReadInput() {
    char buffer[4096];
    // A bounded number of reads, so that a flood of input cannot hold the game up.
    for (int reads = 0; reads < 16; ++reads) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 0) <= 0) return;
        if ((input.revents & POLLIN) == 0) HungUp();  // POLLHUP or POLLERR without data
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        if (count == 0) HungUp();
        if (count < 0) {
            if (errno == EINTR || errno == EAGAIN) return;
            HungUp();
        }
        decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(count)), Now(), decoded_);
        // Cut at once, so that a flood never holds more than one read's keys.
        BoundKeyQueue(decoded_);
        // A typed Ctrl-C, Ctrl-\ or Ctrl-Z: its signal, as the driver would have
        // sent it, taken by the signal watch like one from outside, and acted on
        // before the keys typed after it.
        if (const int signal = decoder_.TakeSignal(); signal != 0) {
            std::raise(signal);
            HandleSignals();
            return;
        }
    }
}

bool TerminalBackend::Deliver(std::deque<Key>& keys) {
    decoder_.Expire(Now(), decoded_);
    BoundKeyQueue(decoded_);
    // Keys typed while the window is too small wait for it to grow, within the
    // same bound as every other waiting key.
    if (decoded_.empty() || painter_.WindowTooSmall()) return false;
    for (Key& key : decoded_) keys.push_back(std::move(key));
    decoded_.clear();
    BoundKeyQueue(keys);
    return true;
}

void TerminalBackend::PollInput(std::deque<Key>& keys) {
    HandleSignals();
    ReadInput();
    Deliver(keys);
}

void TerminalBackend::WaitForInput(std::optional<double> deadline, std::deque<Key>& keys) {
    for (;;) {
        HandleSignals();
        ReadInput();
        if (Deliver(keys)) return;
        if (deadline && Now() >= *deadline) return;
        if (Sleep(deadline)) return;
    }
}

bool TerminalBackend::Sleep(std::optional<double> deadline) {
    const std::optional<double> wake = Earlier(deadline, decoder_.Deadline());
    pollfd fds[3] = {{STDIN_FILENO, POLLIN, 0},
                     {session_.Signals().WakeFd(), POLLIN, 0},
                     {wake_.ReadFd(), POLLIN, 0}};
    const std::optional<double> left = wake ? std::optional(*wake - Now()) : std::nullopt;
    const int ready = poll(fds, 3, TimeoutMilliseconds(left));
    if (ready < 0 && errno != EINTR) throw std::runtime_error("poll failed");
    return ready > 0 && (fds[2].revents & POLLIN) != 0 && wake_.Drain();
}

double TerminalBackend::Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double TerminalBackend::SecondsSinceMidnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
           static_cast<double>(now.tv_nsec) * 1e-9;
}

void TerminalBackend::Beep() {
    beep();
}

void TerminalBackend::StartTone(double hertz, double seconds) {
    tones_->Play(hertz, seconds);
}

}  // namespace quintok
