// kill -9 in the middle of a game in a real terminal, a new start in the same
// folder, Y: the screen is back, cell for cell and colour for colour, where the
// last decision left it; killed during a roll's clicks, the dice are those that fell.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <sstream>
#include <thread>

#include "e2e/quintok_in_tmux.hpp"
#include "support/die_pictures.hpp"

namespace quintok::e2e {
namespace {

using namespace std::chrono_literals;

// Where two captures differ first, in glyph or colour; empty when they are alike.
std::string FirstDifference(const TerminalScreen& a, const TerminalScreen& b) {
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const TerminalCell& x = a.At(row, column);
            const TerminalCell& y = b.At(row, column);
            if (x.glyph != y.glyph || x.foreground != y.foreground ||
                x.background != y.background || x.reverse != y.reverse || x.blink != y.blink)
                return "row " + std::to_string(row) + ", column " + std::to_string(column) + ":\n" +
                       a.Row(row) + "\n" + b.Row(row);
        }
    }
    return "";
}

int FaceOf(const TerminalScreen& s, int die) {
    for (int face = 1; face <= 6; ++face) {
        bool same = true;
        for (int r = 0; r < 3; ++r)
            same = same &&
                   s.TextAt(testing::DieTopRow(die) + r, 6, 5) == testing::kFacePictures[face][r];
        if (same) return face;
    }
    return 0;
}

struct SavedGameInTmux : QuintokInTmux {
    void Kill() {
        const int pid = QuintokPid();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        ASSERT_TRUE(Finished());
        tmux.reset();
    }
    // A new start in the same folder, answering Y to the unfinished game.
    void Continue() {
        Start();
        ASSERT_TRUE(tmux->WaitFor(
            [](const TerminalScreen& s) {
                return s.Row(12).find("continue it? [Y/N]") != std::string::npos;
            },
            5s));
        EXPECT_NE(tmux->Capture().Row(12).find("An unfinished game of AB (round "),
                  std::string::npos);
        tmux->Type("y");
    }
    // The one saved game's `lying` line: the roll and the five dice.
    std::string Lying() {
        std::error_code missing;
        for (const auto& entry :
             std::filesystem::directory_iterator(directory.path() / "QUINTOK.SAVED", missing)) {
            if (entry.path().extension() != ".game") continue;
            std::istringstream text(ReadFile(entry.path()));
            for (std::string line; std::getline(text, line);)
                if (line.starts_with("lying ")) return line.substr(6);
        }
        return "";
    }
};

TEST_F(SavedGameInTmux, KilledInTheRollPhaseOrTheScoringPhaseItContinuesExactly) {
    for (const bool scoring : {false, true}) {
        std::filesystem::remove_all(directory.path() / "QUINTOK.SAVED");
        StartOnePlayerGame();
        tmux->Type("rr");
        ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score"));
        tmux->Press("Enter");
        ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
        if (scoring) {
            tmux->Type("13r");
            ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #2"));
            tmux->Type("r");
            ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score"));
        }
        std::this_thread::sleep_for(300ms);  // the last click's drawing settled
        const TerminalScreen before = tmux->Capture();
        Kill();
        Continue();
        // The scoring phase's bar takes the place of the roll number.
        if (scoring) {
            ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score"));
        } else {
            ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
        }
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(FirstDifference(tmux->Capture(), before), "") << (scoring ? "scoring" : "roll");
        // Quit ends it for good.
        tmux->Type("q");
        ASSERT_TRUE(tmux->WaitForText(22, 5, "Quit / Restart / Continue?"));
        tmux->Type("q");
        ASSERT_TRUE(Finished());
        tmux.reset();
        EXPECT_EQ(Lying(), "");
    }
}

TEST_F(SavedGameInTmux, KilledDuringTheClicksItContinuesWithTheDiceThatFell) {
    StartOnePlayerGame();
    tmux->Type("1234r");  // four dice thrown again: four clicks of nearly half a second
    // Killed as soon as the dice are saved, while their clicks are still heard.
    std::string lying;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while ((lying = Lying()).substr(0, 1) != "2" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    // The roll has not ended: its number is not up yet (the clicks take over a second).
    const std::string roll_shown = tmux->Capture().TextAt(24, 21, 7);
    ASSERT_EQ(::kill(QuintokPid(), SIGKILL), 0);
    ASSERT_EQ(lying.substr(0, 1), "2");
    EXPECT_EQ(roll_shown, "Roll #1");
    ASSERT_TRUE(Finished());
    tmux.reset();
    Continue();
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #2"));
    ASSERT_TRUE(tmux->WaitFor([&](const TerminalScreen& s) { return FaceOf(s, 5) != 0; }, 2s));
    const TerminalScreen after = tmux->Capture();
    std::string shown = "2";
    for (int die = 1; die <= 5; ++die) shown += " " + std::to_string(FaceOf(after, die));
    EXPECT_EQ(shown, lying);
}

}  // namespace
}  // namespace quintok::e2e
