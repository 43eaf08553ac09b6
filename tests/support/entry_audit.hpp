#pragma once
// Watches a game and checks the score table at every screen shown and every tone
// (a score entry is always followed by its tone, before the dice change again):
// each box entered holds what its dice scored there, and the bonuses and totals
// always agree with the boxes.

#include <gtest/gtest.h>

#include "state/game_state.hpp"
#include "support/expected_scores.hpp"
#include "support/headless_game.hpp"

namespace quintok::testing {

class EntryAudit {
  public:
    explicit EntryAudit(HeadlessGame& g) : state_(g.game.state) {
        g.backend.on_present = [this](const Screen&, double) { Check(); };
        g.backend.on_tone = [this](double) { Check(); };
    }

    int entries = 0;
    int failures = 0;
    int games_completed = 0;

  private:
    void Fail(const std::string& what) {
        if (failures++ == 0) ADD_FAILURE() << what;
    }

    // A new game's table: all zeros right after the player count, then every box
    // and bonus empty with the totals at 0. No table of a game in progress is
    // either: a bonus slot never holds 0 during play.
    bool Fresh() const {
        bool zeros = true;
        bool reset = true;
        for (int p = 1; p <= kMaxPlayers; ++p) {
            for (int s = 1; s <= kSlots; ++s) {
                zeros = zeros && state_.Score(s, p) == 0;
                reset = reset && state_.Score(s, p) == (s <= slot::kBonus63 ? EmptySlot : 0);
            }
        }
        return zeros || reset;
    }

    void Check() {
        if (Fresh()) {
            expected_.fill(ExpectedColumn{});
            previous_ = state_.ScoreTable;
            return;
        }
        int entered = 0;
        for (int p = 1; p <= state_.NumPlayers; ++p) {
            for (int s = 1; s <= slot::kLastBox; ++s) {
                const int before = previous_[s][p];
                const int now = state_.Score(s, p);
                if (before == now) continue;
                if (before != EmptySlot) {
                    Fail("box " + std::to_string(s) + " changed after it was filled");
                    continue;
                }
                ++entered;
                expected_[p].Enter(s, state_.Dice);
                if (now != expected_[p].slots[s])
                    Fail("box " + std::to_string(s) + " holds a wrong score");
            }
            CheckBonusesAndTotals(p);
        }
        if (entered > 1) Fail("more than one box entered at once");
        entries += entered;
        if (entered > 0 && !OpenSlots()) ++games_completed;
        previous_ = state_.ScoreTable;
    }

    bool OpenSlots() const {
        for (int p = 1; p <= state_.NumPlayers; ++p)
            for (int s = 1; s <= slot::kLastBox; ++s)
                if (state_.Score(s, p) == EmptySlot) return true;
        return false;
    }

    // The results table turns an empty bonus into 0, so the two count as one here.
    void CheckBonusesAndTotals(int p) {
        for (int s = slot::kQuintokBonus; s <= slot::kTotalScore; ++s)
            if (std::max(state_.Score(s, p), 0) != std::max(expected_[p].slots[s], 0))
                Fail("slot " + std::to_string(s) + " of player " + std::to_string(p) + " is wrong");
    }

    const GameState& state_;
    decltype(GameState::ScoreTable) previous_{};
    std::array<ExpectedColumn, kMaxPlayers + 1> expected_{};
};

}  // namespace quintok::testing
