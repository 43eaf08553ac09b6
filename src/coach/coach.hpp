#pragma once
// The coach beside a game: H shows the best move and the average final total with
// best play from here; with cost feedback every decision's cost against the best
// one is shown as it is made, and a review of the game follows its results.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "coach/decision_costs.hpp"
#include "state/game.hpp"
#include "strategy/card_state.hpp"
#include "strategy/table_source.hpp"

namespace quintok {

class Coach : public TurnAdvisor {
  public:
    // The table is the program's, shared with the computer players. It is computed
    // from the first H on, or at once with cost feedback.
    // tutor: above 0, a decision that loses more points than this is asked about
    // first; it implies cost feedback.
    Coach(StrategyTableSource& table, bool cost_feedback, double tutor = 0.0);

    Key Hint(Game& game, const TurnMoment& moment) override;
    bool HintMovedTheCursor() const override { return cursor_moved_; }
    Key WaitForKey(Game& game, const TurnMoment& moment) override;
    void TurnBegins(Game& game) override;
    bool RollChosen(Game& game) override;
    bool BoxChosen(Game& game, int box) override;
    void DecisionTakenBack(Game& game) override;
    void GameFinished(Game& game) override;

    using Decision = JudgedDecision;

  private:
    struct Tally {
        bool playing = false;
        std::vector<Decision> judged;
    };
    // What a hint is about: it is shown late only if the moment is still the same.
    struct Moment {
        int player;
        int roll;
        DiceValues dice;
        int cursor;
        bool operator==(const Moment&) const = default;
    };

    // The table is ready, or known never to come.
    bool TableDone() const;
    static Moment MomentOf(const Game& game, const TurnMoment& moment);
    // The hint for the moment, with the table ready, until a key; the key for the
    // phase, if it is one.
    Key ShowHint(Game& game, const TurnMoment& moment);
    void DrawHint(Game& game, const TurnMoment& moment, const StrategyTable& table);
    void Judge(Game& game, Decision decision);
    // The tutor's question, when the decision loses more than its threshold and
    // the table is ready to tell; true to carry the decision out.
    bool GoAhead(Game& game, const Decision& decision);
    // Decisions made before the table was ready are judged once it is.
    void JudgeWaitingDecisions(const StrategyTable& table);
    // Once the table is ready: judges the waiting decisions and shows the latest.
    void CatchUp(Game& game);
    void ShowCost(Game& game, const Decision& decision, const StrategyTable& table);
    // A continued game's decisions from before it was left, from its record,
    // ahead of those judged since: the review is of the whole game.
    void TakeInEarlierDecisions(const Game& game, const StrategyTable& table);

    StrategyTableSource& table_;
    bool cost_feedback_;
    double tutor_;
    std::vector<Decision> waiting_;
    std::array<Tally, kMaxPlayers + 1> tallies_{};
    std::optional<Moment> asked_;  // a hint asked for while the table was not ready
    bool cursor_moved_ = false;    // a scoring hint's box is under the cursor
    int line_player_ = 0;          // whose decision the cost line on the screen is about
};

// Makes the coach the game's advisor for as long as the returned object lives.
std::unique_ptr<Coach> InstallCoach(Game& game, StrategyTableSource& table, bool cost_feedback,
                                    double tutor = 0.0);

}  // namespace quintok
