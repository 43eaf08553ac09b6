#pragma once
// A recorded game replayed on the game state, decision by decision, through the
// same scoring code as the scoring phase; and the decisions of a game being played,
// taken from its state. The reader checks with these; a review or an analysis
// steps through a record with them.

#include "state/game_record.hpp"
#include "state/game_state.hpp"

namespace quintok {

// The state before the first decision of a record: its players and their initials,
// every box empty, the totals 0.
GameState StartOfRecord(const GameRecord& record);

// Puts a decision on the state, which must be the one the record reached before it
// (ReadGameRecords has checked that every decision fits): the player on turn, the
// roll count and the dice as they lay. After a keep the dice not kept are toggled,
// as they stand when R is pressed; an entry writes the box with its bonuses and
// totals.
void ApplyDecision(GameState& state, const RecordedDecision& decision);

// The round (1 to 13) that the player's next entry belongs to.
int RoundOf(const GameState& state, int player);

// The current player's decision as the state stands when R is pressed after roll
// 1 or 2: the held dice are the faces kept.
RecordedDecision KeepDecision(const GameState& state);
// The current player's entry after roll 3, before the box is written.
RecordedDecision EntryDecision(const GameState& state, int box);

}  // namespace quintok
