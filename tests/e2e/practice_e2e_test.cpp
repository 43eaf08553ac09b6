// A whole tutored game of two people in a real terminal, with take-backs: a keep
// (the same dice fall again), an entry from the next player's first roll, and the
// last entry from the game's closing prompt; then the results and the record of a
// practice game, and no line of it in the top 100.

#include <gtest/gtest.h>

#include <string>

#include "e2e/coach_screen.hpp"
#include "e2e/quintok_in_tmux.hpp"

namespace quintok::e2e {
namespace {

constexpr int kCardColumn[] = {0, 60, 65};

struct PracticeInTmux : QuintokInTmux {
    bool SameRows(const TerminalScreen& expected) {
        return tmux->WaitFor([&](const TerminalScreen& t) {
            for (int row = 1; row <= 25; ++row)
                if (t.Row(row) != expected.Row(row)) return false;
            return true;
        });
    }
    static bool Asked(const TerminalScreen& t) { return t.TextAt(22, 1, 11) == "That loses "; }
    // R, and Y when the tutor asks; back at the next roll or the scoring phase.
    void Roll(int roll) {
        tmux->Type("r");
        const std::string next = roll == 1 ? "Roll #2" : "Enter Score";
        const int column = roll == 1 ? 21 : 24;
        ASSERT_TRUE(tmux->WaitFor([&](const TerminalScreen& t) {
            return Asked(t) ||
                   t.TextAt(23 + (roll == 1), column, static_cast<int>(next.size())) == next;
        }));
        if (Asked(tmux->Capture())) tmux->Type("y");
        ASSERT_TRUE(tmux->WaitForText(23 + (roll == 1), column, next));
    }
    // Enter, and Y when the tutor asks; the coach's line for the entry follows.
    void Enter(const std::string& who) {
        tmux->Press("Enter");
        ASSERT_TRUE(tmux->WaitFor([&](const TerminalScreen& t) {
            return Asked(t) || AdviceText(t).starts_with(who + "'s entry");
        }));
        if (Asked(tmux->Capture())) tmux->Type("y");
        ASSERT_TRUE(tmux->WaitFor(
            [&](const TerminalScreen& t) { return AdviceText(t).starts_with(who + "'s entry"); }));
        tmux->Type("x");  // ends the second's pause after the entry
    }
    // The game's last entry, to its closing prompt.
    void EnterLast() {
        const auto closing = [](const TerminalScreen& t) {
            return t.TextAt(23, 3, 29) == "Press any key to continue....";
        };
        tmux->Press("Enter");
        ASSERT_TRUE(tmux->WaitFor([&](const TerminalScreen& t) { return Asked(t) || closing(t); }));
        if (Asked(tmux->Capture())) tmux->Type("y");
        ASSERT_TRUE(tmux->WaitFor(closing));
    }
    void TurnBegins(const std::string& who) {
        ASSERT_TRUE(tmux->WaitFor([&](const TerminalScreen& t) {
            return t.TextAt(21, 2, 9) == who + "'s turn" && t.TextAt(24, 21, 7) == "Roll #1";
        }));
    }
    void ExpectUndo(const TerminalScreen& s, bool shown) {
        EXPECT_EQ(s.TextAt(24, 30, 4), shown ? "Undo" : "    ");
        if (shown) ExpectColours(s, 24, 30, kYellow, kBlue);
    }
};

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(PracticeInTmux, ATutoredGameOfTwoWithTakeBacksIsPlayedAndRecordedAsPractice) {
    StartAtTitle(" --tutor");
    tmux->Type("2");
    ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:"));
    tmux->Type("ab");
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(15, 27, "Player #2's Initials:"));
    tmux->Type("cd");
    tmux->Press("Enter");
    TurnBegins("AB");
    // The coach's table first, so that every cost line stands as the decision is made.
    tmux->Type("h");
    ASSERT_TRUE(tmux->WaitFor(
        [](const TerminalScreen& s) { return AdviceText(s).starts_with("Best: "); }, 30s));
    tmux->Press("Escape");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& s) { return AdviceText(s).empty(); }));
    const TerminalScreen first = tmux->Capture();
    ExpectUndo(first, false);  // nothing to take back yet

    // A keep taken back: the first roll as it was, and the same dice fall again.
    tmux->Type("12345");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return DieToggled(t, 5); }));
    Roll(1);
    const TerminalScreen second = tmux->Capture();
    ExpectUndo(second, true);
    tmux->Type("u");
    ASSERT_TRUE(SameRows(first));
    tmux->Type("12345");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return DieToggled(t, 5); }));
    Roll(1);
    EXPECT_EQ(DiceOnScreen(tmux->Capture()), DiceOnScreen(second));

    // AB's entry taken back from CD's first roll: AB's scoring phase again, the box
    // empty; another box entered, CD's dice fall as before.
    Roll(2);
    const TerminalScreen scoring = tmux->Capture();
    ExpectUndo(scoring, true);
    Enter("AB");
    TurnBegins("CD");
    const TerminalScreen cd_first = tmux->Capture();
    ExpectUndo(cd_first, true);
    EXPECT_NE(cd_first.TextAt(testing::kSlotRow[1], kCardColumn[1], 4), "    ");
    tmux->Type("u");
    ASSERT_TRUE(SameRows(scoring));
    EXPECT_EQ(tmux->Capture().TextAt(21, 2, 9), "AB's turn");
    tmux->Press("Down");
    Enter("AB");
    TurnBegins("CD");
    EXPECT_EQ(DiceOnScreen(tmux->Capture()), DiceOnScreen(cd_first));
    EXPECT_EQ(tmux->Capture().TextAt(testing::kSlotRow[1], kCardColumn[1], 4), "    ");

    // The rest of the game, each entry where the cursor starts.
    for (int turn = 2; turn <= 26; ++turn) {
        SCOPED_TRACE(turn);
        const std::string who = turn % 2 == 1 ? "AB" : "CD";
        TurnBegins(who);
        Roll(1);
        Roll(2);
        if (turn == 26) break;
        Enter(who);
    }
    // CD's last entry taken back from the closing prompt, and made again.
    const TerminalScreen last = tmux->Capture();
    const int chance_row = testing::kSlotRow[slot::kChance];
    ExpectColours(last, chance_row, kCardColumn[2], kWhite, kMagenta, 4);  // the cursor
    EnterLast();
    TerminalScreen s = tmux->Capture();
    ExpectUndo(s, true);
    EXPECT_EQ(s.At(chance_row, kCardColumn[2]).background, kLightGrey);
    tmux->Type("u");
    ASSERT_TRUE(SameRows(last));
    ExpectColours(tmux->Capture(), chance_row, kCardColumn[2], kWhite, kMagenta, 4);
    EnterLast();
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 30, "Quintok Game Results:"));
    s = tmux->Capture();
    EXPECT_TRUE(ScreenContains(s, "Practice"));
    EXPECT_TRUE(
        ScreenContains(s, "Decisions were taken back: this game is not entered in the top 100."));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 31, "The Coach's Review"));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 33, "Top 100 Scores"));
    tmux->Type("n");
    ExpectModesRestored("0");

    // The record holds the decisions that stood, and says it is a practice game;
    // the table, no line of it.
    const std::string record = ReadFile(directory.path() / "QUINTOK.GAMES");
    EXPECT_EQ(Count(record, "\npractice on\n"), 1) << record;
    EXPECT_EQ(Count(record, " enter "), 26) << record;
    EXPECT_EQ(Count(record, " keep"), 52) << record;
    const std::string table = ReadFile(directory.path() / "QUINTOK.DAT");
    EXPECT_EQ(table.find("AB"), std::string::npos);
    EXPECT_EQ(table.find("CD"), std::string::npos);
}

}  // namespace
}  // namespace quintok::e2e
