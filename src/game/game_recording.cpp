#include "game/game_recording.hpp"

#include <algorithm>
#include <ctime>
#include <utility>

#include "game/game_saving.hpp"
#include "records/record_format.hpp"
#include "records/record_replay.hpp"
#include "state/game_history.hpp"

namespace quintok {

void BeginRecord(Game& game) {
    GameRecord& record = game.record;
    record = {};
    record.date = UtcDate(game.calendar ? game.calendar() : std::time(nullptr));
    record.coach = game.coach_costs;
    const Seat computer = game.agent_easy ? Seat::kComputerEasy : Seat::kComputerBest;
    for (int p = 1; p <= game.state.NumPlayers; ++p)
        record.players.push_back(
            {game.state.PlayerInitials[p], PlayedByAgent(game, p) ? computer : Seat::kPerson});
}

void RecordKeep(Game& game) {
    game.record.decisions.push_back(KeepDecision(game.state));
}

void RecordEntry(Game& game, int box) {
    RecordedDecision entry = EntryDecision(game.state, box);
    --entry.round;  // the box just written counts already
    game.record.decisions.push_back(std::move(entry));
}

void ForgetLastDecision(Game& game) {
    if (!game.record.decisions.empty()) game.record.decisions.pop_back();
}

void FinishRecord(Game& game) {
    // Forgotten first, so that no game is written twice: one killed after its last
    // entry and before this moment is found with its card full at the next start,
    // and written then.
    ForgetSavedGame(game);
    GameRecord& record = game.record;
    record.totals.clear();
    for (int p = 1; p <= game.state.NumPlayers; ++p)
        record.totals.push_back(game.state.Score(slot::kTotalScore, p));
    // A game with a take-back is a practice game, which the top 100 leaves out too.
    if (game.practice &&
        std::none_of(record.other_header.begin(), record.other_header.end(),
                     [](const HeaderLine& line) { return line.key == "practice"; }))
        record.other_header.push_back({"practice", "on"});
    if (game.history != nullptr) game.history->Append(game.con, FormatGameRecord(record));
}

}  // namespace quintok
