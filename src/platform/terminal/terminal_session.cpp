#include "platform/terminal/terminal_session.hpp"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/terminal/window_fit.hpp"
#include "platform/terminal/write_all.hpp"
namespace quintok::terminal {
namespace {

// Pastes arrive between markers, so that the decoder can drop them whole.
constexpr std::string_view kBracketedPasteOn = "\x1b[?2004h";
constexpr std::string_view kBracketedPasteOff = "\x1b[?2004l";
// Presses and releases of the mouse buttons, reported in the SGR form (which has
// no limit on the coordinates); off again in reverse order.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";
// How long a window too small may take to grow when asked: xterm and VTE answer
// within a few milliseconds; a terminal that ignores the request costs this once.
constexpr std::chrono::milliseconds kResizeWait{250};

termios RequireTerminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw NotATerminal("standard input and output must be a terminal");
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) != 0)
        throw NotATerminal(std::string("cannot read the terminal modes: ") + std::strerror(errno));
    return modes;
}

bool Has(const char* capability) {
    const char* text = tigetstr(capability);
    return text != nullptr && text != reinterpret_cast<char*>(-1);
}

// Refuses, before anything is changed, a terminal type that is unknown or that
// cannot place the cursor (dumb, a printing terminal): the game would be invisible.
void RequireScreenTerminal() {
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') throw std::runtime_error("TERM is not set");
    int error = 0;
    errno = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        // The type's description could not be opened at all: no descriptor left.
        if (errno == EMFILE || errno == ENFILE || errno == ENOMEM)
            throw std::runtime_error(std::string("cannot read the terminal type: ") +
                                     std::strerror(errno));
        throw std::runtime_error("unknown terminal type \"" + std::string(type) + "\"");
    }
    const bool addressable = Has("cup") && tigetflag("hc") <= 0 && tigetflag("gn") <= 0;
    del_curterm(cur_term);
    if (!addressable)
        throw std::runtime_error("the terminal type \"" + std::string(type) +
                                 "\" cannot place the cursor");
}

// Ctrl-S and Ctrl-Q become keys that the game drops instead of stopping and
// starting the output, and Ctrl-C, Ctrl-\ and Ctrl-Z keys that the game reads
// itself (the backend gives their signals when they are typed, never when they
// are pasted); ncurses is told, so that its own mode changes keep it.
void DriverKeysOff() {
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    modes.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
    def_prog_mode();
}

// What ncurses does to the modes when it starts, which it could not do through
// /dev/null: the user's modes kept as the shell's to give back, then no echo by
// the driver and no translation of CR and NL, as the base that cbreak changes.
void TakeModesAsNcursesWould() {
    def_shell_mode();
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
        modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
        modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
        tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
    }
    def_prog_mode();
}

// NO_COLOR set and not empty asks for the look without colours, whatever the terminal has.
bool ColoursRefused() {
    const char* refusal = std::getenv("NO_COLOR");
    return refusal != nullptr && *refusal != '\0';
}

ColourDepth DepthOf(int colours) {
    if (colours >= 256) return ColourDepth::k256;
    if (colours >= 16) return ColourDepth::k16;
    if (colours >= 8) return ColourDepth::k8;
    return ColourDepth::kNone;
}

// The terminal's own strings for leaving the game's screen, as one byte string
// that a crash handler can write without calling anything else.
std::string LeaveSequence(bool mouse) {
    std::string leave(mouse ? kMouseOff : "");
    leave += kBracketedPasteOff;
    for (const char* capability : {"sgr0", "cnorm", "rmcup"})
        if (Has(capability)) leave += tigetstr(capability);
    return leave;
}

// ncurses writes the picture to a descriptor of its own, so that an update can
// be gathered there while standard output stays the terminal.
std::FILE* OpenPictureOutput() {
    const int fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    std::FILE* output = fd < 0 ? nullptr : fdopen(fd, "w");
    if (output == nullptr) {
        if (fd >= 0) close(fd);
        throw NotATerminal(std::string("cannot open the terminal for output: ") +
                           std::strerror(errno));
    }
    return output;
}

// ncurses learns its first size when it starts. Left to the terminal type alone
// (use_env FALSE) it refuses a type that gives no size, as the Linux console's
// does not; asking the window (use_tioctl) it takes the whole window, however
// large. So it asks the descriptor it writes to while that points at /dev/null:
// it gets no size there and takes the type's own, or 24 x 80; Resize then tells
// it the window's size within the bound. The environment's LINES and COLUMNS are
// never asked, so they cannot raise it either; nor does it ask again when it
// comes back after endwin (Ctrl-Z).
class BlindOutput {
  public:
    explicit BlindOutput(int output) : output_(output) {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        saved_ = null < 0 ? -1 : fcntl(output_, F_DUPFD_CLOEXEC, 0);
        if (saved_ < 0 || dup3(null, output_, O_CLOEXEC) < 0) {
            const int error = errno;
            if (null >= 0) close(null);
            if (saved_ >= 0) close(saved_);
            throw std::runtime_error(std::string("the terminal cannot be set up: ") +
                                     std::strerror(error));
        }
        close(null);
    }
    ~BlindOutput() {
        while (dup3(saved_, output_, O_CLOEXEC) < 0 && errno == EINTR) {
        }
        close(saved_);
    }
    BlindOutput(const BlindOutput&) = delete;
    BlindOutput& operator=(const BlindOutput&) = delete;

