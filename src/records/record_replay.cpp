/*
 * Steps a record through game states and, the other way, turns a live state into decisions.
 * StartOfRecord comes first, then ApplyDecision in the order of the record, since each entry
 * builds on the card left by those before it. KeepDecision and EntryDecision only read the state.
 * In the state a die is positive while held and negative while toggled.
 */
#include "records/record_replay.hpp"

#include "scoring/score_entry.hpp"
#include "scoring/score_rules.hpp"

namespace quintok {

GameState StartOfRecord(const GameRecord& record) {
    GameState state;
    state.ResetPlayers(static_cast<int>(record.players.size()));
    for (int p = 1; p <= state.NumPlayers; ++p)
        state.PlayerInitials[p] = record.players[static_cast<std::size_t>(p - 1)].initials;
    state.ResetScoreTable();
    return state;
}

void ApplyDecision(GameState& state, const RecordedDecision& decision) {
    state.CurrentPlayer = decision.player;
    state.RollCount = decision.roll;
    for (int n = 1; n <= 5; ++n) state.Dice[n] = decision.dice[static_cast<std::size_t>(n - 1)];
    if (decision.IsEntry()) {
        EnterScore(state, decision.player, decision.box);
        return;
    }
    // Each kept face holds the first die showing it that is not held yet.
    for (int n = 1; n <= 5; ++n) state.Dice[n] = -state.Dice[n];
    // Dice 3 3 5 2 6 with 3 3 kept start as -3 -3 -5 -2 -6. The first 3 turns die 1, the second
    // passes it and turns die 2, leaving 3 3 -5 -2 -6.
    for (const int face : decision.kept) {
        for (int n = 1; n <= 5; ++n) {
            if (state.Dice[n] == -face) {
                state.Dice[n] = face;
                break;
            }
        }
    }
}

// One more than the boxes filled, so a full card gives 14. Bonuses and totals are not counted.
int RoundOf(const GameState& state, int player) {
    int round = 1;
    for (int box = 1; box <= slot::kLastBox; ++box)
        if (state.Score(box, player) != EmptySlot) ++round;
    return round;
}

namespace {

RecordedDecision DecisionOnTurn(const GameState& state) {
    RecordedDecision decision;
    decision.player = state.CurrentPlayer;
    decision.round = RoundOf(state, state.CurrentPlayer);
    decision.roll = state.RollCount;
    for (int n = 1; n <= 5; ++n) {
        const int value = state.Dice[n];
        decision.dice[static_cast<std::size_t>(n - 1)] = value < 0 ? -value : value;
    }
    return decision;
}

}  // namespace

RecordedDecision KeepDecision(const GameState& state) {
    RecordedDecision decision = DecisionOnTurn(state);
    for (int n = 1; n <= 5; ++n)
        if (state.Dice[n] > 0) decision.kept.push_back(state.Dice[n]);
    return decision;
}

RecordedDecision EntryDecision(const GameState& state, int box) {
    RecordedDecision decision = DecisionOnTurn(state);
    decision.box = box;
    decision.points = ScoreCategory(box, state.Dice);
    return decision;
}

}  // namespace quintok
