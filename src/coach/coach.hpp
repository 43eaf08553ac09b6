#pragma once
// The coach beside a game: H shows the best move and the expected final total
// with best play from here; with cost feedback every decision's cost against the
// best one is shown as it is made, and a review of the game follows its results.

#include <array>
#include <memory>
#include <vector>

#include "state/game.hpp"
#include "strategy/card_state.hpp"
#include "strategy/table_source.hpp"

namespace quintok {

class Coach : public TurnAdvisor {
  public:
    // The table is the program's, shared with the computer players. It is computed
    // from the first H on, or at once with cost feedback.
    Coach(StrategyTableSource& table, bool cost_feedback);

    void HintBetweenRolls(Game& game) override;
    void HintBeforeEntry(Game& game, const std::function<void(int box)>& move_cursor) override;
    void RollChosen(Game& game) override;
    void BoxChosen(Game& game, int box) override;
    void GameFinished(Game& game) override;

  private:
    struct Decision {
        int player;
        CardState card;
        DiceValues dice;
        int rolls_left;  // 0: an entry, and choice is the box; else choice is the dice rolled again
        int choice;
    };
    struct Tally {
        bool playing = false;
        double cost = 0.0;
    };

    // Shows "thinking" until the table is ready, then the hint that draw makes,
    // until a key.
    void ShowHint(Game& game, const std::function<void(const StrategyTable&)>& draw);
    void Judge(Game& game, const Decision& decision);
    double CostOf(const StrategyTable& table, const Decision& decision) const;
    // Decisions made before the table was ready are judged once it is.
    void JudgeWaitingDecisions(const StrategyTable& table);

    StrategyTableSource& table_;
    bool cost_feedback_;
    std::vector<Decision> waiting_;
    std::array<Tally, kMaxPlayers + 1> tallies_{};
};

// Makes the coach the game's advisor for as long as the returned object lives.
std::unique_ptr<Coach> InstallCoach(Game& game, StrategyTableSource& table, bool cost_feedback);

}  // namespace quintok
