// A window far larger than the game: the game's memory stays what an ordinary
// window costs (it grew with the window's area, 87 MB at 1000 x 1000 cells).

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/tmux_session.hpp"
#include "support/scratch_directory.hpp"

namespace quintok::e2e {
namespace {

long ResidentKilobytes(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The peak resident memory of the game at the player-count prompt in a window of
// the given size, and whether the prompt was found where the screen is centred.
long PeakAtThePrompt(const testing::ScratchDirectory& directory, int width, int height,
                     int prompt_row, int prompt_column) {
    TmuxSession tmux("cd " + ShellQuote(directory.path().string()) +
                         " && export TERM=tmux-256color LANG=C.UTF-8 && exec " +
                         ShellQuote(QUINTOK_EXECUTABLE),
                     width, height);
    EXPECT_TRUE(tmux.WaitForText(prompt_row, prompt_column, "How many players? (1-4) ",
                                 std::chrono::milliseconds(10000)))
        << width << " x " << height;
    return ResidentKilobytes(tmux.PanePid());
}

TEST(GiantWindow, MemoryStaysThatOfAnOrdinaryWindow) {
    QUINTOK_SKIP_WITHOUT_TMUX();
    testing::ScratchDirectory directory;
    const long ordinary = PeakAtThePrompt(directory, 80, 25, 12, 28);
    // Centred in the part of the window that the game paints: 320 x 120 cells.
    const long giant = PeakAtThePrompt(directory, 1000, 1000, 47 + 12, 120 + 28);
    ASSERT_GT(ordinary, 0);
    EXPECT_LT(giant - ordinary, 6 * 1024) << "kB at 1000 x 1000 against " << ordinary;
}

// Back from Ctrl-Z ncurses asks the window's size again: the game's memory must
// stay within the bound then too.
TEST(GiantWindow, MemoryStaysBoundedAfterCtrlZAndFg) {
    QUINTOK_SKIP_WITHOUT_TMUX();
    testing::ScratchDirectory directory;
    const long ordinary = PeakAtThePrompt(directory, 80, 25, 12, 28);
    TmuxSession tmux("env -i PATH=/usr/bin:/bin HOME=/tmp bash --norc --noprofile -i", 1000, 1000);
    tmux.Type("PS1='$ '; export TERM=tmux-256color LANG=C.UTF-8; cd " +
              ShellQuote(directory.path().string()) + " && clear && " +
              ShellQuote(QUINTOK_EXECUTABLE));
    tmux.Press("Enter");
    const auto prompt = [&] {
        return tmux.WaitForText(47 + 12, 120 + 28, "How many players? (1-4) ",
                                std::chrono::milliseconds(10000));
    };
    ASSERT_TRUE(prompt());
    const std::string pid = RunCommand("pgrep -n -P " + std::to_string(tmux.PanePid()));
    ASSERT_FALSE(pid.empty());
    tmux.Press("C-z");
    ASSERT_TRUE(tmux.WaitFor(
        [](const TerminalScreen& t) {
            for (const auto& row : t.rows) {
                std::string text;
                for (const auto& cell : row) text += cell.glyph;
                if (text.find("Stopped") != std::string::npos) return true;
            }
            return false;
        },
        std::chrono::milliseconds(10000)));
    tmux.Type("fg");
    tmux.Press("Enter");
    ASSERT_TRUE(prompt());
    const long giant = ResidentKilobytes(std::stoi(pid));
    ASSERT_GT(ordinary, 0);
    EXPECT_LT(giant - ordinary, 6 * 1024) << "kB after fg at 1000 x 1000 against " << ordinary;
}

}  // namespace
}  // namespace quintok::e2e
