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
            expected_bonus_.fill(EmptySlot);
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
                if (now != ExpectedScore(s, state_.Dice)) Fail("box " + std::to_string(s) + " holds a wrong score");
                if (FiveOfAKind() && s != slot::kQuintok)
                    expected_bonus_[p] = expected_bonus_[p] == EmptySlot ? 100 : expected_bonus_[p] + 100;
            }
            CheckTotals(p);
        }
        if (entered > 1) Fail("more than one box entered at once");
        entries += entered;
        if (entered > 0 && !OpenSlots()) ++games_completed;
        previous_ = state_.ScoreTable;
    }

    bool FiveOfAKind() const {
        for (int n = 2; n <= 5; ++n)
            if (state_.Dice[n] != state_.Dice[1]) return false;
        return true;
    }

    bool OpenSlots() const {
        for (int p = 1; p <= state_.NumPlayers; ++p)
            for (int s = 1; s <= slot::kLastBox; ++s)
                if (state_.Score(s, p) == EmptySlot) return true;
        return false;
    }

    void CheckTotals(int p) {
        auto value = [&](int s) { return state_.Score(s, p) == EmptySlot ? 0 : state_.Score(s, p); };
        int upper = 0;
        for (int s = 1; s <= 6; ++s) upper += value(s);
        const int bonus63 = upper > 62 ? 35 : 0;
        int lower = value(slot::kQuintokBonus);
        for (int s = 7; s <= 13; ++s) lower += value(s);
        if (value(slot::kQuintokBonus) != (expected_bonus_[p] == EmptySlot ? 0 : expected_bonus_[p]))
            Fail("wrong Quintok bonus");
        if (value(slot::kBonus63) != bonus63) Fail("wrong 63 bonus");
        if (state_.Score(slot::kUpperTotal, p) != upper + bonus63) Fail("wrong upper total");
        if (state_.Score(slot::kLowerTotal, p) != lower) Fail("wrong lower total");
        if (state_.Score(slot::kTotalScore, p) != upper + bonus63 + lower) Fail("wrong total score");
    }

    const GameState& state_;
    decltype(GameState::ScoreTable) previous_{};
    std::array<int, kMaxPlayers + 1> expected_bonus_{};
};

}  // namespace quintok::testing
