// The coach in a real terminal: the key after a hint acts, every cost line names
// the best choice, and the review lists the costliest decisions. The numbers are
// checked against a plain enumeration of the last rounds, written apart from the
// game (support/end_game_enumeration.hpp); the earlier rounds follow the hints.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "e2e/coach_screen.hpp"
#include "e2e/quintok_in_tmux.hpp"
#include "support/end_game_enumeration.hpp"
#include "support/expected_scores.hpp"

namespace quintok::e2e {
namespace {

using testing::EndGameEnumeration;

constexpr int kLightCyan = 87;

struct CoachInTmux : QuintokInTmux {
    // Presses H and waits for the hint (after "thinking..." if the table is not ready).
    TerminalScreen Hint() {
        tmux->Type("h");
        EXPECT_TRUE(tmux->WaitFor(
            [](const TerminalScreen& s) { return AdviceText(s).starts_with("Best: "); }, 10s));
        return tmux->Capture();
    }
    bool AdviceBecomes(const std::string& text) {
        return tmux->WaitFor([&](const TerminalScreen& s) { return AdviceText(s) == text; });
    }
    bool AdviceStartsWith(const std::string& text) {
        return tmux->WaitFor(
            [&](const TerminalScreen& s) { return AdviceText(s).starts_with(text); });
    }
    // Types the digits of the dice in reroll.
    void Toggle(int reroll) {
        for (int die = 1; die <= 5; ++die)
            if ((reroll >> (die - 1) & 1) != 0) tmux->Type(std::to_string(die));
    }
};

TEST_F(CoachInTmux, TheKeyAfterAHintActs) {
    StartOnePlayerGame(" --coach");
    TerminalScreen s = tmux->Capture();
    // With --coach the bars name H, in cells the plain bar leaves blank.
    EXPECT_EQ(s.TextAt(24, 1, 28), "Quit Game  Hint     Roll #1 ");
    ExpectColours(s, 24, 12, kYellow, kBlue);
    ExpectColours(s, 24, 13, kWhite, kBlue, 3);

    s = Hint();
    const DiceValues dice = DiceOnScreen(s);
    EXPECT_TRUE(AdviceText(s).starts_with(RerollHeadline(dice, MarkedDice(s), 1))) << AdviceText(s);
    ExpectColours(s, 1, 12, kLightCyan, kBlue, 6);
    // 1 closes the hint and toggles die 1; again after another hint, it holds it.
    tmux->Type("1");
    ASSERT_TRUE(tmux->WaitFor(
        [](const TerminalScreen& t) { return DieToggled(t, 1) && AdviceText(t).empty(); }));
    Hint();
    tmux->Type("1");
    ASSERT_TRUE(tmux->WaitFor(
        [](const TerminalScreen& t) { return !DieToggled(t, 1) && AdviceText(t).empty(); }));
    // B opens the boss screen at once, and Esc brings back the play screen without the hint.
    const TerminalScreen before = tmux->Capture();
    Hint();
    tmux->Type("b");
    ASSERT_TRUE(tmux->WaitForText(25, 19, "Press Esc key or F3 to terminate Surface Analysis"));
    tmux->Press("Escape");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    s = tmux->Capture();
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.Row(row), before.Row(row)) << "row " << row;
    // R rolls, and the roll's cost line follows.
    Hint();
    tmux->Type("r");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #2"));
    ASSERT_TRUE(AdviceStartsWith("AB's keep"));
    tmux->Type("r");
    ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score"));
    // The hint shows the best box under the cursor; Esc puts the cursor back on the
    // first open box, Down takes it to the hint's box and Enter enters it, with the
    // points the hint said.
    const TerminalScreen scoring = tmux->Capture();
    s = Hint();
    const auto [box, points] = BestEntryOf(AdviceText(s));
    ASSERT_NE(box, 0) << AdviceText(s);
    EXPECT_EQ(points, testing::ExpectedScore(box, DiceOnScreen(s)));
    const int row = testing::kSlotRow[box];
    ExpectColours(s, row, 60, kWhite, kMagenta, 4);  // the cursor moved to it
    tmux->Press("Escape");
    ASSERT_TRUE(tmux->WaitFor([&](const TerminalScreen& t) {
        for (int r = 1; r <= 25; ++r)
            if (t.Row(r) != scoring.Row(r)) return false;
        return true;
    }));
    for (int down = DownsTo(CardOf(scoring).open, box); down > 0; --down) tmux->Press("Down");
    tmux->Press("Enter");
    ASSERT_TRUE(AdviceBecomes("AB's entry: best"));
    const std::string cell =
        std::string(4 - std::to_string(points).size(), ' ') + std::to_string(points);
    EXPECT_TRUE(tmux->WaitFor([&](const TerminalScreen& t) {
        return t.TextAt(row, 60, 4) == cell && t.At(row, 60).background == kLightGrey;
    }));
    tmux->Type("q");
    ASSERT_TRUE(tmux->WaitForText(22, 5, "Quit / Restart / Continue?"));
    tmux->Type("q");
    ExpectModesRestored("0");
}

// The prompt area's three rows as one text.
std::string PromptText(const TerminalScreen& s) {
    std::string text;
    for (int row = 22; row <= 24; ++row) {
        std::string line = s.TextAt(row, 1, 36);
        line.erase(line.find_last_not_of(' ') + 1);
        if (line.empty()) continue;
        if (!text.empty()) text += ' ';
        text += line;
    }
    return text;
}

// A tutored game: every keep rolls again what the hint would hold and holds what
// it would roll, until the tutor asks. N leaves the screen as it was, and Y rolls,
// with a cost line of more than the threshold's point; a keep it lets pass costs
// at most that point. U then takes the keep back, to the screen of the roll before.
TEST_F(CoachInTmux, TheTutorAsksBeforeACostlyKeepAndUTakesItBack) {
    StartOnePlayerGame(" --tutor");
    bool asked = false;
    for (int turn = 1; turn <= 3 && !asked; ++turn) {
        SCOPED_TRACE(turn);
        for (int roll = 1; roll <= 2 && !asked; ++roll) {
            ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #" + std::to_string(roll)));
            const TerminalScreen before = tmux->Capture();
            const int marked = MarkedDice(Hint());
            tmux->Press("Escape");
            ASSERT_TRUE(AdviceBecomes(AdviceText(before)));
            Toggle(~marked & 0x1F);
            ASSERT_TRUE(tmux->WaitFor([&](const TerminalScreen& t) {
                for (int die = 1; die <= 5; ++die)
                    if (DieToggled(t, die) != ((~marked >> (die - 1) & 1) != 0)) return false;
                return true;
            }));
            const TerminalScreen toggled = tmux->Capture();
            tmux->Type("r");
            ASSERT_TRUE(tmux->WaitFor([&](const TerminalScreen& t) {
                return PromptText(t).starts_with("That loses ") ||
                       t.TextAt(24, 21, 7) != "Roll #" + std::to_string(roll);
            }));
            const std::string question = PromptText(tmux->Capture());
            if (!question.starts_with("That loses ")) {
                ASSERT_TRUE(AdviceStartsWith("AB's keep"));
                const std::string line = AdviceText(tmux->Capture());
                const CostLine cost = CostOf(line, "AB's keep");
                if (!cost.lost.empty()) {
                    EXPECT_LE(std::stod(cost.lost), 1.0) << line;
                }
                continue;
            }
            asked = true;
            EXPECT_TRUE(question.ends_with(" is best. Roll anyway? [Y/N]")) << question;
            const double lost = std::stod(question.substr(11));
            EXPECT_GT(lost, 1.0) << question;
            tmux->Type("n");
            ASSERT_TRUE(tmux->WaitFor([&](const TerminalScreen& t) {
                for (int row = 1; row <= 25; ++row)
                    if (t.Row(row) != toggled.Row(row)) return false;
                return true;
            }));
            tmux->Type("r");
            ASSERT_TRUE(
                tmux->WaitFor([&](const TerminalScreen& t) { return PromptText(t) == question; }));
            tmux->Type("y");
            ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #" + std::to_string(roll + 1)));
            ASSERT_TRUE(AdviceStartsWith("AB's keep lost "));
            const CostLine cost = CostOf(AdviceText(tmux->Capture()), "AB's keep");
            EXPECT_TRUE(SameToOneDecimal(cost.lost, lost)) << cost.lost << " against " << lost;
            // U takes the keep back: the roll before it, as it was on the screen.
            tmux->Type("u");
            ASSERT_TRUE(tmux->WaitFor([&](const TerminalScreen& t) {
                for (int row = 1; row <= 25; ++row)
                    if (t.Row(row) != before.Row(row)) return false;
                return true;
            }));
        }
        if (asked) break;
        ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score"));
        tmux->Press("Enter");
        ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) {
            return PromptText(t).starts_with("That loses ") ||
                   AdviceText(t).starts_with("AB's entry");
        }));
        if (PromptText(tmux->Capture()).starts_with("That loses ")) tmux->Type("y");
        tmux->Type("x");  // ends the second after the entry
    }
    EXPECT_TRUE(asked);
    tmux->Type("q");
    ASSERT_TRUE(tmux->WaitForText(22, 5, "Quit / Restart / Continue?"));
    tmux->Type("q");
    ExpectModesRestored("0");
}

