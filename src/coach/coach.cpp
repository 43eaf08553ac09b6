#include "coach/coach.hpp"

#include <cstdlib>

#include "coach/advice_area.hpp"
#include "coach/coach_review.hpp"
#include "coach/coach_unavailable.hpp"
#include "console/colours.hpp"
#include "state/dice_values.hpp"
#include "strategy/turn_lookahead.hpp"

namespace quintok {

namespace {

constexpr double kPollSeconds = 0.1;

std::string ExpectedTotalText(const GameState& state, double value) {
    return "Expected total " + OneDecimal(PointsOnCard(state, state.CurrentPlayer) + value);
}

}  // namespace

Coach::Coach(StrategyTableSource& table, bool cost_feedback)
    : table_(table), cost_feedback_(cost_feedback) {
    if (cost_feedback_) table_.Start();
}

void Coach::ShowHint(Game& game, const std::function<void(const StrategyTable&)>& draw) {
    Console& con = game.con;
    con.Tone(500, 0.3);
    const SavedCells saved = SaveAdviceArea(con);
    table_.Start();
    bool dismissed = false;
    if (table_.TryGet() == nullptr && !table_.Failure()) {
        PrintAdvice(con, kHeadlineRow, kLightCyan, "thinking...");
        // The table is being computed on its own thread; a key ends the wait.
        while (!dismissed && table_.TryGet() == nullptr && !table_.Failure())
            dismissed = con.WaitForKeyUntil(con.Now() + kPollSeconds);
        saved.Restore(con);
    }
    if (const auto failure = table_.Failure(); failure && !dismissed) {
        ShowCoachUnavailable(con, *failure);
    } else if (!dismissed) {
        draw(*table_.TryGet());
        con.SetColour(kBrightWhite, kBlue);
    }
    con.WaitForKey();
    saved.Restore(con);
}

void Coach::HintBetweenRolls(Game& game) {
    ShowHint(game, [&](const StrategyTable& table) {
        const GameState& state = game.state;
        const TurnLookahead lookahead(table, CardStateOf(state, state.CurrentPlayer),
                                      3 - state.RollCount);
        const RerollChoice best = lookahead.BestReroll(state.Dice);
        int dice = 0;
        for (int n = 1; n <= 5; ++n) {
            if ((best.reroll >> (n - 1) & 1) == 0) continue;
            MarkDieToRollAgain(game.con, n);
            ++dice;
        }
        PrintAdvice(game.con, kHeadlineRow, kLightCyan,
                    dice == 0   ? "Best: keep all"
                    : dice == 1 ? "Best: roll 1 die again"
                                : "Best: roll " + std::to_string(dice) + " dice again");
        PrintAdvice(game.con, kTotalRow, kLightCyan, ExpectedTotalText(state, best.value));
    });
}

void Coach::HintBeforeEntry(Game& game, const std::function<void(int box)>& move_cursor) {
    ShowHint(game, [&](const StrategyTable& table) {
        const GameState& state = game.state;
        const BoxChoice best =
            TurnLookahead(table, CardStateOf(state, state.CurrentPlayer), 0).BestBox(state.Dice);
        move_cursor(best.box);
        PrintAdvice(game.con, kHeadlineRow, kLightCyan, "Best: box at the cursor");
        PrintAdvice(game.con, kTotalRow, kLightCyan, ExpectedTotalText(state, best.value));
    });
}

void Coach::RollChosen(Game& game) {
    // The coach judges people; the computer's moves are best or easy by design.
    if (!cost_feedback_ || PlayedByAgent(game, game.state.CurrentPlayer)) return;
    const GameState& state = game.state;
    const int p = state.CurrentPlayer;
    const CardState card = CardStateOf(state, p);
    // Every game of a player begins with a roll decision on an empty card.
    if (card.open == kAllBoxesOpen && state.RollCount == 1) tallies_[p] = {true, 0.0};
    Judge(game, {p, card, state.Dice, 3 - state.RollCount, ToggledDice(state.Dice)});
}

void Coach::BoxChosen(Game& game, int box) {
    if (!cost_feedback_ || PlayedByAgent(game, game.state.CurrentPlayer)) return;
    const GameState& state = game.state;
    Judge(game, {state.CurrentPlayer, CardStateOf(state, state.CurrentPlayer), state.Dice, 0, box});
}

double Coach::CostOf(const StrategyTable& table, const Decision& decision) const {
    const TurnLookahead lookahead(table, decision.card, decision.rolls_left);
    if (decision.rolls_left == 0)
        return lookahead.BoxValue(decision.dice, decision.choice) -
               lookahead.BestBox(decision.dice).value;
    return lookahead.RerollValue(decision.dice, decision.choice) -
           lookahead.BestReroll(decision.dice).value;
}

void Coach::JudgeWaitingDecisions(const StrategyTable& table) {
    for (const Decision& decision : waiting_)
        tallies_[decision.player].cost += CostOf(table, decision);
    waiting_.clear();
}

void Coach::Judge(Game& game, const Decision& decision) {
    if (const auto failure = table_.Failure()) {
        ShowCoachUnavailable(game.con, *failure);  // where the cost would have shown
        return;
    }
    const StrategyTable* table = table_.TryGet();
    if (table == nullptr) {
        waiting_.push_back(decision);
        return;
    }
    JudgeWaitingDecisions(*table);
    const double cost = CostOf(*table, decision);
    tallies_[decision.player].cost += cost;
    const bool best = cost > -1e-9;
    const std::string what = decision.rolls_left == 0 ? "'s entry: " : "'s roll: ";
    PrintAdvice(
        game.con, kHeadlineRow, best ? kLightGreen : kLightRed,
        game.state.PlayerInitials[decision.player] + what + (best ? "best" : OneDecimal(cost)));
    game.con.SetColour(kBrightWhite, kBlue);
}

void Coach::GameFinished(Game& game) {
    if (!cost_feedback_) return;
    const StrategyTable* const ready = table_.Wait();
    if (ready == nullptr) return;  // no table, no review: the game goes on
    const StrategyTable& table = *ready;
    JudgeWaitingDecisions(table);
    std::vector<ReviewLine> lines;
    for (int p = 1; p <= game.state.NumPlayers; ++p) {
        if (!tallies_[p].playing) continue;
        lines.push_back({game.state.PlayerInitials[p], PointsOnCard(game.state, p),
                         table.Value(CardState{}), tallies_[p].cost});
    }
    tallies_ = {};
    // A game the computer played alone has nobody to review.
    if (!OnlyAgentsPlay(game)) ShowCoachReview(game.con, lines);
}

std::unique_ptr<Coach> InstallCoach(Game& game, StrategyTableSource& table, bool cost_feedback) {
    auto coach = std::make_unique<Coach>(table, cost_feedback);
    game.advisor = coach.get();
    return coach;
}

}  // namespace quintok
