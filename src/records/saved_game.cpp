/*
 * Writes a game in progress as one record block with extra header lines for the dice, and reads it
 * back. ReadSavedGame leaves the block itself to ReadGameInProgress, moves the dice lines out of
 * the record's other header lines, then works out from the number of decisions whose turn it is
 * and whether the dice fit that moment. A finished game is replayed for its totals. The raw text
 * is searched again only to find the line number of a refusal.
 */
#include "records/saved_game.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "records/record_replay.hpp"

namespace quintok {

namespace {

constexpr std::string_view kLying = "lying";
constexpr std::string_view kToggled = "toggled";

// "1 4": dice numbers, each once, in order; none when it is anything else.
std::optional<std::array<bool, 6>> ReadToggled(std::string_view value) {
    // Index 0 stays unused, so that die n is at index n.
    std::array<bool, 6> toggled{};
    int last = 0;
    std::size_t at = 0;
    for (;;) {
        while (at < value.size() && (value[at] == ' ' || value[at] == '\t')) ++at;
        if (at >= value.size()) break;
        const int die = value[at++] - '0';
        // As last starts at 0 and must grow, this one test refuses 0, a repeated die, a die out of
        // order and any character that is no digit from 1 to 5.
        if (die <= last || die > 5) return std::nullopt;
        if (at < value.size() && value[at] != ' ' && value[at] != '\t') return std::nullopt;
        toggled[static_cast<std::size_t>(die)] = true;
        last = die;
    }
    // A line without dice is refused: FormatSavedGame leaves the line out when no die is toggled.
    if (last == 0) return std::nullopt;
    return toggled;
}

// Six single digits: "2 3 3 5 2 6" is roll 2 with dice 3 3 5 2 6. The roll may already be written
// when a later check fails, so it counts only when dice are returned.
std::optional<DiceValues> ReadLying(std::string_view value, int& roll) {
    DiceValues dice{};
    std::size_t at = 0;
    int values[6] = {};
    for (int& v : values) {
        while (at < value.size() && (value[at] == ' ' || value[at] == '\t')) ++at;
        if (at >= value.size() || value[at] < '0' || value[at] > '9') return std::nullopt;
        v = value[at++] - '0';
        if (at < value.size() && value[at] != ' ' && value[at] != '\t') return std::nullopt;
    }
    // Only blanks may follow the sixth number.
    if (value.find_first_not_of(" \t", at) != std::string_view::npos) return std::nullopt;
    roll = values[0];
    for (int n = 1; n <= 5; ++n) {
        if (values[n] < 1 || values[n] > 6) return std::nullopt;
        dice[n] = values[n];
    }
    if (roll < 1 || roll > 3) return std::nullopt;
    return dice;
}

// Counts the newlines before the offset, so a newline itself belongs to the line it ends. An
// offset past the end is taken as the end.
int LineAt(std::string_view text, std::size_t offset) {
    return 1 +
           static_cast<int>(std::count(
               text.begin(),
               text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size())), '\n'));
}

// The line a refusal of the dice names: the header line of the key (its
// `occurrence`th), or else the block's last.
int HeaderLineOf(std::string_view text, std::string_view key, int occurrence = 1) {
    const std::vector<BlockSpan> blocks = CompleteBlocks(text);
    const std::size_t end = blocks.empty() ? text.size() : blocks.front().end;
    for (std::size_t at = 0; at < end;) {
        // A last line without a newline gives npos, which the minimum turns into the end.
        const std::size_t next = std::min(text.find('\n', at), end);
        const std::string_view line = text.substr(at, next - at);
        const std::size_t start = line.find_first_not_of(" \t");
        const std::string_view rest =
            start == std::string_view::npos ? std::string_view() : line.substr(start);
        // The key must be a whole word, and the count goes down only on a line that matches,
        // because the tests before it stop the others.
        if (rest.starts_with(key) &&
            (rest.size() == key.size() || rest[key.size()] == ' ' || rest[key.size()] == '\t') &&
            --occurrence == 0)
            return LineAt(text, at);
        at = next + 1;
    }
    return LineAt(text, end) - 2;
}

int LyingLine(std::string_view text) {
    return HeaderLineOf(text, kLying);
}

bool HasKey(const std::vector<HeaderLine>& header, std::string_view key) {
    return std::any_of(header.begin(), header.end(),
                       [key](const HeaderLine& line) { return line.key == key; });
}

}  // namespace

std::string FormatSavedGame(const GameRecord& record, int rolled, const DiceValues& lying) {
    GameRecord saved = record;
    // The copy is written without totals, since a game in progress has none in its text.
    saved.totals.clear();
    if (rolled > 0) {
        std::string value = std::to_string(rolled);
        std::string toggled;
        for (int n = 1; n <= 5; ++n) {
            // Faces are written without their sign and the signs go to the second line: roll 2
            // with -3 3 5 -2 6 becomes "lying 2 3 3 5 2 6" and "toggled 1 4".
            value += " " + std::to_string(lying[n] < 0 ? -lying[n] : lying[n]);
            if (lying[n] < 0) toggled += (toggled.empty() ? "" : " ") + std::to_string(n);
        }
        saved.other_header.push_back({std::string(kLying), value});
        if (!toggled.empty()) saved.other_header.push_back({std::string(kToggled), toggled});
    }
    return FormatGameRecord(saved);
}

