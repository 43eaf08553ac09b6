// The real executable under a memory limit and a process limit: neither ends the
// game (they ended it with SIGABRT and "Resource temporarily unavailable").

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/quintok_in_tmux.hpp"
#include "e2e/tmux_session.hpp"
#include "support/scratch_directory.hpp"

namespace quintok::e2e {
namespace {

using namespace std::chrono_literals;

struct ResourceLimits : ::testing::Test {
    testing::ScratchDirectory directory;
    std::unique_ptr<TmuxSession> tmux;

    void SetUp() override { QUINTOK_SKIP_WITHOUT_TMUX(); }
    // Runs quintok after `limit` (shell words put before it) and plays up to roll 1:
    // one player, or two when options are given (one of them the computer's),
    // unless `players` says.
    void StartOnePlayerGame(const std::string& limit, const std::string& options = "",
                            const char* players = nullptr) {
        tmux = std::make_unique<TmuxSession>("cd " + ShellQuote(directory.path().string()) +
                                             " && export TERM=tmux-256color LANG=C.UTF-8 && " +
                                             limit + " " + ShellQuote(QUINTOK_EXECUTABLE) +
                                             options + "; echo status=$?; sleep 30");
        ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
        tmux->Type(players != nullptr ? players : options.empty() ? "1" : "2");
        ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:"));
        tmux->Type("ab");
        tmux->Press("Enter");
        ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    }
    // H says why; the key after it ends the hint and the turn goes on.
    void ExpectHSaysWhyAndTheGameGoesOn(const std::string& reason) {
        tmux->Type("h");
        EXPECT_TRUE(tmux->WaitForText(1, 12, "the coach is not"));
        EXPECT_TRUE(tmux->WaitForText(2, 12, "available: " + reason));
        tmux->Type("x");
        tmux->Type("r");
        EXPECT_TRUE(tmux->WaitForText(24, 21, "Roll #2"));
    }
};

TEST_F(ResourceLimits, UnderAMemoryLimitHSaysTheCoachIsNotAvailable) {
    StartOnePlayerGame("ulimit -v 24414 &&");
    ExpectHSaysWhyAndTheGameGoesOn("out of memory");
}

// One process for the user: no thread for the sound, none for the table. Root
// is not held to the limit, so the game runs as nobody.
TEST_F(ResourceLimits, AtTheProcessLimitTheGameStartsAndTheComputerPlaysEasy) {
    if (::geteuid() != 0) GTEST_SKIP() << "playing as another user needs root";
    if (RunCommand("command -v setpriv").empty() || RunCommand("command -v prlimit").empty())
        GTEST_SKIP() << "setpriv and prlimit are needed";
    ASSERT_EQ(::chmod(directory.path().c_str(), 0777), 0);
    StartOnePlayerGame("setpriv --reuid=nobody --regid=nogroup --clear-groups prlimit --nproc=1",
                       " --computer 1");
    EXPECT_TRUE(tmux->WaitForText(1, 12, "the coach is not"));
    EXPECT_TRUE(tmux->WaitForText(2, 12, "available: out of threads"));
    EXPECT_TRUE(tmux->WaitForText(3, 12, "the computer plays easy"));
    ExpectHSaysWhyAndTheGameGoesOn("out of threads");
}

// The coach's thread cannot have a stack under a tight memory limit: that is the
// cause the play screen names, as H does (it said "out of threads"). The limit
// stands midway between the least the game starts in (about 16 MB, where a start
// failed in some runs) and the most under which the thread's stack cannot be had
// (about 23 MB), at neither edge.
TEST_F(ResourceLimits, UnderATightMemoryLimitTheCoachNamesMemory) {
    StartOnePlayerGame("ulimit -v 20000 &&", " --coach", "1");
    EXPECT_TRUE(tmux->WaitForText(2, 12, "available: out of memory"));
}

// Too few descriptors fail the terminal's set-up or, later, the table: the game
// says so at once instead ("unknown terminal type", or a table silently left out);
// a soft limit below the need is raised within the hard one.
TEST_F(ResourceLimits, TooFewDescriptorsAreNamedAtOnce) {
    if (RunCommand("command -v prlimit").empty()) GTEST_SKIP() << "prlimit is needed";
    for (const char* limit : {"5", "6", "10"}) {
        SCOPED_TRACE(limit);
        const auto status = directory.path() / ("status" + std::string(limit));
        const auto err = directory.path() / ("err" + std::string(limit));
        tmux = std::make_unique<TmuxSession>(
            "cd " + ShellQuote(directory.path().string()) +
            " && export TERM=tmux-256color LANG=C.UTF-8 && prlimit --nofile=" + limit + " " +
            ShellQuote(QUINTOK_EXECUTABLE) + " 2> " + ShellQuote(err.string()) + "; echo $? > " +
            ShellQuote(status.string()) + "; sleep 30");
        ASSERT_TRUE(tmux->WaitFor([&](const TerminalScreen&) {
            return std::filesystem::exists(status) && !ReadFile(status).empty();
        }));
        EXPECT_EQ(ReadFile(status), "1\n");
        EXPECT_EQ(ReadFile(err), "quintok: too few file descriptors: the limit is " +
                                     std::string(limit) + " (ulimit -n), the game needs 32\n");
    }
    tmux = std::make_unique<TmuxSession>(
        "cd " + ShellQuote(directory.path().string()) +
        " && export TERM=tmux-256color LANG=C.UTF-8 && prlimit --nofile=5:64 " +
        ShellQuote(QUINTOK_EXECUTABLE));
    EXPECT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
}

}  // namespace
}  // namespace quintok::e2e
