/*
 * Replays a record into a list of moments, one for each decision, and lets the keys move an index
 * over them. The same index picks the moment, which gives the card and the dice, and the analysed
 * decision, which gives the verdict, so the two lists must stay in step. The decision is drawn
 * anew before each key is read, over a card frame drawn once. The caller's game.state serves as
 * the drawing board and is overwritten on the way.
 */
#include "game/record_review.hpp"

#include <algorithm>
#include <string>

#include "coach/advice_area.hpp"
#include "coach/coach_words.hpp"
#include "coach/record_analysis.hpp"
#include "console/click_text.hpp"
#include "console/colours.hpp"
#include "console/command_bar.hpp"
#include "console/cp437.hpp"
#include "console/prompts.hpp"
#include "dice/die_faces.hpp"
#include "records/record_replay.hpp"
#include "scoring/score_card.hpp"

namespace quintok {

namespace {

constexpr auto kLeftRight = "←→"_cp437;
constexpr auto kUpDown = "↑↓"_cp437;
// DrawDecision takes the Round command by its index, 1, so a change of order here must change that
// index too.
constexpr Command kReviewCommands[] = {
    {22, 1, kLeftRight, " Step"}, {22, 11, kUpDown, " Round"},    {22, 21, "Home End", ""},
    {23, 1, "F1", " Keys"},       {23, 11, "Esc", " End Review"},
};
constexpr int kPlaceRow = 24;
// What was done and the coach's verdict on it: the advice area and the rows below
// it, free of anything else on this screen, as the verdict can take four lines.
constexpr int kVerdictRows = kAdviceRows + 3;

struct Moment {
    GameState before;  // the card as it stood, the player on turn
    GameState after;   // for a keep: the dice thrown again toggled
};

// RedrawPlayerColumn is given only the game, so the state is copied into it and each player made
// current in turn; the player on turn is put back at the end.
void DrawCard(Game& game, const GameState& state, int on_turn) {
    game.state = state;
    for (int p = 1; p <= state.NumPlayers; ++p) {
        game.state.CurrentPlayer = p;
        RedrawPlayerColumn(game);
        const Colour colour = p == on_turn ? kBrightWhite : kBlack;
        game.con.SetColour(colour, kLightGrey);
        game.con.PrintAt(2, HeadInitialsColumn(p), colour, state.PlayerInitials[p]);
        if (p == on_turn)
            game.con.Publish(2, HeadInitialsColumn(p),
                             static_cast<int>(state.PlayerInitials[p].size()),
                             CellMeaning{.mark = Mark::kOnTurn});
    }
    game.state.CurrentPlayer = on_turn;
    game.con.SetColour(kBrightWhite, kBlue);
}

void DrawDecision(Game& game, const Moment& moment, const AnalysedDecision& d, int number,
                  int count) {
    Console& con = game.con;
    DrawCard(game, moment.before, d.judged.player);
    for (int n = 1; n <= 5; ++n) {
        const int face = moment.after.Dice[n];
        // A minus sign marks a die to be thrown again: -4 shows as a toggled 4 after a keep. For
        // an entry the dice are drawn plain whatever their sign.
        if (!d.judged.IsEntry() && face < 0)
            DrawToggledDie(con, n, -face);
        else
            DrawDie(con, n, face < 0 ? -face : face);
    }
    // What was done in white, then the coach's verdict in its colours.
    const bool nearly_best = IsNearlyBest(d.judged.cost);
    std::vector<std::string> done = AdviceLines({"Done: " + DoneText(d.judged)});
    const std::vector<std::string> verdict = CostLines(
        d.initials, d.judged.IsEntry(), d.judged.cost, nearly_best ? "" : d.best, d.computer);
    // Both texts share kVerdictRows rows from kHeadlineRow: the verdict is cut at the last of
    // them, and rows left over are blanked, or longer text from the decision shown before would
    // stay.
    int row = kHeadlineRow;
    for (const std::string& line : done) PrintAdvice(con, row++, kBrightWhite, line);
    for (const std::string& line : verdict)
        if (row < kHeadlineRow + kVerdictRows)
            PrintAdvice(con, row++, nearly_best ? kLightGreen : kLightRed, line);
    while (row < kHeadlineRow + kVerdictRows) PrintAdvice(con, row++, kBrightWhite, "");
    con.SetColour(kBrightWhite, kBlue);
    DrawCommandBar(con, kReviewCommands);
    // "Round" is a round on, as its arrow; "Step" is a step on, as a click anywhere.
    const Command& round = kReviewCommands[1];
    // The key starts at column 11 and is two arrows wide, so the six cells of " Round" from column
    // 13 on get the Down key.
    con.Publish(round.row, round.column + static_cast<int>(round.key.size()),
                static_cast<int>(round.rest.size()), ClickMeaning(kDownKey));
    const std::string place = "Round " + std::to_string(d.round) + ", roll " +
                              std::to_string(d.roll) + " of " + d.initials;
    con.PrintAt(kPlaceRow, 1, kBrightWhite, place);
    const std::string counted = std::to_string(number + 1) + " of " + std::to_string(count);
    // Right-aligned to end at column 35: "3 of 45" has 7 characters, so it starts at column 29.
    con.PrintAt(kPlaceRow, 36 - static_cast<int>(counted.size()), kLightGrey, counted);
}

void ShowKeys(Console& con) {
    const std::vector<std::string> lines = {"Right, Space: next", "Left, Backspace: back",
                                            "Down, Up: round on, back", "Home, End: first, last",
                                            "Esc: end the review"};
    int row = kHeadlineRow;
    for (const std::string& line : lines) PrintAdvice(con, row++, kLightCyan, line);
    con.SetColour(kBrightWhite, kBlue);
    // The key that ends the wait is dropped: it closes the list without also stepping.
    con.WaitForKey();
}

// The first decision of the round of decision i.
int RoundStart(const std::vector<AnalysedDecision>& decisions, int i) {
    // Compares neighbours only, so the decisions of a round must lie together in the list.
    while (i > 0 && decisions[static_cast<std::size_t>(i - 1)].round ==
                        decisions[static_cast<std::size_t>(i)].round)
        --i;
    return i;
}

}  // namespace

std::vector<Key> ReviewKeysForClick(const Screen& screen, int row, int column) {
    // A command of the bar is its key (a phone has no Esc, no F1, no arrows);
    // anywhere else a click steps on.
    if (row >= 1 && row <= kRows && column >= 1 && column <= kColumns)
        if (Key key = ClickKeyOf(screen.At(row, column).meaning); !key.empty()) return {key};
    return {kRightKey};
}

void ReviewRecordedGame(Game& game, const GameRecord& record, const StrategyTable& table) {
    const GameAnalysis analysis = AnalyseGame(table, record);
    std::vector<Moment> moments;
    GameState state = StartOfRecord(record);
    for (const RecordedDecision& decision : record.decisions) {
        // Both halves start as the state before the decision; once it is applied only the dice are
        // copied over, so the card in after is still the old one.
        Moment moment{state, state};
        ApplyDecision(state, decision);
        moment.after.Dice = state.Dice;
        moments.push_back(moment);
    }
    const int count = static_cast<int>(moments.size());
    // An empty record returns before the screen is touched; further on, the last index, count - 1,
    // would be -1.
    if (count == 0) return;
    Console& con = game.con;
    con.SetColour(kYellow, kBlue, kBlue);
    con.ClearScreen();
    DrawScoreCard(con);
    con.PublishView(View::kReview);
    int at = 0;
    for (;;) {
        DrawDecision(game, moments[static_cast<std::size_t>(at)],
                     analysis.decisions[static_cast<std::size_t>(at)], at, count);
        const Key key = con.WaitForKey();
        if (key == kEscKey) return;
        if (key == kRightKey || key == " ") at = std::min(at + 1, count - 1);
        if (key == kLeftKey || key == kBackspaceKey) at = std::max(at - 1, 0);
        if (key == kHomeKey) at = 0;
        if (key == kEndKey) at = count - 1;
        if (key == kDownKey) {
            const int round = analysis.decisions[static_cast<std::size_t>(at)].round;
            // In the last round there is no next one to stop at, so this ends on the last decision
            // of the game.
            while (at < count - 1 &&
                   analysis.decisions[static_cast<std::size_t>(at)].round == round)
                ++at;
        }
        if (key == kUpKey) {
            const int start = RoundStart(analysis.decisions, at);
            // With rounds 1 1 1 2 2, Up from index 4 goes to 3, the start of round 2; from 3,
            // already a start, it looks from index 2 and goes to 0.
            at = start == at && at > 0 ? RoundStart(analysis.decisions, at - 1) : start;
        }
        if (key == kF1Key) ShowKeys(con);
    }
}

}  // namespace quintok
