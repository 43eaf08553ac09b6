/*
 * Fills one screen with two tables about a finished game, then holds it for a key or for a set
 * time. The figures come ready in the ReviewLine records; only luck is worked out here. Both
 * tables walk the same lines in the same order, with fixed rows for heads and legends and a
 * running row for the players, so the layout fits only as many lines and decisions as the header
 * allows.
 */
#include "coach/coach_review.hpp"

#include "coach/advice_area.hpp"
#include "console/click_text.hpp"
#include "console/colours.hpp"
#include "console/cp437.hpp"
#include "console/prompts.hpp"

namespace quintok {

namespace {

// The table of totals: each head, and its column; the figures end under the head's end.
struct Column {
    int column;
    std::string_view head;
    // Inclusive: "Total" starts at 11 and is five long, so it ends at 15.
    int End() const { return column + static_cast<int>(head.size()) - 1; }
};
constexpr Column kPlayer{3, "Player"}, kTotal{11, "Total"}, kBestPlay{19, "Best play"},
    kLost{31, "Points lost to decisions"}, kLuck{58, "Luck of the dice"};
constexpr int kTotalsHeadRow = 3;

// The table of the costliest decisions.
// A rule keeps the roll's number apart from the dice; the loss comes before the
// texts, which take the rest of the row.
constexpr Column kWho{2, ""}, kRound{6, "Round"}, kRoll{12, "Roll"}, kDice{19, "Dice"},
    kCost{29, " Lost"}, kDone{35, "Done"}, kBest{58, "Best"};
constexpr int kRuleColumn = 17;
constexpr auto kRule = "│"_cp437;
constexpr int kDecisionsTitleRow = 11;
constexpr int kDecisionsHeadRow = 12;

void Head(Console& con, int row, const Column& column) {
    con.PrintAt(row, column.column, kLightCyan, column.head);
}

// A figure right-aligned under its head.
void Figure(Console& con, int row, const Column& column, const std::string& text) {
    // Counted back from the right: under "Total", "281" starts at 15 + 1 - 3 = 13. A text longer
    // than its head runs out to the left.
    con.PrintAt(row, column.End() + 1 - static_cast<int>(text.size()), kBrightWhite, text);
}

}  // namespace

std::string ComputerDecisionsText(const ReviewLine& line) {
    // Tested before the easy flag, so an easy computer that lost nothing gets this text too.
    if (line.costly == 0) return "The computer at its best: every decision was the best one.";
    return std::string(line.easy ? "The computer playing easy: " : "The computer playing best: ") +
           std::to_string(line.costly) + (line.costly == 1 ? " decision" : " decisions") +
           " lost " + OneDecimal(line.lost) + " points.";
}

void ShowCoachReview(Console& con, const std::vector<ReviewLine>& lines,
                     std::optional<double> hold) {
    con.SetColour(kBrightWhite, kBlue, kBlue);
    con.ClearScreen();
    con.PrintAt(1, 0, kYellow, "The Coach's Review");
    for (const Column& column : {kPlayer, kTotal, kBestPlay, kLost, kLuck})
        Head(con, kTotalsHeadRow, column);
    // Up to four players take rows 4 to 7, just above the legend on row 8.
    int row = kTotalsHeadRow + 1;
    for (const ReviewLine& line : lines) {
        // A total of 250 against a best play of 281.0 with 12.0 lost gives 250 - 281 + 12 = -19.0.
        const double luck = Luck(line);
        con.PrintAt(row, kPlayer.column, kBrightWhite, line.initials);
        Figure(con, row, kTotal, std::to_string(line.total));
        Figure(con, row, kBestPlay, OneDecimal(line.best_play));
        Figure(con, row, kLost, OneDecimal(line.lost));
        Figure(con, row, kLuck, OneDecimal(luck, true));
        ++row;
    }
    con.PrintAt(8, 0, kLightGrey,
                "Best play: the average total when every decision from the first roll is best.");
    con.PrintAt(9, 0, kLightGrey,
                "Luck of the dice is the rest: the dice fell better (+) or worse (-) than usual.");
    con.PrintAt(10, 0, kLightGrey,
                "Lost: points of the expected final score. +100, +35: the bonus an entry wins.");

    con.PrintAt(kDecisionsTitleRow, 0, kYellow, "The costliest decisions");
    for (const Column& column : {kRound, kRoll, kDice, kCost, kDone, kBest})
        Head(con, kDecisionsHeadRow, column);
    con.PrintAt(kDecisionsHeadRow, kRuleColumn, kLightCyan, kRule);
    // Four players with three decisions each take 4 * 3 = 12 rows, 13 to 24, which leaves row 25
    // for the prompt.
    row = kDecisionsHeadRow + 1;
    for (const ReviewLine& line : lines) {
        // Written once, on the player's first row; further decisions leave this column blank.
        con.PrintAt(row, kWho.column, kBrightWhite, line.initials);
        if (line.computer) {
            con.PrintAt(row++, kRound.column, line.costly == 0 ? kLightGreen : kLightGrey,
                        ComputerDecisionsText(line));
            continue;
        }
        if (line.costliest.empty())
            con.PrintAt(row++, kRound.column, kLightGreen,
                        "A perfect game: every decision was the best one.");
        for (const ReviewDecision& decision : line.costliest) {
            Figure(con, row, kRound, std::to_string(decision.round));
            Figure(con, row, kRoll, std::to_string(decision.roll));
            con.PrintAt(row, kRuleColumn, kLightCyan, kRule);
            con.PrintAt(row, kDice.column, kBrightWhite, decision.dice);
            con.PrintAt(row, kDone.column, kLightRed, decision.done);
            con.PrintAt(row, kBest.column, kLightGreen, decision.best);
            Figure(con, row, kCost, OneDecimal(decision.lost));
            ++row;
        }
    }
    PrintPressAnyKey(con, 25, 0, Blinking(kYellow), " to continue....");
    if (!hold) return WaitKey(con);
    // On a timeout nothing is read; a key that ends the wait early is taken, so that it does not
    // reach the next screen.
    if (con.WaitForKeyUntil(con.Now() + *hold)) con.ReadKey();
}

}  // namespace quintok
