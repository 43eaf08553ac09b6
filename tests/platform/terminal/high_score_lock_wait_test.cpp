// Another program holds the lock on QUINTOK.DAT: the game, on a real terminal,
// waits about two seconds and then goes on without the table, and Ctrl-C, TERM
// and HUP end it at once while it waits.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "console/tone_sink.hpp"
#include "highscores/high_score_step.hpp"
#include "platform/posix/posix_record_file.hpp"
#include "platform/terminal/signal_watch.hpp"
#include "platform/terminal/terminal_backend.hpp"
#include "support/child_process.hpp"
#include "support/high_score_files.hpp"

namespace quintok::testing {
namespace {

constexpr int kNoTerminal = 127;

// A process that takes flock -x on the file and keeps it until killed.
pid_t HoldLock(const char* path) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(30);
        const int fd = ::open(path, O_RDWR);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        const char locked = 'l';
        if (::write(ready[1], &locked, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char locked = 0;
    const bool held = pid > 0 && ::read(ready[0], &locked, 1) == 1;
    ::close(ready[0]);
    if (held) return pid;
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    return -1;
}

struct GameOnTerminal {
    pid_t pid = -1;
    int master = -1;  // the terminal's other end, as a terminal emulator holds it
    int go = -1;      // readable once the game is about to enter its step
};

// The high-score step of a finished one-player game in a child process with
// the real terminal backend on a new 80 x 25 pseudo-terminal. Its exit status:
// the give-up faults of its screen, 64 + n when signal n ended it, kNoTerminal
// when no terminal could be set up.
GameOnTerminal StartGameOnTerminal() {
    GameOnTerminal game;
    game.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (game.master < 0 || ::grantpt(game.master) != 0 || ::unlockpt(game.master) != 0) return game;
    const winsize size{25, 80, 0, 0};
    ::ioctl(game.master, TIOCSWINSZ, &size);
    const std::string terminal_name = ::ptsname(game.master);
    int go[2];
    if (::pipe(go) != 0) return game;
    game.pid = ::fork();
    if (game.pid == 0) {
        ::alarm(20);
        ::setsid();
        const int terminal =
            ::open(terminal_name.c_str(), O_RDWR);  // becomes the controlling terminal
        if (terminal < 0 || ::dup2(terminal, 0) < 0 || ::dup2(terminal, 1) < 0)
            ::_exit(kNoTerminal);
        ::setenv("TERM", "xterm-256color", 1);
        ::unsetenv("LINES");
        ::unsetenv("COLUMNS");
        const int status = [&] {
            try {
                TerminalBackend backend(std::make_unique<SilentToneSink>());
                Console con(backend);
                PosixRecordFile scores_file("QUINTOK.DAT");
                Game g{con, {}, &scores_file};
                ShowResults(g, {{"NEW", 500}});
                const char ready = 'g';
                if (::write(go[1], &ready, 1) != 1) return kNoTerminal;
                try {
                    const std::string answer = HighScoreStep(g);
                    return GiveUpFaults(con.GetScreen(), answer, "N");
                } catch (const terminal::TerminatedBySignal& ended) {
                    return 64 + ended.signal;
                }
            } catch (...) {
                return kNoTerminal;
            }
        }();
        ::_exit(status);
    }
    ::close(go[1]);
    game.go = go[0];
    return game;
}

// Waits until the game enters its step; false when it ended before.
bool AwaitGo(const GameOnTerminal& game) {
    char ready = 0;
    return ::read(game.go, &ready, 1) == 1;
}

// The child's exit status once it ends, reading away what it draws meanwhile;
// nothing when it has not ended within the seconds (it is killed then).
std::optional<int> AwaitExit(const GameOnTerminal& game, double seconds) {
    const double deadline = Seconds() + seconds;
    for (;;) {
        int status = 0;
        if (::waitpid(game.pid, &status, WNOHANG) == game.pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (Seconds() > deadline) {
            ::kill(game.pid, SIGKILL);
            ::waitpid(game.pid, nullptr, 0);
            return std::nullopt;
        }
        pollfd output{game.master, POLLIN, 0};
        if (::poll(&output, 1, 2) > 0) {
            char drain[4096];
            if (::read(game.master, drain, sizeof drain) <= 0) {
                timespec pause{
                    0, 1'000'000};  // the terminal is closed: only the exit is still to come
                ::nanosleep(&pause, nullptr);
            }
        }
    }
}

void Close(GameOnTerminal& game) {
    if (game.master >= 0) ::close(game.master);
    if (game.go >= 0) ::close(game.go);
}

struct HighScoreLockWait : ::testing::Test {
    ScratchDirectory dir;
    Bytes before = FileOf(FallingTable(300, 3));
    pid_t holder = -1;

    void SetUp() override {
        WriteBytes("QUINTOK.DAT", before);
        holder = HoldLock("QUINTOK.DAT");
        if (holder < 0) GTEST_SKIP() << "no other process could hold the file's lock";
    }
    void TearDown() override {
        if (holder <= 0) return;
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
    }
    // Starts the game and waits for it to enter its step; skips where no terminal can be had.
    bool Start(GameOnTerminal& game) {
        game = StartGameOnTerminal();
        if (game.pid < 0) return false;
        if (AwaitGo(game)) return true;
        const std::optional<int> status = AwaitExit(game, 5.0);
        EXPECT_EQ(status, kNoTerminal) << "the game ended before its step";
        return false;
    }
};

TEST_F(HighScoreLockWait, GameGivesUpAfterAboutTwoSecondsAndLeavesTheFile) {
    GameOnTerminal game;
    if (!Start(game)) {
        Close(game);
        GTEST_SKIP() << "no pseudo-terminal with TERM=xterm-256color for the game";
    }
    const double start = Seconds();
    timespec pause{0, 300'000'000};
    ::nanosleep(&pause, nullptr);
    ASSERT_EQ(::write(game.master, "n", 1), 1);  // typed while it waits: kept for the question

    const std::optional<int> faults = AwaitExit(game, 4.0);
    const double waited = Seconds() - start;
    Close(game);

    EXPECT_EQ(faults, 0)
        << "no exit within 4 s, or the results screen, question or answer was wrong";
    EXPECT_GE(waited, 1.9);
    EXPECT_LE(waited, 2.5);
    EXPECT_EQ(ReadBytes("QUINTOK.DAT"), before);
}

TEST_F(HighScoreLockWait, SignalDuringTheWaitEndsTheGameWithin100Milliseconds) {
    // 0: Ctrl-C typed on the terminal, which the game reads itself
    for (int signal : {0, SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal == 0 ? "typed Ctrl-C" : ::strsignal(signal));
        GameOnTerminal game;
        if (!Start(game)) {
            Close(game);
            GTEST_SKIP() << "no pseudo-terminal with TERM=xterm-256color for the game";
        }
        timespec pause{0, 300'000'000};
        ::nanosleep(&pause, nullptr);
        const double sent = Seconds();
        if (signal == 0) {
            ASSERT_EQ(::write(game.master, "\x03", 1), 1);
            signal = SIGINT;
        } else {
            ::kill(game.pid, signal);
        }

        const std::optional<int> status = AwaitExit(game, 1.0);
        const double took = Seconds() - sent;
        Close(game);

        EXPECT_EQ(status, 64 + signal) << "the game did not end by the signal";
        EXPECT_LT(took, 0.1);
        EXPECT_EQ(ReadBytes("QUINTOK.DAT"), before);
    }
}

}  // namespace
}  // namespace quintok::testing
