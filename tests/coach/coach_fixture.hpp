#pragma once
// A play screen with a coach beside it, a table that becomes ready at a chosen
// moment of the virtual clock, and the advice read back as the player reads it.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "coach/coach.hpp"
#include "console/cp437.hpp"
#include "dice/die_faces.hpp"
#include "phases/roll_phase.hpp"
#include "phases/scoring_phase.hpp"
#include "support/advice_reading.hpp"
#include "support/card_fixture.hpp"
#include "support/end_game_enumeration.hpp"

namespace quintok::testing {

// The table of every card with at most three open boxes, built once.
inline const StrategyTable& SmallCardsTable() {
    static const std::unique_ptr<StrategyTable> table = StrategyTable::Build(nullptr, 3);
    return *table;
}

// A table that is ready from a moment of the headless clock on and wakes the
// console then, as the table's own thread does when it is done.
class TableReadyAt : public StrategyTableSource {
  public:
    // With a failure, from ready_at on the table is known never to come, for it.
    TableReadyAt(HeadlessBackend& backend, double ready_at,
                 std::optional<std::string_view> failure = std::nullopt)
        : backend_(backend), ready_at_(ready_at), failure_(failure) {}

    void Start() override {
        if (started_) return;
        started_ = true;
        backend_.WakeAt(ready_at_);
    }
    bool Started() const override { return started_; }
    const StrategyTable* TryGet() const override {
        return Done() && !failure_ ? &SmallCardsTable() : nullptr;
    }
    const StrategyTable* Wait() override { return failure_ ? nullptr : &SmallCardsTable(); }
    std::optional<std::string_view> Failure() const override {
        return Done() ? failure_ : std::nullopt;
    }

  private:
    bool Done() const { return started_ && backend_.Now() >= ready_at_; }

    HeadlessBackend& backend_;
    double ready_at_;
    std::optional<std::string_view> failure_;
    bool started_ = false;
};

inline constexpr int Box(int box) {
    return 1 << (box - 1);
}

// Blanks rows 1 to 5 from column 12 to 36, as a fresh play screen has them.
inline void ClearAdvice(Console& con) {
    con.SetColour(kBrightWhite, kBlue);
    for (int row = 1; row <= 5; ++row) con.PrintAt(row, 12, kBrightWhite, std::string(25, ' '));
}

inline std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

struct CoachFixture : CardFixture {
    std::optional<TableReadyAt> source;
    std::unique_ptr<Coach> coach;
    bool phase_returned = false;

    CoachFixture() { state.PlayerInitials[1] = "AB"; }

    // ready_at: the virtual time the table is ready from, once started.
    void Install(bool cost_feedback, double ready_at = 0.0,
                 std::optional<std::string_view> failure = std::nullopt) {
        coach.reset();
        source.emplace(g.backend, ready_at, failure);
        coach = InstallCoach(g.game, *source, cost_feedback);
    }
    // A tutor that asks above the threshold, with its table ready at once.
    void InstallTutor(double threshold) {
        coach.reset();
        source.emplace(g.backend, 0.0);
        coach = InstallCoach(g.game, *source, false, threshold);
    }
    // Only these boxes open; the points on the card stand in Three of a Kind or,
    // when it is open, in Four of a Kind.
    void OnlyOpen(std::initializer_list<int> boxes, int points) {
        for (int s = 1; s <= 13; ++s) state.Score(s, 1) = 0;
        for (int box : boxes) state.Score(box, 1) = EmptySlot;
        const int holder =
            state.Score(slot::kThreeOfAKind, 1) == 0 ? slot::kThreeOfAKind : slot::kFourOfAKind;
        state.Score(holder, 1) = points;
        state.Score(slot::kLowerTotal, 1) = state.Score(slot::kTotalScore, 1) = points;
        RedrawPlayerColumn(g.game);
    }
    void Dice(int rolls_made, const DiceValues& dice) {
        state.RollCount = rolls_made;
        state.Dice = dice;
        for (int n = 1; n <= 5; ++n) DrawDie(g.con, n, state.Dice[n]);
    }
    // Runs a phase until the script is used up; true if it returned.
    bool Run(void (*phase)(Game&)) {
        return testing::ReturnsBeforeTheKeysRunOut([&] { phase(g.game); });
    }
    bool RollPhase() { return Run(RollPhaseCommands); }
    bool Scoring() { return Run(ScoringPhase); }
    // Presses H and, a second later, the key that closes the hint, then the keys
    // after; returns the screen as it was shown while the hint waited for its key.
    Screen ShownDuringHint(bool (CoachFixture::*phase)(), const Key& closing = "x",
                           std::string_view keys_after = "") {
        std::optional<Screen> shown;
        const double key_time = g.con.Now() + 1.0;
        g.backend.on_present = [&](const Screen& presented, double time) {
            if (time < key_time) shown = presented;
        };
        g.Keys("H");
        g.backend.PushKey(closing, 1.0);
        g.Keys(keys_after);
        phase_returned = (this->*phase)();
        g.backend.on_present = nullptr;
        return shown.value();
    }
};

}  // namespace quintok::testing
