#include "platform/terminal/window_fit.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/terminal/write_all.hpp"

namespace quintok::terminal {
namespace {

bool operator==(WindowSize a, WindowSize b) {
    return a.height == b.height && a.width == b.width;
}

bool Fits(WindowSize size) {
    return size.height >= kGameRows && size.width >= kGameColumns;
}

// Sleeps until the window's size is no longer `from`, a signal arrives, or the
// time is up. The handlers wake the pipe on SIGWINCH, so there is no polling of
// the size.
std::optional<WindowSize> WaitForNewSize(int wake_fd, WindowSize from,
                                         std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wake{wake_fd, POLLIN, 0};
        const int ready = poll(&wake, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        break;  // the time is up, or a signal came (it stays in the pipe for the game)
    }
    const std::optional<WindowSize> now = ReadWindowSize();
    if (now && !(*now == from)) return now;
    return std::nullopt;
}

}  // namespace

std::string ResizeSequence(WindowSize size) {
    return "\x1b[8;" + std::to_string(size.height) + ";" + std::to_string(size.width) + "t";
}

WindowSize RoomFor(WindowSize size) {
    return {std::max(size.height, kGameRows), std::max(size.width, kGameColumns)};
}

WindowFit::WindowFit(int wake_fd, std::chrono::milliseconds wait) : wake_fd_(wake_fd), wait_(wait) {
    Fit();
}

void WindowFit::Fit() {
    const std::optional<WindowSize> size = ReadWindowSize();
    if (!size || Fits(*size)) return;
    WriteAll(STDOUT_FILENO, ResizeSequence(RoomFor(*size)));
    const std::optional<WindowSize> after = WaitForNewSize(wake_fd_, *size, wait_);
    if (!after) return;
    if (!before_) before_ = size;
    after_ = after;
}

bool WindowFit::GiveBack() {
    if (!before_ || !after_) return false;
    const std::optional<WindowSize> now = ReadWindowSize();
    const bool given = now && *now == *after_;
    if (given) WriteAll(STDOUT_FILENO, ResizeSequence(*before_));
    before_.reset();
    after_.reset();
    return given;
}

void WindowFit::GiveBackAndWait() {
    const std::optional<WindowSize> now = ReadWindowSize();
    if (GiveBack() && now) WaitForNewSize(wake_fd_, *now, wait_);
}

}  // namespace quintok::terminal
