/*
 * Turns the game in progress into text for the store, and at the title turns kept texts back into
 * games. A save formats a copy of the record with the roll on the table. On the way back a text is
 * read, its seats are checked, and it is set aside, added to the history, dropped or resumed.
 * Resuming rebuilds the state by replaying the recorded decisions on an empty card, then hands
 * over to PlayGame, FinishRecord and EndGame as a new game would. Without a store, saving,
 * forgetting and offering do nothing.
 */
#include "game/game_saving.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>

#include "console/click_text.hpp"
#include "console/prompts.hpp"
#include "game/game_flow.hpp"
#include "game/game_recording.hpp"
#include "records/record_replay.hpp"
#include "records/saved_game.hpp"
#include "scoring/score_card.hpp"
#include "state/game_history.hpp"
#include "state/saved_game_store.hpp"

namespace quintok {

namespace {

constexpr int kQuestionRow = 12;
constexpr std::string_view kPractice = "practice";
constexpr int kNoticeRow = 10;

// The computer players as a game seats them: the last ones, all of one level.
std::optional<GameSetup> SetupOf(const GameRecord& record) {
    GameSetup setup;
    setup.coach_costs = record.coach;
    const auto players = static_cast<int>(record.players.size());
    // Counts from the last seat back to the first person: person, best, best gives two computer
    // seats. Easy and best among them cannot be told by one flag, so that mix gives no setup.
    for (int p = players; p >= 1; --p) {
        const Seat seat = record.players[static_cast<std::size_t>(p - 1)].seat;
        if (seat == Seat::kPerson) break;
        if (setup.computer_seats > 0 && (seat == Seat::kComputerEasy) != setup.computer_easy)
            return std::nullopt;
        setup.computer_easy = seat == Seat::kComputerEasy;
        ++setup.computer_seats;
    }
    // A computer seated before a person stops the count above too early, as in best, person, where
    // it ends at 0. A setup holds just a number of last seats, so such a record is refused.
    for (int p = 1; p <= players - setup.computer_seats; ++p)
        if (record.players[static_cast<std::size_t>(p - 1)].seat != Seat::kPerson)
            return std::nullopt;
    return setup;
}

// With players AB and CP1 in round 3: "An unfinished game of AB, CP1 (round 3 of 13): continue it?
// ".
std::string Question(const SavedGame& saved) {
    std::string names;
    for (const RecordedPlayer& player : saved.record.players)
        names += (names.empty() ? "" : ", ") + player.initials;
    return "An unfinished game of " + names + " (round " + std::to_string(saved.round) +
           " of 13): continue it? ";
}

void ClearRow(Console& con, int row) {
    con.PrintAt(row, 1, kBrightWhite, std::string(80, ' '));
}

[[noreturn]] void Resume(Game& game, const SavedGame& saved, const GameSetup& setup) {
    // Before SetUpPlayScreen, whose start notice speaks of the coach and computer players
    // installed at that moment.
    if (game.arrange) game.arrange(&setup);
    GameState& state = game.state;
    const auto players = static_cast<int>(saved.record.players.size());
    state.ResetPlayers(players);
    for (int p = 1; p <= players; ++p)
        state.PlayerInitials[p] = saved.record.players[static_cast<std::size_t>(p - 1)].initials;
    game.record = saved.record;
    auto& header = game.record.other_header;
    const auto practice = std::find_if(
        header.begin(), header.end(), [](const HeaderLine& line) { return line.key == kPractice; });
    const bool was_practice = practice != header.end();
    // From here on the practice flag carries this, by way of PlayGame. Each save adds the line to
    // its copy, so one left in the record would be written twice.
    if (was_practice) header.erase(practice);
    SetUpPlayScreen(game);
    // After SetUpPlayScreen, which resets the score table and would wipe the replayed entries.
    for (const RecordedDecision& decision : saved.record.decisions) ApplyDecision(state, decision);
    // A column shows its values from its player's first turn on, as in play.
    for (int p = 1; p <= players; ++p) {
        // With player 3 next in round 1, columns 1 and 2 are drawn and the rest wait for their
        // first turn; from round 2 on all are drawn.
        if (saved.round == 1 && p >= saved.next_player) break;
        state.CurrentPlayer = p;
        RedrawPlayerColumn(game);
    }
    // The loop above has moved the current player. The roll and its dice must also lie in the
    // state before PlayGame, which shows them as they are when a roll is given and throws no new
    // ones.
    state.CurrentPlayer = saved.next_player;
    if (saved.rolled > 0) {
        state.RollCount = saved.rolled;
        state.Dice = saved.lying;
    }
    const bool announced = PlayGame(game, {saved.next_player, saved.rolled, was_practice});
    FinishRecord(game);
    EndGame(game, announced);
}

}  // namespace

void SaveGameInProgress(Game& game, int rolled, const DiceValues& lying) {
    if (game.saved_games == nullptr) return;
    // What the player did shows first: the save may wait for the disk.
    game.con.Present();
    // A copy, so that the practice line does not pile up in the live record from save to save.
    GameRecord record = game.record;
    // A practice game stays one when it is continued: it never enters the top 100.
    if (game.practice) record.other_header.push_back({std::string(kPractice), "on"});
    game.saved_games->Save(game.con, FormatSavedGame(record, rolled, lying));
}

void ForgetSavedGame(Game& game) {
    if (game.saved_games != nullptr) game.saved_games->Forget();
}

void OfferUnfinishedGames(Game& game) {
    SavedGameStore* const store = game.saved_games;
    if (store == nullptr) return;
    Console& con = game.con;
    for (const SavedGameStore::Unfinished& unfinished : store->TakeUnfinished()) {
        const auto read = ReadSavedGame(unfinished.text);
        const SavedGame* saved = std::get_if<SavedGame>(&read);
        const std::optional<GameSetup> setup =
            saved != nullptr ? SetupOf(saved->record) : std::nullopt;
        // A text that reads well but whose seats cannot be rebuilt is treated like an unreadable
        // one.
        if (saved == nullptr || !setup) {
            store->SetAside(unfinished.name);
            con.PrintAt(kNoticeRow, 0, kYellow,
                        "The unfinished game could not be read and was set aside.");
            continue;
        }
        if (!saved->record.totals.empty()) {
            // Killed after its last entry: a finished game, for the record file.
            if (game.history != nullptr) game.history->Append(con, FormatGameRecord(saved->record));
            store->Drop(unfinished.name);
            continue;
        }
        PrintYesNoQuestion(con, kQuestionRow, 0, kLightRed, Question(*saved));
        const bool yes = GetYesNo(con) == "Y";
        ClearRow(con, kQuestionRow);
        if (!yes) {
            store->Drop(unfinished.name);
            continue;
        }
        store->Continue(unfinished.name);
        // Resume does not return, so the release after the loop is not reached on this path.
        store->Release();
        Resume(game, *saved, *setup);
    }
    store->Release();
}

}  // namespace quintok
