#pragma once
// A play screen with an empty score card, ready for one phase of a turn.

#include <gtest/gtest.h>

#include "scoring/score_card.hpp"
#include "support/card_geometry.hpp"
#include "support/headless_game.hpp"

namespace quintok::testing {

struct CardFixture : ::testing::Test {
    HeadlessGame g;
    GameState& state = g.game.state;

    CardFixture() {
        g.con.SetColour(14, 1, 1);
        g.con.ClearScreen();
        state.ResetPlayers(2);
        state.ResetScoreTable();
        DrawScoreCard(g.con);
        state.CurrentPlayer = 1;
        state.RollCount = 3;
        SetDice(1, 2, 3, 4, 6);
    }
    const Screen& screen() const { return g.screen(); }
    void SetDice(int a, int b, int c, int d, int e) { state.Dice = {0, a, b, c, d, e}; }
    // The four value cells of the current player on the row of a slot.
    std::string Cell(int slot_number) const {
        return screen().TextAt(kSlotRow[slot_number], kValueColumn[state.CurrentPlayer], 4);
    }
    std::vector<double> ToneFrequencies() const {
        std::vector<double> hertz;
        for (const auto& tone : g.backend.tones) hertz.push_back(tone.hertz);
        return hertz;
    }
};

}  // namespace quintok::testing
