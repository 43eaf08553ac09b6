// The game takes the terminal of every type that can place the cursor, the
// Linux console's among them (its description gives no size), at the window's
// size up to the bound, and gives every mode back.

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/terminal/terminal_session.hpp"
#include "support/child_process.hpp"

namespace quintok::testing {
namespace {

constexpr int kNoPty = 127;
constexpr int kRefused = 100;
constexpr int kWrongSize = 101;
constexpr int kModesChanged = 102;
constexpr int kWrongModes = 103;

bool SameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Takes and gives back a new pseudo-terminal of the size with TERM=type in a
// child process; its status says what went wrong. The other end is read meanwhile,
// as a terminal emulator would.
int TakeTerminal(const char* type, unsigned short rows, unsigned short columns, int want_rows,
                 int want_columns) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return kNoPty;
    const winsize size{rows, columns, 0, 0};
    ::ioctl(master, TIOCSWINSZ, &size);
    const std::string name = ::ptsname(master);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(20);
        ::setsid();
        const int terminal = ::open(name.c_str(), O_RDWR);
        if (terminal < 0 || ::dup2(terminal, 0) < 0 || ::dup2(terminal, 1) < 0) ::_exit(kNoPty);
        ::setenv("TERM", type, 1);
        // The environment must not raise the size beyond the window's or the bound.
        ::setenv("LINES", "5000", 1);
        ::setenv("COLUMNS", "5000", 1);
        termios before{};
        ::tcgetattr(0, &before);
        int status = 0;
        try {
            terminal::TerminalSession session(true);
            if (LINES != want_rows || COLS != want_columns) status = kWrongSize;
            // Keys reach the game alone: no echo, no line editing, no signals.
            termios during{};
            ::tcgetattr(0, &during);
            if ((during.c_lflag & (ECHO | ICANON | ISIG)) != 0) status = kWrongModes;
        } catch (...) {
            ::_exit(kRefused);
        }
        termios after{};
        ::tcgetattr(0, &after);
        if (status == 0 && !SameModes(before, after)) status = kModesChanged;
        ::_exit(status);
    }
    int status = -1;
    for (;;) {
        int wait_status = 0;
        if (::waitpid(pid, &wait_status, WNOHANG) == pid) {
            status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128;
            break;
        }
        pollfd output{master, POLLIN, 0};
        if (::poll(&output, 1, 5) > 0) {
            char drain[4096];
            if (::read(master, drain, sizeof drain) <= 0) ::usleep(1000);
        }
    }
    ::close(master);
    return status;
}

TEST(TerminalTypes, EveryTypeThatPlacesTheCursorIsTakenAtTheWindowsSize) {
    for (const char* type : {"linux", "cygwin", "vt100", "ansi", "screen", "xterm",
                             "xterm-256color", "tmux-256color", "rxvt-unicode", "putty"}) {
        SCOPED_TRACE(type);
        const int status = TakeTerminal(type, 25, 80, 25, 80);
        if (status == kNoPty) GTEST_SKIP() << "no pseudo-terminal to be had";
        EXPECT_EQ(status, 0) << "100: refused (putty's description is in ncurses-term), 101: "
                                "another size, 102: modes not given back, 103: echo, "
                                "line editing or signals left on";
    }
}

TEST(TerminalTypes, AWindowBeyondTheBoundIsTakenAtTheBound) {
    for (const char* type : {"linux", "xterm-256color"}) {
        SCOPED_TRACE(type);
        const int status =
            TakeTerminal(type, 1000, 1000, terminal::kMostRows, terminal::kMostColumns);
        if (status == kNoPty) GTEST_SKIP() << "no pseudo-terminal to be had";
        EXPECT_EQ(status, 0) << "100: refused, 101: another size, 102: modes not given back, 103: "
                                "echo, line editing or signals left on";
        EXPECT_EQ(TakeTerminal(type, 30, 100, 30, 100), 0);
    }
}

}  // namespace
}  // namespace quintok::testing
