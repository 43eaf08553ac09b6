#pragma once
// The terminal as the game borrows it: the constructor takes it over (cbreak,
// no echo, no flow control, the signal keys read as keys, hidden cursor, alternate screen,
// bracketed paste, the mouse's reports unless it is left alone), the destructor gives every mode
// back in reverse order, so that after the game the user's terminal is exactly as it was. A
// terminal that cannot show the game is refused before anything is changed.

#include <termios.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/terminal/colour_map.hpp"
#include "platform/terminal/crash_restore.hpp"
#include "platform/terminal/signal_watch.hpp"

struct screen;

namespace quintok::terminal {

class WindowFit;

// Standard input or output is no terminal; nothing has been changed.
struct NotATerminal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ncurses keeps three copies of a screen the size it is told, some 90 bytes a
// cell: 87 MB for a window of 1000 x 1000 cells. The game draws 80 x 25 cells,
// centred in the border colour; so ncurses is told at most this much, which
// centres the game in any window up to the size of a full-screen terminal on a
// large monitor, and in the top left part of this size of a larger one, for at
// most some 3.5 MB.
inline constexpr int kMostRows = 120;
inline constexpr int kMostColumns = 320;

struct WindowSize {
    int height = 0;  // rows
    int width = 0;   // columns (term.h takes the plain names)
};
// The terminal window's own size, however large; nothing when it cannot be read.
std::optional<WindowSize> ReadWindowSize();

class TerminalSession {
  public:
    // Without mouse the terminal's mouse modes are never touched.
    explicit TerminalSession(bool mouse = true);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Gives the terminal back, stops the process as Ctrl-Z would, and takes the
    // terminal again once continued. The caller repaints.
    void SuspendUntilContinued();
    // Sets the game's modes again after someone else may have changed them.
    void Reassert();
    // Asks a window that has become too small for room again (after a stop).
    void Refit();
    // Takes the window size from the terminal, up to kMostRows x kMostColumns.
    void Resize();

    SignalWatch& Signals() { return signals_; }
    // The modes the terminal had before the game, to be given back.
    const termios& UserModes() const { return saved_modes_; }
    ColourDepth Depth() const { return depth_; }
    // The locale's character type is UTF-8: the glyphs of code page 437 can be
    // shown as Unicode characters.
    bool Utf8Locale() const { return utf8_locale_; }
    // The descriptor that ncurses writes the picture to.
    int PictureOutput() const { return fileno(picture_output_); }

  private:
    void Enter();
    void Leave();
    void KeepWindowAfterCrash();

    termios saved_modes_{};
    bool mouse_ = true;
    std::FILE* picture_output_ = nullptr;
    SignalWatch signals_;  // before the screen starts, so that ncurses keeps its hands off
    ::screen* screen_ = nullptr;
    int saved_cursor_ = -1;  // the cursor's visibility before the game, once known
    ColourDepth depth_ = ColourDepth::kNone;
    bool utf8_locale_ = false;
    std::unique_ptr<CrashRestore> crash_restore_;  // armed while the game holds the terminal
    std::unique_ptr<WindowFit> window_fit_;        // the room asked of a window too small
};

}  // namespace quintok::terminal
