/*
 * Feeds one byte string to three readers, for finished records, a game in progress and a saved
 * game, and aborts when a result breaks a rule. RunGameRecord makes the views and readings, and
 * CheckReading judges the first two, told by its flag how many decisions to expect. Each game read
 * is written out, read back and compared, then replayed from its start to check its totals. A
 * refusal is a normal outcome; only an inconsistent one fails.
 */
#include "game_record_input.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_check.hpp"
#include "records/record_format.hpp"
#include "records/record_replay.hpp"
#include "records/saved_game.hpp"

namespace quintok::fuzz {

namespace {

void CheckReading(std::string_view text, const RecordReading& reading, bool finished) {
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (reading.error) {
        Check(reading.error->line >= 1 && reading.error->line <= lines + 1,
              "the refused line lies in the text");
        Check(!reading.error->what.empty(), "a refusal says what is wrong");
    }
    for (const GameRecord& game : reading.games) {
        Check(!game.players.empty() && game.players.size() <= 4, "one to four players");
        Check(finished ? game.decisions.size() == 39 * game.players.size()
                       : game.decisions.size() <= 39 * game.players.size(),
              "three decisions a turn, thirteen turns a player");
        // What the reader took, written again, reads back the same.
        const std::string written = FormatGameRecord(game);
        const RecordReading again =
            finished ? ReadGameRecords(written) : ReadGameInProgress(written);
        // The count comes before front(), which is undefined on an empty vector.
        Check(!again.error && again.games.size() == 1, "a game written again is read again");
        Check(again.games.front() == game, "a game written again is the same game");
        // The totals are checked only after the whole replay. The index p starts at 0 while Score
        // numbers players from 1, hence the p + 1.
        GameState state = StartOfRecord(game);
        for (const RecordedDecision& decision : game.decisions) ApplyDecision(state, decision);
        for (std::size_t p = 0; p < game.totals.size(); ++p)
            Check(state.Score(slot::kTotalScore, static_cast<int>(p) + 1) == game.totals[p],
                  "the totals are the card's");
    }
}

}  // namespace

void RunGameRecord(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckReading(text, ReadGameRecords(text), true);
    CheckReading(text, ReadGameInProgress(text), false);
    const auto saved = ReadSavedGame(text);
    if (const SavedGame* game = std::get_if<SavedGame>(&saved)) {
        Check(game->round >= 1 && game->round <= 14, "a round of the game");
        Check(game->rolled >= 0 && game->rolled <= 3, "a roll of the turn");
        // A negative value is a toggled die, so -4 still shows face 4. Before the first roll the
        // dice are not looked at.
        for (int n = 1; n <= 5 && game->rolled > 0; ++n) {
            const int face = game->lying[n] < 0 ? -game->lying[n] : game->lying[n];
            Check(face >= 1 && face <= 6, "dice lying show faces");
            Check(game->lying[n] > 0 || game->rolled < 3, "dice toggled only before roll 3");
        }
        const auto again = ReadSavedGame(FormatSavedGame(game->record, game->rolled, game->lying));
        // This check aborts on a refusal, so the std::get calls below cannot throw.
        Check(std::holds_alternative<SavedGame>(again), "a saved game written again is read");
        Check(std::get<SavedGame>(again).lying == game->lying &&
                  std::get<SavedGame>(again).record == game->record,
              "a saved game written again is the same");
    }
}

}  // namespace quintok::fuzz
