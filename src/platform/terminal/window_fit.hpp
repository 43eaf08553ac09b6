#pragma once
// Room for the game in a window that opens too small (80 x 24 is the default of
// xterm and most terminal emulators): the terminal is asked to resize itself with
// the xterm window operation that xterm and VTE-based terminals honour, and the
// size it had is given back whenever the game lets the terminal go (the end, a
// crash, Ctrl-Z) and asked for again when it comes back. Terminals that ignore the
// operation (tmux's panes, the console) keep their size, and the game then asks
// the player.

#include <chrono>
#include <optional>
#include <string>

#include "platform/terminal/terminal_session.hpp"

namespace quintok::terminal {

inline constexpr int kGameRows = 25;
inline constexpr int kGameColumns = 80;

// The window operation that resizes the text area to `size`.
std::string ResizeSequence(WindowSize size);
// The size to ask for: each side at least the game's, never smaller than it is.
WindowSize RoomFor(WindowSize size);

class WindowFit {
  public:
    // Asks for room when the window is smaller than the game and waits at most
    // `wait` for its new size; a readable `wake_fd` (a signal: SIGWINCH or another)
    // ends the wait early without consuming it.
    WindowFit(int wake_fd, std::chrono::milliseconds wait);
    // Asks for room again, as at start (after a stop, say); the size to give back
    // stays the one found first.
    void Fit();
    // The window back at the size found at start, unless it never changed or the
    // player has resized it since; true when it was asked to.
    bool GiveBack();
    // The same, then waits (at most as long as for room) until the window has
    // taken that size, so that a Fit right after it sees the window as given
    // back: a stop that never comes (a process group without a shell, whose
    // Ctrl-Z the kernel drops) then grows the window again at once.
    void GiveBackAndWait();
    // The size the terminal took when asked, while it is to be given back.
    std::optional<WindowSize> Taken() const { return before_ ? after_ : std::nullopt; }
    // The size to give back, while there is one.
    std::optional<WindowSize> Before() const { return before_; }

  private:
    int wake_fd_;
    std::chrono::milliseconds wait_;
    std::optional<WindowSize> before_;  // the size found at start, when room was asked for
    std::optional<WindowSize> after_;   // the size the terminal took
};

}  // namespace quintok::terminal