// One decision the test made on purpose, as the review is to list it.
struct Mistake {
    int round;
    int roll;
    std::string dice;
    std::string done;
    std::string best;
    double lost;
};

// Rounds 1 to 11 follow the hints, so that their decisions cost nothing; in rounds
// 12 and 13 every decision is the costliest one there is, and the hints, the cost
// lines and the review are checked against the enumeration.
TEST_F(CoachInTmux, CostLinesNameTheBestChoiceAndTheReviewTheCostliestDecisions) {
    StartOnePlayerGame(" --coach");
    std::vector<Mistake> mistakes;
    // Every decision's cost, those too small for a cost line too: the review adds them all.
    double lost_in_all = 0.0;
    int total = 0;
    for (int round = 1; round <= 13; ++round) {
        SCOPED_TRACE(round);
        const bool by_hand = round >= 12;
        for (int roll = 1; roll <= 2; ++roll) {
            SCOPED_TRACE(roll);
            ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #" + std::to_string(roll)));
            const TerminalScreen before = tmux->Capture();
            const DiceValues dice = DiceOnScreen(before);
            const TerminalScreen s = Hint();
            const int marked = MarkedDice(s);
            const std::string advice = AdviceText(s);
            EXPECT_TRUE(advice.starts_with(RerollHeadline(dice, marked, roll) + " With best play"))
                << advice;
            if (!by_hand) {
                Toggle(marked);  // the first digit closes the hint, and every one toggles
                tmux->Type("r");
                ASSERT_TRUE(AdviceBecomes("AB's keep: best"));
                continue;
            }
            const CardOnScreen card = CardOf(s);
            EndGameEnumeration enumeration(card.open, card.upper);
            const int rolls_left = 3 - roll;
            const double best = enumeration.BestRerollValue(dice, rolls_left);
            EXPECT_NEAR(enumeration.RerollValue(dice, marked, rolls_left), best, 1e-9);
            EXPECT_TRUE(SameToOneDecimal(AverageOf(advice), card.total + best)) << advice;
            tmux->Press("Escape");  // only closes it
            ASSERT_TRUE(AdviceBecomes(AdviceText(before)));
            int worst = 0;
            for (int reroll = 1; reroll < 32; ++reroll)
                if (enumeration.RerollValue(dice, reroll, rolls_left) <
                    enumeration.RerollValue(dice, worst, rolls_left))
                    worst = reroll;
            const double lost = best - enumeration.RerollValue(dice, worst, rolls_left);
            lost_in_all += lost;
            Toggle(worst);
            tmux->Type("r");
            ASSERT_TRUE(tmux->WaitFor([&](const TerminalScreen& t) {
                return t.TextAt(24, 21, 7) != "Roll #" + std::to_string(roll) &&
                       AdviceText(t).starts_with("AB's keep");
            }));
            const std::string line = AdviceText(tmux->Capture());
            // With few boxes left every reroll can be worth nearly the same.
            if (lost < 0.05) {
                EXPECT_TRUE(line == "AB's keep: best" || line.starts_with("AB's keep: nearly best"))
                    << line;
                continue;
            }
            const CostLine cost = CostOf(line, "AB's keep");
            ASSERT_FALSE(cost.best.empty()) << line;
            EXPECT_TRUE(SameToOneDecimal(cost.lost, lost)) << line << " against " << lost;
            const std::string best_words = cost.best;
            const int best_reroll = RerollOfWords(dice, best_words);
            ASSERT_GE(best_reroll, 0) << line;
            EXPECT_NEAR(enumeration.RerollValue(dice, best_reroll, rolls_left), best, 1e-9) << line;
            mistakes.push_back(
                {round, roll, KeptFaces(dice, 0), RerollWords(dice, worst), best_words, lost});
        }
        ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score"));
        const TerminalScreen before = tmux->Capture();
        const DiceValues dice = DiceOnScreen(before);
        const TerminalScreen s = Hint();
        const auto [box, points] = BestEntryOf(AdviceText(s));
        ASSERT_NE(box, 0) << AdviceText(s);
        EXPECT_EQ(points, testing::ExpectedScore(box, dice));
        if (!by_hand) {
            tmux->Press("Escape");  // the cursor back on the first open box
            ASSERT_TRUE(AdviceBecomes(AdviceText(before)));
            for (int down = DownsTo(CardOf(before).open, box); down > 0; --down)
                tmux->Press("Down");
            tmux->Press("Enter");
            ASSERT_TRUE(AdviceBecomes("AB's entry: best"));
            tmux->Type("x");  // ends the second's pause after the entry; the roll phase drops it
            continue;
        }
        const CardOnScreen card = CardOf(s);
        EndGameEnumeration enumeration(card.open, card.upper);
        const double best = enumeration.BestEntryValue(dice);
        EXPECT_NEAR(enumeration.EntryValue(dice, box), best, 1e-9);
        EXPECT_TRUE(SameToOneDecimal(AverageOf(AdviceText(s)), card.total + best)) << AdviceText(s);
        tmux->Press("Escape");
        ASSERT_TRUE(AdviceBecomes(AdviceText(before)));
        // The other open box, if there is one, is the worse one or as good.
        int other = box;
        for (int b = 1; b <= 13; ++b)
            if ((card.open >> (b - 1) & 1) != 0 && b != box) other = b;
        const double lost = best - enumeration.EntryValue(dice, other);
        lost_in_all += lost;
        for (int down = DownsTo(card.open, other); down > 0; --down) tmux->Press("Down");
        tmux->Press("Enter");
        ASSERT_TRUE(AdviceStartsWith("AB's entry"));
        const std::string line = AdviceText(tmux->Capture());
        if (lost < 0.05) {
            EXPECT_TRUE(line == "AB's entry: best" || line.starts_with("AB's entry: nearly best"))
                << line;
            continue;
        }
        const CostLine cost = CostOf(line, "AB's entry");
        EXPECT_TRUE(
            cost.best.starts_with(std::string(kBoxNames[box]) + " for " + std::to_string(points)))
            << line;
        EXPECT_TRUE(SameToOneDecimal(cost.lost, lost)) << line;
        // The review's narrow column names the box and its points without "for".
        mistakes.push_back({round, 3, KeptFaces(dice, 0),
                            std::string(kBoxNames[other]) + " " +
                                std::to_string(testing::ExpectedScore(other, dice)),
                            std::string(kBoxNames[box]) + " " + std::to_string(points), lost});
    }
    ASSERT_TRUE(tmux->WaitForText(23, 3, "Press any key to continue...."));
    total = CardOf(tmux->Capture()).total;
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 30, "Quintok Game Results:"));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 31, "The Coach's Review"));
    const TerminalScreen s = tmux->Capture();
    EXPECT_EQ(s.TextAt(4, 3, 2), "AB");
    EXPECT_EQ(std::stoi(s.TextAt(4, 11, 5)), total);
    EXPECT_TRUE(SameToOneDecimal(s.TextAt(4, 31, 24), lost_in_all)) << s.Row(4);
    const double best_play = std::stod(s.TextAt(4, 19, 9));
    EXPECT_NEAR(best_play, 284.05, 1.0);  // the empty card's value, as simulated play finds it
    // Luck is the rest: to the rounding of best play and of the figure itself.
    EXPECT_NEAR(std::stod(s.TextAt(4, 58, 16)), total - best_play + lost_in_all, 0.11) << s.Row(4);
    std::stable_sort(mistakes.begin(), mistakes.end(),
                     [](const Mistake& a, const Mistake& b) { return a.lost > b.lost; });
    ASSERT_GE(mistakes.size(), 3u);
    // Decisions that cost the same to the engine's rounding may stand in either
    // order: take the one of equal cost that the row shows.
    for (int i = 0; i < 3; ++i) {
        const int round = std::stoi(s.TextAt(13 + i, 6, 5));
        const int roll = std::stoi(s.TextAt(13 + i, 12, 4));
        for (std::size_t j = i; j < mistakes.size(); ++j)
            if (std::abs(mistakes[j].lost - mistakes[i].lost) < 1e-6 &&
                mistakes[j].round == round && mistakes[j].roll == roll) {
                std::swap(mistakes[i], mistakes[j]);
                break;
            }
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Mistake& m = mistakes[i];
        const int row = 13 + i;
        EXPECT_EQ(s.TextAt(row, 2, 2), i == 0 ? "AB" : "  ");
        EXPECT_EQ(std::stoi(s.TextAt(row, 6, 5)), m.round);
        EXPECT_EQ(std::stoi(s.TextAt(row, 12, 4)), m.roll);
        EXPECT_EQ(s.TextAt(row, 17, 1), "│");
        EXPECT_EQ(s.TextAt(row, 19, 9), m.dice);
        EXPECT_TRUE(SameToOneDecimal(s.TextAt(row, 29, 5), m.lost)) << s.Row(row);
        // An entry's bonus, if it brings one, follows its points.
        const auto names = [&](int column, int width, const std::string& words) {
            std::string cell = s.TextAt(row, column, width);
            cell.erase(cell.find_last_not_of(' ') + 1);
            return cell == words || (m.roll == 3 && (cell.starts_with(words + " +") ||
                                                     cell == words + ", no bonus"));
        };
        EXPECT_TRUE(names(35, 22, m.done)) << s.Row(row);
        EXPECT_TRUE(names(58, 23, m.best)) << s.Row(row);
    }
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 33, "Top 100 Scores"));
    tmux->Type("n");
    ExpectModesRestored("0");
}

}  // namespace
}  // namespace quintok::e2e
