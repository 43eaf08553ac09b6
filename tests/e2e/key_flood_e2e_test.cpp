// Floods of keys at the real executable: Esc behind a burst ends the boss screen
// at once, and the keys beyond the queue's bound cost no memory.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/tmux_session.hpp"
#include "support/scratch_directory.hpp"

namespace quintok::e2e {
namespace {

using namespace std::chrono_literals;

// Resident memory of a process in kB, from /proc.
long ResidentKilobytes(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

struct KeyFlood : ::testing::Test {
    testing::ScratchDirectory directory;
    std::unique_ptr<TmuxSession> tmux;

    void SetUp() override {
        QUINTOK_SKIP_WITHOUT_TMUX();
        tmux = std::make_unique<TmuxSession>("cd " + ShellQuote(directory.path().string()) +
                                             " && export TERM=tmux-256color LANG=C.UTF-8 && exec " +
                                             ShellQuote(QUINTOK_EXECUTABLE));
        ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
        tmux->Type("1");
        ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:"));
        tmux->Type("ab");
        tmux->Press("Enter");
        ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
        tmux->Type("b");
        ASSERT_TRUE(tmux->WaitForText(4, 27, "Disk(ette) Surface Analysis"));
    }
};

// 500 keys took 18 s at one key a step; now the Esc behind them ends it at once
// (within a few seconds on a loaded machine, far from the 18 s or the 74 s of 2000).
TEST_F(KeyFlood, EscBehindABurstOrAPasteEndsTheBossScreenAtOnce) {
    tmux->Type(std::string(500, 'x'));
    tmux->Press("Escape");
    EXPECT_TRUE(tmux->WaitForText(24, 21, "Roll #1", 3000ms)) << "after a burst of 500 keys";
    tmux->Type("b");
    ASSERT_TRUE(tmux->WaitForText(4, 27, "Disk(ette) Surface Analysis"));
    tmux->Paste(std::string(2000, 'p'));
    tmux->Press("Escape");
    EXPECT_TRUE(tmux->WaitForText(24, 21, "Roll #1", 3000ms)) << "after a paste of 2000 keys";
}

// 200,000 keys into the boss screen, where none of them is used: the process
// stays the size it was (it grew by 34 bytes a key while they waited in turn).
TEST_F(KeyFlood, AFloodOfKeysLeavesTheMemoryFlat) {
    const int pid = tmux->PanePid();
    const long before = ResidentKilobytes(pid);
    ASSERT_GT(before, 0);
    for (int chunk = 0; chunk < 100; ++chunk) tmux->Type(std::string(2000, 'k'));
    tmux->Press("Escape");
    EXPECT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    EXPECT_LT(ResidentKilobytes(pid) - before, 1024) << "kB grown from " << before << " kB";
}

}  // namespace
}  // namespace quintok::e2e