std::variant<SavedGame, RecordError> ReadSavedGame(std::string_view text) {
    const RecordReading reading = ReadGameInProgress(text);
    if (reading.error) return *reading.error;
    if (reading.games.size() != 1) {
        const std::vector<BlockSpan> blocks = CompleteBlocks(text);
        return RecordError{
            blocks.size() > 1 ? LineAt(text, blocks[1].begin) : LineAt(text, text.size()),
            "a saved game is one whole block"};
    }
    SavedGame saved;
    saved.record = reading.games.front();
    auto& header = saved.record.other_header;
    const auto lying = std::find_if(header.begin(), header.end(),
                                    [](const HeaderLine& line) { return line.key == kLying; });
    if (lying != header.end()) {
        const std::optional<DiceValues> dice = ReadLying(lying->value, saved.rolled);
        if (!dice) return RecordError{LyingLine(text), "the dice lying are a roll and five faces"};
        saved.lying = *dice;
        // The line must leave the record, because FormatSavedGame adds its own. The iterator is
        // invalid from here on; the dice have been copied.
        header.erase(lying);
        // A second would be kept as an unknown line and written back before the
        // dice, where it would be read as them.
        if (HasKey(header, kLying))
            return RecordError{HeaderLineOf(text, kLying, 2), "the dice lying are given twice"};
    }
    std::array<bool, 6> toggled{};
    const auto toggled_line = std::find_if(
        header.begin(), header.end(), [](const HeaderLine& line) { return line.key == kToggled; });
    if (toggled_line != header.end()) {
        // Dice are toggled only between the rolls of a turn.
        const std::optional<std::array<bool, 6>> dice = ReadToggled(toggled_line->value);
        // Without a line of dice lying, rolled is still 0, so toggled dice on their own are
        // refused here too.
        if (!dice || saved.rolled < 1 || saved.rolled > 2)
            return RecordError{HeaderLineOf(text, kToggled),
                               "the dice toggled are dice 1 to 5 of roll 1 or 2"};
        toggled = *dice;
        header.erase(toggled_line);
        if (HasKey(header, kToggled))
            return RecordError{HeaderLineOf(text, kToggled, 2), "the dice toggled are given twice"};
    }
    const auto players = static_cast<int>(saved.record.players.size());
    const auto made = static_cast<int>(saved.record.decisions.size());
    // Three decisions make a turn. With 2 players and 16 decisions, 5 turns are complete: player 2
    // is next, in round 3, and roll 2 is due.
    const int turns_made = made / 3;
    saved.next_player = turns_made % players + 1;
    saved.round = turns_made / players + 1;
    const int roll_due = made % 3 + 1;
    if (saved.round > 13) {
        if (saved.rolled != 0)
            return RecordError{LyingLine(text), "dice lie on the table of a finished game"};
        // The text read here has no totals, so the game is replayed from an empty card and they
        // are taken from its end, in player order.
        GameState state = StartOfRecord(saved.record);
        for (const RecordedDecision& decision : saved.record.decisions)
            ApplyDecision(state, decision);
        for (int p = 1; p <= players; ++p)
            saved.record.totals.push_back(state.Score(slot::kTotalScore, p));
        return saved;
    }
    // After a keep the next roll is thrown and saved at once: a keep without it
    // is no moment of a game.
    if (saved.rolled != roll_due && !(made % 3 == 0 && saved.rolled == 0))
        return RecordError{LyingLine(text),
                           "the dice lying are not those of roll " + std::to_string(roll_due)};
    // Within a turn the faces kept must be among the dice now lying, each as often as it was kept.
    // With 3 3 5 2 6 lying, keeping 3 3 brings the count of threes from 2 to 0; a third 3 would
    // bring it to -1 and be refused.
    if (made % 3 != 0) {
        const std::vector<int>& kept = saved.record.decisions.back().kept;
        std::array<int, 7> left{};
        for (int n = 1; n <= 5; ++n) ++left[static_cast<std::size_t>(saved.lying[n])];
        for (const int face : kept)
            if (--left[static_cast<std::size_t>(face)] < 0)
                return RecordError{LyingLine(text), "the dice lying do not show the faces kept"};
    }
    // The signs are set last, since the check above uses the faces as array indexes and needs them
    // positive.
    for (int n = 1; n <= 5; ++n)
        if (toggled[static_cast<std::size_t>(n)]) saved.lying[n] = -saved.lying[n];
    return saved;
}

}  // namespace quintok