  private:
    int output_;
    int saved_ = -1;
};

}  // namespace

std::optional<WindowSize> ReadWindowSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return std::nullopt;
    return WindowSize{size.ws_row, size.ws_col};
}

TerminalSession::TerminalSession(bool mouse) : saved_modes_(RequireTerminal()), mouse_(mouse) {
    RequireScreenTerminal();
    window_fit_ = std::make_unique<WindowFit>(signals_.WakeFd(), kResizeWait);
    picture_output_ = OpenPictureOutput();
    try {
        const BlindOutput blind(PictureOutput());
        use_env(FALSE);
        use_tioctl(TRUE);
        errno = 0;
        screen_ = newterm(nullptr, picture_output_, stdin);
    } catch (...) {
        std::fclose(picture_output_);
        throw;
    }
    if (screen_ == nullptr) {
        // Named only when it is one that says why; ncurses leaves others behind
        // from calls that failed on its way without harm.
        const int error = errno;
        const bool telling = error == ENOMEM || error == EMFILE || error == ENFILE;
        std::fclose(picture_output_);
        throw std::runtime_error(telling ? std::string("the terminal cannot be set up: ") +
                                               std::strerror(error)
                                         : std::string("the terminal cannot be set up"));
    }
    set_term(screen_);
    TakeModesAsNcursesWould();
    utf8_locale_ = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    if (!ColoursRefused() && has_colors() && start_color() == OK) {
        depth_ = DepthOf(COLORS);
        // Pair 0 as the terminal's own colours: ncurses then ends every update
        // with a plain reset instead of also setting white on black.
        use_default_colors();
    }
    Resize();  // the window's own size, whatever LINES and COLUMNS say
    Enter();
    crash_restore_ = std::make_unique<CrashRestore>(LeaveSequence(mouse_), saved_modes_);
    KeepWindowAfterCrash();
}

TerminalSession::~TerminalSession() {
    crash_restore_.reset();
    Leave();
    delscreen(screen_);
    std::fclose(picture_output_);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes_);
    window_fit_->GiveBack();
}

void TerminalSession::Enter() {
    cbreak();  // keys at once
    noecho();
    nonl();  // Enter stays 13
    DriverKeysOff();
    keypad(stdscr, FALSE);  // the backend decodes the bytes itself
    typeahead(-1);          // ncurses must not cut a repaint short for input it never reads
    leaveok(stdscr, TRUE);
    const int previous = curs_set(0);
    if (saved_cursor_ < 0 && previous != ERR) saved_cursor_ = previous;  // the user's, not ours
    refresh();  // enters the alternate screen
    WriteAll(STDOUT_FILENO, kBracketedPasteOn);
    if (mouse_) WriteAll(STDOUT_FILENO, kMouseOn);
}

void TerminalSession::Leave() {
    if (mouse_) WriteAll(STDOUT_FILENO, kMouseOff);
    WriteAll(STDOUT_FILENO, kBracketedPasteOff);
    curs_set(saved_cursor_ < 0 ? 1 : saved_cursor_);
    endwin();  // leaves the alternate screen and restores the shell's modes
}

void TerminalSession::SuspendUntilContinued() {
    Leave();
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes_);
    signals_.ClearWake();  // the wait for the old size sleeps past what is already noted
    window_fit_->GiveBackAndWait();
    KeepWindowAfterCrash();
    SignalWatch::StopProcess();
    // The continue woke the pipe; the wait for the new size must sleep past it.
    signals_.ClearWake();
    Refit();
    Reassert();
}

void TerminalSession::Refit() {
    window_fit_->Fit();
    KeepWindowAfterCrash();
}

void TerminalSession::KeepWindowAfterCrash() {
    const std::optional<WindowSize> taken = window_fit_->Taken();
    const std::optional<WindowSize> before = window_fit_->Before();
    if (taken && before) {
        crash_restore_->KeepWindow(taken->height, taken->width, ResizeSequence(*before));
    } else {
        crash_restore_->ForgetWindow();
    }
}

void TerminalSession::Reassert() {
    reset_prog_mode();
    Enter();
    clearok(curscr, TRUE);
}

void TerminalSession::Resize() {
    if (const std::optional<WindowSize> size = ReadWindowSize())
        resizeterm(std::min(size->height, kMostRows), std::min(size->width, kMostColumns));
    clearok(curscr, TRUE);
}

}  // namespace quintok::terminal
