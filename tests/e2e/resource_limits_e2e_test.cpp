// The real executable under a memory limit and a process limit: neither ends the
// game (they ended it with SIGABRT and "Resource temporarily unavailable").

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "e2e/tmux_session.hpp"
#include "support/scratch_directory.hpp"

namespace quintok::e2e {
namespace {

using namespace std::chrono_literals;

struct ResourceLimits : ::testing::Test {
    testing::ScratchDirectory directory;
    std::unique_ptr<TmuxSession> tmux;

    void SetUp() override { QUINTOK_SKIP_WITHOUT_TMUX(); }
    // Runs quintok after `limit` (shell words put before it) and plays up to roll 1.
    void StartOnePlayerGame(const std::string& limit, const std::string& options = "") {
        tmux = std::make_unique<TmuxSession>("cd " + ShellQuote(directory.path().string()) +
                                             " && export TERM=tmux-256color LANG=C.UTF-8 && " +
                                             limit + " " + ShellQuote(QUINTOK_EXECUTABLE) +
                                             options + "; echo status=$?; sleep 30");
        ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
        tmux->Type(options.empty() ? "1" : "2");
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

}  // namespace
}  // namespace quintok::e2e
