/*
 * Replays a record from its starting state, prices each decision against the card as it stood just
 * before, and lays the results out as fixed-width text. The replay fills one list in record order
 * and also sorts the decisions by player, so that each player's review can be built once the last
 * decision is applied. The text step judges nothing again; it formats the stored figures and takes
 * just the date and the players from the record.
 */
#include "coach/record_analysis.hpp"

#include <array>
#include <cstdio>

#include "coach/advice_area.hpp"
#include "coach/coach_review.hpp"
#include "coach/coach_words.hpp"
#include "records/record_replay.hpp"
#include "state/dice_values.hpp"

namespace quintok {

namespace {

// A text padded with spaces to a width, on the left when `right`.
std::string Pad(const std::string& text, std::size_t width, bool right = false) {
    // A text that already fills the width is returned whole, not cut, so a long one pushes the
    // rest of its line to the right.
    if (text.size() >= width) return text;
    const std::string spaces(width - text.size(), ' ');
    return right ? spaces + text : text + spaces;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string PlayersText(const GameRecord& record) {
    std::string text;
    for (const RecordedPlayer& player : record.players) {
        // The space goes in front of each player but the first, so the list has none at either
        // end.
        text += text.empty() ? "" : " ";
        text += player.initials;
        if (player.seat == Seat::kComputerBest) text += ":best";
        if (player.seat == Seat::kComputerEasy) text += ":easy";
    }
    return text;
}

}  // namespace

GameAnalysis AnalyseGame(const StrategyTable& table, const GameRecord& record) {
    GameAnalysis analysis;
    // Players are numbered from 1, so slot 0 stays empty and a player's number is the index.
    std::vector<std::vector<JudgedDecision>> judged(record.players.size() + 1);
    GameState state = StartOfRecord(record);
    for (const RecordedDecision& recorded : record.decisions) {
        const int p = recorded.player;
        // The moment the coach judges: the dice of the roll, all held, on the card
        // as it stood.
        JudgedDecision decision;
        decision.player = p;
        // Has to be read before ApplyDecision moves the state on; afterwards an entry would be
        // judged on a card that already holds it.
        decision.card = CardStateOf(state, p);
        // The judged dice are indexed 1 to 5 and the recorded ones 0 to 4.
        for (int n = 1; n <= 5; ++n)
            decision.dice[n] = recorded.dice[static_cast<std::size_t>(n - 1)];
        // Roll 1 leaves 2 rolls and roll 3 leaves 0, which is what makes CostOf treat the decision
        // as an entry.
        decision.rolls_left = 3 - recorded.roll;
        ApplyDecision(state, recorded);
        // The dice to roll again are read back from the state, so this must come after
        // ApplyDecision; a box is taken straight from the record.
        decision.choice = recorded.IsEntry() ? recorded.box : ToggledDice(state.Dice);
        // Needs the card, dice, rolls left and choice set above. The copies stored below are made
        // after this, so both lists carry the cost.
        decision.cost = CostOf(table, decision);
        const bool computer = record.players[static_cast<std::size_t>(p - 1)].seat != Seat::kPerson;
        analysis.decisions.push_back({state.PlayerInitials[p], recorded.round, recorded.roll,
                                      decision, ChoiceText(decision, decision.choice, true),
                                      BestText(table, decision), computer});
        judged[static_cast<std::size_t>(p)].push_back(decision);
    }
    for (int p = 1; p <= state.NumPlayers; ++p) {
        const Seat seat = record.players[static_cast<std::size_t>(p - 1)].seat;
        // PointsOnCard is read after the whole replay and so gives the final total.
        analysis.players.push_back(ReviewOf(table, state.PlayerInitials[p], PointsOnCard(state, p),
                                            judged[static_cast<std::size_t>(p)],
                                            seat != Seat::kPerson));
        // ReviewOf is told only whether a computer played, so the level is added to the finished
        // line here.
        analysis.players.back().easy = seat == Seat::kComputerEasy;
    }
    return analysis;
}

std::string AnalysisText(int number, const GameRecord& record, const GameAnalysis& analysis) {
    std::string text = "Game " + std::to_string(number) + ", " + record.date + ", players " +
                       PlayersText(record) + "\n\n";
    text += "Round Roll Player Dice      Done                    Cost   Best\n";
    for (const AnalysedDecision& d : analysis.decisions) {
        const bool best = IsBest(d.judged.cost);
        // When the decision was the best one the last column is blank, and Trimmed takes off the
        // spaces that would otherwise end the line.
        text += Trimmed(Pad(std::to_string(d.round), 5, true) +
                        Pad(std::to_string(d.roll), 5, true) + " " + Pad(d.initials, 6) + " " +
                        FacesText(d.judged.dice) + " " + Pad(d.done, 23) +
                        Pad(CostFigure(d.judged.cost), 6, true) + "   " + (best ? "" : d.best)) +
                "\n";
    }
    text += "\nPlayer  Total   Best play   Points lost to decisions   Luck of the dice\n";
    for (const ReviewLine& line : analysis.players)
        text += Pad(line.initials, 6) + Pad(std::to_string(line.total), 7, true) +
                Pad(OneDecimal(line.best_play), 12, true) + Pad(OneDecimal(line.lost), 27, true) +
                Pad(OneDecimal(Luck(line), true), 19, true) + "\n";
    text += "\nThe costliest decisions\n";
    text += "Player Round Roll Dice      Done                    Best                     Lost\n";
    for (const ReviewLine& line : analysis.players) {
        // A computer gets a single line of text in place of a list of its costliest decisions.
        if (line.computer) {
            text += Pad(line.initials, 7) + ComputerDecisionsText(line) + "\n";
            continue;
        }
        // An empty list means that no decision failed IsBest; the loop below then adds nothing, so
        // this sentence stands alone.
        if (line.costliest.empty())
            text += Pad(line.initials, 7) + "A perfect game: every decision was the best one.\n";
        for (const ReviewDecision& d : line.costliest)
            text += Pad(line.initials, 6) + Pad(std::to_string(d.round), 6, true) +
                    Pad(std::to_string(d.roll), 5, true) + " " + d.dice + " " + Pad(d.done, 23) +
                    " " + Pad(d.best, 23) + Pad(OneDecimal(d.lost), 6, true) + "\n";
    }
    return text + "\n";
}

}  // namespace quintok
