#include "coach/coach.hpp"

#include "coach/advice_area.hpp"
#include "coach/coach_review.hpp"
#include "coach/coach_unavailable.hpp"
#include "coach/coach_words.hpp"
#include "coach/record_analysis.hpp"
#include "coach/tutor_question.hpp"
#include "console/colours.hpp"
#include "console/prompts.hpp"
#include "state/dice_values.hpp"
#include "strategy/turn_lookahead.hpp"

namespace quintok {

namespace {

// H again, or Esc: the keys that only close a hint.
bool ClosesOnly(const Key& key) {
    return key == kEscKey || (key.size() == 1 && UpperCase(key[0]) == 'H');
}

// Steps of the computer's pace that the review of a game without a person stays.
constexpr int kReviewHoldSteps = 12;

}  // namespace

Coach::Coach(StrategyTableSource& table, bool cost_feedback, double tutor)
    : table_(table), cost_feedback_(cost_feedback || tutor > 0.0), tutor_(tutor) {
    if (cost_feedback_) table_.Start();
}

Coach::Moment Coach::MomentOf(const Game& game, const TurnMoment& moment) {
    const GameState& state = game.state;
    return {state.CurrentPlayer, state.RollCount, state.Dice, moment.cursor};
}

Key Coach::Hint(Game& game, const TurnMoment& moment) {
    Console& con = game.con;
    con.Tone(500, 0.3);
    table_.Start();
    if (!TableDone()) {
        // The table is being computed on its own thread, which wakes the screen when
        // it is done. Keys that change nothing leave the hint waiting; a command is
        // the phase's, and the hint follows when it can if the moment is unchanged.
        const SavedCells saved = SaveAdviceArea(con);
        PrintAdvice(con, kHeadlineRow, kLightCyan, "thinking...");
        asked_ = MomentOf(game, moment);
        while (!TableDone()) {
            if (!con.WaitForKeyOrWake()) continue;
            const Key key = con.ReadKey();
            if (key == kEscKey) asked_.reset();
            if (key == kEscKey || moment.acts(key)) {
                saved.Restore(con);
                return key == kEscKey ? Key() : key;
            }
        }
        saved.Restore(con);
        asked_.reset();
    }
    return ShowHint(game, moment);
}

Key Coach::ShowHint(Game& game, const TurnMoment& moment) {
    Console& con = game.con;
    CatchUp(game);
    const SavedCells saved = SaveAdviceArea(con);
    if (const auto failure = table_.Failure())
        ShowCoachUnavailable(con, *failure);
    else
        DrawHint(game, moment, *table_.TryGet());
    con.SetColour(kBrightWhite, kBlue);
    const Key key = con.WaitForKey();
    saved.Restore(con);
    // The cursor the hint moved goes back to the player's box, where the next key
    // acts from.
    if (moment.cursor != 0 && moment.move_cursor) moment.move_cursor(moment.cursor);
    cursor_moved_ = false;
    return ClosesOnly(key) ? Key() : key;
}

void Coach::DrawHint(Game& game, const TurnMoment& moment, const StrategyTable& table) {
    Console& con = game.con;
    const GameState& state = game.state;
    const int p = state.CurrentPlayer;
    const TurnLookahead lookahead(table, CardStateOf(state, p), 3 - state.RollCount);
    std::vector<std::string> lines;
    double value = 0.0;
    int marked = 0;
    if (state.RollCount < 3) {
        const RerollChoice best = lookahead.BestReroll(state.Dice);
        for (int n = 1; n <= 5; ++n)
            if ((best.reroll >> (n - 1) & 1) != 0) MarkDieToRollAgain(con, n);
        marked = best.reroll;
        lines = BestRerollLines(state.Dice, best.reroll, state.RollCount);
        value = best.value;
    } else {
        const BoxChoice best = lookahead.BestBox(state.Dice);
        moment.move_cursor(best.box);
        cursor_moved_ = best.box != moment.cursor;
        lines =
            BestEntryLines(state.Dice, best.box, CardStateOf(state, p), best.box == moment.cursor);
        value = best.value;
    }
    for (std::string& line : AverageLines(PointsOnCard(state, p) + value))
        lines.push_back(std::move(line));
    PrintAdviceLines(con, kLightCyan, lines, marked);
}

Key Coach::WaitForKey(Game& game, const TurnMoment& moment) {
    Console& con = game.con;
    for (;;) {
        if (asked_ && *asked_ != MomentOf(game, moment)) asked_.reset();
        if (TableDone()) {
            CatchUp(game);
            if (asked_) {
                asked_.reset();
                const Key key = ShowHint(game, moment);
                if (!key.empty()) return key;
            }
            return con.WaitForKey();
        }
        // Nothing waits for the table: a plain wait.
        if (!asked_ && waiting_.empty()) return con.WaitForKey();
        if (con.WaitForKeyOrWake()) return con.ReadKey();
    }
}

void Coach::TurnBegins(Game& game) {
    // A line about another player's decision would read as about this turn.
    if (line_player_ == 0 || line_player_ == game.state.CurrentPlayer) return;
    PrintAdviceLines(game.con, kBrightWhite, {});
    game.con.SetColour(kBrightWhite, kBlue);
    line_player_ = 0;
}

bool Coach::RollChosen(Game& game) {
    // The computer's moves are judged too, so that a game it plays can be watched
    // as a lesson; only a person is asked first.
    if (!cost_feedback_) return true;
    const GameState& state = game.state;
    const int p = state.CurrentPlayer;
    const CardState card = CardStateOf(state, p);
    // Every game of a player begins with a roll decision on an empty card; what
    // waited from a game left early is dropped with it.
    if (card.open == kAllBoxesOpen && state.RollCount == 1) {
        tallies_[p] = {};
        std::erase_if(waiting_, [p](const Decision& d) { return d.player == p; });
    }
    tallies_[p].playing = true;
    const Decision decision{p, card, state.Dice, 3 - state.RollCount, ToggledDice(state.Dice)};
    if (!PlayedByAgent(game, p) && !GoAhead(game, decision)) return false;
    Judge(game, decision);
    return true;
}

bool Coach::BoxChosen(Game& game, int box) {
    if (!cost_feedback_) return true;
    const GameState& state = game.state;
    tallies_[state.CurrentPlayer].playing = true;
    const Decision decision{state.CurrentPlayer, CardStateOf(state, state.CurrentPlayer),
                            state.Dice, 0, box};
    if (!PlayedByAgent(game, state.CurrentPlayer) && !GoAhead(game, decision)) return false;
    Judge(game, decision);
    return true;
}

void Coach::JudgeWaitingDecisions(const StrategyTable& table) {
    for (Decision& decision : waiting_) {
        decision.cost = CostOf(table, decision);
        tallies_[decision.player].judged.push_back(decision);
    }
    waiting_.clear();
}

bool Coach::TableDone() const {
    return table_.TryGet() != nullptr || table_.Failure();
}

void Coach::CatchUp(Game& game) {
    if (const auto failure = table_.Failure(); failure && !waiting_.empty()) {
        waiting_.clear();
        ShowCoachUnavailable(game.con, *failure);  // where the costs would have shown
        return;
    }
    const StrategyTable* table = table_.TryGet();
    if (table == nullptr || waiting_.empty()) return;
    const Decision latest = waiting_.back();
    JudgeWaitingDecisions(*table);
    ShowCost(game, tallies_[latest.player].judged.back(), *table);
}

void Coach::Judge(Game& game, Decision decision) {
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
    decision.cost = CostOf(*table, decision);
    tallies_[decision.player].judged.push_back(decision);
    ShowCost(game, decision, *table);
}

bool Coach::GoAhead(Game& game, const Decision& decision) {
    const StrategyTable* table = table_.TryGet();
    // Without the table nothing is known yet, and a good player is never kept waiting.
    if (tutor_ <= 0.0 || table == nullptr) return true;
    const double lost = -CostOf(*table, decision);
    if (lost <= tutor_) return true;
    return AskTutorQuestion(game.con, lost, BestText(*table, decision), decision.IsEntry());
}

void Coach::ShowCost(Game& game, const Decision& decision, const StrategyTable& table) {
    const bool best = IsNearlyBest(decision.cost);
    PrintAdviceLines(game.con, best ? kLightGreen : kLightRed,
                     CostLines(game.state.PlayerInitials[decision.player], decision.IsEntry(),
                               decision.cost, best ? std::string() : BestText(table, decision),
                               PlayedByAgent(game, decision.player)));
    game.con.SetColour(kBrightWhite, kBlue);
    line_player_ = decision.player;
}

void Coach::DecisionTakenBack(Game& game) {
    // The decision leaves the tally: the review is of the decisions that stood.
    const int p = game.state.CurrentPlayer;
    const auto waiting = std::find_if(waiting_.rbegin(), waiting_.rend(),
                                      [p](const Decision& d) { return d.player == p; });
    if (waiting != waiting_.rend())
        waiting_.erase(std::next(waiting).base());
    else if (!tallies_[p].judged.empty())
        tallies_[p].judged.pop_back();
}

void Coach::GameFinished(Game& game) {
    if (!cost_feedback_) return;
    asked_.reset();
    line_player_ = 0;
    const StrategyTable* const ready = table_.Wait();
    if (ready == nullptr) return;  // no table, no review: the game goes on
    const StrategyTable& table = *ready;
    JudgeWaitingDecisions(table);
    TakeInEarlierDecisions(game, table);
    std::vector<ReviewLine> lines;
    for (int p = 1; p <= game.state.NumPlayers; ++p) {
        const Tally& tally = tallies_[p];
        if (!tally.playing) continue;
        lines.push_back(ReviewOf(table, game.state.PlayerInitials[p], PointsOnCard(game.state, p),
                                 tally.judged, PlayedByAgent(game, p)));
        lines.back().easy = PlayedByAgent(game, p) && game.agent_easy;
    }
    tallies_ = {};
    // A game the computer plays alone goes on by itself, as its other waits do.
    std::optional<double> hold;
    if (OnlyAgentsPlay(game)) hold = kReviewHoldSteps * game.agent->StepSeconds();
    ShowCoachReview(game.con, lines, hold);
}

void Coach::TakeInEarlierDecisions(const Game& game, const StrategyTable& table) {
    // The record holds every decision that stood; a player's first ones beyond
    // those judged here were made before the game was left and continued.
    std::array<std::vector<Decision>, kMaxPlayers + 1> recorded{};
    for (const AnalysedDecision& d : AnalyseGame(table, game.record).decisions)
        recorded[static_cast<std::size_t>(d.judged.player)].push_back(d.judged);
    for (std::size_t p = 1; p <= kMaxPlayers; ++p) {
        std::vector<Decision>& judged = tallies_[p].judged;
        if (recorded[p].size() <= judged.size()) continue;
        recorded[p].resize(recorded[p].size() - judged.size());
        judged.insert(judged.begin(), recorded[p].begin(), recorded[p].end());
        tallies_[p].playing = true;
    }
}

std::unique_ptr<Coach> InstallCoach(Game& game, StrategyTableSource& table, bool cost_feedback,
                                    double tutor) {
    auto coach = std::make_unique<Coach>(table, cost_feedback, tutor);
    game.advisor = coach.get();
    game.coach_costs = cost_feedback || tutor > 0.0;  // the tutor shows the costs too
    return coach;
}

}  // namespace quintok
